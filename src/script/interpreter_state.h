// What the interpreter keeps between steps: the four script slots and the control state that
// the steps share (call stack, block levels, skip flag, choice lists, side script, SYNC events).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "script/command_binding.h"

namespace vesk {

inline constexpr int kScriptSlotCount = 4;
inline constexpr int kCallDepthLimit = 10;
inline constexpr int kBlockLevelLimit = 10;
inline constexpr int kChoiceOptionLimit = 30;
inline constexpr int kSyncEventLimit = 16;

// One loaded compiled script. Slot 0 runs the scenario, slot 1 the CALL2 side script and the
// data scripts other subsystems read, slot 3 conditions compiled at run time.
struct ScriptSlot {
  std::vector<uint8_t> code;  // the code area, its final 0 byte included
  std::vector<std::string> strings;
  std::vector<std::string> labelNames;
  std::vector<uint16_t> labelPositions;
  uint32_t pc = 0;            // byte offset of the next record
  std::string name;           // upper case
  int currentLine = 0;        // source line of the record being executed
  int32_t readFlagBase = -1;  // read-flag bit of line 0; negative: every line counts as read
};

struct CallFrame {
  std::string caller;  // script name to return to
  uint32_t returnPos = 0;
};

// The options of one choice construct, kept per block level. Every option slot of the construct
// is kept (at most 30) so that a preset answer can name it by number; the choice screen lists
// the enabled options that are not the CANCEL entry.
struct ChoiceList {
  struct Option {
    std::string text;
    uint32_t body = 0;  // where the option's body starts
    bool enabled = false;
    bool cancel = false;
  };
  std::vector<Option> options;
  int listed = 0;          // enabled options that are not CANCEL
  uint32_t endPos = 0;     // where the construct's closing record lies
  int32_t cancelPos = -1;  // body of the CANCEL option, -1 when there is none
  std::string mapName;     // CLICKMAP: the click map to show
};

// A timed event tied to the current voice (SYNC).
struct SyncEvent {
  int timeMs = 0;
  int kind = 0;  // 1 T, 2 B, 3 S, 4 M, 5 F, 6 W
  std::string name;
  int a = 0;
  int b = 0;
};

inline constexpr std::array<int, 20> kUnsetWatchSlots = [] {
  std::array<int, 20> slots{};
  slots.fill(-1);
  return slots;
}();

struct InterpreterState {
  CommandTable commandTable{};  // filled by RegisterCommands at start
  std::array<ScriptSlot, kScriptSlotCount> slots;
  std::array<CallFrame, kCallDepthLimit> callStack;
  // Block level recorded when each call depth was entered; index = depth.
  std::array<int, kCallDepthLimit + 1> levelAtDepth{};
  int callDepth = 0;
  int blockLevel = 0;
  int skipFlag = 0;  // 1 skip the next record, 2 the last skipped thing was a block
  // Choice lists by block level; level n uses entry n - 1.
  std::array<ChoiceList, kBlockLevelLimit> choices;
  std::string sideScriptName;  // CALL2 target while S852 is set

  std::vector<SyncEvent> syncEvents;  // ordered by time
  size_t nextSyncEvent = 0;
  int64_t voiceStartMs = 0;  // clock at the last CV, the time base of SYNC

  std::string sceneTitle;     // TITLE; saved with each slot
  std::string thumbnailName;  // SAVE_THMB: picture used for the next save's thumbnail
  std::string lastVoice;
  std::string replayVoice;
  int lastVoiceLine = 0;

  int developerMode = 0;  // DBG_MODE
  int watchShown = 0;     // WATCH ON/OFF
  // The variable number each WATCH slot names; -1 while a slot was never set, so the developer
  // overlay can tell an unset slot from one that watches V0.
  std::array<int, 20> watchSlots = kUnsetWatchSlots;
  std::string lastTrail;  // the script trail of the last slot-0 load, for the developer log

  // Where the record being executed came from, for run-time reports ("STORY:12: ..."); the
  // name is copied because a JMP replaces the slot's script while its record still runs.
  std::string reportScript;
  int reportLine = 0;  // from 1; 0 outside a step
};

}  // namespace vesk

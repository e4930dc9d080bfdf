/*
 * Turns script names into loaded slots. Names are upper-cased, the compiled script is read from
 * the containers, and its code, strings and labels move into a slot with the program counter at 0.
 * LoadScript adds call handling on top of this, then moves to an optional label. GoToLabel and
 * SeekToLine only move slot 0's program counter.
 */
#include <algorithm>
#include <string>

#include "archive/archives.h"
#include "core/engine.h"
#include "core/unimplemented_log.h"
#include "platform/sjis_chars.h"
#include "script/compiled_script.h"
#include "script/interpreter.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_control.h"
#include "script/record_reader.h"
#include "script/report_script_error.h"

namespace vesk {
namespace {

// "A→B→NAME": the scripts on the call stack from depth 0 upwards, then the one being loaded.
void AddScriptTrail(Engine& e, const std::string& name) {
  static constexpr char kArrow[] = "\x81\xA8";  // "→"
  std::string trail;
  // With callers A and B at depths 0 and 1, loading C gives A, B and C joined by arrows.
  for (int d = 0; d < e.interp.callDepth; ++d) trail += e.interp.callStack[d].caller + kArrow;
  trail += name;
  e.interp.lastTrail = trail;
  AddDeveloperLine(e, DeveloperChannel::kSequence, trail);
}

void ReportMissingScript(Engine& e, const std::string& name) {
  // "スクリプト(%s)がない"
  ReportScriptError(
      e, ScriptErrorKind::kRun,
      "\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67(" + name + ")\x82\xAA\x82\xC8\x82\xA2");
}

}  // namespace

void FillScriptSlot(Engine& e, int slotIndex, CompiledScript&& script, std::string_view name,
                    int32_t readFlagBase) {
  ScriptSlot& slot = e.interp.slots[slotIndex];
  slot.code = std::move(script.code);
  slot.strings = std::move(script.strings);
  slot.labelNames = std::move(script.labelNames);
  slot.labelPositions = std::move(script.labelPositions);
  slot.pc = 0;
  slot.currentLine = 0;
  slot.name = std::string(name);
  slot.readFlagBase = readFlagBase;
}

// The compiled script `name` (upper-cased) from the containers; false after a report.
bool ReadScript(Engine& e, const std::string& name, CompiledScript& script, int32_t& readFlagBase) {
  auto entry = LoadScriptEntry(e, name);
  std::string error;
  // A missing entry gives one report; an entry whose bytes do not read as a compiled script gives
  // the reader's error first, then the same missing-script report.
  if (!entry || !ReadCompiledScript(entry->bytes, script, error)) {
    if (entry) ReportScriptError(e, ScriptErrorKind::kRun, name + ": " + error);
    // "スクリプト" + NAME + "がない"
    ReportScriptError(
        e, ScriptErrorKind::kRun,
        "\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67" + name + "\x82\xAA\x82\xC8\x82\xA2");
    return false;
  }
  readFlagBase = entry->readFlagBase;
  return true;
}

bool LoadScriptIntoSlot(Engine& e, std::string_view nameText, int slotIndex) {
  const std::string name = UpperShiftJis(nameText);
  CompiledScript script;
  int32_t readFlagBase = 0;
  if (!ReadScript(e, name, script, readFlagBase)) return false;
  if (slotIndex < 0 || slotIndex >= kScriptSlotCount) return false;
  FillScriptSlot(e, slotIndex, std::move(script), name, readFlagBase);
  if (slotIndex == 0) AddScriptTrail(e, name);
  return true;
}

bool ReadScriptStrings(Engine& e, std::string_view name, std::vector<std::string>& strings) {
  CompiledScript script;
  int32_t readFlagBase = 0;
  if (!ReadScript(e, UpperShiftJis(name), script, readFlagBase)) return false;
  strings = std::move(script.strings);
  return true;
}

bool LoadScript(Engine& e, std::string_view text, bool push) {
  InterpreterState& in = e.interp;
  auto& s = e.vars.scene;
  const std::string upper = UpperShiftJis(text);
  // These three scene cells are zeroed on every load, before the depth check, so a refused CALL
  // clears them too.
  s[kCellColourFilter] = s[kCellForcedAuto] = s[kCellNegativeFilter] = 0;
  if (push) {
    if (in.callDepth >= kCallDepthLimit) {
      ReportScriptError(e, ScriptErrorKind::kRun,
                        "CALL " + upper + ": more than 10 nested calls; not called");
      return false;
    }
    // Saves slot 0's name and program counter as they are now, before the new script overwrites
    // both.
    in.callStack[in.callDepth] = {in.slots[0].name, in.slots[0].pc};
    ++in.callDepth;
    // The index is the new depth; the array has room for depth 10.
    in.levelAtDepth[in.callDepth] = in.blockLevel;
  } else {
    SetBlockLevel(e, 0);
    in.callDepth = 0;
  }
  s[kCellCallDepth] = in.callDepth;
  const size_t colon = upper.find(':');
  const std::string name = upper.substr(0, colon);
  if (!LoadScriptIntoSlot(e, name, 0)) {
    // Undoing the push keeps the depth and its mirror S800 matching the frames in use.
    if (push) s[kCellCallDepth] = --in.callDepth;
    ReportMissingScript(e, name);
    return false;
  }
  if (colon != std::string::npos) {
    const std::string label = upper.substr(colon + 1);
    int pos = FindSlotLabel(e, 0, label);
    if (pos < 0) {
      // A missing label is reported, but the load still succeeds with slot 0 at the script's
      // start.
      ReportMissingLabel(e, label);
    } else {
      in.slots[0].pc = static_cast<uint32_t>(pos);
    }
  }
  // A pending wait would make StepBlocked hold the new script.
  e.game.waitKind = 0;
  return true;
}

bool GoToLabel(Engine& e, std::string_view label) {
  const std::string upper = UpperShiftJis(label);
  int pos = FindSlotLabel(e, 0, upper);
  if (pos < 0) {
    ReportMissingLabel(e, upper);
    return false;
  }
  e.interp.slots[0].pc = static_cast<uint32_t>(pos);
  return true;
}

void SeekToLine(Engine& e, int line) {
  ScriptSlot& slot = e.interp.slots[0];
  uint32_t at = 0;
  StepContext record;
  while (OpenRecord(slot, 0, at, record) && RecordLine(slot, at) < line) at = record.recordEnd;
  slot.pc = at;
}

void ClearCallStack(Engine& e) {
  e.interp.callDepth = 0;
  e.vars.scene[kCellCallDepth] = 0;
  SetBlockLevel(e, 0);
}

}  // namespace vesk

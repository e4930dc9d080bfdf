/*
 * Puts a checked slot back into the engine once its banks are loaded. Cells of scene bank S supply
 * counts, positions and levels, and the header texts supply names. RestoreSavedGame runs the
 * script first, then the scene, then sound, the message page and the backlog, then menu enabling
 * and the rule picture. Each of these steps reads e.vars.scene, so the banks must already be in
 * place.
 */
#include "saves/save_restore.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "graphics/picture_sequence.h"
#include "graphics/rules.h"
#include "script/interpreter.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_control.h"
#include "script/record_reader.h"
#include "script/step_context.h"
#include "sound/sound.h"
#include "symbols/symbols.h"
#include "text/backlog_lists.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Cells of S read on restore; return positions start at 820 and call levels at 830, one cell per
// call depth.
constexpr int kCellCharacterCount = 807;
constexpr int kCellReturnPositions = 820;
constexpr int kCellCallLevels = 830;
constexpr int kCellSourceLine = 850;
constexpr int kLayoutCellsFirst = 50;
constexpr int kLayoutCellsEnd = 150;

// Empty text gives no lines rather than one empty line; "a\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(text.substr(start, nl - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Names into the layer state; RestoreScene then builds every picture from them. The layout
// rebuild recomputes cells 50-149, which must keep the values the game had.
void RebuildScene(Engine& e, const SaveHeader& h) {
  GraphicsState& g = e.graphics;
  auto& s = e.vars.scene;
  // Copied before RestoreScene and the background sequence, which recompute these cells, and
  // written back after them.
  const std::vector<int32_t> layoutCells(s.begin() + kLayoutCellsFirst,
                                         s.begin() + kLayoutCellsEnd);
  g.background.name = h.background;
  g.overlay.name = h.overlay;
  // -1 puts each name straight into a sprite; with a count of 3, only layoutNames 0-2 are set and
  // the sprites are left alone.
  const int count = std::clamp(s[kCellCharacterCount], -1, kLayoutSlots);
  g.characterCount = count;
  for (int i = 0; i < kSpriteSlotCount; ++i) {
    const std::string& name = h.characters[static_cast<size_t>(i)];
    if (count == -1) g.sprites[static_cast<size_t>(i)].name = name;
    if (i < count) g.layoutNames[static_cast<size_t>(i)] = name;
  }
  for (int i = 0; i < kObjectCount; ++i) g.objects[size_t(i)].name = h.objects[size_t(i)];
  RestoreScene(e);
  if (!h.backgroundAnimation.empty()) StartBackgroundSequence(e, h.backgroundAnimation, kNoEffect);
  std::copy(layoutCells.begin(), layoutCells.end(), s.begin() + kLayoutCellsFirst);
  // The symbols start again from their beginning, beside the characters just laid out.
  for (int i = 0; i < kSymbolSlots; ++i) StartSymbol(e, h.emotionNames[size_t(i)], i, false);
  if (!h.windowPicture.empty()) ChangeWindow(e, h.windowPicture);
  if (!h.face.empty()) SetFace(e, h.face, kNoEffect);
}

// The saved record, or the first record of the saved line when the script was compiled again
// and the records moved.
void RestorePosition(Engine& e) {
  ScriptSlot& slot = e.interp.slots[0];
  const auto& s = e.vars.scene;
  // A negative stored position becomes 0.
  slot.pc = static_cast<uint32_t>(std::max(s[kCellPosition], 0));
  const int line = s[kCellSourceLine] - 1;
  StepContext record;
  const bool intact = OpenRecord(slot, 0, slot.pc, record) && RecordLine(slot, slot.pc) == line;
  if (s[kCellSourceLine] != 0 && !intact) SeekToLine(e, line);
}

void RestoreScript(Engine& e, LoadedSlot& loaded) {
  InterpreterState& in = e.interp;
  const auto& s = e.vars.scene;
  FillScriptSlot(e, 0, std::move(loaded.script), loaded.header.script, loaded.readFlagBase);
  // The clamped depth is written back so the cell agrees with the interpreter.
  in.callDepth = std::clamp(s[kCellCallDepth], 0, kCallDepthLimit);
  e.vars.scene[kCellCallDepth] = in.callDepth;
  for (int i = 0; i < kCallDepthLimit; ++i) {
    in.callStack[i] = {loaded.header.callStack[size_t(i)],
                       static_cast<uint32_t>(std::max(s[kCellReturnPositions + i], 0))};
    // Levels fill depths 1 and up; depth 0 gets no level from the cells.
    in.levelAtDepth[i + 1] = std::clamp(s[kCellCallLevels + i], 0, kBlockLevelLimit);
  }
  SetBlockLevel(e, std::clamp(s[kCellBlockLevel], 0, kBlockLevelLimit));
  RestorePosition(e);
  // Text 9, the scene title.
  in.sceneTitle = loaded.header.nameTexts[5];
  in.thumbnailName = loaded.header.thumbnail;
  in.lastVoice = in.replayVoice = loaded.header.voice;
  e.game.waitKind = 0;
  e.game.gameMode = kModeScript;
}

void RestoreBacklog(Engine& e, const SaveHeader& h) {
  ClearBacklogPages(e.backlog);
  // The saved list is newest first, so it is walked from the end and the newest page is added
  // last; with three entries the order is 2, 1, 0.
  for (size_t i = h.backlog.size(); i-- > 0;) {
    const SavedBacklogEntry& b = h.backlog[i];
    AddBacklogPage(e.backlog, b.text, b.scene, b.characters, b.speaker);
  }
}

void RestoreSoundAndPage(Engine& e, const SaveHeader& h) {
  int32_t& music = e.vars.scene[kCellCurrentMusic];
  const int track = music;
  music = 0;  // PlayMusic starts nothing for the track it believes is playing
  PlayMusic(e, track);
  if (!h.loopEffect.empty()) PlayLoopEffect(e, h.loopEffect, 0);
  if (!h.backgroundVoice.empty()) PlayBackgroundVoices(e, h.backgroundVoice);
  RelayoutPage(e, SplitLines(h.message));
  e.message.speaker = h.pageSpeaker;
  e.message.voiceName = h.pageVoices;
  // The plate keeps the message's current speaker colour.
  SetSpeakerPlate(e, h.speaker, e.message.speakerColour);
  RestoreBacklog(e, h);
}

}  // namespace

void RestoreSavedGame(Engine& e, LoadedSlot& loaded) {
  const SaveHeader& h = loaded.header;
  RestoreScript(e, loaded);
  RebuildScene(e, h);
  RestoreSoundAndPage(e, h);
  UpdateMenuEnabling(e, 0);
  // A rule picture is loaded only when the save names one.
  if (!h.mask.empty()) LoadRulePicture(e, h.mask);
}

}  // namespace vesk

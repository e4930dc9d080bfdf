// What the files of the emotion symbols share: the frames of a slot, the script pause and the
// end of a definition.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/symbol_state.h"

namespace vesk {

struct Engine;

// Loads the picture of one frame (and its back picture) unless it is loaded.
void LoadSymbolFrame(Engine& e, SymbolFrame& frame);
// Loads every frame of the slot that is not loaded yet.
void LoadSymbolFrames(Engine& e, SymbolSlot& s);
void FreeSymbolFrame(Engine& e, SymbolFrame& frame);
void FreeSymbolFrames(Engine& e, SymbolSlot& s);

// GameState::emotionBlocking from the slots' pauses: 2 when a CLICK symbol holds the script,
// else 1 when any symbol does.
void NoteSymbolPause(Engine& e);
// Stops the background shake when this slot started it.
void StopSymbolShake(Engine& e, SymbolSlot& s);
// The end of a definition: the slot becomes idle and, with `chain`, its CHAIN: starts.
void FinishSymbolSlot(Engine& e, int slot, bool chain);
// Runs one command; true when it ends the slot's step for this frame.
bool RunSymbolCommand(Engine& e, int slot);

// Starts definition `name` in `slot` from its lines (found in the definition file).
void StartSymbolDefinition(Engine& e, int slot, const std::string& name,
                           const std::vector<std::string>& block);

// The four corners (top-left, top-right, bottom-right, bottom-left) of a width x height picture
// of the slot turned by its angles and centred on (cx, cy); whether its back faces the viewer
// and whether the second out-of-plane turn has put it upside down.
struct SymbolQuad {
  std::array<std::array<int, 2>, 4> corners{};
  bool fromBehind = false;
  bool upsideDown = false;
};
SymbolQuad ProjectSymbolQuad(int width, int height, const SymbolSlot& s, int cx, int cy);

// "漫符エラー:" + the line, through the script error report.
void ReportSymbolError(Engine& e, std::string_view line);

}  // namespace vesk

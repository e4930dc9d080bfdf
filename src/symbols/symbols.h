// Emotion symbols: sweat drops, anger marks, hearts and larger picture animations that play in
// five slots beside a character or anywhere on the screen. A definition is read from "_object"
// (or "_manpu"), compiled into a byte program per slot when it starts, advanced every frame and
// drawn by the frame composer behind or in front of the characters. docs/emotion-symbols.md
// describes the definition language for authors.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

// Starts definition `name` in `slot` (0-4). An empty name ends the slot's definition; the name
// already playing in the slot does nothing. With `completeNow` a definition that pauses the
// script is run through at once (at most 1000 commands). A missing definition starts nothing.
void StartSymbol(Engine& e, std::string_view name, int slot, bool completeNow);
// As StartSymbol, anchored at (x, y) of the game screen: for screens that place their
// animations themselves, as the battle does.
void StartSymbolAt(Engine& e, std::string_view name, int slot, int x, int y);
// Ends one slot (its CHAIN: definition starts next); -1 ends all five without their chains.
void EndSymbol(Engine& e, int slot);
// Once per frame: advances every running slot by 1 + the frames the loop is behind.
void UpdateSymbols(Engine& e);
// Draws the slots of layer 0 (behind the characters) or 1 (in front).
void DrawSymbols(Engine& e, int layer);
// A click during a CLICK symbol: runs the updates until the script pause ends (at most 1000).
void CompleteSymbols(Engine& e);
// Recreates the drawable images of a slot (-1 all) from the pixels it keeps.
void RebuildSymbolImages(Engine& e, int slot);

}  // namespace vesk

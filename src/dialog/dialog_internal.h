// Shared by the dialog's files: its button places and the name entry's text input.
#pragma once

#include "dialog/dialog_state.h"

namespace vesk {

inline constexpr int kOpeningFrames = 7;

// The advance of a full-width character in the dialog's texts, and the height of a glyph cell.
int DialogGlyphSize(const Engine& e);
int DialogGlyphCellHeight(const Engine& e);

// Kinds with a yes button; the others have one button at the no place (name entry, the
// one-button notice) or none (the quick-save notice).
bool HasYesButton(const DialogState& d);
bool HasNoPlaceButton(const DialogState& d);

// The name entry's text input: made when the dialog opens, deleted when it closes.
void StartNameInput(Engine& e);
void StopNameInput(Engine& e);
// Enter or the OK button: stores the typed name, or asks again after a refused one.
void AcceptName(Engine& e);
// Every frame while the name entry is open: reacts to the input's state.
void UpdateNameEntry(Engine& e);
void DrawNameEntry(Engine& e);

}  // namespace vesk

// The one modal dialog of the engine: every yes/no question, the notices and the player name
// entry. The screen that asks passes what a yes does; the dialog itself carries out only the
// answers that need nothing above it (quit, return to the title, the name).
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

enum DialogKind : int {
  kNameEntryDialog = 1,
  kQuitDialog = 2,
  kTitleDialog = 3,
  kOverSaveDialog = 4,
  kDeleteSaveDialog = 5,
  kQuickSaveNotice = 6,
  kLoadDialog = 7,
  kEndRecollectionDialog = 8,
  kOverCopyDialog = 9,
  kCantSaveNotice = 10
};

using DialogYes = void (*)(Engine&);

// onYes runs when the player answers yes (kinds 4, 5, 7, 8, 9: the asking screen's action).
void OpenDialog(Engine& e, std::string_view text, int kind, DialogYes onYes = nullptr);
std::string_view DialogText(const Engine& e, int kind);  // the "_sys_mes" text or its default

// Opens the dialog of `kind` with its own text.
void OpenDialog(Engine& e, int kind, DialogYes onYes = nullptr);

// The screen-table routes of the dialog: pointer hover, a press, the frame's drawing (which also
// advances its animation) and closing it as a "no".
void HoverDialog(Engine& e);
bool ClickDialog(Engine& e, int buttons);
void DrawDialog(Engine& e);
void CloseDialog(Engine& e);

// The return to the title: the play state reset, play kind 0, background "S000" and the
// script "stitle" from its start.
void ReturnToTitle(Engine& e);

// SETNAME: the name entry for player `player` (0..3); an empty text asks with the
// "CONFIRM_CHANGE_NAME" text.
void OpenNameEntry(Engine& e, std::string_view text, int player);

}  // namespace vesk

// The save and load screen, overlay screen 5: a page of slots with their labels and thumbnails,
// page tabs, and buttons that switch the mode and copy, move or delete slot files. Destructive
// choices ask through the dialog and act when it answers yes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/screens.h"

namespace vesk {

struct Engine;
struct SaveScreenLayout;

enum SaveScreenMode : int { kLoadMode = 0, kSaveMode = 1 };

// Opens the screen in `mode`; refused while saving is not allowed (for the save mode), another
// system screen is open, or a script picture or movie is shown. `fromMenu`: the window menu
// opened it, which shows it at once instead of cross-fading.
void OpenSaveScreen(Engine& e, int mode, bool fromMenu);
void CloseSaveScreen(Engine& e);
void DrawSaveScreen(Engine& e);
void SaveScreenPointerMove(Engine& e);
// Button bits: 1 left, 2 right. Always handled while the screen is open.
bool SaveScreenClick(Engine& e, int buttons);
// The dialog's yes for `kind` (4 overwrite, 5 delete, 7 load, 9 overwrite by a copy).
void SaveScreenConfirmed(Engine& e, int kind);

// The routes of overlay screen 5 in the screen table.
ScreenRoutes SaveScreenRoutes();

// Geometry, shared with the tests.
struct SlotPlace {
  int x = 0, y = 0;
};
// Slot position i of a page, by the fill order.
SlotPlace SlotPosition(const SaveScreenLayout& l, int i);
// The free text of a label split into lines: a line ends at a backslash-N pair; without one it
// is cut after `lineLength` bytes (0 = no limit) by the rule that never splits a character.
std::vector<std::string> SplitLabelText(std::string_view text, int lineLength);

}  // namespace vesk

// The texts of the yes/no dialog and its notices, with the replacements a game gives in its
// message definition script "_sys_mes" ("KEY:text" lines). A text may hold "\n" line breaks; a
// text that begins with '>' names a picture shown instead.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vesk {

struct Engine;

enum DialogTextId : int {
  kTextConfirmExit,        // "CONFIRM_EXIT"
  kTextConfirmKaiso,       // "CONFIRM_KAISO"
  kTextConfirmTitle,       // "CONFIRM_TITLE"
  kTextConfirmLoad,        // "CONFIRM_LOAD"
  kTextConfirmSaved,       // "CONFIRM_SAVED"
  kTextConfirmQuickLoad,   // "CONFIRM_QL"
  kTextConfirmQuickSave,   // "CONFIRM_QS"
  kTextConfirmDelete,      // "CONFIRM_DELETE"
  kTextConfirmOverCopy,    // "CONFIRM_OVERCOPY"
  kTextConfirmOverSave,    // "CONFIRM_OVERSAVE"
  kTextConfirmChangeName,  // "CONFIRM_CHANGE_NAME"
  kTextConfirmCantSave,    // "CONFIRM_CANTSAVE"
  kDialogTextCount,
};

struct SystemMessages {
  std::array<std::string, kDialogTextCount> texts;  // Shift-JIS; defaults until replaced
  // "CONFIRM_GRA": where a picture text is drawn, and whether it is centred on x.
  int pictureX = 0;
  int pictureY = 0;
  int pictureCentred = 0;
};

// The built-in texts.
SystemMessages DefaultSystemMessages();

// Applies "_sys_mes" lines (string table order): empty lines skipped, leading blanks and tabs
// ignored, key = field 0 compared exactly, text = field 1. Unknown keys are ignored.
void ApplySystemMessageLines(SystemMessages& messages, const std::vector<std::string>& lines);

// Start-up: the defaults, replaced by "_sys_mes" when the game has it.
void ReadSystemMessages(Engine& e);

}  // namespace vesk

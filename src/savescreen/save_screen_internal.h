// Shared inside the save screen: its geometry, the page and label drawing, and the slot file
// operations behind copy, move and delete.
#pragma once

#include "savescreen/save_screen.h"
#include "startup/engine_settings.h"

namespace vesk {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Buttons 21-28: the rectangle from the settings and whether the button is there at all.
const ElementRect& ButtonRect(const SaveScreenLayout& l, int button);
bool ButtonExists(const Engine& e, int button);
Box ButtonBox(const SaveScreenLayout& l, int button);
// Page tab k, counted from 1.
Box TabBox(const SaveScreenLayout& l, int k);
Box SlotBox(const SaveScreenLayout& l, int i);

// The slot number of slot position i on the page shown; 0 past the last slot file.
int SlotAt(const Engine& e, int i);
// The quick-save or automatic-save page (counted from 0), where saving by hand is refused.
bool IsRotatingPage(const Engine& e, int page);

// Reads every slot file's used flag and label again.
void ScanSlots(Engine& e);
// Shows page p: the slots scanned again and every label of the page drawn.
void ShowPage(Engine& e, int page);
void DrawLabel(Engine& e, int i);
// The thumbnail of slot s into the thumbnail picture (cleared when the file is missing).
void LoadThumbnail(Engine& e, int slot);
// The screen, highlight and on pictures of the current mode.
void LoadModePictures(Engine& e);
void WriteLatestSave(Engine& e);

// Slot file operations; each leaves every slot either as it was or as asked, never missing.
bool CopySlotFile(Engine& e, int from, int to);
// Renames `from` to an empty `to`, or swaps the two files through a temporary name.
bool MoveSlotFile(Engine& e, int from, int to);
bool DeleteSlotFile(Engine& e, int slot);
// A swap that was interrupted (its temporary name is still there) is finished or undone.
void RecoverInterruptedSwaps(Engine& e);

}  // namespace vesk

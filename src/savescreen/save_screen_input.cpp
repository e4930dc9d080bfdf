// The save screen's hover and clicks, and what the dialog's yes does for the questions it asks.
#include "core/engine.h"
#include "dialog/dialog.h"
#include "graphics/transitions.h"
#include "platform/registry.h"
#include "saves/saves.h"
#include "savescreen/save_screen_internal.h"
#include "sound/sound.h"

namespace vesk {
namespace {

constexpr int kHoverSound = 4;
constexpr int kCloseTransition = 1;

// "セーブできませんでした。"
constexpr char kSaveFailed[] =
    "\x83\x5A\x81\x5B\x83\x75\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD"
    "\x81\x42";

int SlotHover(Engine& e) {
  const SaveScreenState& s = e.saveScreen;
  const SaveScreenLayout& l = e.settings.saveScreen;
  // Save mode and the target step of a copy or move accept empty slots; otherwise only used slots
  // react to the pointer.
  const bool anySlot =
      s.mode == kSaveMode || s.action == kChooseCopyTarget || s.action == kChooseMoveTarget;
  for (int i = 0; i < SlotsPerPage(e); ++i) {
    if (!SlotBox(l, i).Contains(e.sys.pointerX, e.sys.pointerY)) continue;
    const int slot = SlotAt(e, i);
    if (slot == 0 || (!anySlot && !e.saves.slotUsed[size_t(slot)])) continue;
    // Hovering a slot loads its thumbnail; LoadThumbnail skips the read when that slot is already
    // shown.
    LoadThumbnail(e, slot);
    return kFirstSlotElement + i;
  }
  return 0;
}

int Hovered(Engine& e) {
  const SaveScreenLayout& l = e.settings.saveScreen;
  const int x = e.sys.pointerX, y = e.sys.pointerY;
  // The order sets precedence: a tab under the pointer wins over a slot, and a button over both,
  // the last matching button counting.
  int hovered = SlotHover(e);
  for (int k = 1; k <= SavePages(e); ++k) {
    if (TabBox(l, k).Contains(x, y)) {
      hovered = k;
      break;
    }
  }
  for (int button = kDeleteButton; button <= kLoadModeButton; ++button) {
    if (ButtonExists(e, button) && ButtonBox(l, button).Contains(x, y)) hovered = button;
  }
  return hovered;
}

void SaveInto(Engine& e, int slot) {
  // A failed write opens the notice dialog and leaves the page as it was.
  if (!WriteSave(e, slot)) {
    OpenDialog(e, kSaveFailed, kCantSaveNotice);
    return;
  }
  // The marker is read back from the registry because WriteSave decides whether it moved, which it
  // does not for the rotating pages.
  e.saveScreen.latestSlot =
      ReadRegistryInt(e.registry, GameRegistryKey(e.settings), "LATEST_SAVE", 0);
  ShowPage(e, e.saveScreen.page);
}

// Dialog callbacks: each passes its kind to SaveScreenConfirmed, which takes the slot remembered
// by Ask.
void YesOverSave(Engine& e) {
  SaveScreenConfirmed(e, kOverSaveDialog);
}
void YesDelete(Engine& e) {
  SaveScreenConfirmed(e, kDeleteSaveDialog);
}
void YesLoad(Engine& e) {
  SaveScreenConfirmed(e, kLoadDialog);
}
void YesOverCopy(Engine& e) {
  SaveScreenConfirmed(e, kOverCopyDialog);
}

void Ask(Engine& e, int slot, int kind, DialogYes yes) {
  // The slot is kept in the screen state because the dialog's yes arrives later carrying only the
  // kind.
  e.saveScreen.askedSlot = slot;
  OpenDialog(e, kind, yes);
}

void ClickWhileSaving(Engine& e, int slot) {
  // Saving by hand is refused on the quick and automatic pages; a used slot asks before it is
  // overwritten.
  if (IsRotatingPage(e, e.saveScreen.page)) return OpenDialog(e, kCantSaveNotice);
  if (e.saves.slotUsed[size_t(slot)]) return Ask(e, slot, kOverSaveDialog, YesOverSave);
  SaveInto(e, slot);
}

// The move keeps the latest-save marker on the file it marked, wherever that file went.
void MoveTo(Engine& e, int slot) {
  SaveScreenState& s = e.saveScreen;
  // Read before the move: a used target means the two files are swapped rather than renamed.
  const bool swap = e.saves.slotUsed[size_t(slot)];
  if (MoveSlotFile(e, s.actionSource, slot)) {
    // Example: moving the marked slot 3 to 7 puts the marker on 7; moving slot 5 onto the marked
    // slot 7 swaps them, so the marker goes to 5.
    if (s.latestSlot == s.actionSource) {
      s.latestSlot = slot;
    } else if (swap && s.latestSlot == slot) {
      s.latestSlot = s.actionSource;
    }
    WriteLatestSave(e);
  }
  // The action ends whether or not the move succeeded, and the page is rescanned.
  s.action = kNoAction;
  ShowPage(e, s.page);
}

void ClickTarget(Engine& e, int slot) {
  SaveScreenState& s = e.saveScreen;
  // Clicking the source itself as the target does nothing and keeps the target step.
  if (slot == s.actionSource) return;
  if (s.action == kChooseMoveTarget) return MoveTo(e, slot);
  if (e.saves.slotUsed[size_t(slot)]) return Ask(e, slot, kOverCopyDialog, YesOverCopy);
  // An empty target is copied into at once; a used one asks first, and YesOverCopy then copies
  // from actionSource.
  CopySlotFile(e, s.actionSource, slot);
  s.action = kNoAction;
  ShowPage(e, s.page);
}

void ClickSlot(Engine& e, int i) {
  SaveScreenState& s = e.saveScreen;
  const int slot = SlotAt(e, i);
  if (slot == 0) return;
  const bool used = e.saves.slotUsed[size_t(slot)];
  switch (s.action) {
    case kNoAction:
      if (s.mode == kSaveMode) return ClickWhileSaving(e, slot);
      // The hover may still name a slot whose file was just deleted or moved away.
      if (used) Ask(e, slot, kLoadDialog, YesLoad);
      return;
    case kChooseToDelete:
      if (used) Ask(e, slot, kDeleteSaveDialog, YesDelete);
      return;
    case kChooseCopySource:
    case kChooseMoveSource:
      // Picking an empty slot as the source cancels the action instead of going on to the target
      // step.
      s.actionSource = used ? slot : 0;
      s.action = !used                           ? kNoAction
                 : s.action == kChooseCopySource ? kChooseCopyTarget
                                                 : kChooseMoveTarget;
      return;
    default:
      return ClickTarget(e, slot);
  }
}

void ClickTab(Engine& e, int k) {
  const int page = k - 1;
  ShowPage(e, page);
  e.saves.loadPage = page;
  // The load page follows every tab, the save page only tabs that are not rotating pages, so
  // savePage never becomes a rotating page here.
  if (!IsRotatingPage(e, page)) e.saves.savePage = page;
}

void SwitchMode(Engine& e, int mode) {
  SaveScreenState& s = e.saveScreen;
  s.action = kNoAction;
  // The action is cleared even when the mode stays the same.
  if (s.mode == mode) return;
  s.mode = mode;
  LoadModePictures(e);
  ShowPage(e, s.page);
}

void ClickButton(Engine& e, int button) {
  SaveScreenState& s = e.saveScreen;
  const int pages = SavePages(e);
  switch (button) {
    case kDeleteButton:
      s.action = kChooseToDelete;
      return;
    case kCopyButton:
      s.action = kChooseCopySource;
      return;
    case kMoveButton:
      s.action = kChooseMoveSource;
      return;
    case kCloseButton:
      return CloseSaveScreen(e);
    case kPreviousPageButton:
      // Adding pages before subtracting keeps the remainder non-negative: on page 0 of 5, previous
      // gives (0+4)%5 = 4, and next wraps page 4 back to 0.
      return ShowPage(e, (s.page + pages - 1) % pages);
    case kNextPageButton:
      return ShowPage(e, (s.page + 1) % pages);
    case kSaveModeButton:
      return SwitchMode(e, kSaveMode);
    default:
      // Every other button value is treated as the load-mode button.
      return SwitchMode(e, kLoadMode);
  }
}

}  // namespace

void SaveScreenPointerMove(Engine& e) {
  SaveScreenState& s = e.saveScreen;
  if (!s.open) return;
  const int hovered = Hovered(e);
  // The hover sound plays only on a change to something hoverable; moving onto nothing is silent.
  if (hovered != s.hovered && hovered != 0) PlaySystemEffect(e, kHoverSound);
  s.hovered = hovered;
}

bool SaveScreenClick(Engine& e, int buttons) {
  SaveScreenState& s = e.saveScreen;
  if (!s.open) return true;
  // A right click first cancels a pending action; only when none is pending does it close the
  // screen with the closing transition.
  if (buttons & 2) {
    if (s.action != kNoAction) {
      s.action = kNoAction;
      return true;
    }
    CloseSaveScreen(e);
    StartTransition(e, kCloseTransition);
    return true;
  }
  if ((buttons & 1) == 0) return true;
  // Hover ranges: from kFirstSlotElement up are slots, from kDeleteButton up buttons, from 1 up
  // tabs, and 0 is nothing.
  if (s.hovered >= kFirstSlotElement) {
    ClickSlot(e, s.hovered - kFirstSlotElement);
  } else if (s.hovered >= kDeleteButton) {
    ClickButton(e, s.hovered);
  } else if (s.hovered >= 1) {
    ClickTab(e, s.hovered);
  }
  return true;
}

void SaveScreenConfirmed(Engine& e, int kind) {
  SaveScreenState& s = e.saveScreen;
  const int slot = s.askedSlot;
  // A yes that arrives after the screen closed, or for a slot outside 1 to kSlotCount, is ignored.
  if (!s.open || slot < 1 || slot > kSlotCount) return;
  s.action = kNoAction;
  switch (kind) {
    case kOverSaveDialog:
      return SaveInto(e, slot);
    case kDeleteSaveDialog:
      // The marker is cleared and written only when the deleted file carried it.
      if (DeleteSlotFile(e, slot) && slot == s.latestSlot) {
        s.latestSlot = 0;
        WriteLatestSave(e);
      }
      return ShowPage(e, s.page);
    case kLoadDialog:
      // A save that cannot be read leaves its notice over the screen, which stays open.
      if (ReadSave(e, slot)) CloseSaveScreen(e);
      return;
    case kOverCopyDialog:
      CopySlotFile(e, s.actionSource, slot);
      // The page is rescanned after the copy so the target's new label shows.
      return ShowPage(e, s.page);
    default:
      return;
  }
}

ScreenRoutes SaveScreenRoutes() {
  // These four routes tie the screen table's press, move, close and draw events to this screen.
  ScreenRoutes r;
  r.press = SaveScreenClick;
  r.move = SaveScreenPointerMove;
  r.close = CloseSaveScreen;
  r.draw = DrawSaveScreen;
  return r;
}

}  // namespace vesk

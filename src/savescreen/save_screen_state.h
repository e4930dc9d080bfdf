// What the save and load screen keeps while it is open: its mode, page, hover and the pending
// copy, move or delete, and the pictures it draws. The pages last used and the slot table live
// with the save files (SaveState), since they outlast the screen.
#pragma once

#include <vector>

#include "window/window_state.h"

namespace vesk {

// The screen's elements as `hovered` numbers them.
enum SaveScreenElement : int {
  kDeleteButton = 21,
  kCloseButton = 22,
  kPreviousPageButton = 23,
  kNextPageButton = 24,
  kCopyButton = 25,
  kMoveButton = 26,
  kSaveModeButton = 27,
  kLoadModeButton = 28,
  kFirstSlotElement = 100,
};

// What a click on a slot does next.
enum SaveScreenAction : int {
  kNoAction = 0,
  kChooseToDelete = 1,
  kChooseCopySource = 2,
  kChooseMoveSource = 3,
  kChooseCopyTarget = 4,
  kChooseMoveTarget = 5,
};

struct SaveScreenPictures {
  WindowPicture screen;     // "sys_sv1" / "sys_ld1"
  WindowPicture highlight;  // "sys_sv2" / "sys_ld2"
  WindowPicture on;         // "sys_sv_on" / "sys_ld_on"; empty = the highlight
  WindowPicture slot;       // "sys_sv3" / "sys_ld3"
  WindowPicture hoveredSlot;
  WindowPicture latest;  // "sys_sv_latest", optional
  WindowPicture thumbnail;
  std::vector<WindowPicture> labels;  // one per slot position of a page
};

struct SaveScreenState {
  bool open = false;
  int mode = 0;  // 1 saving, 0 loading
  int page = 0;
  int hovered = 0;
  int action = kNoAction;
  int actionSource = 0;
  int latestSlot = 0;  // "LATEST_SAVE"; 0 = none
  // The slot a question was asked about; its answer acts on this slot even if the pointer moved.
  int askedSlot = 0;
  int thumbnailSlot = -1;  // the slot whose thumbnail is shown; -1 = none read yet
  SaveScreenPictures pictures;
};

}  // namespace vesk

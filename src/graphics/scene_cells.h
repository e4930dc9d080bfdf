// Scene cells (bank S) the layers keep their state in. A save stores the bank verbatim, so these
// numbers are a stored format and must never move.
#pragma once

namespace vesk {

enum LayerCell : int {
  kCellTransitionSpeed = 11,
  kCellOverlayLevel = 18,     // 1 above background, 0 above characters, 2 above the window
  kCellDrawPattern = 50,      // 0..4
  kCellLayoutYBase = 55,      // 15 cells, packed by layout size
  kCellLayoutXBase = 70,      // 15 cells
  kCellCharacterAlpha = 95,   // 8.8, layout slots 0..4
  kCellDisplacementX = 100,   // 8.8
  kCellDisplacementY = 105,   // 8.8
  kCellBackgroundMode = 150,  // 0 plain, 1 zoom requested, 2 zoomable, 3 cancelling, 4, 5
  kCellZoom = 151,            // per mille x 256
  kCellZoomFramesLeft = 152,
  kCellZoomCentreX = 153,  // 8.8
  kCellZoomCentreY = 154,
  kCellZoomWidth = 155,
  kCellZoomHeight = 156,
  kCellZoomTargetX = 157,  // 8.8
  kCellZoomTargetY = 158,
  kCellZoomStepX = 159,
  kCellZoomStepY = 160,
  kCellZoomStep = 161,
  kCellSlotAlpha = 170,         // alpha SPR gives layout slots 0..4
  kCellObjects = 200,           // 32 records of 8 cells
  kCellVariantSelection = 700,  // selected alternative per variant key
};

enum BackgroundMode : int {
  kBgPlain = 0,
  kBgZoomRequested = 1,
  kBgZoomable = 2,
  kBgZoomCancelling = 3,
  kBgMovie = 4,
  kBgFrameAnimation = 5,
};

// Fields of one object record.
enum ObjectField : int { kObjLevel = 0, kObjX = 1, kObjY = 2, kObjAlpha = 3, kObjCleared = 4 };
inline constexpr int kObjectRecordCells = 8;

// First cell of layout n's run in the packed layout tables.
inline int LayoutBase(int n) {
  static constexpr int kBase[] = {0, 0, 1, 3, 6, 10};
  return n >= 0 && n <= 5 ? kBase[n] : 0;
}

}  // namespace vesk

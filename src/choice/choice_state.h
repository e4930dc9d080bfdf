// What a shown choice keeps between frames: the options with their rectangles and pictures, the
// hovered and chosen option, the confirmation blink, the cancel target and, for a click map, its
// type and pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk {

enum class ChoiceKind { kNone, kSelect, kClickMap };

// Scene cells (bank S) the choices read besides the window geometry of window/window_cells.h.
enum ChoiceCell : int {
  kCellDecisionStyle = 22,  // 1-4: confirmation blink of 20, 40, 30, 50 frames; else none
  kCellChoiceText = 32,     // option text colour
  kCellChoiceHighlightText = 33,
};

// Settings slots (bank G) the choices read.
enum ChoiceSetting : int {
  kSlotSkipAfterChoice = 55,
  kSlotCursorToChoice = 60,
};

// The four pictures of a type-3 click-map area.
enum AreaPicture : int { kAreaNormal = 0, kAreaHover = 1, kAreaChosen = 2, kAreaDisabled = 3 };

struct ChoiceOption {
  int left = 0, top = 0, right = 0, bottom = 0;
  int highlightX = 0, highlightY = 0;  // where the highlight picture's rectangle is taken from
  uint32_t body = 0;                   // script position of the option's branch
  bool enabled = true;

  // SELECT: the option text in the normal and in the highlight colour.
  PixelsHandle textPixels = kNoHandle;
  PixelsHandle highlightTextPixels = kNoHandle;
  ImageHandle textImage = kNoHandle;
  ImageHandle highlightTextImage = kNoHandle;

  // CLICKMAP.
  int fadeLevel = 0;      // types 0 and 2: 16 while hovered, then fading out
  bool slowFade = false;  // lose 1 level a frame instead of 16
  int part = 0;           // type 1: part picture number (1-based)
  int value = 0;          // type 1: the sixth field, kept but not shown
  std::array<ImageHandle, 4> pictures{kNoHandle, kNoHandle, kNoHandle, kNoHandle};  // type 3
};

struct ClickMapState {
  std::string name;
  std::string baseName;
  int type = 0;
  int effect = 0;
  PixelsHandle base = kNoHandle;  // composed base picture; none: the scene stays under the map
  ImageHandle baseImage = kNoHandle;
  PixelsHandle highlight = kNoHandle;
  ImageHandle highlightImage = kNoHandle;
  std::vector<PixelsHandle> partPixels;  // type 1
  std::vector<ImageHandle> partImages;
};

struct ChoiceState {
  ChoiceKind kind = ChoiceKind::kNone;
  std::vector<ChoiceOption> options;
  int hovered = 0;  // 1-based, 0 = none
  int chosen = 0;   // 1-based, 0 = not decided yet
  int blink = 0;    // frames of the confirmation blink left
  int32_t cancelPos = -1;
  int slot = 0;  // the script slot whose construct shows the choice (1 inside a CALL2 script)

  // SELECT buttons: "sys_sel" and the optional "sys_sel2".
  PixelsHandle buttonPixels = kNoHandle;
  ImageHandle buttonImage = kNoHandle;
  PixelsHandle buttonHighlightPixels = kNoHandle;
  ImageHandle buttonHighlightImage = kNoHandle;

  ClickMapState map;
};

}  // namespace vesk

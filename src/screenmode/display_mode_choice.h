// The shapes a screen-mode switch works out, as pure functions so they can be checked against a
// table of desktops and display-mode lists: the widened virtual screen of the maximised mode and
// the display mode chosen for full screen.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace vesk {

// The maximised mode's virtual screen: the game picture widened to the desktop's shape, where the
// game sits inside it, and the magnification that makes it cover the desktop.
struct MaximisedLayout {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  double scale = 1.0;
};

MaximisedLayout WidenForDesktop(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight);

struct FullScreenRequest {
  int gameWidth = 0;
  int gameHeight = 0;
  int desktopWidth = 0;
  int desktopHeight = 0;
  int forcedWidth = 0;  // "FS_X"; nonzero forces ("FS_X", "FS_Y")
  int forcedHeight = 0;
};

// The display mode for full screen from the modes the screen lists; false when none fits.
bool ChooseFullScreenMode(const FullScreenRequest& request, const std::vector<DisplayMode>& modes,
                          int& width, int& height);

}  // namespace vesk

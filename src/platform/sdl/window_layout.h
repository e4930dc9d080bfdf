// Where the game picture sits in the window: under the menu strip, scaled to fit the rest of the
// window with its aspect ratio kept and centred (black bars fill what it leaves), optionally by
// whole numbers only, and drawn in the window's real pixels on a high-DPI display; and how
// window positions map onto game-picture pixels and back.
#pragma once

namespace vesk {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// The sizes the placement depends on. The window's size and the menu strip are in the points
// that pointer events use; the drawable is what the renderer draws into, larger than the window
// on a high-DPI display (0 = the same as the window).
struct ViewportSizes {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
  int stripHeight = 0;
  int gameWidth = 0;
  int gameHeight = 0;
  bool integerScaling = false;
};

struct WindowLayout {
  int gameWidth = 0;
  int gameHeight = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
  int stripHeight = 0;  // points
  int stripPixels = 0;  // drawable pixels
  ScreenRect picture;   // drawable pixels covered by the scaled game picture
};

WindowLayout ComputeWindowLayout(const ViewportSizes& sizes);

// A window position (points) as a game-picture pixel; negative or beyond the picture outside it.
void WindowToGame(const WindowLayout& layout, int wx, int wy, int& gx, int& gy);

// The window position (points) of the centre of a game-picture pixel.
void GameToWindow(const WindowLayout& layout, int gx, int gy, int& wx, int& wy);

// A rectangle in window points as drawable pixels.
ScreenRect WindowToDrawable(const WindowLayout& layout, const ScreenRect& r);

}  // namespace vesk

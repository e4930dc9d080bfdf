// Where the game picture sits in the window: under the menu strip, scaled to fit the rest of the
// window with its aspect ratio kept and centred (black bars fill what it leaves), and how window
// positions map onto game-picture pixels and back.
#pragma once

namespace vesk {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct WindowLayout {
  int gameWidth = 0;
  int gameHeight = 0;
  int stripHeight = 0;
  ScreenRect picture;  // window pixels covered by the scaled game picture
};

WindowLayout ComputeWindowLayout(int windowWidth, int windowHeight, int stripHeight, int gameWidth,
                                 int gameHeight);

// A window position as a game-picture pixel; negative or beyond the picture outside it.
void WindowToGame(const WindowLayout& layout, int wx, int wy, int& gx, int& gy);

// The window position of the centre of a game-picture pixel.
void GameToWindow(const WindowLayout& layout, int gx, int gy, int& wx, int& wy);

}  // namespace vesk

#include "platform/sdl/window_layout.h"

#include <algorithm>
#include <cstdint>

namespace vesk {
namespace {

// Division rounding toward negative infinity, so positions left of or above the picture stay
// negative instead of collapsing onto pixel 0.
int FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

}  // namespace

WindowLayout ComputeWindowLayout(int windowWidth, int windowHeight, int stripHeight, int gameWidth,
                                 int gameHeight) {
  WindowLayout l;
  l.gameWidth = gameWidth;
  l.gameHeight = gameHeight;
  l.stripHeight = std::max(0, stripHeight);
  const int64_t areaW = std::max(0, windowWidth);
  const int64_t areaH = std::max(0, windowHeight - l.stripHeight);
  if (gameWidth <= 0 || gameHeight <= 0 || areaW == 0 || areaH == 0) {
    l.picture = {0, l.stripHeight, static_cast<int>(areaW), static_cast<int>(areaH)};
    return l;
  }
  int64_t w = areaW;
  int64_t h = areaH;
  if (areaW * gameHeight <= areaH * gameWidth) {
    h = (areaW * gameHeight * 2 + gameWidth) /
        (2 * gameWidth);  // width decides; bars top and bottom
  } else {
    w = (areaH * gameWidth * 2 + gameHeight) /
        (2 * gameHeight);  // height decides; bars at the sides
  }
  w = std::max<int64_t>(w, 1);
  h = std::max<int64_t>(h, 1);
  l.picture = {static_cast<int>((areaW - w) / 2), static_cast<int>(l.stripHeight + (areaH - h) / 2),
               static_cast<int>(w), static_cast<int>(h)};
  return l;
}

void WindowToGame(const WindowLayout& l, int wx, int wy, int& gx, int& gy) {
  const ScreenRect& r = l.picture;
  if (r.w <= 0 || r.h <= 0 || l.gameWidth <= 0 || l.gameHeight <= 0) {
    gx = wx;
    gy = wy - l.stripHeight;
    return;
  }
  gx = FloorDiv(static_cast<int64_t>(wx - r.x) * l.gameWidth, r.w);
  gy = FloorDiv(static_cast<int64_t>(wy - r.y) * l.gameHeight, r.h);
}

void GameToWindow(const WindowLayout& l, int gx, int gy, int& wx, int& wy) {
  const ScreenRect& r = l.picture;
  if (r.w <= 0 || r.h <= 0 || l.gameWidth <= 0 || l.gameHeight <= 0) {
    wx = gx;
    wy = gy + l.stripHeight;
    return;
  }
  wx = r.x +
       FloorDiv((2 * static_cast<int64_t>(gx) + 1) * r.w, 2 * static_cast<int64_t>(l.gameWidth));
  wy = r.y +
       FloorDiv((2 * static_cast<int64_t>(gy) + 1) * r.h, 2 * static_cast<int64_t>(l.gameHeight));
}

}  // namespace vesk

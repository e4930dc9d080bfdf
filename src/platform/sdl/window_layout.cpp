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

// The largest size of the game's shape that fits the area, rounded to whole pixels.
void FitSize(int64_t areaW, int64_t areaH, int gameW, int gameH, int64_t& w, int64_t& h) {
  w = areaW;
  h = areaH;
  if (areaW * gameH <= areaH * gameW) {
    h = (areaW * gameH * 2 + gameW) / (2 * gameW);  // width decides; bars top and bottom
  } else {
    w = (areaH * gameW * 2 + gameH) / (2 * gameH);  // height decides; bars at the sides
  }
  w = std::max<int64_t>(w, 1);
  h = std::max<int64_t>(h, 1);
}

}  // namespace

WindowLayout ComputeWindowLayout(const ViewportSizes& s) {
  WindowLayout l;
  l.gameWidth = s.gameWidth;
  l.gameHeight = s.gameHeight;
  l.windowWidth = std::max(0, s.windowWidth);
  l.windowHeight = std::max(0, s.windowHeight);
  const bool ownDrawable = s.drawableWidth > 0 && s.drawableHeight > 0;
  l.drawableWidth = ownDrawable ? s.drawableWidth : l.windowWidth;
  l.drawableHeight = ownDrawable ? s.drawableHeight : l.windowHeight;
  l.stripHeight = std::max(0, s.stripHeight);
  l.stripPixels = l.windowHeight > 0 ? static_cast<int>(static_cast<int64_t>(l.stripHeight) *
                                                        l.drawableHeight / l.windowHeight)
                                     : l.stripHeight;
  const int64_t areaW = l.drawableWidth;
  const int64_t areaH = std::max(0, l.drawableHeight - l.stripPixels);
  if (s.gameWidth <= 0 || s.gameHeight <= 0 || areaW == 0 || areaH == 0) {
    l.picture = {0, l.stripPixels, static_cast<int>(areaW), static_cast<int>(areaH)};
    return l;
  }
  int64_t w = 0;
  int64_t h = 0;
  FitSize(areaW, areaH, s.gameWidth, s.gameHeight, w, h);
  const int64_t whole = std::min(areaW / s.gameWidth, areaH / s.gameHeight);
  // A window smaller than the picture still shows all of it, scaled down smoothly.
  if (s.integerScaling && whole >= 1) {
    w = s.gameWidth * whole;
    h = s.gameHeight * whole;
  }
  l.picture = {static_cast<int>((areaW - w) / 2), static_cast<int>(l.stripPixels + (areaH - h) / 2),
               static_cast<int>(w), static_cast<int>(h)};
  return l;
}

void WindowToGame(const WindowLayout& l, int wx, int wy, int& gx, int& gy) {
  const ScreenRect& r = l.picture;
  if (r.w <= 0 || r.h <= 0 || l.gameWidth <= 0 || l.gameHeight <= 0 || l.windowWidth <= 0 ||
      l.windowHeight <= 0) {
    gx = wx;
    gy = wy - l.stripHeight;
    return;
  }
  const int px = FloorDiv(static_cast<int64_t>(wx) * l.drawableWidth, l.windowWidth);
  const int py = FloorDiv(static_cast<int64_t>(wy) * l.drawableHeight, l.windowHeight);
  gx = FloorDiv(static_cast<int64_t>(px - r.x) * l.gameWidth, r.w);
  gy = FloorDiv(static_cast<int64_t>(py - r.y) * l.gameHeight, r.h);
}

void GameToWindow(const WindowLayout& l, int gx, int gy, int& wx, int& wy) {
  const ScreenRect& r = l.picture;
  if (r.w <= 0 || r.h <= 0 || l.gameWidth <= 0 || l.gameHeight <= 0 || l.drawableWidth <= 0 ||
      l.drawableHeight <= 0) {
    wx = gx;
    wy = gy + l.stripHeight;
    return;
  }
  // The centre of the game pixel in drawable pixels, times two to stay exact, then in points.
  const int64_t px2 = 2 * static_cast<int64_t>(r.x) +
                      FloorDiv((2 * static_cast<int64_t>(gx) + 1) * r.w, l.gameWidth);
  const int64_t py2 = 2 * static_cast<int64_t>(r.y) +
                      FloorDiv((2 * static_cast<int64_t>(gy) + 1) * r.h, l.gameHeight);
  wx = FloorDiv(px2 * l.windowWidth, 2 * static_cast<int64_t>(l.drawableWidth));
  wy = FloorDiv(py2 * l.windowHeight, 2 * static_cast<int64_t>(l.drawableHeight));
}

ScreenRect WindowToDrawable(const WindowLayout& l, const ScreenRect& r) {
  if (l.windowWidth <= 0 || l.windowHeight <= 0) return r;
  auto sx = [&](int v) {
    return static_cast<int>(static_cast<int64_t>(v) * l.drawableWidth / l.windowWidth);
  };
  auto sy = [&](int v) {
    return static_cast<int>(static_cast<int64_t>(v) * l.drawableHeight / l.windowHeight);
  };
  return {sx(r.x), sy(r.y), sx(r.x + r.w) - sx(r.x), sy(r.y + r.h) - sy(r.y)};
}

}  // namespace vesk

/*
 * Builds a heart as a grey picture by sampling an implicit heart curve. It then scales that fixed
 * 64-pixel picture into a glyph cell by blending neighbouring samples.
 */
#include "text/heart_glyph.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr int kHeartSide = 64;

// Inside the heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3, with y pointing up.
bool InHeart(double x, double y) {
  const double a = x * x + y * y - 1.0;
  return a * a * a - x * x * y * y * y <= 0.0;
}

}  // namespace

std::vector<uint8_t> HeartPicture(int side) {
  std::vector<uint8_t> out(static_cast<size_t>(side) * side, 0);
  // Four samples per pixel give the outline a soft edge.
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      int inside = 0;
      for (int s = 0; s < 4; ++s) {
        // The 2x2 samples sit at quarter offsets; x maps onto -1.3..1.3 and y runs from 1.25 down
        // to -1.25, flipping the pixel rows so the heart stands upright.
        const double px = (x + 0.25 + 0.5 * (s % 2)) / side * 2.6 - 1.3;
        const double py = 1.25 - (y + 0.25 + 0.5 * (s / 2)) / side * 2.5;
        inside += InHeart(px, py) ? 1 : 0;
      }
      // Levels come in quarters of coverage: 0, 63, 127, 191 or 255.
      out[static_cast<size_t>(y) * side + x] = static_cast<uint8_t>(inside * 255 / 4);
    }
  }
  return out;
}

GlyphBitmap HeartGlyph(int cellWidth, int cellHeight) {
  GlyphBitmap bmp;
  // A 24 x 24 cell gives a 16 x 14 heart.
  bmp.width = std::max(0, cellWidth - 8);
  bmp.height = std::max(0, cellHeight - 10);
  bmp.pitch = bmp.width;
  bmp.offsetY = 4;
  bmp.levels.assign(static_cast<size_t>(bmp.width) * bmp.height, 0);
  const std::vector<uint8_t> src = HeartPicture(kHeartSide);
  const auto at = [&](int x, int y) {
    // Coordinates are clamped to the last row and column, so the right and lower neighbours exist
    // at the edge.
    return int(src[static_cast<size_t>(std::min(y, kHeartSide - 1)) * kHeartSide +
                   std::min(x, kHeartSide - 1)]);
  };
  for (int y = 0; y < bmp.height; ++y) {
    // Positions are in tenths of a source pixel: with height 14, y = 1 gives 45, meaning row 4
    // weighted 5 tenths toward row 5.
    const int ty = y * kHeartSide * 10 / bmp.height;
    const int sy = ty / 10, fy = ty % 10;
    for (int x = 0; x < bmp.width; ++x) {
      const int tx = x * kHeartSide * 10 / bmp.width;
      const int sx = tx / 10, fx = tx % 10;
      const int across = (10 - fx) * at(sx, sy) + fx * at(sx + 1, sy);
      const int down = (10 - fy) * at(sx, sy) + fy * at(sx, sy + 1);
      bmp.levels[static_cast<size_t>(y) * bmp.width + x] =
          static_cast<uint8_t>((across + down) / 20);
    }
  }
  return bmp;
}

}  // namespace vesk

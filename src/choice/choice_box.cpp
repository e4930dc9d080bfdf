/*
 * Builds a framed box of any size from the "win_parts" frame picture. The picture is cut into a 3
 * x 3 grid of thirds, and each piece is tiled into the matching region of a new, cleared buffer,
 * with the last tiles clipped. LoadParts supplies a translucent grey square when the picture
 * cannot be loaded. The parts buffer is released before MakeGeneratedBox returns, and the caller
 * owns the box.
 */
#include "choice/choice_box.h"

#include <algorithm>

#include "archive/assets.h"
#include "core/engine.h"
#include "graphics/pixel_buffers.h"

namespace vesk {
namespace {

constexpr int kStandInSize = 48;

PixelsHandle LoadParts(Engine& e) {
  PixelsHandle parts = LoadImage(e, "win_parts");
  if (parts != kNoHandle) return parts;
  parts = CreatePixels(e.platform, kStandInSize, kStandInSize);
  FillPixels(e.platform, parts, 64, 64, 64, 128);
  return parts;
}

// Tiles the source rectangle over (left, top)-(right, bottom) of the box, cutting the last tiles.
void Tile(Engine& e, PixelsHandle box, PixelsHandle src, const int sx[2], const int sy[2], int left,
          int top, int right, int bottom) {
  const int tw = sx[1] - sx[0], th = sy[1] - sy[0];
  // A zero-wide or zero-high piece, such as a corner of a picture under 3 pixels wide, would never
  // advance the loops, so it is skipped.
  if (tw <= 0 || th <= 0) return;
  for (int y = top; y < bottom; y += th) {
    for (int x = left; x < right; x += tw) {
      const int w = std::min(tw, right - x), h = std::min(th, bottom - y);
      CopyPixelRect(e, box, x, y, src, sx[0], sy[0], sx[0] + w, sy[0] + h);
    }
  }
}

}  // namespace

PixelsHandle MakeGeneratedBox(Engine& e, int width, int height) {
  PixelsHandle box = CreatePixels(e.platform, width, height);
  FillPixels(e.platform, box, 0, 0, 0, 0);
  PixelsHandle parts = LoadParts(e);
  int pw = 0, ph = 0;
  GetPixelsSize(e.platform, parts, pw, ph);
  // Cut lines of the thirds in the picture and in the box.
  const int px[4] = {0, pw / 3, pw - pw / 3, pw};
  const int py[4] = {0, ph / 3, ph - ph / 3, ph};
  // The box's side columns keep the picture's corner widths. With a 48-wide picture, px is 0, 16,
  // 32, 48, so for width 200, bx is 0, 16, 184, 200 and the middle 168 pixels take repeats of the
  // 16-wide centre third.
  const int bx[4] = {0, px[1], width - (px[3] - px[2]), width};
  const int by[4] = {0, py[1], height - (py[3] - py[2]), height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Tile(e, box, parts, &px[col], &py[row], bx[col], by[row], bx[col + 1], by[row + 1]);
    }
  }
  ReleasePixels(e.platform, parts);
  return box;
}

}  // namespace vesk

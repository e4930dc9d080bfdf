/*
 * Paints solid boxes and coverage-blended pixels into a Canvas, and clips each write to its width
 * and height.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>

namespace vesk {

void FillBox(Canvas& c, ScreenRect box, Colour colour) {
  const int x0 = std::max(box.x, 0);
  const int y0 = std::max(box.y, 0);
  const int x1 = std::min(box.x + box.w, c.width);
  const int y1 = std::min(box.y + box.h, c.height);
  for (int y = y0; y < y1; ++y) {
    uint8_t* px = c.bgra + (static_cast<size_t>(y) * c.width + x0) * 4;
    for (int x = x0; x < x1; ++x, px += 4) {
      px[0] = colour.b;
      px[1] = colour.g;
      px[2] = colour.r;
      px[3] = 255;
    }
  }
}

// The mix is integer and truncates toward zero: a pixel of 200 blended toward 0 at coverage 128
// becomes 200 - 100 = 100. Coverage above 255 counts as 255.
void BlendPixel(Canvas& c, int x, int y, Colour colour, int coverage) {
  if (x < 0 || y < 0 || x >= c.width || y >= c.height || coverage <= 0) return;
  const int a = std::min(coverage, 255);
  uint8_t* px = c.bgra + (static_cast<size_t>(y) * c.width + x) * 4;
  px[0] = static_cast<uint8_t>(px[0] + (colour.b - px[0]) * a / 255);
  px[1] = static_cast<uint8_t>(px[1] + (colour.g - px[1]) * a / 255);
  px[2] = static_cast<uint8_t>(px[2] + (colour.r - px[2]) * a / 255);
  px[3] = 255;
}

}  // namespace vesk

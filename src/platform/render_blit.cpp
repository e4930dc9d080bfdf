// Axis-aligned drawing: whole images, parts of images, stretched images, rule-masked images and
// filled rectangles, all clipped to the draw target.
#include <algorithm>

#include "platform/platform.h"
#include "platform/render_internal.h"

namespace vesk {
namespace {

// The source pixel that covers destination offset u of a span of `dst` pixels showing `src`
// source pixels: the source pixel under the destination pixel's centre.
int SampleIndex(int64_t u, int64_t src, int64_t dst) {
  return static_cast<int>((2 * u + 1) * src / (2 * dst));
}

// Draws the part `from` of `src` with its top-left at (dx, dy); `coverage`
// gives an extra 0..255 factor for a source pixel.
template <class Coverage>
void Blit(Image& target, const Image& src, int dx, int dy, Rect from, const PixelPainter& pp,
          Coverage coverage) {
  from = Intersect(from, {0, 0, src.width, src.height});
  if (from.Empty()) return;
  // Where the clipped source lands, then clipped to the target.
  int64_t ox = static_cast<int64_t>(dx) - from.x0;
  int64_t oy = static_cast<int64_t>(dy) - from.y0;
  int64_t x0 = std::max<int64_t>({from.x0 + ox, 0}),
          x1 = std::min<int64_t>(from.x1 + ox, target.width);
  int64_t y0 = std::max<int64_t>({from.y0 + oy, 0}),
          y1 = std::min<int64_t>(from.y1 + oy, target.height);
  for (int64_t y = y0; y < y1; ++y) {
    const int sy = static_cast<int>(y - oy);
    uint8_t* d = PixelPtr(target, static_cast<int>(x0), static_cast<int>(y));
    for (int64_t x = x0; x < x1; ++x, d += 4) {
      const int sx = static_cast<int>(x - ox);
      pp.Paint(d, PixelPtr(src, sx, sy), coverage(sx, sy));
    }
  }
}

int FullCoverage(int, int) {
  return 255;
}

}  // namespace

bool DrawImage(Platform& p, int x, int y, ImageHandle h, bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, h, copy);
  if (src == nullptr) return false;
  Image& target = DrawTargetImage(p);
  Blit(target, *src, x, y, {0, 0, src->width, src->height}, MakePainter(p, target, useAlpha),
       FullCoverage);
  return true;
}

bool DrawImagePart(Platform& p, int x, int y, int srcX, int srcY, int w, int h, ImageHandle img,
                   bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, img, copy);
  if (src == nullptr) return false;
  if (w <= 0 || h <= 0) return true;
  Image& target = DrawTargetImage(p);
  Rect from{srcX, srcY, static_cast<int>(std::min<int64_t>(int64_t{srcX} + w, INT32_MAX)),
            static_cast<int>(std::min<int64_t>(int64_t{srcY} + h, INT32_MAX))};
  Blit(target, *src, x, y, from, MakePainter(p, target, useAlpha), FullCoverage);
  return true;
}

bool DrawImageStretched(Platform& p, int x1, int y1, int x2, int y2, ImageHandle h, bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, h, copy);
  if (src == nullptr) return false;
  Image& target = DrawTargetImage(p);
  const int64_t dw = int64_t{x2} - x1, dh = int64_t{y2} - y1;
  if (dw <= 0 || dh <= 0) return true;
  const Rect r = Intersect({x1, y1, x2, y2}, {0, 0, target.width, target.height});
  const PixelPainter pp = MakePainter(p, target, useAlpha);
  for (int y = r.y0; y < r.y1; ++y) {
    const int sy = SampleIndex(int64_t{y} - y1, src->height, dh);
    uint8_t* d = PixelPtr(target, r.x0, y);
    for (int x = r.x0; x < r.x1; ++x, d += 4) {
      pp.Paint(d, PixelPtr(*src, SampleIndex(int64_t{x} - x1, src->width, dw), sy), 255);
    }
  }
  return true;
}

bool DrawImageThroughRule(Platform& p, int x, int y, ImageHandle h, ImageHandle rule, int border,
                          int range, bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, h, copy);
  const Image* mask = GetImage(p, rule);
  if (src == nullptr || mask == nullptr || mask->width <= 0 || mask->height <= 0) return false;
  range = std::clamp(range, 1, 255);
  const bool sameSize = mask->width == src->width && mask->height == src->height;
  auto coverage = [&](int sx, int sy) {
    if (!sameSize) {
      sx = SampleIndex(sx, mask->width, src->width);
      sy = SampleIndex(sy, mask->height, src->height);
    }
    const int above = PixelPtr(*mask, sx, sy)[0] - border;
    return above <= 0 ? 0 : std::min(255, above * 255 / range);
  };
  Image& target = DrawTargetImage(p);
  Blit(target, *src, x, y, {0, 0, src->width, src->height}, MakePainter(p, target, useAlpha),
       coverage);
  return true;
}

void FillRect(Platform& p, int x1, int y1, int x2, int y2, int r, int g, int b) {
  Image& target = DrawTargetImage(p);
  PixelPainter pp = MakePainter(p, target, true);
  std::fill(std::begin(pp.bright), std::end(pp.bright), 255);
  const uint8_t colour[4] = {static_cast<uint8_t>(std::clamp(b, 0, 255)),
                             static_cast<uint8_t>(std::clamp(g, 0, 255)),
                             static_cast<uint8_t>(std::clamp(r, 0, 255)), 255};
  const Rect area = Intersect({x1, y1, x2, y2}, {0, 0, target.width, target.height});
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* d = PixelPtr(target, area.x0, y);
    for (int x = area.x0; x < area.x1; ++x, d += 4) pp.Paint(d, colour, 255);
  }
}

}  // namespace vesk

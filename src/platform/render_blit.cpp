// Axis-aligned drawing: whole images, parts of images, stretched images, rule-masked images and
// filled rectangles, all clipped to the draw target.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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
// gives an extra 0..255 factor for a source pixel (kFull: always 255).
template <bool kFull, class Coverage>
void Blit(Image& target, const Image& src, int dx, int dy, Rect from, const PixelPainter& pp,
          Coverage coverage) {
  // Source pixel (sx, sy) lands on (sx + ox, sy + oy); the part is clipped to the source
  // first, then to the target.
  const int64_t ox = static_cast<int64_t>(dx) - from.x0;
  const int64_t oy = static_cast<int64_t>(dy) - from.y0;
  from = Intersect(from, {0, 0, src.width, src.height});
  const int64_t x0 = std::max<int64_t>(from.x0 + ox, 0);
  const int64_t x1 = std::min<int64_t>(from.x1 + ox, target.width);
  const int64_t y0 = std::max<int64_t>(from.y0 + oy, 0);
  const int64_t y1 = std::min<int64_t>(from.y1 + oy, target.height);
  if (from.Empty() || x0 >= x1 || y0 >= y1) return;
  const int n = static_cast<int>(x1 - x0), sx0 = static_cast<int>(x0 - ox);
  const bool simple = pp.SimpleSpan();
  // With an extra coverage the fast path still serves: a copy of the row carries each pixel's
  // final coverage in its alpha byte, and a painter without blend alpha reads it as is.
  PixelPainter folded = pp;
  folded.mode = BlendMode::kNone;
  folded.useAlpha = true;
  std::vector<uint8_t> row(kFull ? 0 : static_cast<size_t>(n) * 4);
  for (int64_t y = y0; y < y1; ++y) {
    const int sy = static_cast<int>(y - oy);
    uint8_t* d = PixelPtr(target, static_cast<int>(x0), static_cast<int>(y));
    const uint8_t* s = PixelPtr(src, sx0, sy);
    if (simple && kFull) {
      PaintSimpleSpan(pp, d, s, n);
    } else if (simple) {
      std::memcpy(row.data(), s, row.size());
      for (int i = 0; i < n; ++i) {
        row[i * 4 + 3] = static_cast<uint8_t>(pp.CoverageOf(s + i * 4, coverage(sx0 + i, sy)));
      }
      PaintSimpleSpan(folded, d, row.data(), n);
    } else {
      for (int i = 0; i < n; ++i) pp.Paint(d + i * 4, s + i * 4, coverage(sx0 + i, sy));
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
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  Blit<true>(target, *src, x, y, {0, 0, src->width, src->height}, MakePainter(p, target, useAlpha),
             FullCoverage);
  return true;
}

bool DrawImagePart(Platform& p, int x, int y, int srcX, int srcY, int w, int h, ImageHandle img,
                   bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, img, copy);
  if (src == nullptr) return false;
  if (w <= 0 || h <= 0) return true;
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  Rect from{srcX, srcY, static_cast<int>(std::min<int64_t>(int64_t{srcX} + w, INT32_MAX)),
            static_cast<int>(std::min<int64_t>(int64_t{srcY} + h, INT32_MAX))};
  Blit<true>(target, *src, x, y, from, MakePainter(p, target, useAlpha), FullCoverage);
  return true;
}

bool DrawImageStretched(Platform& p, int x1, int y1, int x2, int y2, ImageHandle h, bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, h, copy);
  if (src == nullptr) return false;
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  const int64_t dw = int64_t{x2} - x1, dh = int64_t{y2} - y1;
  if (dw <= 0 || dh <= 0) return true;
  const Rect r = Intersect({x1, y1, x2, y2}, {0, 0, target.width, target.height});
  if (r.Empty()) return true;
  const PixelPainter pp = MakePainter(p, target, useAlpha);
  // The source column of every target column, then each row gathered into one span.
  std::vector<int> columns(r.x1 - r.x0);
  for (int x = r.x0; x < r.x1; ++x)
    columns[x - r.x0] = SampleIndex(int64_t{x} - x1, src->width, dw);
  std::vector<uint8_t> row(columns.size() * 4);
  for (int y = r.y0; y < r.y1; ++y) {
    const int sy = SampleIndex(int64_t{y} - y1, src->height, dh);
    for (size_t i = 0; i < columns.size(); ++i)
      std::memcpy(&row[i * 4], PixelPtr(*src, columns[i], sy), 4);
    uint8_t* d = PixelPtr(target, r.x0, y);
    if (pp.SimpleSpan()) {
      PaintSimpleSpan(pp, d, row.data(), static_cast<int>(columns.size()));
      continue;
    }
    for (size_t i = 0; i < columns.size(); ++i) pp.Paint(d + i * 4, &row[i * 4], 255);
  }
  return true;
}

bool DrawImageThroughRule(Platform& p, int x, int y, ImageHandle h, ImageHandle rule, int border,
                          int range, bool useAlpha) {
  Image copy, maskCopy;
  const Image* src = SourceImage(p, h, copy);
  const Image* mask = SourceImage(p, rule, maskCopy);
  if (src == nullptr || mask == nullptr || mask->width <= 0 || mask->height <= 0) return false;
  range = std::clamp(range, 1, 255);
  border = std::clamp(border, -256, 256);  // beyond this every level is fully in or out
  // Coverage by rule level for this border and range.
  std::array<uint8_t, 256> ramp;
  for (int v = 0; v < 256; ++v) {
    ramp[v] = static_cast<uint8_t>(v <= border ? 0 : std::min(255, (v - border) * 255 / range));
  }
  const bool sameSize = mask->width == src->width && mask->height == src->height;
  auto coverage = [&](int sx, int sy) {
    if (!sameSize) {
      sx = SampleIndex(sx, mask->width, src->width);
      sy = SampleIndex(sy, mask->height, src->height);
    }
    return ramp[PixelPtr(*mask, sx, sy)[0]];
  };
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  Blit<false>(target, *src, x, y, {0, 0, src->width, src->height}, MakePainter(p, target, useAlpha),
              coverage);
  return true;
}

void FillRect(Platform& p, int x1, int y1, int x2, int y2, int r, int g, int b) {
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return;
  Image& target = *targetPtr;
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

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

// Draws the part `from` of `src` with its top-left at (dx, dy). With kFull every source pixel
// has full coverage; otherwise `coverage(sx, sy, n, out)` gives the extra 0..255 coverage of the n
// source pixels from (sx, sy) along the row.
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
  std::vector<uint8_t> cover(kFull ? 0 : static_cast<size_t>(n));
  for (int64_t y = y0; y < y1; ++y) {
    const int sy = static_cast<int>(y - oy);
    uint8_t* d = PixelPtr(target, static_cast<int>(x0), static_cast<int>(y));
    const uint8_t* s = PixelPtr(src, sx0, sy);
    if (kFull && simple) {
      PaintSimpleSpan(pp, d, s, n);
      continue;
    }
    if (kFull) {
      for (int i = 0; i < n; ++i) pp.Paint(d + i * 4, s + i * 4, 255);
      continue;
    }
    coverage(sx0, sy, n, cover.data());
    if (simple) {
      PaintSimpleSpanCovered(pp, d, s, cover.data(), n);
      continue;
    }
    for (int i = 0; i < n; ++i) pp.Paint(d + i * 4, s + i * 4, cover[static_cast<size_t>(i)]);
  }
}

void FullCoverage(int, int, int, uint8_t*) {}

// The rule's coverage for a source picture of `srcW` x `srcH`: a rule of another size is
// stretched over the picture, each picture pixel taking the rule pixel under its centre. The
// sampling of every column is worked out once per draw and of every row once per row, so the
// per-pixel work is one table look-up.
class RuleCoverage {
 public:
  RuleCoverage(const Image& rule, int srcW, int srcH, int border, int range)
      : rule_(rule), srcW_(srcW), srcH_(srcH) {
    for (int v = 0; v < 256; ++v) {
      ramp_[static_cast<size_t>(v)] =
          static_cast<uint8_t>(v <= border ? 0 : std::min(255, (v - border) * 255 / range));
    }
    sameSize_ = rule.width == srcW && rule.height == srcH;
    if (sameSize_) return;
    columns_.resize(static_cast<size_t>(srcW));
    for (int x = 0; x < srcW; ++x)
      columns_[static_cast<size_t>(x)] = SampleIndex(x, rule.width, srcW) * 4;
  }

  void operator()(int sx, int sy, int n, uint8_t* out) const {
    const uint8_t* row = PixelPtr(rule_, 0, sameSize_ ? sy : SampleIndex(sy, rule_.height, srcH_));
    if (sameSize_) {
      for (int i = 0; i < n; ++i) out[i] = ramp_[row[(sx + i) * 4]];
      return;
    }
    const int* col = columns_.data() + sx;
    for (int i = 0; i < n; ++i) out[i] = ramp_[row[col[i]]];
  }

 private:
  const Image& rule_;
  int srcW_, srcH_;
  bool sameSize_;
  std::array<uint8_t, 256> ramp_;
  std::vector<int> columns_;  // byte offset in a rule row of each picture column
};

// True when the painter's result is the source pixel made opaque, whatever is below.
bool PlainCopy(const PixelPainter& pp) {
  return pp.SimpleSpan() && !pp.useAlpha && pp.SpanAlpha() == 255;
}

// One target row of a stretched draw: the source pixel of every target column, gathered into
// `d` directly when the draw is a plain copy, else into `row` and painted.
void StretchRow(const PixelPainter& pp, bool copy, uint8_t* d, const uint8_t* srcRow,
                const std::vector<int>& columns, std::vector<uint8_t>& row) {
  const size_t n = columns.size();
  uint8_t* out = copy ? d : row.data();
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(out + i * 4, srcRow + columns[i], 4);
    if (copy) out[i * 4 + 3] = 255;
  }
  if (copy) return;
  if (pp.SimpleSpan()) {
    PaintSimpleSpan(pp, d, row.data(), static_cast<int>(n));
  } else {
    for (size_t i = 0; i < n; ++i) pp.Paint(d + i * 4, &row[i * 4], 255);
  }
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
  // The byte offset of the source column of every target column, worked out once.
  std::vector<int> columns(static_cast<size_t>(r.x1 - r.x0));
  for (int x = r.x0; x < r.x1; ++x)
    columns[static_cast<size_t>(x - r.x0)] = SampleIndex(int64_t{x} - x1, src->width, dw) * 4;
  std::vector<uint8_t> row(columns.size() * 4);
  // A plain copy does not depend on what is below, so a row showing the same source row as the
  // one above is that row again.
  const bool plain = PlainCopy(pp);
  int previous = -1;
  for (int y = r.y0; y < r.y1; ++y) {
    const int sy = SampleIndex(int64_t{y} - y1, src->height, dh);
    uint8_t* d = PixelPtr(target, r.x0, y);
    if (plain && sy == previous) {
      std::memcpy(d, PixelPtr(target, r.x0, y - 1), row.size());
      continue;
    }
    StretchRow(pp, plain, d, PixelPtr(*src, 0, sy), columns, row);
    previous = sy;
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
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  const RuleCoverage coverage(*mask, src->width, src->height, border, range);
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
    if (pp.SimpleSpan()) {
      PaintSimpleSolidSpan(pp, d, colour, area.x1 - area.x0);
      continue;
    }
    for (int x = area.x0; x < area.x1; ++x, d += 4) pp.Paint(d, colour, 255);
  }
}

}  // namespace vesk

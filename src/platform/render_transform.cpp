// Rotated, scaled and perspective drawing. Each target pixel inside the shape's bounding box maps
// back to the source pixel under its centre (nearest sampling); pixels that map outside the
// source are left alone.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/platform.h"
#include "platform/render_internal.h"

namespace vesk {
namespace {

// The target pixels a shape spanning [minX, maxX] x [minY, maxY] can touch.
Rect BoundingBox(const Image& target, double minX, double minY, double maxX, double maxY) {
  auto lo = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)); };
  auto hi = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), -1e9, 1e9)); };
  return Intersect({lo(minX), lo(minY), hi(maxX), hi(maxY)}, {0, 0, target.width, target.height});
}

}  // namespace

bool DrawImageRotated(Platform& p, int cx, int cy, double scale, double angle, ImageHandle h,
                      bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, h, copy);
  if (src == nullptr) return false;
  // Below 1/65536 nothing is visible and the fixed-point steps would overflow.
  if (!(scale >= 1.0 / 65536) || !std::isfinite(scale) || !std::isfinite(angle)) return true;
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  const double c = std::cos(angle), s = std::sin(angle);
  const double hw = src->width * scale / 2, hh = src->height * scale / 2;
  const double ex = std::abs(c) * hw + std::abs(s) * hh, ey = std::abs(s) * hw + std::abs(c) * hh;
  const Rect box = BoundingBox(target, cx - ex, cy - ey, cx + ex, cy + ey);
  // Inverse rotation in 16.16 fixed point per half pixel, so the per-pixel work is integer.
  const int64_t ic = std::llround(c / scale * 32768), is = std::llround(s / scale * 32768);
  const int64_t halfW = int64_t{src->width} << 15, halfH = int64_t{src->height} << 15;
  const PixelPainter pp = MakePainter(p, target, useAlpha);
  for (int y = box.y0; y < box.y1; ++y) {
    const int64_t ry = 2 * (int64_t{y} - cy) + 1;
    for (int x = box.x0; x < box.x1; ++x) {
      const int64_t rx = 2 * (int64_t{x} - cx) + 1;
      const int64_t u = (ic * rx + is * ry + halfW) >> 16;
      const int64_t v = (-is * rx + ic * ry + halfH) >> 16;
      if (u < 0 || v < 0 || u >= src->width || v >= src->height) continue;
      pp.Paint(PixelPtr(target, x, y), PixelPtr(*src, static_cast<int>(u), static_cast<int>(v)),
               255);
    }
  }
  return true;
}

namespace {

// The projective map from the unit square onto a quadrilateral, as a 3x3 matrix
// (x, y, w) = M (u, v, 1); false when the quadrilateral is degenerate.
bool SquareToQuad(const std::array<double, 8>& q, std::array<double, 9>& m) {
  const double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5], x3 = q[6],
               y3 = q[7];
  const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
  double g = 0, h = 0;
  if (sx != 0 || sy != 0) {
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (den == 0) return false;
    g = (sx * dy2 - dx2 * sy) / den;
    h = (dx1 * sy - sx * dy1) / den;
  }
  m = {x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1};
  return true;
}

// The adjugate of m: the inverse up to a factor, which the projective division cancels.
std::array<double, 9> Adjugate(const std::array<double, 9>& m) {
  return {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
          m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
          m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
}

}  // namespace

bool DrawImageQuad(Platform& p, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                   ImageHandle h, bool useAlpha) {
  Image copy;
  const Image* src = SourceImage(p, h, copy);
  if (src == nullptr) return false;
  const std::array<double, 8> q = {double(x1), double(y1), double(x2), double(y2),
                                   double(x3), double(y3), double(x4), double(y4)};
  std::array<double, 9> m;
  if (!SquareToQuad(q, m)) return true;
  const std::array<double, 9> inv = Adjugate(m);
  Image* targetPtr = DrawTarget(p);
  if (targetPtr == nullptr) return false;
  Image& target = *targetPtr;
  const Rect box =
      BoundingBox(target, std::min({q[0], q[2], q[4], q[6]}), std::min({q[1], q[3], q[5], q[7]}),
                  std::max({q[0], q[2], q[4], q[6]}), std::max({q[1], q[3], q[5], q[7]}));
  const PixelPainter pp = MakePainter(p, target, useAlpha);
  for (int y = box.y0; y < box.y1; ++y) {
    const double py = y + 0.5;
    for (int x = box.x0; x < box.x1; ++x) {
      const double px = x + 0.5;
      const double w = inv[6] * px + inv[7] * py + inv[8];
      if (w == 0) continue;
      const double u = (inv[0] * px + inv[1] * py + inv[2]) / w;
      const double v = (inv[3] * px + inv[4] * py + inv[5]) / w;
      if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
      const int sx = std::min(src->width - 1, static_cast<int>(u * src->width));
      const int sy = std::min(src->height - 1, static_cast<int>(v * src->height));
      pp.Paint(PixelPtr(target, x, y), PixelPtr(*src, sx, sy), 255);
    }
  }
  return true;
}

}  // namespace vesk

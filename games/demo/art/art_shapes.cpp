/*
 * Draws antialiased shapes by supersampling. Each shape is a test of whether a point lies inside
 * it. Cover asks that test on a 4 by 4 grid in every pixel of the shape's box, and the share of
 * hits becomes the coverage handed to Blend. Blend composites a straight-alpha ARGB colour over
 * the BGRA pixel, so later shapes lie over earlier ones.
 */
#include "art_shapes.h"

#include <algorithm>
#include <cmath>

namespace demo_art {
namespace {

constexpr int kSamples = 4;  // per axis, per pixel

// Calls inside(x, y) at kSamples^2 points of every pixel of the box and blends by the share.
template <typename Inside>
void Cover(vesk::Image& img, double x0, double y0, double x1, double y1, uint32_t argb,
           Inside inside) {
  // The box is clipped to the picture, and int(x1) + 1 takes in the pixel holding x1.
  const int left = std::max(0, int(std::floor(x0))), right = std::min(img.width, int(x1) + 1);
  const int top = std::max(0, int(std::floor(y0))), bottom = std::min(img.height, int(y1) + 1);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples fall at subcell centres 0.125, 0.375, 0.625 and 0.875, so 8 hits out of 16
          // blend at coverage 0.5.
          hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
      }
      if (hits > 0) Blend(img, x, y, argb, double(hits) / (kSamples * kSamples));
    }
  }
}

}  // namespace

void Blend(vesk::Image& img, int x, int y, uint32_t argb, double coverage) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  uint8_t* p = &img.bgra[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  // Opaque red at coverage 0.5 over a clear pixel gives sa = 0.5 and oa = 0.5. The colour stays
  // red and the alpha becomes lround(127.5) = 128.
  const double sa = ((argb >> 24) & 0xFF) / 255.0 * coverage, da = p[3] / 255.0;
  const double oa = sa + da * (1 - sa);
  // When both source and pixel are clear the pixel is left as it is, which also avoids dividing by
  // zero below.
  if (oa <= 0) return;
  for (int c = 0; c < 3; ++c) {
    const double s = (argb >> (8 * c)) & 0xFF;
    p[c] = uint8_t(std::lround((s * sa + p[c] * da * (1 - sa)) / oa));
  }
  p[3] = uint8_t(std::lround(oa * 255));
}

void FillInside(vesk::Image& img, double x0, double y0, double x1, double y1, uint32_t argb,
                const std::function<bool(double, double)>& inside) {
  Cover(img, x0, y0, x1, y1, argb, inside);
}

void FillEllipse(vesk::Image& img, double cx, double cy, double rx, double ry, uint32_t argb) {
  Cover(img, cx - rx, cy - ry, cx + rx, cy + ry, argb, [&](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
  });
}

void FillTrapezoid(vesk::Image& img, double yt, double x0t, double x1t, double yb, double x0b,
                   double x1b, uint32_t argb) {
  Cover(img, std::min(x0t, x0b), yt, std::max(x1t, x1b), yb, argb, [&](double x, double y) {
    if (y < yt || y > yb) return false;
    const double t = (y - yt) / (yb - yt);
    return x >= x0t + (x0b - x0t) * t && x <= x1t + (x1b - x1t) * t;
  });
}

void StrokeArc(vesk::Image& img, double cx, double cy, double rx, double ry, double from, double to,
               double width, uint32_t argb) {
  Cover(img, cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width, argb,
        [&](double x, double y) {
          // Angles come from atan2 of the normalised offset, so they run from -π to π in y-down
          // pixel space. The ring test scales the radial error by the smaller radius to
          // approximate the distance to the outline.
          const double angle = std::atan2((y - cy) / ry, (x - cx) / rx);
          if (angle < from || angle > to) return false;
          const double r = std::hypot((x - cx) / rx, (y - cy) / ry);
          return std::abs(r - 1) * std::min(rx, ry) <= width / 2;
        });
}

}  // namespace demo_art

// Soft-edged shapes for the demo's pictures: each pixel is covered by the share of the shape
// inside it and composited over what is there, so outlines stay smooth at any size.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace demo_art {

// Composites `argb` over the pixel with extra coverage 0..1.
void Blend(vesk::Image& img, int x, int y, uint32_t argb, double coverage);
// Fills every point of the box (x0, y0)-(x1, y1) for which inside(x, y) holds.
void FillInside(vesk::Image& img, double x0, double y0, double x1, double y1, uint32_t argb,
                const std::function<bool(double, double)>& inside);
void FillEllipse(vesk::Image& img, double cx, double cy, double rx, double ry, uint32_t argb);
// A quadrilateral band: top edge from (x0t, yt) to (x1t, yt), bottom from (x0b, yb) to (x1b, yb).
void FillTrapezoid(vesk::Image& img, double yt, double x0t, double x1t, double yb, double x0b,
                   double x1b, uint32_t argb);
// A ring segment (arc) of the ellipse outline between the angles, `width` pixels thick.
void StrokeArc(vesk::Image& img, double cx, double cy, double rx, double ry, double from, double to,
               double width, uint32_t argb);

}  // namespace demo_art

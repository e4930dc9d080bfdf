// The emotion symbols of the scene demo (scripts/_OBJECT.S): a sweat drop in three sizes, and a
// heart with a back picture, which shows when the heart turns over like a card.
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {
namespace {

constexpr uint32_t kClear = 0x00000000u;

// A drop with its point up: a circle below, narrowing to the tip, and a small highlight.
vesk::Image Drop(double size) {
  const int w = 40, h = 56;
  vesk::Image img = Canvas(w, h, kClear);
  const double cx = w / 2.0, r = size * 0.45, cy = h - 4 - r, tip = cy - r * 2.4;
  FillInside(img, cx - r, tip, cx + r, cy + r, 0xF060B8F0u, [=](double x, double y) {
    if (y >= cy) return std::hypot(x - cx, y - cy) <= r;
    return std::abs(x - cx) <= r * (y - tip) / (cy - tip);
  });
  FillEllipse(img, cx - r * 0.35, cy - r * 0.2, r * 0.18, r * 0.3, 0xE0F0FAFFu);
  return img;
}

// A heart of two circles and a point, filled with `fill` and outlined in `edge`.
vesk::Image Heart(uint32_t fill, uint32_t edge, bool stripes) {
  const int w = 72, h = 64;
  vesk::Image img = Canvas(w, h, kClear);
  auto inside = [](double x, double y, double grow) {
    const double r = 17 + grow;
    if (std::hypot(x - 19, y - 22) <= r || std::hypot(x - 53, y - 22) <= r) return true;
    return y >= 22 && y <= 60 + grow && std::abs(x - 36) <= (60 + grow - y) * 0.95;
  };
  FillInside(img, 0, 0, w, h, edge, [&](double x, double y) { return inside(x, y, 2); });
  FillInside(img, 0, 0, w, h, fill, [&](double x, double y) {
    return inside(x, y, 0) && !(stripes && static_cast<int>(x + y) / 6 % 2 == 0);
  });
  return img;
}

}  // namespace

void DrawSymbolArt(const ArtSink& sink) {
  Save(sink, "SWEAT1", Drop(16));
  Save(sink, "SWEAT2", Drop(22));
  Save(sink, "SWEAT3", Drop(28));
  Save(sink, "HEART", Heart(0xFFE8405Au, 0xFFFFFFFFu, false));
  // The back: paler, striped, so the turn is plain to see.
  Save(sink, "HEART_B", Heart(0xFFF4A0B4u, 0xFFFFFFFFu, true));
}

}  // namespace demo_art

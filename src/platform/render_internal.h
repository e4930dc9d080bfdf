// The software renderer's shared pieces: the per-pixel blend every draw operation ends in, and
// clipping helpers. Integer arithmetic throughout so every frame is bit-exact.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

namespace vesk {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255 + 127.
inline int Div255(int x) {
  return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// The draw state of one call, fixed before its pixel loop.
struct PixelPainter {
  BlendMode mode = BlendMode::kNone;
  int alpha = 255;                  // blend alpha; ignored in kNone
  int bright[3] = {255, 255, 255};  // blue, green, red
  bool useAlpha = true;
  bool targetAlpha = false;  // the target keeps an alpha channel

  // Paints source colour s (blue, green, red, alpha) onto d with an extra coverage 0..255.
  void Paint(uint8_t* d, const uint8_t* s, int coverage) const {
    const int c = CoverageOf(s, coverage);
    if (c == 0) return;
    if (targetAlpha && d[3] != 255 && (mode == BlendMode::kNone || mode == BlendMode::kAlpha)) {
      PaintOverTranslucent(d, s, c);
      return;
    }
    for (int i = 0; i < 3; ++i) {
      const int sc = Bright(s, i);
      switch (mode) {
        case BlendMode::kAdd:
          d[i] = static_cast<uint8_t>(std::min(255, d[i] + Div255(sc * c)));
          break;
        case BlendMode::kSub:
          d[i] = static_cast<uint8_t>(std::max(0, d[i] - Div255(sc * c)));
          break;
        default:
          d[i] = static_cast<uint8_t>(Div255(d[i] * (255 - c) + sc * c));
          break;
      }
    }
  }

  // The final coverage of source pixel s: its alpha (with useAlpha), the blend alpha (except in
  // kNone) and the extra coverage, each step rounded.
  int CoverageOf(const uint8_t* s, int coverage) const {
    int c = useAlpha ? s[3] : 255;
    if (mode != BlendMode::kNone) c = Div255(c * alpha);
    return coverage == 255 ? c : Div255(c * coverage);
  }

  // True when a row can go through PaintSimpleSpan (same result, much faster).
  bool SimpleSpan() const;
  // The blend alpha the row kernels apply: 255 in kNone.
  int SpanAlpha() const;

  int Bright(const uint8_t* s, int i) const {
    return bright[i] == 255 ? s[i] : Div255(s[i] * bright[i]);
  }

  // "Over" onto a pixel that is not opaque: the target keeps straight (not premultiplied)
  // colour, so the colour is the coverage-weighted mean and the alpha accumulates.
  void PaintOverTranslucent(uint8_t* d, const uint8_t* s, int c) const {
    const int below = Div255(d[3] * (255 - c));
    const int out = c + below;
    for (int i = 0; i < 3; ++i) {
      d[i] = static_cast<uint8_t>((Bright(s, i) * c + d[i] * below + out / 2) / out);
    }
    d[3] = static_cast<uint8_t>(out);
  }
};

// Paint(d + 4i, s + 4i, 255) for i < n, for a painter whose SimpleSpan() holds.
void PaintSimpleSpan(const PixelPainter& pp, uint8_t* d, const uint8_t* s, int n);
// The same with Paint(d + 4i, s + 4i, cover[i]).
void PaintSimpleSpanCovered(const PixelPainter& pp, uint8_t* d, const uint8_t* s,
                            const uint8_t* cover, int n);
// Paint(d + 4i, colour, 255) for i < n: one colour (blue, green, red, alpha) over the row.
void PaintSimpleSolidSpan(const PixelPainter& pp, uint8_t* d, const uint8_t* colour, int n);

// The painter for the platform's current state drawing onto `target`.
PixelPainter MakePainter(const Platform& p, const Image& target, bool useAlpha);

// False when an image's pixel data does not match its size (its fields are public).
bool ImageIsUsable(const Image& img);

// The current draw target (the back buffer when the target handle is gone); null when its data
// does not match its size.
Image* DrawTarget(Platform& p);

// A pixel's address in an image.
inline uint8_t* PixelPtr(Image& img, int x, int y) {
  return &img.bgra[(static_cast<size_t>(y) * img.width + x) * 4];
}
inline const uint8_t* PixelPtr(const Image& img, int x, int y) {
  return &img.bgra[(static_cast<size_t>(y) * img.width + x) * 4];
}

// A half-open rectangle [x0, x1) x [y0, y1).
struct Rect {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

inline Rect Intersect(Rect a, Rect b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The source image of a draw (null for a bad handle or unusable image); when it is the draw
// target itself, a copy is returned through
// `copy` so the draw reads the picture as it was before it started.
const Image* SourceImage(Platform& p, ImageHandle h, Image& copy);

}  // namespace vesk

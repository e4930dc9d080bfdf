/*
 * Each operation here works on four-byte pixel buffers. It first resolves its handles through
 * Plain, which refuses missing or paletted buffers, then Clip trims the requested rectangle
 * against both buffers into a Span, and the row loops address pixels through At. The whole-buffer
 * forms call their rectangle forms with the source's full size, and FramePixelRect is four
 * one-pixel-wide FillPixelRect calls.
 */
#include "graphics/pixel_buffers.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/engine.h"

namespace vesk {
namespace {

PixelBuffer* Plain(Engine& e, PixelsHandle h) {
  PixelBuffer* b = GetPixelsAddress(e.platform, h);
  return b != nullptr && !b->paletted ? b : nullptr;
}

// At does no bounds check, so every caller clips first.
uint8_t* At(PixelBuffer& b, int x, int y) {
  return &b.data[(static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)) *
                 4];
}

// A source rectangle placed at (x, y) in the destination, cut to both buffers.
struct Span {
  // Destination origin, source origin, then the width and height that fit both buffers.
  int dx, dy, sx, sy, w, h;
};

bool Clip(const PixelBuffer& d, const PixelBuffer& s, int x, int y, int sx, int sy, int w, int h,
          Span& out) {
  // A negative source origin moves the destination the other way and shrinks the size. For
  // example, sx -3, x 10, w 20 become sx 0, x 13, w 17.
  if (sx < 0) {
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    h += sy;
    sy = 0;
  }
  // Likewise for a negative destination origin: x -5, sx 0, w 20 become x 0, sx 5, w 15.
  if (x < 0) {
    sx -= x;
    w += x;
    x = 0;
  }
  if (y < 0) {
    sy -= y;
    h += y;
    y = 0;
  }
  w = std::min({w, s.width - sx, d.width - x});
  h = std::min({h, s.height - sy, d.height - y});
  out = {x, y, sx, sy, w, h};
  // An empty or inverted result makes the caller draw nothing.
  return w > 0 && h > 0;
}

template <typename PixelOp>
void ForSpan(PixelBuffer& d, PixelBuffer& s, const Span& r, PixelOp op) {
  for (int row = 0; row < r.h; ++row) {
    uint8_t* dp = At(d, r.dx, r.dy + row);
    const uint8_t* sp = At(s, r.sx, r.sy + row);
    for (int col = 0; col < r.w; ++col, dp += 4, sp += 4) op(dp, sp);
  }
}

void CompositeSpan(PixelBuffer& d, PixelBuffer& s, const Span& r) {
  ForSpan(d, s, r, [](uint8_t* dp, const uint8_t* sp) {
    // Example: d 100, s 200, a 128 gives (100*127 + 200*128) >> 8 = 149.
    const int a = sp[3];
    for (int k = 0; k < 3; ++k) dp[k] = static_cast<uint8_t>((dp[k] * (255 - a) + sp[k] * a) >> 8);
  });
}

}  // namespace

void CopyPixelRect(Engine& e, PixelsHandle dst, int x, int y, PixelsHandle src, int left, int top,
                   int right, int bottom) {
  PixelBuffer* d = Plain(e, dst);
  PixelBuffer* s = Plain(e, src);
  Span r{};
  if (d == nullptr || s == nullptr || !Clip(*d, *s, x, y, left, top, right - left, bottom - top, r))
    return;
  // Into a buffer without alpha, each copied alpha byte is forced to 255 so that source
  // transparency does not carry over. ClonePixels relies on this for its no-alpha form.
  const bool keepOpaque = !d->hasAlpha;
  for (int row = 0; row < r.h; ++row) {
    uint8_t* dp = At(*d, r.dx, r.dy + row);
    std::memcpy(dp, At(*s, r.sx, r.sy + row), static_cast<size_t>(r.w) * 4);
    if (keepOpaque) {
      for (int col = 0; col < r.w; ++col) dp[col * 4 + 3] = 255;
    }
  }
}

void CopyPixelsInto(Engine& e, PixelsHandle dst, int x, int y, PixelsHandle src) {
  const PixelBuffer* s = Plain(e, src);
  if (s != nullptr) CopyPixelRect(e, dst, x, y, src, 0, 0, s->width, s->height);
}

PixelsHandle ClonePixels(Engine& e, PixelsHandle src, bool withAlpha) {
  const PixelBuffer* s = Plain(e, src);
  if (s == nullptr) return kNoHandle;
  const int w = s->width, h = s->height;
  const PixelsHandle out =
      withAlpha ? CreatePixels(e.platform, w, h) : CreatePixelsNoAlpha(e.platform, w, h);
  CopyPixelRect(e, out, 0, 0, src, 0, 0, w, h);
  return out;
}

void CompositePixelRect(Engine& e, PixelsHandle dst, int x, int y, int rows, int columns,
                        int srcTop, int srcLeft, PixelsHandle src) {
  PixelBuffer* d = Plain(e, dst);
  PixelBuffer* s = Plain(e, src);
  Span r{};
  // Rows and columns reach Clip as height and width, so the argument order here differs from the
  // copy functions.
  if (d == nullptr || s == nullptr || !Clip(*d, *s, x, y, srcLeft, srcTop, columns, rows, r))
    return;
  CompositeSpan(*d, *s, r);
}

void CompositePixels(Engine& e, PixelsHandle dst, int x, int y, PixelsHandle src) {
  const PixelBuffer* s = Plain(e, src);
  if (s != nullptr) CompositePixelRect(e, dst, x, y, s->height, s->width, 0, 0, src);
}

void MaskBlendPixels(Engine& e, PixelsHandle dst, PixelsHandle src, PixelsHandle mask) {
  PixelBuffer* d = Plain(e, dst);
  PixelBuffer* s = Plain(e, src);
  PixelBuffer* m = Plain(e, mask);
  if (d == nullptr || s == nullptr || m == nullptr) return;
  // Only the overlap of all three buffers from the top-left corner is blended, with no offsets.
  const int w = std::min({d->width, s->width, m->width});
  const int h = std::min({d->height, s->height, m->height});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Only byte 0 of each mask pixel is read, and all four destination bytes, alpha included,
      // are blended.
      const int level = *At(*m, x, y);
      if (level == 0) continue;
      uint8_t* dp = At(*d, x, y);
      const uint8_t* sp = At(*s, x, y);
      for (int k = 0; k < 4; ++k) {
        dp[k] = static_cast<uint8_t>((dp[k] * (255 - level) + sp[k] * level) / 256);
      }
    }
  }
}

void FillPixelRect(Engine& e, PixelsHandle buffer, uint32_t colour, int left, int top, int right,
                   int bottom) {
  PixelBuffer* b = Plain(e, buffer);
  if (b == nullptr) return;
  // The corners are sorted, then clamped to the buffer; a rectangle wholly outside ends up empty
  // and the loops do not run.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, b->width);
  bottom = std::min(bottom, b->height);
  // Lowest byte first: 0xFF102030 is written as 30, 20, 10, FF, matching the byte order of the
  // pixels.
  const uint8_t bytes[4] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 24)};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) std::memcpy(At(*b, x, y), bytes, 4);
  }
}

void FramePixelRect(Engine& e, PixelsHandle buffer, int left, int top, int right, int bottom,
                    uint32_t colour) {
  // Each call draws one line one pixel thick. The +1 turns the inclusive corners into the
  // exclusive bounds that FillPixelRect expects.
  FillPixelRect(e, buffer, colour, left, top, right + 1, top + 1);
  FillPixelRect(e, buffer, colour, left, bottom, right + 1, bottom + 1);
  FillPixelRect(e, buffer, colour, left, top, left + 1, bottom + 1);
  FillPixelRect(e, buffer, colour, right, top, right + 1, bottom + 1);
}

}  // namespace vesk

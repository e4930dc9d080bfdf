// CPU pixel buffers: 32-bit blue-green-red-alpha buffers, opaque buffers and 8-bit palette
// buffers, addressed by handles into Platform::pixels.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/handle_slots.h"
#include "platform/pixel_ops.h"
#include "platform/platform.h"

namespace vesk {

// Both sides must lie in 1..16384, and the product is taken in 64 bits. 16384 x 4096 = 67,108,864
// pixels passes exactly, but 16384 x 16384 fails the pixel limit.
bool ValidPictureSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         uint64_t(width) * uint64_t(height) <= kMaxPicturePixels;
}

bool PlausiblePictureClaim(uint64_t width, uint64_t height, uint64_t storedBytes,
                           std::string& error) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // The side checks come first, so the product is only reached with both sides at most 16384 and
  // cannot overflow 64 bits.
  if (width > uint64_t(kMaxPictureSide) || height > uint64_t(kMaxPictureSide) ||
      width * height > kMaxPicturePixels) {
    error = "picture too large (" + size + ")";
    return false;
  }
  // At most 64 Mi pixels times 4 bytes here, so this cannot overflow either.
  const uint64_t decoded = width * height * 4;
  // Example: a 4096 x 4096 claim decodes to 67,108,864 bytes, which is above 16 MiB, and
  // 67,108,864 / 4096 = 16,384, so a file of fewer than 16,384 bytes is refused.
  if (decoded > kExpansionCheckedAbove && decoded / kMaxExpansion > storedBytes) {
    error = "a " + size + " picture cannot come from " + std::to_string(storedBytes) + " bytes";
    return false;
  }
  return true;
}

bool PlausiblePictureClaim(uint64_t width, uint64_t height, uint64_t storedBytes) {
  std::string error;
  return PlausiblePictureClaim(width, height, storedBytes, error);
}

uint64_t MaxPicturePixels(int screenWidth, int screenHeight) {
  // Non-positive screen sides count as 1. For a 640 x 480 screen, 307,200 * 32 = 9,830,400 pixels,
  // which is below the global limit, so that is the result.
  const uint64_t screen = uint64_t(std::max(screenWidth, 1)) * uint64_t(std::max(screenHeight, 1));
  return std::min(kMaxPicturePixels, screen * kMaxScreensPerPicture);
}

PixelBuffer* UsablePixels(Platform& p, PixelsHandle h) {
  PixelBuffer* b = GetPixelsAddress(p, h);
  // Negative sides are rejected before the size_t multiplication below.
  if (b == nullptr || b->width < 0 || b->height < 0) return nullptr;
  // A palette buffer holds one index byte per pixel, any other buffer four bytes.
  const size_t bytes = static_cast<size_t>(b->width) * b->height * (b->paletted ? 1 : 4);
  return b->data.size() == bytes ? b : nullptr;
}

PixelsHandle AddPixels(Platform& p, PixelBuffer&& buffer) {
  return StoreInSlot(p.pixels, std::move(buffer));
}

namespace {

// Stores the colour in memory order blue, green, red, alpha, matching the PixelBuffer layout.
void PutArgb(uint8_t* px, uint32_t argb) {
  px[0] = static_cast<uint8_t>(argb);
  px[1] = static_cast<uint8_t>(argb >> 8);
  px[2] = static_cast<uint8_t>(argb >> 16);
  px[3] = static_cast<uint8_t>(argb >> 24);
}

uint32_t PackArgb(int r, int g, int b, int a) {
  // Each channel is clamped, so 300 becomes 255 and -5 becomes 0.
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// The palette entry closest to `argb` (sum of squared channel differences, lowest index on ties).
uint8_t NearestPaletteIndex(const PixelBuffer& b, uint32_t argb) {
  int best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int i = 0; i < 256; ++i) {
    int64_t d = 0;
    // All four channels, alpha included, weigh equally in the distance.
    for (int shift = 0; shift < 32; shift += 8) {
      int diff = static_cast<int>((b.palette[i] >> shift) & 0xff) -
                 static_cast<int>((argb >> shift) & 0xff);
      d += diff * diff;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

PixelsHandle CreateBuffer(Platform& p, int width, int height, bool hasAlpha) {
  // The size is checked before anything is allocated; kNoHandle on refusal.
  if (!ValidPictureSize(width, height)) return kNoHandle;
  // An opaque buffer keeps its alpha bytes at 255 so it draws solid through any alpha path.
  return AddPixels(p, MakeBgraBuffer(width, height, hasAlpha, hasAlpha ? 0 : 0xff000000u));
}

}  // namespace

PixelBuffer MakeBgraBuffer(int width, int height, bool hasAlpha, uint32_t argb) {
  PixelBuffer b;
  b.width = width;
  b.height = height;
  b.hasAlpha = hasAlpha;
  b.data.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < b.data.size(); i += 4) PutArgb(&b.data[i], argb);
  return b;
}

uint32_t PixelArgb(const PixelBuffer& b, int x, int y) {
  // Nothing is bounds-checked; x and y must lie inside the buffer.
  size_t i = static_cast<size_t>(y) * b.width + x;
  if (b.paletted) return b.palette[b.data[i]];
  const uint8_t* px = &b.data[i * 4];
  return static_cast<uint32_t>(px[3]) << 24 | px[2] << 16 | px[1] << 8 | px[0];
}

PixelsHandle CreatePixels(Platform& p, int width, int height) {
  return CreateBuffer(p, width, height, true);
}

PixelsHandle CreatePixelsNoAlpha(Platform& p, int width, int height) {
  return CreateBuffer(p, width, height, false);
}

PixelsHandle CreatePalettePixels(Platform& p, int width, int height) {
  // New palette buffers hold index 0 everywhere, with an all-zero palette until SetPaletteEntry
  // fills it.
  if (!ValidPictureSize(width, height)) return kNoHandle;
  PixelBuffer b;
  b.width = width;
  b.height = height;
  b.paletted = true;
  b.data.assign(static_cast<size_t>(width) * height, 0);
  return AddPixels(p, std::move(b));
}

void SetPaletteEntry(Platform& p, PixelsHandle h, int index, int r, int g, int b, int a) {
  PixelBuffer* buf = UsablePixels(p, h);
  // Entries outside 0..255, missing handles and 32-bit buffers are ignored without a result.
  if (buf == nullptr || !buf->paletted || index < 0 || index > 255) return;
  buf->palette[index] = PackArgb(r, g, b, a);
}

void FillPixels(Platform& p, PixelsHandle h, int r, int g, int b, int a) {
  PixelBuffer* buf = UsablePixels(p, h);
  if (buf == nullptr) return;
  // An opaque buffer ignores the requested alpha and stores 255.
  uint32_t argb = PackArgb(r, g, b, buf->hasAlpha ? a : 255);
  if (buf->paletted) {
    // The nearest palette entry is searched once and written to every pixel.
    std::fill(buf->data.begin(), buf->data.end(), NearestPaletteIndex(*buf, argb));
    return;
  }
  for (size_t i = 0; i < buf->data.size(); i += 4) PutArgb(&buf->data[i], argb);
}

namespace {

// Clips a copy of w x h pixels from (sx, sy) in `src` to (dx, dy) in `dst` against both buffers.
bool ClipCopy(const PixelBuffer& src, const PixelBuffer& dst, int& sx, int& sy, int& w, int& h,
              int& dx, int& dy) {
  // Example: s -3, d 5, len 10, srcLen 8, dstLen 100 gives lead 3, then s 0, d 8, len min(7, 8,
  // 92) = 7.
  auto clipAxis = [](int& s, int& d, int& len, int srcLen, int dstLen) {
    int lead = std::max({0, -s, -d});
    s += lead;
    d += lead;
    len -= lead;
    len = std::min({len, srcLen - s, dstLen - d});
    return len > 0;
  };
  return clipAxis(sx, dx, w, src.width, dst.width) && clipAxis(sy, dy, h, src.height, dst.height);
}

}  // namespace

bool CopyPixels(Platform& p, PixelsHandle src, int sx, int sy, int w, int h, PixelsHandle dst,
                int dx, int dy) {
  const PixelBuffer* s = UsablePixels(p, src);
  PixelBuffer* d = UsablePixels(p, dst);
  // Only a 32-bit source into a palette target is refused; the other three pairings are copied.
  if (s == nullptr || d == nullptr || (d->paletted && !s->paletted)) return false;
  // A copy that clips to nothing still counts as success.
  if (!ClipCopy(*s, *d, sx, sy, w, h, dx, dy)) return true;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t di = static_cast<size_t>(dy + y) * d->width + dx + x;
      if (d->paletted) {
        // Here both buffers are palette buffers, so raw indexes are copied and the source palette
        // is not applied.
        d->data[di] = s->data[static_cast<size_t>(sy + y) * s->width + sx + x];
        continue;
      }
      uint32_t argb = PixelArgb(*s, sx + x, sy + y);
      // An opaque target gets alpha 255 whatever the source held.
      PutArgb(&d->data[di * 4], d->hasAlpha ? argb : argb | 0xff000000u);
    }
  }
  return true;
}

bool GetPixelsSize(Platform& p, PixelsHandle h, int& width, int& height) {
  // Goes through GetPixelsAddress, not UsablePixels, so a buffer whose data does not match its
  // size still reports its size.
  const PixelBuffer* b = GetPixelsAddress(p, h);
  if (b == nullptr) return false;
  width = b->width;
  height = b->height;
  return true;
}

PixelBuffer* GetPixelsAddress(Platform& p, PixelsHandle h) {
  return SlotAt(p.pixels, h);
}

void ReleasePixels(Platform& p, PixelsHandle h) {
  // Emptying the slot invalidates the handle; releasing it again, or releasing an invalid handle,
  // does nothing.
  if (SlotAt(p.pixels, h) != nullptr) p.pixels[h].reset();
}

int LivePixelsCount(const Platform& p) {
  return CountFilledSlots(p.pixels);
}

}  // namespace vesk

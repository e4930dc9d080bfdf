// Small helpers for the renderer tests: images from ARGB lists and reading target pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace vesk::testing {

// An image of w x h from 0xAARRGGBB values, row by row.
inline ImageHandle MakeImage(Platform& p, int w, int h, const std::vector<uint32_t>& argb) {
  PixelsHandle px = CreatePixels(p, w, h);
  PixelBuffer* b = GetPixelsAddress(p, px);
  for (size_t i = 0; i < argb.size(); ++i) {
    for (int k = 0; k < 4; ++k) b->data[i * 4 + k] = static_cast<uint8_t>(argb[i] >> (8 * k));
  }
  ImageHandle img = ImageFromPixels(p, px);
  ReleasePixels(p, px);
  return img;
}

inline ImageHandle MakeFilled(Platform& p, int w, int h, uint32_t argb) {
  return MakeImage(p, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
}

inline uint32_t Pixel(Platform& p, ImageHandle img, int x, int y) {
  const Image* i = GetImage(p, img);
  const uint8_t* px = &i->bgra[(static_cast<size_t>(y) * i->width + x) * 4];
  return static_cast<uint32_t>(px[3]) << 24 | px[2] << 16 | px[1] << 8 | px[0];
}

// The whole target as ARGB values, row by row.
inline std::vector<uint32_t> Pixels(Platform& p, ImageHandle img) {
  const Image* i = GetImage(p, img);
  std::vector<uint32_t> out;
  for (int y = 0; y < i->height; ++y) {
    for (int x = 0; x < i->width; ++x) out.push_back(Pixel(p, img, x, y));
  }
  return out;
}

}  // namespace vesk::testing

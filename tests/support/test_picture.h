// Pictures drawn by a test: a PNG whose pixel (x, y) is argb(x, y), written where the engine
// looks pictures up (a game folder's vq_pg/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace vesk::test {

// False with `error` set when the file cannot be written.
inline bool WriteTestPicture(const std::filesystem::path& path, int w, int h,
                             const std::function<uint32_t(int, int)>& argb, std::string& error) {
  Image img;
  img.width = w;
  img.height = h;
  img.bgra.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argb(x, y);
      uint8_t* p = &img.bgra[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(c);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c >> 16);
      p[3] = uint8_t(c >> 24);
    }
  }
  return WritePng(img, path, error);
}

}  // namespace vesk::test

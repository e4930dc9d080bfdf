/*
 * Drawing basics for the topic files: Canvas sizes a BGRA buffer and fills it through FillRect,
 * which clips by sending every pixel through Put. Save writes a PNG and throws on failure.
 */
#include <stdexcept>

#include "art.h"

namespace demo_art {

vesk::Image Canvas(int w, int h, uint32_t argb) {
  vesk::Image img;
  img.width = w;
  img.height = h;
  img.bgra.resize(size_t(w) * size_t(h) * 4);
  FillRect(img, 0, 0, w, h, argb);
  return img;
}

void Put(vesk::Image& img, int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  // Rows hold four bytes per pixel in B, G, R, A order, so pixel (2,1) of a 4-wide picture starts
  // at byte 24.
  uint8_t* p = &img.bgra[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  p[0] = uint8_t(argb);
  p[1] = uint8_t(argb >> 8);
  p[2] = uint8_t(argb >> 16);
  p[3] = uint8_t(argb >> 24);
}

void FillRect(vesk::Image& img, int x, int y, int w, int h, uint32_t argb) {
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) Put(img, col, row, argb);
  }
}

void Save(const ArtSink& sink, const std::string& name, const vesk::Image& img) {
  std::string error;
  if (!vesk::WritePng(img, sink.dir / (name + ".png"), error)) {
    throw std::runtime_error(name + ": " + error);
  }
}

}  // namespace demo_art

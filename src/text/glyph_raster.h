// One opened font face rasterising characters with FreeType into 65-level coverage bitmaps. Not
// shared between threads: each rendering thread opens its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "text/glyph_atlas.h"

namespace vesk {

class GlyphRaster {
 public:
  GlyphRaster();
  ~GlyphRaster();
  GlyphRaster(const GlyphRaster&) = delete;
  GlyphRaster& operator=(const GlyphRaster&) = delete;

  // Opens face `index` of a font file; false with a message when FreeType cannot read it.
  bool Open(const std::filesystem::path& file, int index, std::string& error);
  bool IsOpen() const;
  // The em size in pixels; bold thickens the outlines.
  void SetPixelSize(int emPixels, bool bold);
  int Ascent() const;  // pixels above the baseline, as the face's metrics give it
  // Renders one code point: levels 0..64, origin x = left bearing, offsetY = the black box's top
  // below the ascent line. False when the face has no outline for it (or it is larger than 65536
  // bytes); the bitmap is then empty.
  bool Render(char32_t codePoint, GlyphBitmap& out);
  // Draws a code point as text drawn at (0, 0) of a cleared width x height cell would appear:
  // 0..255 per pixel, nothing outside the cell.
  void DrawInCell(char32_t codePoint, uint8_t* cell, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The em size in pixels of a font selected at `size` points on a 96-dpi screen.
int EmPixelsForSize(int size);

}  // namespace vesk

/*
 * Wraps a FreeType library handle and one face behind a pimpl and rasterises single code points
 * through one shared loader. Open must come before SetPixelSize for the size to reach the face,
 * because SetPixelSize applies it only to a face that is already open. Render and DrawInCell both
 * load into the face's single glyph slot, so each call replaces the previous glyph. Both place the
 * bitmap relative to Ascent.
 */
#include "text/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

namespace vesk {

// em is the clamped pixel size; besides sizing the face, it scales the bold stroke width in
// LoadRendered.
struct GlyphRaster::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool bold = false;
  int em = 0;
};

GlyphRaster::GlyphRaster() : impl_(std::make_unique<Impl>()) {}

// The face is released before the library that owns it.
GlyphRaster::~GlyphRaster() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool GlyphRaster::Open(const std::filesystem::path& file, int index, std::string& error) {
  // The library is created once, on the first Open, and kept across later Opens.
  if (!impl_->library && FT_Init_FreeType(&impl_->library) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  // Any earlier face is closed before loading, so a failed Open leaves no face open and IsOpen
  // returns false.
  if (impl_->face) FT_Done_Face(impl_->face);
  impl_->face = nullptr;
  if (FT_New_Face(impl_->library, file.c_str(), index, &impl_->face) != 0) {
    impl_->face = nullptr;
    error = "cannot read the font " + file.string();
    return false;
  }
  return true;
}

bool GlyphRaster::IsOpen() const {
  return impl_->face != nullptr;
}

void GlyphRaster::SetPixelSize(int emPixels, bool bold) {
  impl_->em = std::max(1, emPixels);
  impl_->bold = bold;
  if (impl_->face) FT_Set_Pixel_Sizes(impl_->face, 0, impl_->em);
}

int GlyphRaster::Ascent() const {
  if (!impl_->face) return 0;
  // ascender is in 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel, so
  // 1000 gives 16.
  return static_cast<int>((impl_->face->size->metrics.ascender + 32) >> 6);
}

namespace {

// Loads and renders the glyph into the face's slot as an 8-bit coverage bitmap.
FT_GlyphSlot LoadRendered(FT_Face face, char32_t cp, bool bold, int em) {
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
    return nullptr;
  }
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  // The stroke is em / 24 pixels, at least 1, given in 26.6 units: em 48 strengthens the outline
  // by 2 pixels (128).
  if (bold) FT_Outline_Embolden(&slot->outline, std::max(1, em / 24) * 64);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return nullptr;
  return slot;
}

}  // namespace

bool GlyphRaster::Render(char32_t codePoint, GlyphBitmap& out) {
  out = GlyphBitmap{};
  if (!impl_->face) return false;
  FT_GlyphSlot slot = LoadRendered(impl_->face, codePoint, impl_->bold, impl_->em);
  if (!slot) return false;
  const FT_Bitmap& b = slot->bitmap;
  // Rows are padded to a multiple of 4 bytes, so width 13 gives pitch 16; the padding stays 0.
  int pitch = (static_cast<int>(b.width) + 3) & ~3;
  if (b.width == 0 || b.rows == 0 || static_cast<long>(pitch) * b.rows > 65536) return false;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.pitch = pitch;
  out.originX = slot->bitmap_left;
  out.offsetY = Ascent() - slot->bitmap_top;
  out.levels.assign(static_cast<size_t>(pitch) * out.height, 0);
  for (int r = 0; r < out.height; ++r) {
    const uint8_t* src = b.buffer + static_cast<long>(r) * b.pitch;
    uint8_t* dst = out.levels.data() + static_cast<size_t>(r) * pitch;
    // Coverage 0..255 is scaled to 0..64 with rounding: 255 gives 64 and 128 gives 32.
    for (int c = 0; c < out.width; ++c) dst[c] = static_cast<uint8_t>((src[c] * 64 + 127) / 255);
  }
  return true;
}

void GlyphRaster::DrawInCell(char32_t codePoint, uint8_t* cell, int width, int height) {
  if (!impl_->face) return;
  FT_GlyphSlot slot = LoadRendered(impl_->face, codePoint, impl_->bold, impl_->em);
  if (!slot) return;
  const FT_Bitmap& b = slot->bitmap;
  int left = slot->bitmap_left, top = Ascent() - slot->bitmap_top;
  for (int r = 0; r < static_cast<int>(b.rows); ++r) {
    int y = top + r;
    if (y < 0 || y >= height) continue;
    const uint8_t* src = b.buffer + static_cast<long>(r) * b.pitch;
    for (int c = 0; c < static_cast<int>(b.width); ++c) {
      int x = left + c;
      // Unlike Render, this writes the raw 0..255 coverage and clips every pixel that falls
      // outside the cell.
      if (x >= 0 && x < width) cell[static_cast<size_t>(y) * width + x] = src[c];
    }
  }
}

// 96 / 72 converts points to pixels, and adding 36 (half of 72) rounds to the nearest: 11 points
// gives 1092 / 72 = 15.
int EmPixelsForSize(int size) {
  return (size * 96 + 36) / 72;
}

}  // namespace vesk

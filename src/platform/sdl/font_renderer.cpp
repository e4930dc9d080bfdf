/*
 * Wraps one FreeType face that fontconfig picks. Open finds and loads the face, and Measure,
 * LineHeight and Draw share two caches, per-size metrics and rendered glyphs, which are filled on
 * first use. UseSize tracks the size last set on the face and switches only when a call asks for
 * another. Close releases the face and the library and empties both caches.
 */
#include "platform/sdl/font_renderer.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace vesk {
namespace {

// The face fontconfig is asked for first; its rules substitute another Japanese sans-serif face
// when this one is not installed.
constexpr const char* kFacePattern = "IPAGothic:lang=ja";

bool FindFaceFile(std::string& file, int& index) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return false;
  bool found = false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFacePattern));
  if (pattern != nullptr) {
    // Config substitution and then default substitution run before matching, so the pattern
    // carries the configured fallbacks and the standard defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path belongs to the match, so it is copied before the match is destroyed. The index
      // picks a face inside a collection file and defaults to 0.
      file = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      found = true;
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace

FontRenderer::~FontRenderer() {
  Close();
}

bool FontRenderer::Open(std::string& error) {
  // Releases any earlier face first, so reopening does not keep glyphs cached from it.
  Close();
  std::string file;
  int index = 0;
  if (!FindFaceFile(file, index)) {
    error = "fontconfig found no Japanese sans-serif face";
    return false;
  }
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    error = "FreeType could not start";
    return false;
  }
  if (FT_New_Face(library_, file.c_str(), index, &face_) != 0) {
    face_ = nullptr;
    error = "cannot load the font " + file;
    // Close also releases the library that FT_Init_FreeType started.
    Close();
    return false;
  }
  return true;
}

void FontRenderer::Close() {
  glyphs_.clear();
  metrics_.clear();
  currentSize_ = 0;
  if (face_ != nullptr) FT_Done_Face(face_);
  face_ = nullptr;
  if (library_ != nullptr) FT_Done_FreeType(library_);
  library_ = nullptr;
}

bool FontRenderer::UseSize(int pixelSize) {
  if (face_ == nullptr || pixelSize <= 0) return false;
  // Skips FT_Set_Pixel_Sizes when the face already has this size; a width of 0 there means the
  // same as the height.
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

const FontRenderer::Metrics& FontRenderer::SizeMetrics(int pixelSize) {
  auto it = metrics_.find(pixelSize);
  if (it != metrics_.end()) return it->second;
  Metrics m;
  if (UseSize(pixelSize)) {
    // The metrics are 26.6 fixed point, and adding 32 before the shift rounds to the nearest
    // pixel: 864 (13.5 px) gives 14.
    m.ascender = static_cast<int>((face_->size->metrics.ascender + 32) >> 6);
    m.height = static_cast<int>(
        (face_->size->metrics.ascender - face_->size->metrics.descender + 32) >> 6);
  }
  // A size that cannot be set is cached with zero metrics and is not tried again until Close. The
  // returned reference stays valid after later insertions, because unordered_map does not move its
  // elements.
  return metrics_.emplace(pixelSize, m).first->second;
}

const FontRenderer::Glyph& FontRenderer::GlyphFor(char32_t c, int pixelSize) {
  // The size goes in the high 32 bits and the code point in the low 32.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | c;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (UseSize(pixelSize) && FT_Load_Char(face_, c, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Only 8-bit grey bitmaps with top-down rows are copied. Any other form keeps width and rows
    // at 0, so the glyph draws nothing but still moves the pen. Rows are copied one at a time
    // because pitch may exceed width.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.pitch >= static_cast<int>(bm.width)) {
      g.width = static_cast<int>(bm.width);
      g.rows = static_cast<int>(bm.rows);
      g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
      for (int y = 0; y < g.rows; ++y) {
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
      }
    }
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

int FontRenderer::Measure(std::u32string_view text, int pixelSize) {
  if (face_ == nullptr) return 0;
  int width = 0;
  for (char32_t c : text) width += GlyphFor(c, pixelSize).advance;
  return width;
}

int FontRenderer::LineHeight(int pixelSize) {
  const int h = SizeMetrics(pixelSize).height;
  return h > 0 ? h : pixelSize;
}

void FontRenderer::Draw(Canvas& canvas, int x, int y, std::u32string_view text, int pixelSize,
                        Colour colour) {
  if (face_ == nullptr) return;
  // y is the top of the line, and each glyph starts bitmap_top above the baseline; BlendPixel
  // drops whatever falls off the canvas.
  const int baseline = y + SizeMetrics(pixelSize).ascender;
  int pen = x;
  for (char32_t c : text) {
    const Glyph& g = GlyphFor(c, pixelSize);
    for (int row = 0; row < g.rows; ++row) {
      for (int col = 0; col < g.width; ++col) {
        BlendPixel(canvas, pen + g.left + col, baseline - g.top + row, colour,
                   g.coverage[static_cast<size_t>(row) * g.width + col]);
      }
    }
    pen += g.advance;
  }
}

}  // namespace vesk

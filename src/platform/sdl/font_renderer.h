// Japanese text for the menu strip and message boxes: glyphs of a Gothic face that fontconfig
// picks, rendered by FreeType and kept in a small cache by size and character.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/canvas.h"

namespace vesk {

class FontRenderer {
 public:
  FontRenderer() = default;
  ~FontRenderer();
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;

  // Asks fontconfig for a Japanese sans-serif face and loads it; false with a message when none.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return face_ != nullptr; }

  int Measure(std::u32string_view text, int pixelSize);
  int LineHeight(int pixelSize);
  // Draws text with its top at y; without a face nothing is drawn.
  void Draw(Canvas& canvas, int x, int y, std::u32string_view text, int pixelSize, Colour colour);

 private:
  struct Glyph {
    int left = 0;
    int top = 0;
    int advance = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
  };
  struct Metrics {
    int ascender = 0;
    int height = 0;
  };
  bool UseSize(int pixelSize);
  const Metrics& SizeMetrics(int pixelSize);
  const Glyph& GlyphFor(char32_t c, int pixelSize);

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int currentSize_ = 0;
  std::unordered_map<int, Metrics> metrics_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace vesk

// The engine's font state: the chosen face, the glyph atlas, the small-text cache, the face on the
// shared text work bitmap (sized glyphs and DrawFontText) and the shared hiragana images.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "text/font_faces.h"
#include "text/glyph_atlas.h"
#include "text/glyph_raster.h"

namespace vesk {

constexpr int kSmallCell = 16;
constexpr int kHiraganaCount = 83;  // ぁ..ん, 0x829F..0x82F1

struct FontState {
  std::string faceName;  // Shift-JIS face the settings ask for
  FontFaceFile face;     // the installed face drawing it
  bool faceFound = false;
  GlyphAtlas atlas;
  std::vector<uint8_t> smallGlyphs;          // SmallGlyphCache: kAtlasSlots cells of 16 x 16 bytes
  std::vector<bool> smallDrawn;              // which cells of smallGlyphs are drawn yet
  std::shared_ptr<GlyphRaster> smallRaster;  // the gothic face at the small cells' size
  // The shared text work bitmap's face: the message face after BuildFontSet, "ＭＳ ゴシック"
  // after BuildSmallGlyphCache.
  std::string workFaceName;
  std::shared_ptr<GlyphRaster> workRaster;
  std::array<ImageHandle, kHiraganaCount> hiragana = MakeNoHiragana();
  int renderThreads = 2;  // threads the atlas rebuild may use

  static std::array<ImageHandle, kHiraganaCount> MakeNoHiragana() {
    std::array<ImageHandle, kHiraganaCount> a{};
    a.fill(kNoHandle);
    return a;
  }
};

}  // namespace vesk

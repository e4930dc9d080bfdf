// Strings stamped from the atlas: advances, the stop at the right edge, centring, "[C" colours and
// double-byte characters whose second byte looks like a bracket.
#include "text/glyph_text.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// An atlas of 16 x 26 cells whose every glyph is one full pixel at the cell's top-left corner.
GlyphAtlas DotAtlas() {
  GlyphAtlas atlas;
  ResetAtlas(atlas, 4);
  for (int slot = 0; slot < kAtlasSlots; ++slot) atlas.slots[atlas.SlotBytes() * slot] = 0xFF;
  return atlas;
}

PixelBuffer Blank(int w, int h) {
  return PixelBuffer{w, h, true, false, std::vector<uint8_t>(size_t(w) * h * 4, 0), {}};
}

std::string Dots(const PixelBuffer& b) {
  std::string s;
  for (int x = 0; x < b.width; ++x) s += b.data[size_t(x) * 4 + 2] ? '#' : '.';
  return s;
}

TEST(GlyphText, DrawStringAdvancesAndStopsAtTheRightEdge) {
  GlyphAtlas atlas = DotAtlas();
  PixelBuffer b = Blank(40, 4);
  DrawString(b, atlas,
             "A\x82\xa0"
             "BCDEF",
             0xFFFFFF, 0, 0, 16);
  // A at 0, あ at 8 (two units), B 24, C 32; D would end at 48 > 40.
  EXPECT_EQ(Dots(b), "#.......#...............#.......#.......");
}

TEST(GlyphText, DrawStringCentredSkipsSpansAndTakesColours) {
  GlyphAtlas atlas = DotAtlas();
  PixelBuffer b = Blank(40, 4);
  DrawStringCentred(b, atlas, "[C f08]AB[X]C", 0xFFFFFF, 0, 16);
  EXPECT_EQ(Dots(b), "........#.......#.......#...............");
  const uint8_t* a = &b.data[8 * 4];
  EXPECT_EQ(a[2], 0xF0);  // red
  EXPECT_EQ(a[1], 0x00);
  EXPECT_EQ(a[0], 0x80);  // blue

  // "ーA": the long vowel mark's second byte is '[', which opens no span.
  PixelBuffer mark = Blank(40, 4);
  DrawStringCentred(mark, atlas,
                    "\x81\x5B"
                    "A",
                    0xFFFFFF, 0, 16);
  EXPECT_EQ(Dots(mark), "........#...............#...............");

  PixelBuffer wide = Blank(40, 4);
  DrawStringCentred(wide, atlas, "ABCDEF[C zzz]", 0x0000FF, 0, 16);  // too wide: starts at 0
  EXPECT_EQ(Dots(wide), std::string(40, '.'));                       // the colour has no red
  EXPECT_EQ(wide.data[0], 0xFF);
  EXPECT_EQ(wide.data[32 * 4], 0xFF);
}

}  // namespace
}  // namespace vesk

// Small text: the byte limit from the width, advances, colour masking and clipping with a known
// cache; the real cache and DrawFontText from the installed gothic face.
#include "text/small_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "app/test_engine.h"
#include "text/font_faces.h"
#include "text/font_setup.h"
#include "text/glyph_atlas.h"

namespace vesk {
namespace {

constexpr size_t kCell = 16 * 16;

PixelBuffer Blank(int w, int h) {
  return PixelBuffer{w, h, true, false, std::vector<uint8_t>(size_t(w) * h * 4, 0), {}};
}

// Columns of row `y` that were written.
std::string Row(const PixelBuffer& b, int y) {
  std::string s;
  for (int x = 0; x < b.width; ++x) s += b.data[(size_t(y) * b.width + x) * 4 + 3] ? '#' : '.';
  return s;
}

// A cache whose every rendered cell is one full pixel at its top-left corner (the cells of
// 0x7F..0xA0 stay empty, as in the real cache), so each drawn character leaves one dot on row 0.
std::vector<uint8_t> DotCache() {
  std::vector<uint8_t> cache(kCell * kAtlasSlots, 0);
  for (int cell = 0; cell < kAtlasSlots; ++cell) {
    if (IsRenderedCode(SlotCode(cell))) cache[kCell * cell] = 0xFF;
  }
  return cache;
}

std::string DotsAt(std::initializer_list<int> xs, int width) {
  std::string s(width, '.');
  for (int x : xs) s[x] = '#';
  return s;
}

TEST(SmallText, WidthLimitAdvancesAndUndrawnCodes) {
  std::vector<uint8_t> cache = DotCache();
  struct Case {
    std::string text;
    int width;
    std::string dots;
  } cases[] = {
      // 11 bytes, "あ" begins at byte 10 (the last allowed by width 98): drawn whole.
      {"ABCDEFGHI\x82\xa0", 98, DotsAt({0, 8, 16, 24, 32, 40, 48, 56, 64, 72}, 100)},
      // "あ" begins at byte 11: left out.
      {"ABCDEFGHIJ\x82\xa0", 98, DotsAt({0, 8, 16, 24, 32, 40, 48, 56, 64, 72}, 100)},
      {"ABCDEFGHIJKL", 98, DotsAt({0, 8, 16, 24, 32, 40, 48, 56, 64, 72}, 100)},
      {"AB", 8, DotsAt({}, 100)},  // width / 8 - 2 < 0: nothing
      {"AB", 98, DotsAt({0, 8}, 100)},
      // 0x80 draws nothing but takes 8 pixels; 0xF040 draws nothing and takes 16; a lead byte
      // at the very end stands alone.
      {"\x80"
       "A\xf0\x40"
       "A\xe0",
       200, DotsAt({8, 32}, 100)},
  };
  for (const Case& c : cases) {
    PixelBuffer b = Blank(100, 16);
    DrawSmallText(cache, c.text, 0, 0, b, 0xFFFFFFFF, c.width);
    EXPECT_EQ(Row(b, 0), c.dots) << c.text;
  }
  // "あ" at byte 10 really is whole: its cell spans 16 columns.
  std::vector<uint8_t> wide(kCell * kAtlasSlots, 0);
  wide[kCell * AtlasSlot(0x82A0) + 15] = 0xFF;
  PixelBuffer b = Blank(100, 16);
  DrawSmallText(wide, "ABCDEFGHI\x82\xa0", 0, 0, b, 0xFFFFFFFF, 98);
  EXPECT_EQ(Row(b, 0), DotsAt({87}, 100));
}

TEST(SmallText, ColourMaskAndClipping) {
  std::vector<uint8_t> cache(kCell * kAtlasSlots, 0);
  uint8_t* a = cache.data() + kCell * AtlasSlot('A');
  a[0] = 0x40;
  std::fill(a + 1, a + kCell, 0xFF);
  PixelBuffer b = Blank(20, 8);
  b.data[((4 * 20) + 10) * 4] = 0x33;  // overwritten, not OR-ed
  DrawSmallText(cache, "AA", 10, 4, b, 0xFF808080, 200);
  const uint8_t* first = &b.data[((4 * 20) + 10) * 4];
  // 0x40404040 AND 0xFF808080 = 0x40000000.
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[3], 0x40);
  const uint8_t* next = &b.data[((4 * 20) + 11) * 4];
  EXPECT_EQ(next[0], 0x80);
  EXPECT_EQ(next[3], 0xFF);
  int written = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 20; ++x) {
      bool inside = x >= 10 && y >= 4;
      bool set = b.data[(size_t(y) * 20 + x) * 4 + 3] != 0;
      EXPECT_EQ(set, inside) << x << "," << y;
      written += set;
    }
  }
  EXPECT_EQ(written, 10 * 4);
}

TEST(SmallText, CacheAndFontTextFromTheGothicFace) {
  if (!MapFaceName(kGothicFace)) GTEST_SKIP() << "no Japanese face installed";
  test::FakeClock clock;
  auto e = test::MakeTestEngine(clock);
  e->settings.fontSize = 24;
  BuildSmallGlyphCache(*e);
  const auto& cache = e->fonts.smallGlyphs;
  ASSERT_EQ(cache.size(), kCell * kAtlasSlots);
  auto covered = [&](uint32_t code) {
    const uint8_t* c = cache.data() + kCell * AtlasSlot(code);
    return std::count_if(c, c + kCell, [](uint8_t v) { return v != 0; });
  };
  // Cells are drawn the first time a text uses them, and a text draws with them at once.
  EXPECT_EQ(covered(0x82A0), 0);
  PixelsHandle line = CreatePixels(e->platform, 200, 16);
  FillPixels(e->platform, line, 0, 0, 0, 0);
  DrawSmallText(*e, "\x82\xa0W\x81\x7f ", 0, 0, line, 0xFFFFFFFF, 200);
  PixelBuffer* drawn = GetPixelsAddress(e->platform, line);
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(std::count_if(drawn->data.begin(), drawn->data.end(), [](uint8_t v) { return v; }), 80);
  EXPECT_GT(covered(0x82A0), 20);  // あ
  EXPECT_GT(covered('W'), 10);
  EXPECT_EQ(covered(0x817F), 0);
  EXPECT_EQ(covered(0x20), 0);
  EXPECT_EQ(e->fonts.workFaceName, kGothicFace);

  PixelsHandle h = CreatePixels(e->platform, 120, 60);
  FillPixels(e->platform, h, 0, 0, 0, 0);
  DrawFontText(*e,
               "\x82\xa0"
               "A",
               5, 3, 24, h, 0xFFFFFFFF);
  PixelBuffer* b = GetPixelsAddress(e->platform, h);
  int left = 120, right = -1, top = 60;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (!b->data[(size_t(y) * 120 + x) * 4 + 3]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
    }
  }
  EXPECT_GE(left, 5);
  EXPECT_GE(top, 3);
  // "A" follows two half-width units later: x = 5 + 24 x 2 x 2 / 3 = 37, in a 36-pixel cell.
  EXPECT_GT(right, 37);
  EXPECT_LT(right, 37 + 36);
}

}  // namespace
}  // namespace vesk

// Atlas slots, glyph placement, the halo filter and glyph stamping.
#include "text/glyph_atlas.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(GlyphAtlas, SlotNumbers) {
  struct Case {
    uint32_t code;
    int slot;
  } cases[] = {
      {0x20, 0},
      {0x41, 0x21},
      {0xDF, 191},
      {0x1F, -1},
      {0xE0, -1},
      {0x8140, 192},
      {0x82A0, 477},  // あ
      {0x813F, -1},
      {0x81FD, -1},
      {0x9FFC, 192 + 30 * 189 + 188},
      {0xE040, 192 + 31 * 189},
      {0xEFFC, 9074},
      {0xA040, -1},
      {0xF040, -1},
      {0x1829F, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(AtlasSlot(c.code), c.slot) << std::hex << c.code;
}

TEST(GlyphAtlas, SlotCodeInvertsSlotNumbers) {
  for (int slot = 0; slot <= 9074; ++slot) ASSERT_EQ(AtlasSlot(SlotCode(slot)), slot);
  EXPECT_EQ(SlotCode(9075), 0u);
  EXPECT_FALSE(IsRenderedCode(0x7F));
  EXPECT_FALSE(IsRenderedCode(0xA0));
  EXPECT_FALSE(IsRenderedCode(0x817F));
  EXPECT_TRUE(IsRenderedCode(0x82A0));
}

TEST(GlyphAtlas, PlacementMapsLevelsAndClampsOffsets) {
  GlyphBitmap bmp{4, 2, 4, -3, -5, {0, 1, 63, 64, 2, 0, 0, 10}};
  std::vector<uint8_t> plane(6 * 3, 0);
  PlaceGlyphBitmap(bmp, plane.data(), 6, 3, 0);
  // Negative origin and offset become 0: the bitmap sits at the top-left corner.
  std::vector<uint8_t> want = {0, 4, 252, 255, 0, 0, 8, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(plane, want);

  // Placed near the right and bottom edges nothing lands outside the plane; x shift applies.
  std::vector<uint8_t> guarded(6 * 3 + 8, 0x77);
  std::fill(guarded.begin(), guarded.begin() + 18, 0);
  bmp.originX = 3;
  bmp.offsetY = 2;
  PlaceGlyphBitmap(bmp, guarded.data(), 6, 3, 1);
  EXPECT_EQ(guarded[2 * 6 + 4], 0);
  EXPECT_EQ(guarded[2 * 6 + 5], 4);
  for (size_t i = 18; i < guarded.size(); ++i) EXPECT_EQ(guarded[i], 0x77);
}

TEST(GlyphAtlas, HaloOfAnIsolatedPixelFadesWithDistance) {
  const int w = 21, h = 21;
  std::vector<uint8_t> glyph(w * h, 0), halo(w * h, 0xEE);
  glyph[10 * w + 10] = 255;
  BuildHalo(glyph.data(), halo.data(), w, h);
  auto at = [&](int x, int y) { return int(halo[y * w + x]); };
  // Clearly visible three pixels out, a trace (1) at the fourth, nothing beyond; the same in
  // every direction.
  const int row[] = {124, 99, 48, 13, 1, 0};
  const int diagonal[] = {124, 79, 18, 1, 0, 0};
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(at(10 + d, 10), row[d]) << d;
    EXPECT_EQ(at(10 - d, 10), row[d]) << d;
    EXPECT_EQ(at(10, 10 + d), row[d]) << d;
    EXPECT_EQ(at(10, 10 - d), row[d]) << d;
    EXPECT_EQ(at(10 + d, 10 + d), diagonal[d]) << d;
    EXPECT_EQ(at(10 - d, 10 - d), diagonal[d]) << d;
  }
  for (int i = 0; i < w; ++i) {
    EXPECT_EQ(at(i, 5), 0);
    EXPECT_EQ(at(i, 15), 0);
    EXPECT_EQ(at(5, i), 0);
    EXPECT_EQ(at(15, i), 0);
  }
}

TEST(GlyphAtlas, HaloKeepsTheCellBorderEmpty) {
  // A fully covered 5 x 5 cell: only the 3 x 3 interior gets halo, its centre saturated.
  const int w = 5, h = 5;
  std::vector<uint8_t> glyph(w * h, 255), halo(w * h, 0);
  BuildHalo(glyph.data(), halo.data(), w, h);
  for (int i = 0; i < w; ++i) {
    EXPECT_EQ(halo[i], 0);
    EXPECT_EQ(halo[(h - 1) * w + i], 0);
    EXPECT_EQ(halo[i * w], 0);
    EXPECT_EQ(halo[i * w + w - 1], 0);
  }
  EXPECT_EQ(halo[2 * w + 2], 255);
}

TEST(GlyphAtlas, StampGlyphArithmeticAndClipping) {
  GlyphAtlas atlas;
  ResetAtlas(atlas, 4);  // 16 x 26 cells
  ASSERT_EQ(atlas.cellWidth, 16);
  ASSERT_EQ(atlas.cellHeight, 26);
  uint8_t* cell = atlas.slots.data() + atlas.SlotBytes() * AtlasSlot(0x82A0);
  cell[0] = 0x80;             // glyph at (0, 0)
  cell[16 * 26] = 0x40;       // its halo
  cell[25 * 16 + 15] = 0xFF;  // glyph at the cell's bottom-right corner
  cell[16 * 26 + 25 * 16 + 15] = 0xFF;

  PixelBuffer buf{20, 10, true, false, std::vector<uint8_t>(20 * 10 * 4, 0), {}};
  buf.data[(2 * 20 + 3) * 4 + 0] = 0x01;  // existing blue bit is kept (OR)
  StampGlyph(buf, atlas, 0x82A0, 0x00FF8000, 3, 2);
  const uint8_t* px = &buf.data[(2 * 20 + 3) * 4];
  // (0x80 x 0x010101) AND 0xFF8000 = 0x808000, plus 0x40 << 24, OR-ed into 0x00000001.
  EXPECT_EQ(px[0], 0x01);
  EXPECT_EQ(px[1], 0x80);
  EXPECT_EQ(px[2], 0x80);
  EXPECT_EQ(px[3], 0x40);
  // The bottom-right corner lies outside the 20 x 10 buffer: nothing else was written.
  int written = 0;
  for (size_t i = 0; i < buf.data.size(); ++i) written += buf.data[i] != 0;
  EXPECT_EQ(written, 4);

  // Spaces, codes without a slot and stamps past every edge draw nothing.
  PixelBuffer before = buf;
  StampGlyph(buf, atlas, 0x20, 0xFFFFFF, 0, 0);
  StampGlyph(buf, atlas, 0xF040, 0xFFFFFF, 0, 0);
  StampGlyph(buf, atlas, 0x82A0, 0xFFFFFF, -40, 0);
  StampGlyph(buf, atlas, 0x82A0, 0xFFFFFF, 0, 50);
  EXPECT_EQ(buf.data, before.data);
  // Half off the left and top edges: the visible part lands at the buffer's corner.
  StampGlyph(buf, atlas, 0x82A0, 0xFFFFFF, -15, -25);
  EXPECT_EQ(buf.data[3], 0xFF);
  EXPECT_EQ(buf.data[0], 0xFF);
}

}  // namespace
}  // namespace vesk

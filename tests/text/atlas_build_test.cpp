// Rendering the whole atlas from an installed face: the same result for any thread count, real
// glyphs where characters exist, pictures for custom glyphs.
#include "text/atlas_build.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "text/font_faces.h"

namespace vesk {
namespace {

// A slot holds two planes of SlotBytes()/2 bytes each: plane 0 is the glyph and plane 1 its halo.
// This counts the nonzero bytes in one plane.
int Covered(const GlyphAtlas& atlas, uint32_t code, int plane) {
  const uint8_t* p =
      atlas.slots.data() + atlas.SlotBytes() * AtlasSlot(code) + plane * atlas.SlotBytes() / 2;
  return static_cast<int>(std::count_if(p, p + atlas.SlotBytes() / 2, [](uint8_t v) { return v; }));
}

TEST(AtlasBuild, SameAtlasWithOneAndTwoThreads) {
  auto face = MapFaceName(kMinchoFace);
  if (!face) GTEST_SKIP() << "no Japanese face installed";
  AtlasJob job;
  job.face = *face;
  job.fontSize = 12;
  job.custom[0x8250] = CustomGlyphFromPicture(std::vector<uint8_t>(4 * 4 * 4, 9).data(), 4, 4, 24,
                                              34);  // "１" from a flat picture
  std::vector<int> reported;
  // Every progress percent is recorded, so the test can require that the reports never decrease
  // and end at 100.
  job.progress = [&](int percent) { reported.push_back(percent); };
  GlyphAtlas one, two;
  std::string error;
  job.threads = 1;
  ASSERT_TRUE(RenderAtlas(job, one, error)) << error;
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), 100);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  job.threads = 2;
  ASSERT_TRUE(RenderAtlas(job, two, error)) << error;
  // The work is split differently over two threads, yet the slot bytes must match the one-thread
  // result exactly.
  EXPECT_TRUE(one.slots == two.slots);

  EXPECT_GT(Covered(one, 0x82A0, 0), 10);                       // あ
  EXPECT_GT(Covered(one, 0x82A0, 1), Covered(one, 0x82A0, 0));  // the halo reaches further
  EXPECT_GT(Covered(one, 'A', 0), 5);
  // A space renders nothing, and code 0x817F has no rendered glyph, so both of its planes stay
  // empty.
  EXPECT_EQ(Covered(one, 0x20, 0), 0);
  EXPECT_EQ(Covered(one, 0x817F, 0) + Covered(one, 0x817F, 1), 0);
  // The custom glyph: level 9 -> 36 over (W - 8) x (H - 10) from row 4, column 0.
  const uint8_t* c = one.slots.data() + one.SlotBytes() * AtlasSlot(0x8250);
  EXPECT_EQ(c[4 * 24 + 0], 36);
  EXPECT_EQ(c[3 * 24 + 0], 0);
  EXPECT_EQ(c[27 * 24 + 15], 36);
  EXPECT_EQ(c[27 * 24 + 16], 0);
  // Coverage is 16 columns (24 - 8) times 24 rows (rows 4 to 27).
  EXPECT_EQ(Covered(one, 0x8250, 0), 16 * 24);
}

TEST(AtlasBuild, MissingFontFileIsAnError) {
  AtlasJob job;
  job.face.file = "/nonexistent/font.ttf";
  job.fontSize = 8;
  GlyphAtlas atlas;
  std::string error;
  EXPECT_FALSE(RenderAtlas(job, atlas, error));
  // The failure is reported through the error string, which names the missing file.
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(FontFaces, SettingsFacesMapOntoInstalledJapaneseFaces) {
  if (!MapFaceName(kMinchoFace)) GTEST_SKIP() << "no Japanese face installed";
  EXPECT_EQ(MapFaceName(kMinchoFace)->family, "IPAMincho");
  EXPECT_EQ(MapFaceName(kGothicFace)->family, "IPAGothic");
  EXPECT_EQ(MapFaceName("\x83\x81\x83\x43\x83\x8a\x83\x49")->family, "IPAGothic");  // メイリオ
  EXPECT_EQ(MapFaceName("IPAPMincho")->family, "IPAPMincho");
  // An unknown name containing "Mincho" still maps onto some installed face.
  EXPECT_TRUE(MapFaceName("No Such Face Mincho").has_value());
}

}  // namespace
}  // namespace vesk

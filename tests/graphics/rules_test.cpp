// Generated rule shapes and loaded rule pictures.
#include "graphics/rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "effects_fixture.h"

namespace vesk {
namespace {

std::vector<uint8_t> Build(int w, int h, int type, uint32_t seed = 1) {
  RandomGenerator random;
  SeedRandom(random, seed);
  std::vector<uint8_t> levels;
  BuildRuleLevels(levels, w, h, type, random);
  return levels;
}

TEST(BuildRule, InterleavedBandsCloseFromBothEdges) {
  // Even rows clear from the top down while odd rows clear from the bottom up.
  const std::vector<uint8_t> rows = Build(1, 8, 0);
  EXPECT_EQ(rows, (std::vector<uint8_t>{0, 191, 63, 127, 127, 63, 191, 0}));
  const std::vector<uint8_t> cols = Build(8, 1, 1);
  EXPECT_EQ(cols, rows);
}

TEST(BuildRule, DiagonalAndLeftToRight) {
  // 80 x 80: two by two squares of 40, levels by diagonal.
  const std::vector<uint8_t> d = Build(80, 80, 8);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[79], 63);
  EXPECT_EQ(d[79 * 80], 63);
  EXPECT_EQ(d[79 * 80 + 79], 127);

  // Strips of W / 255 = 2 columns, rising left to right.
  const std::vector<uint8_t> lr = Build(510, 2, 9);
  EXPECT_EQ(lr[0], 0);
  EXPECT_EQ(lr[1], 0);
  EXPECT_EQ(lr[2], 1);
  EXPECT_EQ(lr[509], 254);
  EXPECT_EQ(lr[510 + 300], lr[300]);
  // A screen narrower than 255 columns still fills every column.
  const std::vector<uint8_t> narrow = Build(64, 1, 9);
  EXPECT_EQ(narrow[63], 63 * 255 / 64);
}

TEST(BuildRule, RandomShapesAreUniformInsideTheirCells) {
  struct Case {
    int type, cellW, cellH;
  };
  for (Case c :
       {Case{3, 4, 4}, Case{4, 16, 16}, Case{5, 64, 64}, Case{6, 200, 1}, Case{7, 200, 1}}) {
    const int w = 200, h = 130;  // not a multiple of the cell: the last cells are clipped
    const std::vector<uint8_t> v = Build(w, h, c.type, 5);
    bool varied = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int cell = (y / c.cellH * c.cellH) * w + (x / c.cellW * c.cellW);
        ASSERT_EQ(v[size_t(y * w + x)], v[size_t(cell)]) << "type " << c.type;
        varied |= v[size_t(y * w + x)] != v[0];
      }
    }
    EXPECT_TRUE(varied) << "type " << c.type;
  }
  EXPECT_EQ(Build(30, 30, 2, 9), Build(30, 30, 2, 9));  // the seed fixes the noise
  EXPECT_NE(Build(30, 30, 2, 9), Build(30, 30, 2, 10));
  EXPECT_EQ(Build(5, 5, 10), std::vector<uint8_t>(25, 0));  // unknown type: black
}

using RuleFixture = test::EffectsFixture;

TEST_F(RuleFixture, BuildRuleMakesAGreyRuleImageOfTheScreen) {
  const int before = LiveImageCount(e->platform);
  BuildRule(*e, 9);
  BuildRule(*e, 0);  // replaces, no leak
  const TransitionState& t = e->effects.transition;
  int w = 0, h = 0;
  ASSERT_TRUE(GetImageSize(e->platform, t.generatedRule, w, h));
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_EQ(LiveImageCount(e->platform), before + 1);
  const Image* rule = GetImage(e->platform, t.generatedRule);
  EXPECT_EQ(rule->bgra[size_t(2 * kW) * 4], 10);  // row 2 of type 0: 2 × 255 / 48
  FreeGeneratedRule(*e);
  EXPECT_EQ(LiveImageCount(e->platform), before);
}

TEST_F(RuleFixture, MissingRulePictureLeavesNoRuleAndTheWipeShowsTheNewScene) {
  LoadRulePicture(*e, "NO_SUCH_RULE");
  EXPECT_EQ(e->effects.transition.fileRule, kNoHandle);
  ASSERT_TRUE(Start(5));
  Frame();
  EXPECT_EQ(Grey(0, 0), kNew);
  EXPECT_EQ(Grey(kW - 1, kH - 1), kNew);
}

}  // namespace
}  // namespace vesk

// The built-in heart that replaces ◆: its shape and its scaling into a glyph cell.
#include "text/heart_glyph.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vesk {
namespace {

TEST(HeartGlyph, FillsTheCellBelowTheTopOffsetWithAHeartShape) {
  const GlyphBitmap heart = HeartGlyph(36, 46);  // a 24-pixel font's cell
  ASSERT_EQ(heart.width, 28);
  ASSERT_EQ(heart.height, 36);
  EXPECT_EQ(heart.offsetY, 4);
  const auto at = [&](int x, int y) { return int(heart.levels[size_t(y) * 28 + size_t(x)]); };
  EXPECT_GE(at(14, 18), 250);  // the middle is full
  EXPECT_EQ(at(0, 35), 0);     // beside the point at the bottom
  EXPECT_EQ(at(27, 35), 0);
  EXPECT_EQ(at(14, 1), 0);   // the notch between the lobes
  EXPECT_GE(at(7, 6), 250);  // the lobes
  EXPECT_GE(at(20, 6), 250);
  int left = 0, right = 0;
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 14; ++x) {
      left += at(x, y);
      right += at(27 - x, y);
    }
  }
  EXPECT_LT(std::abs(left - right), left / 10);  // the two halves alike
  const int full = 28 * 36 * 255;
  EXPECT_GT(left + right, full / 3);
  EXPECT_LT(left + right, full * 3 / 4);
}

TEST(HeartGlyph, ATinyCellGivesAnEmptyBitmapAndNoCrash) {
  const GlyphBitmap heart = HeartGlyph(4, 6);
  EXPECT_EQ(heart.width, 0);
  EXPECT_EQ(heart.height, 0);
  EXPECT_TRUE(heart.levels.empty());
}

}  // namespace
}  // namespace vesk

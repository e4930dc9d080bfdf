// Whole-engine run of a choice menu whose option texts hold double-byte characters with '[' (ー)
// and '\\' (ソ, 表) as their second bytes: every option must be drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "scene_game.h"

namespace vesk::test {
namespace {

// Left and right end of the lit pixels in rows [top, top + 40) of a screenshot (blue, green,
// red, alpha); right < left when nothing is lit.
std::pair<int, int> LitColumns(const std::vector<uint8_t>& px, int width, int top) {
  int left = width, right = -1;
  for (int y = top; y < top + 40; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
      if (px.size() < at + 4 || px[at] + px[at + 1] + px[at + 2] < 96) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {left, right};
}

TEST(ChoiceTextScenario, OptionsWithBracketAndBackslashSecondBytesAreDrawnWhole) {
  SceneGame g(640, 480);
  g.ConfigLine("baseFontSize = 16");
  g.Picture("sys_sel", 500, 40, [](int, int) { return 0u; });  // an invisible button
  // Three 40-pixel buttons with the default gap of 20 around the centre line 240: tops 150, 210
  // and 270. White text on black, 24-pixel glyph cells.
  g.Source("_START",
           "@BG S000,0\n!S32=16777215\n!S192=24\n@SELECT\n{\n\t<アイウエ\n\t!V1=1\n"
           "\t<コーヒー\n\t!V1=2\n\t<ソース表\n\t!V1=3\n}\n");
  g.Build();
  RunResult r = g.Play(70, g.ShotOption(60, "menu"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<uint8_t> px = g.Pixels("menu");
  const auto plain = LitColumns(px, g.width(), 150);
  ASSERT_GT(plain.second - plain.first, 32) << "the plain option was not drawn";
  for (int top : {210, 270}) {
    const auto tricky = LitColumns(px, g.width(), top);
    // Four characters each: a cut after the first character would leave a quarter of the width.
    EXPECT_GT(tricky.second - tricky.first, (plain.second - plain.first) * 3 / 4) << top;
    EXPECT_LT(std::abs(tricky.first + tricky.second - plain.first - plain.second), 16) << top;
  }
}

}  // namespace
}  // namespace vesk::test

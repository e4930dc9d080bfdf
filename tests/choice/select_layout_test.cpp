// The SELECT layout arithmetic, the hover rectangles and the blink timing.
#include <gtest/gtest.h>

#include <vector>

#include "choice/choice.h"
#include "choice/choice_state.h"

namespace vesk {
namespace {

struct LayoutCase {
  const char* name;
  SelectLayoutInput in;
  std::vector<int> tops;
  int left;
};

SelectLayoutInput Default(int n) {
  SelectLayoutInput in;
  in.buttonWidth = 500;
  in.buttonHeight = 40;
  in.count = n;
  return in;
}

// Centre 200, left 30, gap 10, 300 x 45 buttons: a step of 55 that is odd, so (h + g) x n / 2
// differs from (h + g) / 2 x n.
SelectLayoutInput Configured(int n) {
  SelectLayoutInput in = Default(n);
  in.buttonWidth = 300;
  in.buttonHeight = 45;
  in.centreY = 200;
  in.leftX = 30;
  in.gap = 10;
  return in;
}

SelectLayoutInput WindowShown(int n) {
  SelectLayoutInput in = Default(n);
  in.windowShown = true;
  in.windowY = 350;
  return in;
}

SelectLayoutInput SpecExample() {
  SelectLayoutInput in = Default(3);
  in.centreY = 200;
  return in;
}

class SelectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SelectLayoutTest, ButtonsSitAroundTheCentreLine) {
  const LayoutCase& c = GetParam();
  const std::vector<ChoiceRect> rects = SelectLayout(c.in);
  ASSERT_EQ(rects.size(), c.tops.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i], (ChoiceRect{c.left, c.tops[i], c.left + c.in.buttonWidth,
                                    c.tops[i] + c.in.buttonHeight}))
        << "option " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectLayoutTest,
    ::testing::Values(
        // 640 x 480 without the message window: centre 240, x = (640 - 500) / 2, step 60.
        LayoutCase{"Default1", Default(1), {210}, 70},
        LayoutCase{"Default2", Default(2), {180, 240}, 70},
        LayoutCase{"Default3", Default(3), {150, 210, 270}, 70},
        LayoutCase{"Default4", Default(4), {120, 180, 240, 300}, 70},
        LayoutCase{"Default5", Default(5), {90, 150, 210, 270, 330}, 70},
        LayoutCase{"Configured1", Configured(1), {173}, 30},
        LayoutCase{"Configured2", Configured(2), {145, 200}, 30},
        LayoutCase{"Configured3", Configured(3), {118, 173, 228}, 30},
        LayoutCase{"Configured4", Configured(4), {90, 145, 200, 255}, 30},
        LayoutCase{"Configured5", Configured(5), {63, 118, 173, 228, 283}, 30},
        // With the window shown the centre is half the window's y.
        LayoutCase{"WindowShown3", WindowShown(3), {85, 145, 205}, 70},
        LayoutCase{"CentreLine200", SpecExample(), {110, 170, 230}, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceHover, RectanglesIncludeTheirLeftAndTopEdgesOnly) {
  ChoiceState c;
  c.kind = ChoiceKind::kSelect;
  c.options.resize(2);
  c.options[0] = {.left = 70, .top = 150, .right = 570, .bottom = 190};
  c.options[1] = {.left = 70, .top = 210, .right = 570, .bottom = 250};
  struct Point {
    int x, y, option;
  };
  for (const Point& p : {Point{70, 150, 1}, Point{569, 189, 1}, Point{570, 150, 0},
                         Point{69, 150, 0}, Point{70, 190, 0}, Point{70, 149, 0},
                         Point{300, 209, 0}, Point{300, 210, 2}, Point{569, 249, 2}}) {
    EXPECT_EQ(OptionAt(c, p.x, p.y), p.option) << p.x << "," << p.y;
  }
}

TEST(ChoiceHover, DisabledAreasOfPictureMapsCannotBeHovered) {
  ChoiceState c;
  c.kind = ChoiceKind::kClickMap;
  c.options.resize(2);
  c.options[0] = {.left = 0, .top = 0, .right = 100, .bottom = 100, .enabled = false};
  c.options[1] = {.left = 0, .top = 0, .right = 100, .bottom = 100};
  c.map.type = 3;
  EXPECT_EQ(OptionAt(c, 50, 50), 2);
  c.map.type = 0;  // other types never keep a disabled area
  EXPECT_EQ(OptionAt(c, 50, 50), 1);
}

// Visible and hidden runs of the chosen option over the whole blink, starting with the first
// frame after the decision.
std::vector<int> BlinkRuns(int style) {
  std::vector<int> runs;
  bool last = false;
  for (int counter = BlinkFrames(style); counter > 0; --counter) {
    const bool shown = BlinkShows(style, counter);
    if (runs.empty() || shown != last) runs.push_back(0);
    ++runs.back();
    last = shown;
  }
  return runs;
}

TEST(ChoiceBlink, LengthAndHalvesFollowTheDecisionStyle) {
  EXPECT_EQ(BlinkFrames(0), 0);
  EXPECT_EQ(BlinkFrames(5), 0);
  EXPECT_EQ(BlinkFrames(-1), 0);
  EXPECT_EQ(BlinkRuns(1), (std::vector<int>{1, 4, 4, 4, 4, 3}));
  EXPECT_EQ(BlinkRuns(2), (std::vector<int>{1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3}));
  EXPECT_EQ(BlinkRuns(3), (std::vector<int>{7, 8, 8, 7}));
  EXPECT_EQ(BlinkRuns(4), (std::vector<int>{3, 8, 8, 8, 8, 8, 7}));
}

}  // namespace
}  // namespace vesk

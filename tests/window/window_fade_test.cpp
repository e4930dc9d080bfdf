// Opening and closing the message window: instant opens, repeated opens, fades per frame and a
// close that reverses an opening fade from where it stands.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "window/window_fixture.h"

namespace vesk::test {
namespace {

int Shown(const WindowGame& g) {
  return g.e->vars.scene[kCellWindowShown];
}

// (window alpha, text alpha) of the next `frames` frames.
std::vector<std::pair<int, int>> Fade(WindowGame& g, int frames) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < frames; ++i) {
    int window = 0, text = 0;
    AdvanceWindowFade(*g.e, window, text);
    out.emplace_back(window, text);
  }
  return out;
}

TEST(WindowFade, OpenBelowTwoFramesOrWhileSkippingIsInstant) {
  struct Case {
    int time;
    bool skipping;
    bool instant;
  };
  for (const Case c : {Case{0, false, true}, Case{60, false, true}, Case{119, false, true},
                       Case{120, false, false}, Case{600, true, true}}) {
    WindowGame g;
    g.e->game.skipMode = c.skipping;
    OpenWindow(*g.e, c.time);
    EXPECT_EQ(Shown(g), c.instant ? 1 : 0) << c.time;
    EXPECT_EQ(g.e->window.fade.framesLeft, c.instant ? 0 : c.time / 60) << c.time;
  }
}

TEST(WindowFade, LevelsPerFrameAndShownAtTheEnd) {
  WindowGame g;
  g.e->vars.settings[67] = 200;
  OpenWindow(*g.e, 240);  // 4 frames of 0xFFFF / 4 = 16383
  EXPECT_EQ(Shown(g), 0);
  const auto in = Fade(g, 5);
  EXPECT_EQ(in, (std::vector<std::pair<int, int>>{
                    {16383 * 200 >> 16, 16383 / 256},
                    {32766 * 200 >> 16, 32766 / 256},
                    {49149 * 200 >> 16, 49149 / 256},
                    {0xFFFF * 200 >> 16, 255},
                    {200, 255},  // steady: the opacity setting and full text
                }));
  EXPECT_EQ(Shown(g), 1);

  CloseWindow(*g.e, 180);  // 3 frames of -0xFFFF / 3
  EXPECT_EQ(Shown(g), 0);
  const auto out = Fade(g, 3);
  EXPECT_EQ(out[0].second, (0xFFFF - 21845) / 256);
  EXPECT_EQ(out[2], std::make_pair(0, 0));
  EXPECT_EQ(g.e->window.fade.framesLeft, 0);
}

TEST(WindowFade, SecondOpenWhileShownDoesNothing) {
  WindowGame g;
  OpenWindow(*g.e, 0);
  const WindowFade before = g.e->window.fade;
  OpenWindow(*g.e, 600);
  EXPECT_EQ(g.e->window.fade.framesLeft, before.framesLeft);
  EXPECT_EQ(g.e->window.fade.level, before.level);
  EXPECT_EQ(Shown(g), 1);
}

TEST(WindowFade, CloseDuringOpeningReversesFromTheCurrentLevel) {
  WindowGame g;
  OpenWindow(*g.e, 600);  // 10 frames of 6553
  Fade(g, 4);
  EXPECT_EQ(g.e->window.fade.level, 4 * 6553);
  CloseWindow(*g.e, 240);  // 4 frames back down
  EXPECT_EQ(g.e->window.fade.step, -(4 * 6553) / 4);
  const auto out = Fade(g, 4);
  EXPECT_EQ(out[0].second, 3 * 6553 / 256);
  EXPECT_EQ(out[3], std::make_pair(0, 0));
  EXPECT_EQ(Shown(g), 0);
  // Neither shown nor fading: a further close changes nothing.
  CloseWindow(*g.e, 600);
  EXPECT_EQ(g.e->window.fade.framesLeft, 0);
}

TEST(WindowFade, CloseAfterTwSetFadesFromFullLevel) {
  WindowGame g;
  g.e->vars.scene[kCellWindowShown] = 1;  // TW_SET 1: shown without a fade
  CloseWindow(*g.e, 120);
  const auto out = Fade(g, 1);
  EXPECT_EQ(out[0].second, (0xFFFF - 0xFFFF / 2) / 256);
}

TEST(WindowFade, GroupIsDrawnOnlyWhileShownOrFading) {
  WindowGame g;
  g.AddSolid("sys_tw", 400, 100, 0xFF0000FF);
  g.Start();
  g.Compose();
  EXPECT_EQ(g.Pixel(150, 350), 0u);
  OpenWindow(*g.e, 0);
  g.Compose();
  EXPECT_EQ(g.Pixel(150, 350), 0x0000FFu);
  EXPECT_EQ(g.Pixel(99, 350), 0u);
  CloseWindow(*g.e, 120);
  g.Compose();  // first frame of two: half faded
  EXPECT_EQ(g.Pixel(150, 350), 0x00007Fu);
  g.Compose();
  EXPECT_EQ(g.Pixel(150, 350), 0u);
}

}  // namespace
}  // namespace vesk::test

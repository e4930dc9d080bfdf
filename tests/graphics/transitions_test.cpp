// Transitions frame by frame on a 64 x 48 screen: how long each effect runs, what the captured
// frame covers at a given frame, and how skipping and clicks end them.
#include "graphics/transitions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/input_routing.h"
#include "effects_fixture.h"
#include "graphics/rules.h"
#include "graphics/transitions_scroll.h"
#include "graphics/transitions_shapes.h"

namespace vesk {
namespace {

using Transitions = test::EffectsFixture;

TEST_F(Transitions, FrameCounts) {
  struct Case {
    int effect, framesBehind, speed, frames;
  };
  const Case cases[] = {
      {1, 0, 0, 8},    {2, 0, 0, 16},   {2, 1, 0, 16},   {2, 2, 0, 8},    {3, 0, 0, 64},
      {5, 0, 0, 16},   {6, 0, 0, 32},   {7, 0, 0, 64},   {8, 0, 0, 16},   {9, 0, 0, 32},
      {10, 0, 0, 64},  {10, 2, 0, 22},  {15, 0, 0, 32},  {15, 0, 1, 16},  {15, 0, 4, 256},
      {23, 0, 3, 128}, {129, 0, 0, 12}, {129, 3, 0, 12}, {137, 0, 0, 59}, {11, 0, 0, 35},
      {11, 0, 1, 12},  {12, 0, 0, 27},  {17, 0, 0, 2},   {17, 0, 4, 13},  {18, 0, 4, 13},
  };
  for (const Case& c : cases) {
    e->sys.framesBehind = c.framesBehind;
    e->vars.scene[kCellTransitionSpeed] = c.speed;
    ASSERT_TRUE(Start(c.effect));
    EXPECT_EQ(e->game.effectBusy, 2);
    EXPECT_EQ(FramesUntilDone(), c.frames)
        << "effect " << c.effect << " behind " << c.framesBehind << " speed " << c.speed;
    EXPECT_EQ(e->vars.scene[kCellTransitionSpeed], 0);
    EXPECT_EQ(e->effects.transition.captured, kNoHandle);
  }
}

TEST_F(Transitions, CrossFadeSteps) {
  ASSERT_TRUE(Start(2));
  Frame();  // p = 239: 200 × 239 / 255 rounded
  EXPECT_EQ(Grey(10, 10), 187);
  for (int i = 0; i < 14; ++i) Frame();  // p = 15
  EXPECT_EQ(Grey(10, 10), 12);
  Frame();
  EXPECT_EQ(Grey(10, 10), kNew);
  EXPECT_EQ(e->game.effectBusy, 0);

  ASSERT_TRUE(Start(129));  // total 200, p = 183: alpha 183 × 255 / 200 = 233
  Frame();
  EXPECT_EQ(Grey(10, 10), 183);
}

// A file rule that rises 4 levels a column: column x has level 4x.
void UseColumnRule(Engine& e) {
  TransitionState& t = e.effects.transition;
  t.fileRulePixels = CreatePixels(e.platform, 64, 48);
  PixelBuffer* b = GetPixelsAddress(e.platform, t.fileRulePixels);
  for (size_t i = 0; i < b->data.size(); i += 4) b->data[i] = uint8_t((i / 4 % 64) * 4);
  t.fileRule = RuleImageFromPixels(e.platform, t.fileRulePixels);
}

TEST_F(Transitions, FileRuleWipesHardAndSoft) {
  UseColumnRule(*e);
  ASSERT_TRUE(Start(8));  // hard edge, p = 239 after one frame: border 16
  Frame();
  EXPECT_EQ(Grey(4, 5), kNew);  // level 16: not above the border
  EXPECT_EQ(Grey(5, 5), kOld);  // level 20: the old scene, fully
  EXPECT_EQ(Grey(63, 5), kOld);
  EndTransition(*e, false);

  ASSERT_TRUE(Start(5));  // soft edge: coverage (20 − 16) × 255 / 64 = 15 at column 5
  Frame();
  EXPECT_EQ(Grey(4, 5), kNew);
  EXPECT_EQ(Grey(5, 5), 12);
  EXPECT_EQ(Grey(20, 5), kOld);  // level 80: full coverage
  EndTransition(*e, false);
  LoadRulePicture(*e, "");
  EXPECT_EQ(e->effects.transition.fileRule, kNoHandle);
}

TEST_F(Transitions, GeneratedRuleWipeLeftToRight) {
  ASSERT_TRUE(Start(23));  // rule type 9; speed 0: p = 247, border 8 after one frame
  EXPECT_NE(e->effects.transition.generatedRule, kNoHandle);
  Frame();
  EXPECT_EQ(Grey(0, 0), kNew);
  EXPECT_EQ(Grey(2, 40), kNew);  // level 7
  EXPECT_EQ(Grey(63, 0), kOld);
  for (int i = 0; i < 15; ++i) Frame();  // p = 127: the left half has gone
  EXPECT_EQ(Grey(30, 0), kNew);
  EXPECT_EQ(Grey(50, 0), kOld);
}

TEST_F(Transitions, BlindsAtFrameTen) {
  for (int effect : {11, 13, 12, 14}) {
    ASSERT_TRUE(Start(effect));
    for (int i = 0; i < 10; ++i) Frame();  // d = 10
    switch (effect) {
      case 11:  // column 0 keeps 22 old pixels from its left, column 1 keeps 23
        EXPECT_EQ(Grey(21, 0), kOld);
        EXPECT_EQ(Grey(22, 0), kNew);
        EXPECT_EQ(Grey(54, 0), kOld);
        EXPECT_EQ(Grey(55, 0), kNew);
        break;
      case 13:  // mirrored: old pixels hug the right edge of each column
        EXPECT_EQ(Grey(63 - 21, 0), kOld);
        EXPECT_EQ(Grey(63 - 22, 0), kNew);
        EXPECT_EQ(Grey(63 - 54, 0), kOld);
        EXPECT_EQ(Grey(63 - 55, 0), kNew);
        break;
      case 12:  // rows of 24: heights 14 and 15 from the top of each row
        EXPECT_EQ(Grey(0, 13), kOld);
        EXPECT_EQ(Grey(0, 14), kNew);
        EXPECT_EQ(Grey(0, 38), kOld);
        EXPECT_EQ(Grey(0, 39), kNew);
        break;
      default:
        EXPECT_EQ(Grey(0, 47 - 13), kOld);
        EXPECT_EQ(Grey(0, 47 - 14), kNew);
        EXPECT_EQ(Grey(0, 47 - 38), kOld);
        EXPECT_EQ(Grey(0, 47 - 39), kNew);
        break;
    }
    EndTransition(*e, false);
  }
}

TEST_F(Transitions, IrisOpensAndCloses) {
  e->vars.scene[kCellTransitionSpeed] = 4;  // radius 3 per frame
  ASSERT_TRUE(Start(17));
  Frame();
  Frame();  // r = 6 around (32, 24)
  EXPECT_EQ(Grey(32, 24), kNew);
  EXPECT_EQ(Grey(37, 24), kNew);
  EXPECT_EQ(Grey(38, 24), kOld);
  EXPECT_EQ(Grey(32, 17), kOld);  // above the circle
  EXPECT_EQ(Grey(32, 31), kOld);  // below it
  EXPECT_EQ(Grey(0, 0), kOld);
  EndTransition(*e, false);

  e->vars.scene[kCellTransitionSpeed] = 4;
  ASSERT_TRUE(Start(18));
  for (int i = 0; i < 10; ++i) Frame();  // r' = 38 − 30 = 8
  EXPECT_EQ(Grey(32, 24), kOld);
  EXPECT_EQ(Grey(39, 24), kOld);
  EXPECT_EQ(Grey(41, 24), kNew);
  EXPECT_EQ(Grey(32, 10), kNew);
  EXPECT_EQ(Grey(0, 0), kNew);
}

TEST(IrisTrace, HalfWidthsFollowTheCircle) {
  const std::vector<int> widest = IrisHalfWidths(10, 100, 50, true);
  ASSERT_EQ(widest.size(), 21u);
  EXPECT_EQ(widest[10], 10);  // the centre row
  EXPECT_EQ(widest[0], widest[20]);
  for (size_t i = 1; i <= 10; ++i) EXPECT_LE(widest[i - 1], widest[i]);
  EXPECT_EQ(IrisHalfWidths(10, 4, 50, true)[10], 4);  // capped at the screen's half-width
  EXPECT_TRUE(IrisHalfWidths(-1, 4, 4, true).empty());
}

TEST_F(Transitions, InstantAndUnknownEffects) {
  const int images = LiveImageCount(e->platform);
  EXPECT_FALSE(Start(0));
  EXPECT_FALSE(Start(-1));
  EXPECT_TRUE(Start(4));  // the frame ends, nothing runs
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_TRUE(Start(50));  // not an effect: captured and over at once
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_TRUE(Start(126));  // only MFADE starts a rule fade
  EXPECT_EQ(e->game.effectBusy, 0);
  StartRuleFade(*e, 0, "NO_RULE");  // no time to fade over
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(LiveImageCount(e->platform), images);
}

TEST_F(Transitions, SkipMakesEffectsInstant) {
  e->game.skipMode = 1;
  EXPECT_FALSE(Start(2));
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(e->effects.transition.effect, 0);

  e->game.skipMode = 0;
  e->vars.settings[kSettingInstantEffects] = 1;
  EXPECT_FALSE(Start(129));

  e->vars.scene[kCellEffectsWhileSkipping] = 1;  // effects play even while skipping
  ASSERT_TRUE(Start(2));
  EXPECT_EQ(e->game.effectBusy, 1);
  e->vars.scene[kCellEffectsWhileSkipping] = 0;
  e->vars.settings[kSettingInstantEffects] = 0;

  // Skipping that starts mid-way cuts the transition short.
  ASSERT_TRUE(Start(3));
  Frame();
  e->game.skipMode = 1;
  Frame();
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(e->vars.scene[kCellTransitionCut], 1);
  EXPECT_EQ(Grey(0, 0), kNew);
}

TEST_F(Transitions, ClickEndsTheTransitionAndFreesItsImages) {
  const int images = LiveImageCount(e->platform);
  e->vars.scene[kCellTransitionSpeed] = 2;
  ASSERT_TRUE(Start(16));
  EXPECT_EQ(LiveImageCount(e->platform), images + 2);  // captured frame and generated rule
  Frame();
  EXPECT_TRUE(OnButtonPress(*e, 1));  // the running transition takes the click
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(e->vars.scene[kCellTransitionCut], 1);
  EXPECT_EQ(e->vars.scene[kCellTransitionSpeed], 0);
  EXPECT_EQ(LiveImageCount(e->platform), images);
  ASSERT_TRUE(Start(2));
  EXPECT_EQ(e->vars.scene[kCellTransitionCut], 0);  // a new transition clears the mark
}

TEST_F(Transitions, SideMenuHoverEndsTheTransition) {
  ASSERT_TRUE(Start(3));
  e->game.sideMenuState = 3;
  Frame();
  EXPECT_EQ(e->game.effectBusy, 0);
}

TEST_F(Transitions, ShakeOffsetsDecayThreeFramesAStep) {
  StartShake(*e, 0, 0, 0);  // horizontal, amplitude 10, 8 steps
  EXPECT_EQ(e->game.effectBusy, 1);
  const int expected[] = {10, -8, 7, -6, 5, -3, 2, -1};
  for (int step = 0; step < 8; ++step) {
    for (int f = 0; f < 3; ++f) {
      UpdateShake(*e);
      EXPECT_EQ(e->effects.shake.sx, expected[step]) << "step " << step << " frame " << f;
      EXPECT_EQ(e->effects.shake.sy, 0);
    }
  }
  EXPECT_EQ(e->game.effectBusy, 0);
  UpdateShake(*e);
  EXPECT_EQ(e->effects.shake.sx, 0);
}

TEST_F(Transitions, ShakeKindsAndArguments) {
  StartShake(*e, 1, 0x104, 0x128);  // vertical; only the low bytes count: 4 pixels, 40 → 4 steps
  EXPECT_EQ(e->effects.shake.steps, 4);
  UpdateShake(*e);
  EXPECT_EQ(e->effects.shake.sy, 4);
  EXPECT_EQ(e->effects.shake.sx, 0);

  StartShake(*e, 3, 6, 15);  // background only; 1 step raised to 2
  EXPECT_EQ(e->effects.shake.steps, 2);
  for (int f = 0; f < 6; ++f) {
    UpdateShake(*e);
    const ShakeState& s = e->effects.shake;
    EXPECT_EQ(s.sx, 0);
    EXPECT_EQ(s.sy, 0);
    EXPECT_GE(s.bx, -6);
    EXPECT_LT(s.bx, 6);
  }
  EXPECT_EQ(e->game.effectBusy, 0);

  e->game.skipMode = 1;
  StartShake(*e, 2, 10, 80);  // both; halved while skipping
  EXPECT_EQ(e->effects.shake.steps, 4);
  UpdateShake(*e);
  EXPECT_LE(std::abs(e->effects.shake.sx), 10);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A 64 x 80 picture whose row y is grey 3y, in the game's PNG picture folder.
class Scroll : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    dir = fs::temp_directory_path() /
          ("vesk_scroll_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "vq_pg");
    Image tall;
    tall.width = kW;
    tall.height = 80;
    tall.hasAlpha = true;
    tall.bgra.resize(size_t(kW) * 80 * 4, 255);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < kW; ++x) {
        uint8_t* px = tall.bgra.data() + (size_t(y) * kW + size_t(x)) * 4;
        px[0] = px[1] = px[2] = uint8_t(3 * y);
      }
    }
    std::string error;
    ASSERT_TRUE(WritePng(tall, dir / "vq_pg" / "TALL.png", error)) << error;
    e->gameDir = dir;
    e->reports.quiet = true;
    e->archives.pictures[0].exists = true;  // the plain picture folder, as OpenArchives finds it
    e->archives.pictures[0].folderPrefix = "vq_pg\\";
  }
  void TearDown() override { fs::remove_all(dir); }

  int EndViewGrey(PixelsHandle h, int x, int y) {
    const PixelBuffer* b = GetPixelsAddress(e->platform, h);
    return b->data[(size_t(y) * size_t(b->width) + size_t(x)) * 4];
  }

  fs::path dir;
};

TEST_F(Scroll, RunsToItsEndViewFrameByFrame) {
  e->game.savingDisabled = 0;
  const int presents = clock.presents;
  PixelsHandle end = ScrollPicture(*e, "tall", 0, 3);  // down, 8 pixels a frame over 32
  ASSERT_NE(end, kNoHandle);
  EXPECT_EQ(clock.presents - presents, 4);
  EXPECT_EQ(Grey(0, 10), 30);  // the last frame shows the picture's top at y = 0
  EXPECT_EQ(EndViewGrey(end, 0, 10), 30);
  EXPECT_EQ(e->game.savingDisabled, 0);
  EXPECT_FALSE(e->effects.scroll.running);
  ReleasePixels(e->platform, end);

  end = ScrollPicture(*e, "TALL", 2, 5);  // up: the bottom part is the end view
  EXPECT_EQ(EndViewGrey(end, 0, 0), 96);
  EXPECT_EQ(Grey(0, 0), 96);
  ReleasePixels(e->platform, end);
}

TEST_F(Scroll, MouseButtonStopsItAndMissingPictureDoesNothing) {
  e->platform.input.buttons = 1;
  const int presents = clock.presents;
  PixelsHandle end = ScrollPicture(*e, "TALL", 0, 0);
  EXPECT_EQ(clock.presents, presents);
  EXPECT_EQ(EndViewGrey(end, 0, 10), 30);  // the end view is still the background to be
  ReleasePixels(e->platform, end);
  EXPECT_EQ(ScrollPicture(*e, "NOPE", 0, 0), kNoHandle);
  EXPECT_TRUE(ScrollFinished(*e));
  EXPECT_FALSE(InterruptibleEffectWaiting(*e));
}

}  // namespace
}  // namespace vesk

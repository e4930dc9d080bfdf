// MASK, MFADE, MAKE_MASK, SCROLL and BG_ANIM in a running script: what each leaves in the
// transition state, the background layer and the composed picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "graphics/transitions.h"
#include "script/interpreter_test_util.h"
#include "support/test_picture.h"

namespace vesk::test {
namespace {

constexpr int kW = 64, kH = 48;

// A script game on a 64 x 48 screen with pictures drawn by the test into "vq_pg".
class EffectGame : public ScriptGame {
 public:
  EffectGame() {
    e->sys.screenWidth = kW;
    e->sys.screenHeight = kH;
    ResizeBackBuffer(e->platform, kW, kH);
    std::filesystem::create_directories(e->gameDir / "vq_pg");
  }

  // A w x h picture with the colour 0xAARRGGBB per pixel.
  void Picture(const std::string& name, int w, int h,
               const std::function<uint32_t(int, int)>& colour) {
    std::string error;
    if (!test::WriteTestPicture(e->gameDir / "vq_pg" / (name + ".png"), w, h, colour, error))
      ADD_FAILURE() << error;
  }

  // A left click inside the screen: pressed on one frame, released on the next.
  void Click() {
    e->platform.input.pointerX = 10;
    e->platform.input.pointerY = 10;
    e->platform.input.buttons = 1;
    Frame();
    e->platform.input.buttons = 0;
    Frame();
  }

  // The composed pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    const Image* back = GetImage(e->platform, kBackBuffer);
    const uint8_t* p = &back->bgra[(size_t(y) * size_t(back->width) + size_t(x)) * 4];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
};

TEST(EffectCommands, RuleCommandsReachTheTransitions) {
  EffectGame g;
  g.Picture("R", kW, kH, [](int x, int) { return 0xFF000000u | uint32_t(x * 4) * 0x010101u; });
  g.Add("MAIN", {"@MASK R", "@MAKE_MASK 9", "\\", "@MFADE 300,R", "@MASK", "\\"});
  g.Start();
  g.RunUntilIdle();
  const TransitionState& t = g.e->effects.transition;
  EXPECT_NE(t.fileRule, kNoHandle);
  EXPECT_EQ(t.fileRuleName, "R");
  EXPECT_NE(t.generatedRule, kNoHandle);
  g.Click();  // MFADE starts its wipe through R and holds the script while it runs
  EXPECT_EQ(t.effect, kEffectRuleFade);
  EXPECT_EQ(t.total, 300);
  EXPECT_NE(t.fileRule, kNoHandle);
  g.RunUntilIdle();  // the wipe ends; the bare MASK then frees the rule
  EXPECT_EQ(t.effect, 0);
  EXPECT_EQ(t.fileRule, kNoHandle);
  EXPECT_EQ(t.fileRuleName, "");
}

// The scroll's end view stays as the background picture under the background's own name.
TEST(EffectCommands, ScrollLeavesItsEndViewAsTheBackground) {
  EffectGame g;
  g.Picture("TALL", kW, 2 * kH, [](int, int y) { return 0xFF000000u | uint32_t(y * 2); });
  g.Add("MAIN", {"@BG S0F0,0", "@SCROLL TALL,2,5", "\\"});  // up: the bottom half is the end
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.Pixel(0, 0), uint32_t(kH * 2));
  EXPECT_EQ(g.Pixel(0, kH - 1), uint32_t((2 * kH - 1) * 2));
  EXPECT_EQ(g.e->graphics.background.name, "S0F0");
  EXPECT_FALSE(g.e->effects.scroll.running);
}

TEST(EffectCommands, EmptyBackgroundSequenceNameReturnsToThePlainBackground) {
  EffectGame g;
  g.Add("MAIN", {"@BG_ANIM NOPE,0", "\\", "@BG_ANIM ,2", "\\"});
  g.Start();
  g.e->vars.scene[kCellBackgroundMode] = kBgFrameAnimation;
  g.RunUntilIdle();
  EXPECT_TRUE(g.Reported("ANIM:NOPE "));
  EXPECT_EQ(g.S(kCellBackgroundMode), kBgFrameAnimation) << "a missing sequence changes nothing";
  g.Click();
  EXPECT_EQ(g.S(kCellBackgroundMode), kBgPlain);
  // The sequence is in place without a transition of its own; the command's effect follows.
  EXPECT_EQ(g.e->effects.transition.effect, 2);
}

}  // namespace
}  // namespace vesk::test

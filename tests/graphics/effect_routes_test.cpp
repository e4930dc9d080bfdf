// MASK, MFADE, MAKE_MASK, SCROLL and BG_ANIM reach the effects through the command routes.
#include <gtest/gtest.h>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "graphics/transitions.h"

namespace vesk::test {
namespace {

TEST(EffectRoutes, RuleCommandsReachTheTransitions) {
  GraphicsGame g(64, 48);
  InstallEffects(*g.e);
  g.AddPicture("R", 64, 48, [](int x, int) { return 0xFF000000u | uint32_t(x * 4) * 0x010101u; });
  const TransitionState& t = g.e->effects.transition;
  g.e->routes.loadRulePicture(*g.e, "R");
  EXPECT_NE(t.fileRule, kNoHandle);
  g.e->routes.buildRule(*g.e, 9);
  EXPECT_NE(t.generatedRule, kNoHandle);
  g.Compose();
  g.e->routes.startRuleFade(*g.e, 300, "R");
  EXPECT_EQ(t.effect, kEffectRuleFade);
  EXPECT_EQ(t.total, 300);
  g.e->routes.loadRulePicture(*g.e, "");
  EXPECT_EQ(t.fileRule, kNoHandle);
}

// The scroll's end view stays as the background picture under the background's own name.
TEST(EffectRoutes, ScrollLeavesItsEndViewAsTheBackground) {
  GraphicsGame g(64, 48);
  InstallEffects(*g.e);
  g.AddPicture("TALL", 64, 96, [](int, int y) { return 0xFF000000u | uint32_t(y * 2); });
  SetBackground(*g.e, "S0F0", kNoEffect);
  g.e->routes.scrollPicture(*g.e, "TALL", 2, 5);  // up: the bottom half is the end view
  g.Compose();
  EXPECT_EQ(g.Pixel(0, 0), uint32_t(48 * 2));
  EXPECT_EQ(g.Pixel(0, 47), uint32_t(95 * 2));
  EXPECT_EQ(g.e->graphics.background.name, "S0F0");
}

TEST(EffectRoutes, EmptyBackgroundSequenceNameReturnsToThePlainBackground) {
  GraphicsGame g(64, 48);
  InstallEffects(*g.e);
  g.e->vars.scene[kCellBackgroundMode] = kBgFrameAnimation;
  g.e->routes.startBackgroundSequence(*g.e, "NOPE", 1);  // missing: reported, nothing changes
  EXPECT_EQ(g.e->vars.scene[kCellBackgroundMode], kBgFrameAnimation);
  g.e->routes.startBackgroundSequence(*g.e, "", 1);
  EXPECT_EQ(g.e->vars.scene[kCellBackgroundMode], kBgPlain);
  EXPECT_EQ(g.e->effects.transition.effect, 0) << "BG_ANIM starts its transition itself";
}

}  // namespace
}  // namespace vesk::test

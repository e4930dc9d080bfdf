#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "app/frame_tick.h"
#include "test_engine.h"

namespace vesk {
namespace {

using test::FakeClock;
using test::MakeTestEngine;

TEST(PacingMode, FollowsTheRefreshRate) {
  const struct {
    int hz, mode;
  } cases[] = {{0, 5},  {19, 5}, {20, 5}, {23, 5}, {24, 4},  {28, 4},  {29, 3}, {58, 3},
               {59, 2}, {60, 2}, {61, 1}, {75, 1}, {119, 1}, {120, 0}, {144, 0}};
  for (const auto& c : cases) EXPECT_EQ(PacingModeForRate(c.hz), c.mode) << c.hz << " Hz";
}

// The tick's composer stands in for the frame's work: it moves the clock on by `tickMs`.
int64_t g_tickMs = 0;
int64_t* g_now = nullptr;
void SlowCompose(Engine&) {
  *g_now += g_tickMs;
}

struct PassCase {
  int pacingMode;
  int64_t tickMs;
  int framesBehind;
  std::vector<int> sleeps;
  int ticks;
};

TEST(FramePass, CatchUpCountAndSleepByPacingMode) {
  const PassCase cases[] = {
      {2, 8, 0, {}, 1},    // vsync paces the loop
      {2, 40, 2, {}, 1},   // two whole frames lost
      {2, 180, 0, {}, 1},  // 11 frames behind is a stall: no catch-up
      {0, 8, 0, {8}, 1},   // sleeps the elapsed time itself
      {0, 16, 1, {}, 1},   // exactly 16 ms neither sleeps nor adds
      {0, 40, 4, {}, 1},   // 2 after the tick, 2 more after presenting
      {3, 20, 1, {}, 2},   // two ticks: 40 ms is 2 frames, one of them expected
      {4, 10, 0, {}, 2},   // second tick on this pass, no third (counter 0)
  };
  for (const auto& c : cases) {
    FakeClock clock;
    auto e = MakeTestEngine(clock);
    e->sys.pacingMode = c.pacingMode;
    g_tickMs = c.tickMs;
    g_now = &clock.nowMs;
    e->hooks.composeFrame = SlowCompose;
    ASSERT_TRUE(RunFramePass(*e));
    SCOPED_TRACE("mode " + std::to_string(c.pacingMode) + " tick " + std::to_string(c.tickMs));
    EXPECT_EQ(e->sys.framesBehind, c.framesBehind);
    EXPECT_EQ(clock.sleeps, c.sleeps);
    EXPECT_EQ(clock.nowMs - 1000, c.tickMs * c.ticks + (c.sleeps.empty() ? 0 : c.sleeps[0]));
    EXPECT_EQ(clock.presents, 1);
    EXPECT_EQ(e->sys.frameCounter, 1);
  }
}

TEST(FramePass, ModeFourRunsAThirdTickOnEveryFourthPass) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  e->sys.pacingMode = 4;
  int ticks = 0;
  static int* counter;
  counter = &ticks;
  e->hooks.composeFrame = [](Engine&) { ++*counter; };
  for (int i = 0; i < 4; ++i) RunFramePass(*e);
  EXPECT_EQ(ticks, 2 + 2 + 2 + 3);
}

TEST(FramePass, ClosingTheWindowEndsBeforePresenting) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  clock.closed = true;
  EXPECT_FALSE(RunFramePass(*e));
  EXPECT_EQ(clock.presents, 0);
  EXPECT_EQ(e->sys.frameCounter, 0);
}

TEST(BlockingFrame, CapsCatchUpAtEightFrames) {
  const struct {
    int64_t ms;
    int behind;
  } cases[] = {{15, 0}, {16, 1}, {140, 8}, {150, 0}};
  for (const auto& c : cases) {
    FakeClock clock;
    auto e = MakeTestEngine(clock);
    g_tickMs = c.ms;
    g_now = &clock.nowMs;
    e->hooks.composeFrame = SlowCompose;
    EXPECT_EQ(RunBlockingFrame(*e), c.behind) << c.ms;
    EXPECT_EQ(clock.presents, 1);
  }
}

TEST(ScriptRun, StopsAtTheBudgetWhenStepsNeverYield) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  static int64_t* now;
  static int steps;
  now = &clock.nowMs;
  steps = 0;
  e->hooks.step = [](Engine&, int) {
    ++steps;
    *now += 1;
    return 0;
  };
  e->sys.frameStartMs = clock.nowMs;
  RunScript(*e);
  EXPECT_EQ(steps, 13);  // stops once the clock is more than 12 ms past the frame start
}

TEST(ScriptRun, ExtraStepsOverrideAYield) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  static int steps;
  steps = 0;
  e->hooks.step = [](Engine& en, int) {
    ++steps;
    en.game.yieldRequest = 1;
    return 1;
  };
  e->game.extraSteps = 2;
  e->vars.scene[kCellExtraSteps] = 1;
  e->sys.frameStartMs = clock.nowMs;
  RunScript(*e);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(e->game.yieldRequest, 0);
}

}  // namespace
}  // namespace vesk

#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "app/dispatch_tables.h"
#include "app/frame_tick.h"
#include "core/frame_pacing.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_test_util.h"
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

// An engine whose every frame tick takes `tickMs` of the fake clock.
std::unique_ptr<Engine> MakeFrameEngine(FakeClock& clock, int64_t tickMs) {
  auto e = MakeTestEngine(clock);
  FillDispatchTables(*e);
  clock.msPerPoll = tickMs;
  return e;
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
    auto e = MakeFrameEngine(clock, c.tickMs);
    e->sys.pacingMode = c.pacingMode;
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
  auto e = MakeFrameEngine(clock, 1);  // the clock counts the ticks: mode 4 never sleeps
  e->sys.pacingMode = 4;
  for (int i = 0; i < 4; ++i) RunFramePass(*e);
  EXPECT_EQ(clock.nowMs - 1000, 2 + 2 + 2 + 3);
  EXPECT_EQ(clock.presents, 4);
  EXPECT_EQ(e->sys.frameCounter, 4);
}

TEST(FramePass, ClosingTheWindowEndsBeforePresenting) {
  FakeClock clock;
  auto e = MakeFrameEngine(clock, 0);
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
    auto e = MakeFrameEngine(clock, c.ms);
    EXPECT_EQ(RunBlockingFrame(*e), c.behind) << c.ms;
    EXPECT_EQ(clock.presents, 1);
  }
}

TEST(BlockingFrame, AClosedWindowEndsALongMove) {
  FakeClock clock;
  auto e = MakeFrameEngine(clock, 0);
  SetCharacterCount(*e, 1);
  SetCharacterName(*e, 0, "");
  SetCharacters(*e, kNoEffect);
  RunBlockingFrame(*e);
  EXPECT_EQ(e->sys.quitRequested, 0);
  clock.closed = true;
  AnimateCharacter(*e, 2, 0, 60000, 40, 0);  // MOV_SPR over a minute
  EXPECT_EQ(e->sys.quitRequested, 1);
  EXPECT_EQ(clock.presents, 2);  // the move ends after the frame that saw the close
  EXPECT_EQ(e->vars.scene[kCellDisplacementX], 40 * 256);
}

TEST(ScriptRun, StopsAtTheBudgetWhenStepsNeverYield) {
  test::ScriptGame g;
  g.Add("MAIN", std::vector<std::string>(30, "!V1=V1+1"));
  g.Start();
  g.clock.msPerRead = 1;  // each step is followed by one clock read
  g.e->sys.frameStartMs = g.clock.nowMs;
  RunScript(*g.e);
  EXPECT_EQ(g.V(1), 13);  // stops once the clock is more than 12 ms past the frame start
}

TEST(ScriptRun, ExtraStepsOverrideAYield) {
  test::ScriptGame g;
  g.Add("MAIN", std::vector<std::string>(10, "!V1=V1+1"));
  g.Start();
  g.e->vars.scene[kCellOneRecordPerFrame] = 1;  // every record asks to end the frame's steps
  g.e->game.extraSteps = 2;
  g.e->vars.scene[kCellExtraSteps] = 1;
  g.e->sys.frameStartMs = g.clock.nowMs;
  RunScript(*g.e);
  EXPECT_EQ(g.V(1), 4);  // the step, two extra steps, one more from S29
  EXPECT_EQ(g.e->game.extraSteps, 0);
  EXPECT_EQ(g.e->vars.scene[kCellExtraSteps], 0);
}

TEST(ScriptRun, AYieldRequestEndsTheStepsAndIsCleared) {
  test::ScriptGame g;
  g.Add("MAIN", {"@VSYNC", "!V1=V1+1", "@VSYNC", "!V1=V1+1", "!V1=V1+1"});
  g.Start();
  g.e->vars.scene[kCellExtraSteps] = 1;  // carries the steps past the first VSYNC only
  g.e->sys.frameStartMs = g.clock.nowMs;
  RunScript(*g.e);
  EXPECT_EQ(g.V(1), 1);
  EXPECT_EQ(g.e->game.yieldRequest, 0);
}

// A script that grants itself extra steps inside a loop never ends a step on its own; the frame
// still ends after kExtraStepLimit extra steps, and the next frame goes on from there.
TEST(ScriptRun, ALoopThatKeepsGrantingExtraStepsStillEndsTheFrame) {
  test::ScriptGame g;
  g.Add("MAIN", {":L", "!S29=100", "!V1=V1+1", "@GO L"});
  g.Start();
  g.e->sys.frameStartMs = g.clock.nowMs;
  RunScript(*g.e);
  const int firstFrame = g.V(1);
  EXPECT_GT(firstFrame, 0);
  EXPECT_LE(firstFrame, kExtraStepLimit);
  RunScript(*g.e);
  EXPECT_GT(g.V(1), firstFrame);
}

}  // namespace
}  // namespace vesk

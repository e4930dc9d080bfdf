#include "app/input_routing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../platform/temp_dir.h"
#include "app/dispatch_tables.h"
#include "archive/archives.h"
#include "core/skipping.h"
#include "dialog/dialog.h"
#include "startup/startup_test_util.h"
#include "test_engine.h"

namespace vesk {
namespace {

using test::FakeClock;
using test::MakeTestEngine;

// Records which stand-in received what: the side menu screen. Built services are checked by what
// they really did.
struct Trace {
  std::vector<std::string> calls;
};
Trace* g_trace = nullptr;

void Note(std::string what) {
  g_trace->calls.push_back(std::move(what));
}

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace = &trace;
    e = MakeTestEngine(clock);
    e->reports.quiet = true;
    FillDispatchTables(*e);
    e->game.gameMode = kModeScript;
    e->vars.scene[kCellPlayKind] = 1;
    e->sys.pointerX = 100;
    e->sys.pointerY = 100;
    e->screens.sideMenu.press = [](Engine&, int b) {
      Note("side " + std::to_string(b));
      return b == 2;  // the side menu opens on a right press
    };
  }

  void Frame() { PollInput(*e); }

  FakeClock clock;
  Trace trace;
  std::unique_ptr<Engine> e;
};

TEST_F(RoutingTest, EscapeActsAsARightClick) {
  e->platform.input.keys[kKeyEscape] = 1;
  EXPECT_TRUE(PollInput(*e));
  EXPECT_EQ(trace.calls, std::vector<std::string>{"side 2"});
}

TEST_F(RoutingTest, TwoKeysInOneFrameOnlyTheLowerIsHandled) {
  e->platform.input.keys[kKeyS] = 1;  // 31: quick save
  e->platform.input.keys[kKeyA] = 1;  // 30: auto mode
  Frame();
  EXPECT_NE(e->game.autoMode, 0);
  EXPECT_EQ(e->game.confirmOpen, 0);  // no quick save was tried
  Frame();                            // both still down: no change against last frame's table
  EXPECT_NE(e->game.autoMode, 0);     // a second A press would have switched auto off again
  EXPECT_EQ(e->game.confirmOpen, 0);
  e->platform.input.keys[kKeyS] = 0;
  e->platform.input.keys[kKeyA] = 0;
  Frame();
  e->platform.input.keys[kKeyS] = 1;
  Frame();
  // The quick save was tried: without a quick-save page it fails, and the notice says so.
  EXPECT_EQ(e->game.confirmOpen, kCantSaveNotice);
  EXPECT_NE(e->game.autoMode, 0);
}

TEST_F(RoutingTest, ShortcutsRespectDisableSwitchesAndStory) {
  e->settings.shortcutKeyDisabled[2] = 1;  // D2 disables A
  EXPECT_FALSE(OnKeyPress(*e, kKeyA));
  EXPECT_EQ(e->game.autoMode, 0);
  e->vars.scene[kCellPlayKind] = 0;  // title: no story keys
  EXPECT_FALSE(OnKeyPress(*e, kKeyBackspace));
  EXPECT_FALSE(OnKeyPress(*e, kKeyR));
  EXPECT_TRUE(OnKeyPress(*e, kKeyL));  // quick load works outside a story
  e->vars.scene[kCellPlayKind] = 2;    // quick save only in a story proper
  EXPECT_FALSE(OnKeyPress(*e, kKeyS));
  e->game.confirmOpen = 1;  // an open confirmation swallows every key
  EXPECT_TRUE(OnKeyPress(*e, kKeyL));
  EXPECT_TRUE(e->unimplemented.counts.empty());  // no quick save was tried either
}

TEST_F(RoutingTest, CtrlSkipsWhileHeld) {
  e->platform.input.keys[kKeyLeftCtrl] = 1;
  Frame();
  EXPECT_EQ(e->game.skipMode, 1);
  EXPECT_EQ(e->vars.scene[kCellSkipping], 1);
  EXPECT_EQ(e->sys.ctrlHeld, 1);
  e->platform.input.keys[kKeyLeftCtrl] = 0;
  Frame();
  EXPECT_EQ(e->game.skipMode, 0);
  EXPECT_EQ(e->vars.scene[kCellSkipping], 0);
}

TEST_F(RoutingTest, LeftPressEndsClickWaits) {
  const struct {
    int waitKind, after;
    bool handled, cleared;
  } cases[] = {{1, 0, true, true},
               {2, 0, true, false},
               {5, 0, true, false},
               {7, 7, true, false},
               {6, 6, false, false}};
  for (const auto& c : cases) {
    e->message.pageLines = {"line"};
    e->game.waitKind = c.waitKind;
    EXPECT_EQ(OnButtonPress(*e, 1), c.handled) << c.waitKind;
    EXPECT_EQ(e->game.waitKind, c.after) << c.waitKind;
    EXPECT_EQ(e->message.pageLines.empty(), c.cleared) << c.waitKind;
  }
  // The one page cleared was a story page, so it went to the backlog.
  EXPECT_EQ(e->backlog.texts, std::vector<std::string>{"line"});
}

TEST_F(RoutingTest, PressesWhileSkippingStopTheSkip) {
  SetSkipping(*e, true, false);
  e->game.waitKind = 1;
  EXPECT_TRUE(OnButtonPress(*e, 1));
  EXPECT_EQ(e->game.skipMode, 0);
  EXPECT_EQ(e->game.waitKind, 1);  // the press only stopped skipping
}

TEST_F(RoutingTest, PressOutsideThePictureIsIgnored) {
  e->sys.pointerY = -5;
  e->game.waitKind = 1;
  EXPECT_FALSE(OnButtonPress(*e, 1));
  EXPECT_EQ(e->game.waitKind, 1);
}

TEST_F(RoutingTest, WheelTowardThePlayerAdvancesAndAwayOpensTheBacklog) {
  e->game.waitKind = 2;
  e->platform.input.wheelNotches = -1;
  EXPECT_TRUE(PollInput(*e));
  EXPECT_EQ(e->game.waitKind, 0);
  AddBacklogPage(e->backlog, "line", "", "", ",");
  e->platform.input.wheelNotches = 1;
  EXPECT_TRUE(PollInput(*e));
  EXPECT_EQ(e->game.overlayScreen, kOverlayBacklogWindow);
  e->platform.input.wheelNotches = -1;  // back past the newest page closes it
  EXPECT_TRUE(PollInput(*e));
  EXPECT_EQ(e->game.overlayScreen, kOverlayNone);
  e->vars.scene[kCellPlayKind] = 0;  // no wheel on the title screen
  e->platform.input.wheelNotches = 1;
  EXPECT_FALSE(PollInput(*e));
}

TEST_F(RoutingTest, DroppedFileStartsTheScriptOfItsBaseName) {
  test::TempDir dir;
  test::WriteScriptContainer(dir.path(), {{"FIRST", {"!V1=1"}}, {"CHAPTER02", {"!V1=2"}}});
  e->gameDir = dir.path();
  ASSERT_TRUE(OpenArchives(*e));
  e->game.gameMode = kModeChoice;
  e->game.waitKind = 1;
  e->platform.input.droppedFiles = {"/tmp/a/first.S", "/home/x/Chapter02.S"};
  EXPECT_TRUE(PollInput(*e));
  EXPECT_EQ(e->interp.slots[0].name, "CHAPTER02");  // the last file dropped
  EXPECT_EQ(e->interp.slots[0].pc, 0u);
  EXPECT_EQ(e->game.gameMode, kModeScript);
  EXPECT_EQ(e->game.waitKind, 0);
  EXPECT_EQ(GetDroppedFileCount(e->platform), 0);

  // A file no script is named after leaves the running script, its call stack and its wait as
  // they were (a cleared call stack stopped the game at its next RETURN), and says so.
  e->interp.callDepth = 1;
  e->game.waitKind = 1;
  e->platform.input.droppedFiles = {"/tmp/none.S"};
  EXPECT_TRUE(PollInput(*e));
  EXPECT_EQ(e->interp.slots[0].name, "CHAPTER02");
  EXPECT_EQ(e->interp.callDepth, 1);
  EXPECT_EQ(e->game.waitKind, 1);
  EXPECT_EQ(GetDroppedFileCount(e->platform), 0);
  EXPECT_TRUE(std::any_of(e->reports.lines.begin(), e->reports.lines.end(),
                          [](const std::string& l) { return l.find("NONE") != l.npos; }));
}

TEST_F(RoutingTest, InactiveWindowReadsNoInput) {
  e->platform.input.windowActive = false;
  e->platform.input.keys[kKeyL] = 1;
  EXPECT_FALSE(PollInput(*e));
  EXPECT_TRUE(trace.calls.empty());
}

TEST_F(RoutingTest, FixedResizePolicySnapsTheScaleBack) {
  e->settings.windowResizePolicy = 1;
  clock.observedScale = 1.5;
  PollInput(*e);
  EXPECT_EQ(e->platform.window.scale, 1.0);
  EXPECT_EQ(e->sys.windowScale, 1.0);
  e->settings.windowResizePolicy = 0;
  PollInput(*e);
  EXPECT_EQ(e->sys.windowScale, 1.5);
}

}  // namespace
}  // namespace vesk

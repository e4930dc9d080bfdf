// Screen-mode switches on a whole engine over the headless screen: what the game picture, the
// window settings, the menu bar, the offsets and "CFG_SCR" become, and how refusals fall back.
#include "screenmode/screen_mode.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "platform/registry.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

// Builds an engine on the headless backend at 640x480, 32 bits, 60 Hz, with the window menu built.
// The default display behaves as a 1920x1080 desktop, as the 1920/853 scale below shows.
std::unique_ptr<Engine> MakeEngine(HeadlessDisplay display = {}) {
  auto e = std::make_unique<Engine>();
  e->platform.backend = MakeHeadlessBackend(std::move(display));
  e->options.headless = true;
  SetVideoMode(e->platform, 640, 480, 32, 60);
  PlatformInit(e->platform);
  e->game.menuReady = 1;
  BuildWindowMenu(*e, true);
  return e;
}

// Reads the mode saved as CFG_SCR under the game's registry key, or -1 if none was written. In
// these tests 0 is window, 1 full screen and 2 maximised.
int SavedMode(const Engine& e) {
  return ReadRegistryInt(e.registry, GameRegistryKey(e.settings), "CFG_SCR", -1);
}

// The state every return to the window must restore: a 640x480 back buffer, no offsets or flags,
// scale 1, and the Maximise menu item present.
void ExpectWindow(const Engine& e) {
  EXPECT_EQ(e.game.screenMode, kScreenWindow);
  EXPECT_EQ(e.platform.backBuffer.width, 640);
  EXPECT_EQ(e.platform.backBuffer.height, 480);
  EXPECT_TRUE(e.platform.window.windowed);
  EXPECT_EQ(e.platform.window.frameStyle, 0);
  EXPECT_EQ(e.sys.pictureOffsetX, 0);
  EXPECT_EQ(e.sys.pictureOffsetY, 0);
  EXPECT_EQ(e.sys.offsetFlags, 0);
  EXPECT_DOUBLE_EQ(e.sys.windowScale, 1.0);
  EXPECT_TRUE(HasMenuItem(e.platform, kMenuMaximise));
}

TEST(ScreenMode, MaximisedCoversTheDesktopAndReturns) {
  auto e = MakeEngine();
  ASSERT_EQ(SetScreenMode(*e, kScreenMaximised), 0);
  EXPECT_EQ(e->game.screenMode, kScreenMaximised);
  // The 640x480 game widened for the 16:9 desktop is 853 wide, with the picture 106 columns in, so
  // only offset flag 1 is set.
  EXPECT_EQ(e->platform.backBuffer.width, 853);
  EXPECT_EQ(e->platform.backBuffer.height, 480);
  EXPECT_EQ(e->platform.window.frameStyle, 2);
  EXPECT_EQ(e->platform.window.posX, 0);
  EXPECT_EQ(e->platform.window.posY, 0);
  EXPECT_DOUBLE_EQ(e->sys.windowScale, 1920 / 853.0);
  EXPECT_DOUBLE_EQ(e->platform.window.scale, e->sys.windowScale);
  EXPECT_EQ(e->sys.pictureOffsetX, 106);
  EXPECT_EQ(e->sys.offsetFlags, 1);
  EXPECT_TRUE(e->platform.menu.items.empty());  // no menu bar outside the window
  EXPECT_EQ(SavedMode(*e), 2);

  // Switching again to the current mode returns 0 and keeps the widened buffer.
  EXPECT_EQ(SetScreenMode(*e, kScreenMaximised), 0);  // already there: nothing changes
  EXPECT_EQ(e->platform.backBuffer.width, 853);

  ASSERT_EQ(SetScreenMode(*e, kScreenWindow), 0);
  ExpectWindow(*e);
  // Maximised had placed the window at 0,0; -1 is the centred position.
  EXPECT_EQ(e->platform.window.posX, -1);  // centred again
  EXPECT_EQ(SavedMode(*e), 0);
}

// On an 800x600 desktop the 4:3 game maximises without bars at 800/640. Back in the window, the
// scale shrinks to 500/544 to fit the 500-pixel work area, and the Standard Size item is offered.
TEST(ScreenMode, LeavingMaximisedFitsTheWorkArea) {
  HeadlessDisplay small;
  small.width = 800;
  small.height = 600;
  small.workAreaHeight = 500;
  auto e = MakeEngine(small);
  ASSERT_EQ(SetScreenMode(*e, kScreenMaximised), 0);
  EXPECT_DOUBLE_EQ(e->sys.windowScale, 800 / 640.0);
  ASSERT_EQ(SetScreenMode(*e, kScreenWindow), 0);
  EXPECT_DOUBLE_EQ(e->sys.windowScale, 500 / 544.0);
  EXPECT_TRUE(HasMenuItem(e->platform, kMenuStandardSize));
}

TEST(ScreenMode, FullScreenTakesTheChosenModeWithCentredPicture) {
  auto e = MakeEngine();
  ASSERT_EQ(SetScreenMode(*e, kScreenFullScreen), 0);
  EXPECT_EQ(e->game.screenMode, kScreenFullScreen);
  EXPECT_FALSE(e->platform.window.windowed);
  // The mode ChooseFullScreenMode picks for 640x480 on 1920x1080. The picture is centred at (1280
  // - 640) / 2 = 320 and (720 - 480) / 2 = 120, with both offset flags set (3).
  EXPECT_EQ(e->platform.backBuffer.width, 1280);
  EXPECT_EQ(e->platform.backBuffer.height, 720);
  EXPECT_EQ(e->sys.modeBits, 32);
  EXPECT_EQ(e->sys.pictureOffsetX, 320);
  EXPECT_EQ(e->sys.pictureOffsetY, 120);
  EXPECT_EQ(e->sys.offsetFlags, 3);
  EXPECT_TRUE(e->platform.menu.items.empty());
  EXPECT_EQ(SavedMode(*e), 1);

  // W from full screen goes to the maximised mode, and from there back to the window.
  ASSERT_EQ(SetScreenMode(*e, kScreenMaximised), 0);
  // Maximised is windowed again and widened to 853.
  EXPECT_TRUE(e->platform.window.windowed);
  EXPECT_EQ(e->platform.backBuffer.width, 853);
  ASSERT_EQ(SetScreenMode(*e, kScreenWindow), 0);
  ExpectWindow(*e);
}

// Full screen is chosen for the 640x480 game, not the widened 853, and the maximised scale goes
// back to 1.
TEST(ScreenMode, FullScreenFromMaximisedDropsTheWidenedScreen) {
  auto e = MakeEngine();
  ASSERT_EQ(SetScreenMode(*e, kScreenMaximised), 0);
  ASSERT_EQ(SetScreenMode(*e, kScreenFullScreen), 0);
  EXPECT_EQ(e->platform.backBuffer.width, 1280);
  EXPECT_EQ(e->sys.pictureOffsetX, 320);
  EXPECT_DOUBLE_EQ(e->sys.windowScale, 1.0);
}

TEST(ScreenMode, SixteenBitModeIsTakenWhenThirtyTwoIsNotListed) {
  HeadlessDisplay d;
  d.modes = {{1280, 720, 16}};
  auto e = MakeEngine(d);
  // The game is made 1280x720, so the only listed mode is its exact size at 16 bits; the picture
  // fills it, which gives no offsets and flags 0.
  e->sys.screenWidth = 1280;
  e->sys.screenHeight = 720;
  SetVideoMode(e->platform, 1280, 720, 32, 60);
  ASSERT_EQ(SetScreenMode(*e, kScreenFullScreen), 0);
  EXPECT_EQ(e->sys.modeBits, 16);
  EXPECT_EQ(e->sys.offsetFlags, 0);
}

TEST(ScreenMode, RefusedFullScreenFallsBackToTheWindow) {
  HeadlessDisplay refusing;
  refusing.refusesFullScreen = true;
  auto e = MakeEngine(refusing);
  // SetScreenMode returns 1 for the refusal, and falling back to the window must reset this
  // setting from 1 to 0 along with CFG_SCR.
  e->settings.screenMode = 1;
  EXPECT_EQ(SetScreenMode(*e, kScreenFullScreen), 1);
  ExpectWindow(*e);
  EXPECT_EQ(SavedMode(*e), 0);
  EXPECT_EQ(e->settings.screenMode, 0);

  // A forced size the screen does not list is refused the same way.
  auto forced = MakeEngine();
  // 1234x567 is not among the default display's modes.
  forced->settings.forcedFullScreenWidth = 1234;
  forced->settings.forcedFullScreenHeight = 567;
  EXPECT_EQ(SetScreenMode(*forced, kScreenFullScreen), 1);
  ExpectWindow(*forced);
}

TEST(ScreenMode, NoFittingModeOrUnknownModeChangesNothing) {
  HeadlessDisplay none;
  // A lone 640x480 mode gives the 640x480 game no full-screen fit, and 7 is no mode. Both calls
  // return 1 and leave the window and CFG_SCR untouched.
  none.modes = {{640, 480, 32}};
  auto e = MakeEngine(none);
  EXPECT_EQ(SetScreenMode(*e, kScreenFullScreen), 1);
  EXPECT_EQ(SetScreenMode(*e, 7), 1);
  ExpectWindow(*e);
  EXPECT_EQ(SavedMode(*e), -1);  // nothing was switched, nothing written
}

}  // namespace
}  // namespace vesk

/*
 * Tests the window menu on a fake-clock engine. Each case sets the menu-ready flag, overlay
 * screen, play kind, permission level and title lock, then builds the menu or updates its
 * enabling. EnabledMask reads the result as a six-character string in a fixed item order. Further
 * tests cover extra items (standard size, end recollection), the empty menu outside windowed mode,
 * menu choices taken once and blocked during movies, and the standard-size choice resetting the
 * scale.
 */
#include "app/window_menu.h"

#include <gtest/gtest.h>

#include "core/menu_enabling.h"
#include "savescreen/save_screen.h"
#include "test_engine.h"

namespace vesk {
namespace {

using test::FakeClock;
using test::MakeTestEngine;

// Which items are enabled, in the build order: quit, title, save, load, settings, maximise.
std::string EnabledMask(Engine& e) {
  std::string mask;
  for (const char* item :
       {kMenuQuitGame, kMenuTitle, kMenuSave, kMenuLoad, kMenuSettings, kMenuMaximise}) {
    bool on = false;
    // An item counts as on if any menu item with that name is enabled. A missing item reads as
    // '0', so an empty menu gives "000000".
    for (const auto& m : e.platform.menu.items) on |= m.name == item && m.enabled;
    mask += on ? '1' : '0';
  }
  return mask;
}

// One build scenario: the state fields written into the engine before a single BuildWindowMenu
// call, and `built`, the mask expected afterwards.
struct MenuCase {
  const char* what;
  int menuReady, overlay, playKind, level, titleLocked;
  const char* built;
};

TEST(WindowMenu, BuildGreysByStateAndPermission) {
  // Permission levels remove items cumulatively. Level 1 greys save (110111), level 2 also load
  // (110011), and level 3 leaves only quit and title (110000).
  const MenuCase cases[] = {
      {"before SAVECTRL", 0, 0, 1, 0, 0, "000000"},
      {"settings open", 1, 4, 1, 0, 0, "100000"},
      {"story, all allowed", 1, 0, 1, 0, 0, "111111"},
      {"story, no saving", 1, 0, 1, 1, 0, "110111"},
      {"story, no save/load", 1, 0, 1, 2, 0, "110011"},
      {"story, title only", 1, 0, 1, 3, 0, "110000"},
      {"title screen", 1, 0, 0, 0, 0, "110111"},
      {"title screen, level 2", 1, 0, 0, 2, 0, "110011"},
      {"title return locked", 1, 0, 1, 0, 1, "101111"},
  };
  // Each case gets its own clock and engine, so no state from an earlier case carries over.
  for (const auto& c : cases) {
    FakeClock clock;
    auto e = MakeTestEngine(clock);
    e->game.menuReady = c.menuReady;
    e->game.overlayScreen = c.overlay;
    e->vars.scene[kCellPlayKind] = c.playKind;
    e->vars.scene[kCellMenuPermission] = c.level;
    e->game.titleReturnLocked = c.titleLocked;
    BuildWindowMenu(*e, true);
    EXPECT_EQ(EnabledMask(*e), c.built) << c.what;
  }
}

TEST(WindowMenu, BuildAddsStandardSizeAndRecollectionItems) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  e->game.menuReady = 1;
  BuildWindowMenu(*e, true);
  // At scale 1 and play kind 0 only the six base items are built.
  EXPECT_EQ(e->platform.menu.items.size(), 6u);
  // A scale below 1 should add the standard-size item, and play kind 2 the end-recollection item
  // together with its End parent.
  e->sys.windowScale = 0.8;
  e->vars.scene[kCellPlayKind] = 2;
  BuildWindowMenu(*e, true);
  EXPECT_TRUE(HasMenuItem(e->platform, kMenuStandardSize));
  EXPECT_TRUE(HasMenuItem(e->platform, kMenuEndRecollection));
  EXPECT_TRUE(HasMenuItem(e->platform, kMenuEnd));  // the recollection item's parent
  e->game.screenMode = 2;                           // no menu bar outside windowed mode
  BuildWindowMenu(*e, true);
  EXPECT_TRUE(e->platform.menu.items.empty());
}

// One enabling scenario: UpdateMenuEnabling runs with `context` after a full build and the state
// fields below, and `mask` is the result expected in EnabledMask order.
struct EnablingCase {
  const char* what;
  int context, overlay, level, titleLocked;
  const char* mask;  // quit, title, save, load, settings, maximise
};

TEST(WindowMenu, UpdateEnablingByContext) {
  const EnablingCase cases[] = {
      {"plain script", 0, 0, 0, 0, "111111"},
      {"flow chart", 1, 0, 0, 0, "110111"},
      {"recollection", 2, 0, 0, 0, "110011"},
      {"system screen", 3, 0, 0, 0, "100000"},
      {"staff roll", 4, 0, 0, 0, "111111"},
      {"level 1", 0, 0, 1, 0, "110111"},
      {"level 3", 0, 0, 3, 0, "100000"},
      {"settings overlay", 0, 4, 0, 0, "000000"},
      {"save/load overlay keeps title", 0, 5, 0, 0, "110000"},
      {"save/load overlay, title locked", 0, 5, 0, 1, "100000"},
      {"hidden window only", 0, 1, 0, 0, "111111"},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    auto e = MakeTestEngine(clock);
    e->game.menuReady = 1;
    BuildWindowMenu(*e, true);
    e->game.overlayScreen = c.overlay;
    e->vars.scene[kCellMenuPermission] = c.level;
    e->game.titleReturnLocked = c.titleLocked;
    UpdateMenuEnabling(*e, c.context);
    EXPECT_EQ(EnabledMask(*e), c.mask) << c.what;
    // savingDisabled must follow the save column: it is set exactly when the third mask character
    // is '0'.
    EXPECT_EQ(e->game.savingDisabled, c.mask[2] == '0') << c.what;
  }
}

TEST(WindowMenu, ChoicesAreConsumedOnceAndBlockedDuringMovies) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  e->platform.menu.selected = kMenuSave;
  // Choosing Save is consumed and opens the save/load overlay.
  EXPECT_TRUE(TakeMenuChoice(*e));
  EXPECT_EQ(e->game.overlayScreen, kOverlaySaveLoad);
  CloseSaveScreen(*e);
  // The choice was cleared when taken, so a second take finds nothing.
  EXPECT_FALSE(TakeMenuChoice(*e));
  e->game.moviePlaying = 1;
  e->platform.menu.selected = kMenuSave;
  // While a movie plays, the choice is still consumed (true), but the overlay stays closed.
  EXPECT_TRUE(TakeMenuChoice(*e));
  EXPECT_EQ(e->game.overlayScreen, kOverlayNone);
}

TEST(WindowMenu, StandardSizeRestoresScaleOne) {
  FakeClock clock;
  auto e = MakeTestEngine(clock);
  e->sys.windowScale = 0.75;
  BuildWindowMenu(*e, true);
  e->platform.menu.selected = kMenuStandardSize;
  TakeMenuChoice(*e);
  EXPECT_EQ(e->sys.windowScale, 1.0);
  EXPECT_EQ(e->platform.window.scale, 1.0);
  // The menu is rebuilt at scale 1, so the standard-size item disappears.
  EXPECT_FALSE(HasMenuItem(e->platform, kMenuStandardSize));
}

}  // namespace
}  // namespace vesk

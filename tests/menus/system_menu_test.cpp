// The system menus in a running game: what the right button does, the context menu's picture
// and items, the top bar that only full-screen or maximised windows get, and the side menu.
#include <gtest/gtest.h>

#include "dialog/dialog_game.h"
#include "graphics/transitions.h"
#include "menus/system_menu.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk::test {
namespace {

// Index into the settings cells that choose what a right click does; each test sets it before
// pressing.
constexpr int kRightClickAction = 66, kSkipMode = 65;

// A dialog game already started into its story, with helpers to right-click at a point, read the
// system menu state and compare a pixel loosely.
class MenuGame : public DialogGame {
 public:
  MenuGame() { StartStory(); }
  // Moving before pressing button 2 makes the press land at (x, y), where the context menu opens
  // unless it would leave the screen.
  void RightClickAt(int x, int y) {
    MoveTo(x, y);
    Press(2);
  }
  const SystemMenu& Menu() const { return e->systemMenu; }
  // The pixel is `rgb` with each channel within 1 (blending rounds).
  bool Near(int x, int y, uint32_t rgb) const {
    const uint32_t got = Pixel(x, y);
    // Shifts 0, 8 and 16 cover the low three bytes, so the top byte is never compared. For example
    // 0x919090 is near 0x909090, but 0x929090 is not.
    for (int shift : {0, 8, 16}) {
      const int a = int(got >> shift & 0xFF), b = int(rgb >> shift & 0xFF);
      if (a - b > 1 || b - a > 1) return false;
    }
    return true;
  }
};

// 192 × 192 / 255 = 144.6, which truncates to 144 = 0x90 in each channel.
constexpr uint32_t kMenuGrey = 0x909090u;  // grey 192 at alpha 192 over black

TEST(SystemMenu, RightClickDuringSkipOrAutoOnlyStopsIt) {
  // Every right-click action, with skip or auto running, must only switch that mode off. No menu
  // and no overlay may open.
  for (int action = 0; action <= 4; ++action) {
    for (bool skipping : {true, false}) {
      MenuGame g;
      g.e->vars.settings[kRightClickAction] = action;
      g.MoveTo(100, 100);
      if (skipping) {
        g.e->game.skipMode = 1;
      } else {
        g.e->game.autoMode = 5;
      }
      g.Press(2);
      // The sum is checked so that neither mode is left on.
      EXPECT_EQ(g.e->game.skipMode + g.e->game.autoMode, 0) << "action " << action;
      EXPECT_EQ(g.Menu().kind, kMenuClosed) << "action " << action;
      EXPECT_EQ(g.e->game.overlayScreen, kOverlayNone) << "action " << action;
    }
  }
}

TEST(SystemMenu, RightClickActions) {
  const struct {
    const char* what;
    int action, permission, preference;
    int menu, overlay, autoOn;
  } cases[] = {
      {"context menu", 0, 2, 0, kContextMenu, kOverlayNone, 0},
      {"context menu, only the title allowed", 0, 3, 0, kMenuClosed, kOverlayNone, 0},
      {"hide the window", 1, 0, 0, kMenuClosed, kOverlayWindowHidden, 0},
      {"preference: settings", 3, 0, 0, kMenuClosed, kOverlaySettings, 0},
      {"preference: auto", 3, 0, 2, kMenuClosed, kOverlayNone, 1},
  };
  // Permission 3 keeps the context menu shut even for action 0. Action 3 follows the player's
  // preference: preference 0 opens the settings and preference 2 turns auto on.
  for (const auto& c : cases) {
    MenuGame g;
    g.e->vars.settings[kRightClickAction] = c.action;
    g.e->vars.scene[kCellMenuPermission] = c.permission;
    g.e->settings.rightClickPreference = c.preference;
    g.RightClickAt(100, 100);
    EXPECT_EQ(g.Menu().kind, c.menu) << c.what;
    EXPECT_EQ(g.e->game.overlayScreen, c.overlay) << c.what;
    EXPECT_EQ(g.e->game.autoMode != 0, c.autoOn != 0) << c.what;
  }
}

TEST(SystemMenu, RightClickAtTheTitleDoesNothing) {
  MenuGame g;
  // Play kind 0 is the title, where a right click opens no menu.
  g.e->vars.scene[kCellPlayKind] = 0;
  g.RightClickAt(100, 100);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
}

TEST(SystemMenu, ContextMenuPictureAndAutoItem) {
  MenuGame g;
  g.RightClickAt(100, 100);
  ASSERT_EQ(g.Menu().kind, kContextMenu);
  EXPECT_EQ(g.e->game.sideMenuState, 3);
  // Without a quick-save page the menu drops its quick save and load items, leaving 4.
  EXPECT_EQ(g.Menu().itemCount, 4);  // no quick-save page: no quick save or load
  // The menu's black frame runs from the click point at (100, 100) to (179, 181); inside it the
  // background is the menu grey.
  EXPECT_EQ(g.Pixel(100, 100), 0u);  // the black frame
  EXPECT_EQ(g.Pixel(179, 181), 0u);
  EXPECT_TRUE(g.Near(175, 105, kMenuGrey));
  g.MoveTo(120, 150);  // row 3, "オート"
  g.Frame();
  EXPECT_EQ(g.Menu().hovered, 3);
  // The hovered row is drawn in 0x3030FF, while the row below it stays grey.
  EXPECT_EQ(g.Pixel(175, 158), 0x3030FFu);
  EXPECT_TRUE(g.Near(175, 162, kMenuGrey));
  g.Press(1);
  EXPECT_NE(g.e->game.autoMode, 0);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
  EXPECT_EQ(g.e->game.sideMenuState, 0);
}

TEST(SystemMenu, ContextMenuItemsFollowPermissionAndReadState) {
  MenuGame g;
  g.e->settings.saveScreen.quickSavePage = 1;
  g.e->vars.scene[kCellMenuPermission] = 1;
  g.e->vars.scene[window_cell::kLineRead] = 0;
  // A menu opened at (600, 470) is moved to x 560 and y 358, so its 122-pixel height ends at the
  // screen's bottom edge 480.
  g.RightClickAt(600, 470);  // kept inside the screen
  ASSERT_EQ(g.Menu().itemCount, 6);
  EXPECT_EQ(g.Menu().x, 560);
  EXPECT_EQ(g.Menu().y, 480 - 122);
  // Items are numbered 1 to 6, so entry 0 is never read. With permission 1 and the line unread,
  // items 2, 4, 5 and 6 are enabled.
  const bool expected[] = {false, true, false, true, true, false, true};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(g.Menu().itemEnabled[size_t(i)], expected[i]) << i;
  g.MoveTo(570, 480 - 122 + 30);  // "スキップ", disabled: the click only closes the menu
  g.Press(1);
  EXPECT_EQ(g.e->game.skipMode, 0);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
}

TEST(SystemMenu, EscapeIsARightClick) {
  MenuGame g;
  g.MoveTo(50, 60);
  // Key code 1 opens the context menu just as a right click would.
  g.Key(1);
  EXPECT_EQ(g.Menu().kind, kContextMenu);
  g.Key(1);  // keys wait while the menu owns the input
  EXPECT_EQ(g.Menu().kind, kContextMenu);
}

TEST(SystemMenu, TheLogItemOpensTheInWindowBacklog) {
  MenuGame g;
  AddBacklogPage(g.e->backlog, "page", "", "", ",");
  g.RightClickAt(100, 100);
  g.MoveTo(120, 170);  // "ログ"
  g.Press(1);
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayBacklogWindow);
}

TEST(SystemMenu, TopBarOnlyInFullScreenOrMaximised) {
  MenuGame g;
  g.MoveTo(300, 5);
  EXPECT_EQ(g.Menu().kind, kMenuClosed) << "a normal window has its menu bar instead";
  g.e->game.screenMode = 2;
  g.MoveTo(300, 6);
  // Setting screenMode to 2 lets the pointer at the top of the screen open the bar.
  ASSERT_EQ(g.Menu().kind, kTopBar);
  EXPECT_EQ(g.Menu().hovered, 3);  // x / 120
  EXPECT_EQ(g.Pixel(300, 20), 0x3030C0u);
  EXPECT_TRUE(g.Near(20, 20, kMenuGrey));
  g.MoveTo(50, 6);
  g.Press(1);  // "ゲーム終了"
  // Clicking the item at x 50 opens the quit confirmation and closes the bar. After CloseDialog
  // the bar can open again, and moving down to y 24 closes it.
  EXPECT_EQ(g.e->game.confirmOpen, kQuitDialog);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
  CloseDialog(*g.e);
  g.MoveTo(300, 6);
  ASSERT_EQ(g.Menu().kind, kTopBar);
  g.MoveTo(300, 24);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
}

// Each side-menu picture gets its own colour, so one pixel shows which picture is drawn there.
constexpr uint32_t kBase = 0xFF102030u, kOff = 0xFF405060u, kNone = 0xFF606060u, kOn = 0xFF80C0FFu,
                   kClick = 0xFFFFFF00u;

// Loads five solid 160 × 200 pictures into the side-menu slots in the order base, click, none, on,
// off. The hot zone is the strip from x 600 to 640, and the panel sits at (480, 40). Item
// rectangles are relative to the panel. Auto at {10, 10, 150, 40} covers screen (490, 50) to (630,
// 80), which includes (495, 60). Quit covers y 90 to 120, which includes (495, 100).
class SideMenuGame : public MenuGame {
 public:
  SideMenuGame() {
    const char* names[] = {"SIDEM_BASE", "SIDEM_CLICK", "SIDEM_NONE", "SIDEM_ON", "SIDEM_OFF"};
    const uint32_t colours[] = {kBase, kClick, kNone, kOn, kOff};
    for (int k = 0; k < 5; ++k) {
      Solid(names[k], 160, 200, colours[k]);
      LoadWindowPicture(*e, e->window.sideMenu[size_t(k)], names[k]);
    }
    SystemDefinition& d = e->systemDefinition;
    d.sideMenu = {600, 0, 640, 480};
    d.sidePosition = {480, 40};
    d.sideMenuItems[1] = {10, 50, 150, 80};   // 2: quit
    d.sideMenuItems[10] = {10, 10, 150, 40};  // 11: auto
    e->game.sideMenuEnabled = 1;
  }
};

TEST(SideMenu, SlidesInOverEightFrames) {
  SideMenuGame g;
  g.e->vars.settings[kSettingInstantEffects] = 0;
  g.MoveTo(620, 300);
  ASSERT_EQ(g.Menu().kind, kSideMenu);
  EXPECT_EQ(g.e->game.sideMenuState, 3);
  // Six frames in, the panel still lies 40 pixels to the right, starting at 520, so x 485 is
  // black. At alpha 240 the base colour 0x102030 becomes 15, 30, 45 = 0x0F1E2D.
  g.Frames(6);  // frame a = 2: alpha 240, 40 pixels to the right
  EXPECT_EQ(g.Pixel(485, 150), 0u);
  EXPECT_TRUE(g.Near(525, 150, 0x0F1E2Du));
  g.Frames(2);
  EXPECT_EQ(g.Pixel(485, 150), kBase & 0xFFFFFF);
  EXPECT_EQ(g.Pixel(495, 60), kOff & 0xFFFFFF);
}

// Hovering auto draws it with the "on" picture. Holding button 1 marks it pressed and draws the
// "click" picture. Only the release performs it and closes the menu.
TEST(SideMenu, PressMarksTheItemAndReleasePerformsIt) {
  SideMenuGame g;
  g.MoveTo(620, 300);
  g.MoveTo(500, 60);
  ASSERT_EQ(g.Menu().hovered, 11);
  g.Frame();
  EXPECT_EQ(g.Pixel(495, 60), kOn & 0xFFFFFF);
  g.e->platform.input.buttons = 1;
  g.Frame();
  EXPECT_EQ(g.Menu().pressed, 11);
  EXPECT_EQ(g.Pixel(495, 60), kClick & 0xFFFFFF);
  g.e->platform.input.buttons = 0;
  g.Frame();
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
  EXPECT_NE(g.e->game.autoMode, 0);
}

TEST(SideMenu, ItemsOffAtTheTitleAndClosedBeyondItsOrigin) {
  SideMenuGame g;
  g.e->vars.scene[kCellPlayKind] = 0;
  g.MoveTo(620, 300);
  ASSERT_EQ(g.Menu().kind, kSideMenu);
  g.Frame();
  // At the title, auto is drawn with the "none" picture while quit keeps "off".
  EXPECT_EQ(g.Pixel(495, 60), kNone & 0xFFFFFF);  // auto: no story
  EXPECT_EQ(g.Pixel(495, 100), kOff & 0xFFFFFF);  // quit: always on
  // x 470 is left of the panel's origin at 480, which closes the menu. With titleReturnLocked set,
  // the hot zone no longer opens it.
  g.MoveTo(470, 100);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
  g.e->game.titleReturnLocked = 1;
  g.MoveTo(620, 300);
  EXPECT_EQ(g.Menu().kind, kMenuClosed);
}

}  // namespace
}  // namespace vesk::test

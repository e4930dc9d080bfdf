// Opening, following and closing the system menus, and the right button in the game.
#include "menus/system_menu.h"

#include <algorithm>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "graphics/transitions.h"
#include "menus/button_actions.h"
#include "menus/menu_internal.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// The setting index that picks what the right button does in the game; RightClickInGame switches
// on its value.
constexpr int kRightClickAction = 66;  // G66
constexpr int kTopBarHoverLeft = 16, kTopBarHoverRight = 855;

// Edges are half-open, so x2 and y2 lie outside. A rectangle with x2 <= x1 contains nothing, so an
// unset side menu rectangle never matches.
bool Inside(const DefRect& r, int x, int y) {
  return r.x2 > r.x1 && x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2;
}

// The menu is itemCount rows with a one-pixel border above and below, and the border rows give 0.
// Inside, a row maps to a 1-based item: y = m.y + 1 + 2 * kContextRowHeight gives item 3. The min
// keeps the last pixel row on the last item.
int ContextItemAt(const SystemMenu& m, int x, int y) {
  const int h = kContextRowHeight * m.itemCount + 2;
  if (x < m.x || x >= m.x + kContextItemWidth || y < m.y + 1 || y >= m.y + h - 1) return 0;
  return std::min((y - m.y - 1) / kContextRowHeight + 1, m.itemCount);
}

// Cells are counted from the screen's left edge, not from the hover band, and are 1-based. A cell
// past itemCount, or x outside the band, gives 0.
int TopBarItemAt(const SystemMenu& m, int x) {
  if (x < kTopBarHoverLeft || x > kTopBarHoverRight) return 0;
  const int item = x / kTopBarCell + 1;
  return item <= m.itemCount ? item : 0;
}

// Rectangles are relative to the menu's position. The first item whose rectangle holds the pointer
// wins, so of two overlapping items the lower number is chosen.
int SideItemAt(const Engine& e, const SystemMenu& m, int x, int y) {
  const auto& items = e.systemDefinition.sideMenuItems;
  for (int i = 0; i < kSideItemCount; ++i) {
    if (Inside(items[size_t(i)], x - m.x, y - m.y)) return i + 1;
  }
  return 0;
}

// Numbers outside 1..kMenuItemSlots-1 count as disabled, so 0 (nothing hovered) is never
// performed.
bool Enabled(const SystemMenu& m, int item) {
  return item > 0 && item < kMenuItemSlots && m.itemEnabled[size_t(item)];
}

// The side menu opens on hover only when all of these hold: it is enabled, the title-return lock
// is not 1, no overlay screen in that range is shown, its first picture is loaded, and the pointer
// is inside the side menu's trigger rectangle.
bool SideMenuMayOpen(const Engine& e) {
  const GameState& g = e.game;
  const bool screenShown = g.overlayScreen >= kOverlayBacklogFull && g.overlayScreen <= 5;
  return g.sideMenuEnabled != 0 && g.titleReturnLocked != 1 && !screenShown &&
         e.window.sideMenu[0].loaded() &&
         Inside(e.systemDefinition.sideMenu, e.sys.pointerX, e.sys.pointerY);
}

// No menu opens while a confirmation is open. The side menu is tried first. The top bar opens only
// in a screen mode other than 0, and only when the raw pointer y lies in the top strip; the raw y
// can fall below 0.
void OpenByPointer(Engine& e) {
  if (e.game.confirmOpen != 0) return;
  if (SideMenuMayOpen(e)) return OpenSystemMenu(e, kSideMenu);
  const int rawY = e.sys.rawPointerY;
  if (e.game.screenMode != 0 && rawY >= 0 && rawY < kTopBarHeight) OpenSystemMenu(e, kTopBar);
}

// The context menu is put at the pointer, clamped so it fits on screen. On a screen 800 wide with
// a menu 200 wide, a pointer at 790 places it at 600. The max(0, ...) keeps clamp's upper bound
// from going below its lower bound when the menu is larger than the screen. The top bar keeps its
// zeroed position.
void Place(Engine& e, SystemMenu& m) {
  const SystemState& s = e.sys;
  if (m.kind == kContextMenu) {
    const int h = kContextRowHeight * m.itemCount + 2;
    m.x = std::clamp(s.pointerX, 0, std::max(0, s.screenWidth - kContextItemWidth));
    m.y = std::clamp(s.pointerY, 0, std::max(0, s.screenHeight - h));
  } else if (m.kind == kSideMenu) {
    m.x = e.systemDefinition.sidePosition.x;
    m.y = e.systemDefinition.sidePosition.y;
    // With instant effects on, the side menu appears at once; otherwise it slides in from
    // kSlideFrames.
    m.slideFrames = e.vars.settings[kSettingInstantEffects] != 0 ? 0 : kSlideFrames;
  }
}

// The picture is rebuilt only when the hovered item really changes. For the side menu only the
// number is stored.
void SetHovered(Engine& e, SystemMenu& m, int item) {
  if (item == m.hovered) return;
  m.hovered = item;
  if (m.kind != kSideMenu) MakeMenuPicture(e, m);
}

// What the right button does with no menu open, by RightClickAction.
bool RightClickInGame(Engine& e) {
  // Returns false when the right click is left to the game: in battle or the viewer, when the
  // play-kind cell is 0, or while an overlay screen is shown.
  const GameState& g = e.game;
  // The viewer takes its own right click: it leaves the page.
  if (g.gameMode == kModeBattle || g.gameMode == kModeViewer) return false;
  if (e.vars.scene[kCellPlayKind] == 0) return false;
  if (g.overlayScreen != kOverlayNone) return false;
  // Any value not handled below, unknown ones included, still uses up the click.
  switch (e.vars.settings[kRightClickAction]) {
    case 0:
      // With menu permission 3 or more no menu opens, but the click is used all the same.
      if (e.vars.scene[kCellMenuPermission] < 3) OpenSystemMenu(e, kContextMenu);
      return true;
    case 1:
      RunButtonAction(e, kActionHideWindow, "right click: hide");
      return true;
    case 2:
      RunButtonAction(e, kActionSkip, "right click: skip");
      return true;
    case 3: {
      constexpr int kByPreference[3] = {kActionSettings, kActionPanic, kActionAuto};
      const int pref = e.settings.rightClickPreference;
      // The preference picks settings, panic or auto in that order. A preference outside 0..2 does
      // nothing but still uses up the click.
      if (pref >= 0 && pref <= 2) RunButtonAction(e, kByPreference[pref], "right click: settings");
      return true;
    }
    case 4:
      RunButtonAction(e, kActionPanic, "right click: panic");
      return true;
    default:
      return true;
  }
}

// Any click on the context menu closes it, and only a left click on an enabled item performs one.
// Closing comes first, so the action runs with no menu open.
bool ClickOpenMenu(Engine& e, int buttons) {
  SystemMenu& m = e.systemMenu;
  const int item = m.hovered;
  const bool left = (buttons & 1) != 0, enabled = Enabled(m, item);
  switch (m.kind) {
    case kContextMenu:
      CloseSystemMenu(e);
      if (left && enabled) PerformContextItem(e, item);
      return true;
    case kTopBar:
      // Right clicks and clicks between items fall through to the game.
      if (!left || item == 0) return false;
      CloseSystemMenu(e);
      if (enabled) PerformTopBarItem(e, item);
      return true;
    default:
      // Side menu: a right click closes it. A left click only marks the item pressed;
      // ReleaseSideMenu performs it on release.
      if (!left) {
        CloseSystemMenu(e);
      } else if (enabled) {
        m.pressed = item;
      }
      return true;
  }
}

}  // namespace

// The checks run in order. A movie, a confirmation or a busy effect blocks every click. A right
// click then stops skipping, and otherwise stops auto mode, before any menu sees it. An open menu
// takes the click next. With none open, only right clicks reach RightClickInGame.
bool OnRightOrClick(Engine& e, int buttons) {
  GameState& g = e.game;
  if (g.moviePlaying != 0 || g.confirmOpen != 0 || g.effectBusy == 1) return false;
  const bool right = (buttons & 2) != 0;
  if (right && g.skipMode != 0) return SetSkipping(e, false, false), true;
  if (right && g.autoMode != 0) return g.autoMode = 0, true;
  if (e.systemMenu.kind != kMenuClosed) return ClickOpenMenu(e, buttons);
  return right && RightClickInGame(e);
}

void OpenSystemMenu(Engine& e, int kind) {
  // Returns before closing anything, so a menu already open stays open when the side menu picture
  // is missing.
  if (kind == kSideMenu && !e.window.sideMenu[0].loaded()) return;
  // Closing first releases the previous menu's picture and resets every field.
  CloseSystemMenu(e);
  SystemMenu& m = e.systemMenu;
  m.kind = kind;
  // The item count must be known before Place, which sizes the context menu by it, and before the
  // picture is made from the finished state.
  m.itemCount = MenuItemCount(e, kind);
  EnableMenuItems(e, m);
  Place(e, m);
  MakeMenuPicture(e, m);
  // The context menu and the side menu own the input while open; the top bar is a strip the
  // game goes on under.
  if (kind != kTopBar) e.game.sideMenuState = 3;
  UpdateMenuEnabling(e, 3);
}

void HoverSystemMenu(Engine& e) {
  SystemMenu& m = e.systemMenu;
  const int x = e.sys.pointerX, y = e.sys.pointerY;
  switch (m.kind) {
    case kMenuClosed:
      OpenByPointer(e);
      // The recursion runs at most once, because the menu is now open. It sets the hovered item on
      // the same move that opened the menu.
      if (m.kind != kMenuClosed) HoverSystemMenu(e);
      return;
    case kContextMenu:
      return SetHovered(e, m, ContextItemAt(m, x, y));
    case kTopBar:
      if (e.sys.rawPointerY < 0 || e.sys.rawPointerY >= kTopBarHeight) return CloseSystemMenu(e);
      return SetHovered(e, m, TopBarItemAt(m, x));
    default:
      // Only leaving above or to the left of the side menu's position closes it; moving right or
      // below just hovers nothing.
      if (x < m.x || y < m.y) return CloseSystemMenu(e);
      return SetHovered(e, m, SideItemAt(e, m, x, y));
  }
}

// Does nothing when no menu is open, so closing twice is harmless. Assigning a fresh SystemMenu
// clears hovered, pressed and the slide together.
void CloseSystemMenu(Engine& e) {
  SystemMenu& m = e.systemMenu;
  if (m.kind == kMenuClosed) return;
  ReleaseWindowPicture(e, m.picture);
  m = SystemMenu{};
  e.game.sideMenuState = 0;
  UpdateMenuEnabling(e, 0);
}

// The pressed item is kept before CloseSystemMenu clears it, and is performed after the close. The
// button argument is ignored.
bool ReleaseSideMenu(Engine& e, int) {
  SystemMenu& m = e.systemMenu;
  if (m.kind != kSideMenu || m.pressed == 0) return false;
  const int item = m.pressed;
  CloseSystemMenu(e);
  PerformSideItem(e, item);
  return true;
}

ScreenRoutes SystemMenuScreen() {
  ScreenRoutes r;
  r.press = OnRightOrClick;
  r.release = ReleaseSideMenu;
  r.move = HoverSystemMenu;
  r.close = CloseSystemMenu;
  r.draw = DrawSystemMenu;
  return r;
}

}  // namespace vesk

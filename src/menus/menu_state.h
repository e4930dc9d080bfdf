// The popup menus' state: which one is open (the context menu at the pointer, the top bar of a
// full-screen or maximised window, or the picture side menu), its hover and press, the side
// menu's slide-in and the picture the menu is drawn from.
#pragma once

#include <array>

#include "window/window_state.h"

namespace vesk {

enum SystemMenuKind : int { kMenuClosed = 0, kContextMenu = 1, kTopBar = 2, kSideMenu = 3 };

inline constexpr int kMenuItemSlots = 18;  // items are numbered from 1; the side menu has 17

struct SystemMenu {
  int kind = kMenuClosed;
  int hovered = 0;      // item number, 0 none
  int pressed = 0;      // side menu item pressed, 0 none
  int slideFrames = 0;  // side menu slide-in: 8 down to 0
  int itemCount = 0;
  int x = 0, y = 0;  // where the menu picture stands, in game-screen pixels
  std::array<bool, kMenuItemSlots> itemEnabled{};
  WindowPicture picture;  // remade when the hovered item changes
};

}  // namespace vesk

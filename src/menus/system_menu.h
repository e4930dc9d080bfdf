// The system menus: what the right button does in the game, the context menu at the pointer, the
// top bar of a full-screen or maximised window and the picture side menu. They are one screen of
// the screen table (SystemMenuScreen): they see presses, releases and pointer moves before the
// game, and draw over everything but the dialog.
#pragma once

#include "core/screens.h"

namespace vesk {

struct Engine;

// The in-game click hook (bit 2 = right button); true when the click was used here.
bool OnRightOrClick(Engine& e, int buttons);
// kind: kContextMenu (at the pointer), kTopBar or kSideMenu.
void OpenSystemMenu(Engine& e, int kind);
// Every pointer move: opens the side menu or the top bar where the pointer asks for them,
// follows the hovered item and closes a menu the pointer has left.
void HoverSystemMenu(Engine& e);
void CloseSystemMenu(Engine& e);
void DrawSystemMenu(Engine& e);
// A button release: performs the side menu item that was pressed; true when one was.
bool ReleaseSideMenu(Engine& e, int buttons);

ScreenRoutes SystemMenuScreen();

}  // namespace vesk

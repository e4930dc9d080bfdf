// Shared by the system menu's files: the items of each menu, which are enabled, and what they do.
#pragma once

#include <string_view>

#include "menus/menu_state.h"

namespace vesk {

struct Engine;

inline constexpr int kContextItemWidth = 80, kContextRowHeight = 20;
inline constexpr int kTopBarHeight = 24, kTopBarCell = 120;
inline constexpr int kSideItemCount = 17;
inline constexpr int kSlideFrames = 8;

// The label of item `item` (from 1) of a context menu or the top bar, Shift-JIS.
std::string_view MenuItemLabel(int kind, int item);
// How many items the menu of `kind` has as things stand.
int MenuItemCount(const Engine& e, int kind);
// Sets SystemMenu::itemEnabled for the menu just opened.
void EnableMenuItems(Engine& e, SystemMenu& m);

void PerformContextItem(Engine& e, int item);
void PerformTopBarItem(Engine& e, int item);
void PerformSideItem(Engine& e, int item);

// The context menu's or top bar's picture for the current hover; the side menu's from its parts.
void MakeMenuPicture(Engine& e, SystemMenu& m);

}  // namespace vesk

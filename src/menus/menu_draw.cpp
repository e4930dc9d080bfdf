// The pictures of the system menus: the grey context menu and top bar with their small-text
// items, and the side menu made from its parts, sliding in from the right.
#include <algorithm>

#include "core/engine.h"
#include "graphics/pixel_buffers.h"
#include "menus/menu_internal.h"
#include "menus/system_menu.h"
#include "text/small_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr uint32_t kGrey = 0xC0C0C0C0u;  // (192, 192, 192) at alpha 192
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kDisabledText = 0xFF808080u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kContextHover = 0xFF3030FFu;
constexpr uint32_t kTopBarHover = 0xFF3030C0u;

// The side menu's parts, as the window loads them.
enum SidePart : int { kBase = 0, kClick = 1, kNone = 2, kOn = 3, kOff = 4 };

bool Enabled(const SystemMenu& m, int item) {
  return m.itemEnabled[size_t(item)];
}

uint32_t TextColour(const SystemMenu& m, int item) {
  if (!Enabled(m, item)) return kDisabledText;
  return item == m.hovered ? kWhite : kBlack;
}

PixelsHandle ContextPicture(Engine& e, const SystemMenu& m) {
  const int h = kContextRowHeight * m.itemCount + 2;
  PixelsHandle pixels = CreatePixels(e.platform, kContextItemWidth, h);
  FillPixelRect(e, pixels, kGrey, 0, 0, kContextItemWidth, h);
  FramePixelRect(e, pixels, 0, 0, kContextItemWidth - 1, h - 1, kBlack);
  for (int item = 1; item <= m.itemCount; ++item) {
    const int top = kContextRowHeight * (item - 1);
    if (item == m.hovered && Enabled(m, item)) {
      FillPixelRect(e, pixels, kContextHover, 1, top + 1, kContextItemWidth - 1, top + 21);
    }
    DrawSmallText(e, MenuItemLabel(kContextMenu, item), 8, top + 4, pixels, TextColour(m, item),
                  kContextItemWidth);
  }
  return pixels;
}

PixelsHandle TopBarPicture(Engine& e, const SystemMenu& m) {
  const int w = e.sys.screenWidth;
  PixelsHandle pixels = CreatePixels(e.platform, w, kTopBarHeight);
  FillPixelRect(e, pixels, kGrey, 0, 0, w, kTopBarHeight);
  for (int item = 1; item <= m.itemCount; ++item) {
    const int left = kTopBarCell * (item - 1);
    if (item == m.hovered && Enabled(m, item)) {
      FillPixelRect(e, pixels, kTopBarHover, left, 0, left + kTopBarCell, kTopBarHeight);
    }
    DrawSmallText(e, MenuItemLabel(kTopBar, item), left + 16, 4, pixels, TextColour(m, item),
                  kTopBarCell);
  }
  return pixels;
}

// "SIDEM_BASE" with every item area taken from "SIDEM_OFF" or, when disabled, "SIDEM_NONE".
PixelsHandle SidePicture(Engine& e, const SystemMenu& m) {
  const auto& parts = e.window.sideMenu;
  PixelsHandle pixels = ClonePixels(e, parts[kBase].pixels, true);
  const auto& items = e.systemDefinition.sideMenuItems;
  for (int item = 1; item <= kSideItemCount; ++item) {
    const DefRect& r = items[size_t(item - 1)];
    const WindowPicture& from = parts[Enabled(m, item) ? kOff : kNone];
    if (r.x2 <= r.x1 || !from.loaded()) continue;
    CopyPixelRect(e, pixels, r.x1, r.y1, from.pixels, r.x1, r.y1, r.x2, r.y2);
  }
  return pixels;
}

// One item's area of a side-menu part drawn over the menu.
void DrawSideItem(Engine& e, const SystemMenu& m, int item, int part) {
  const WindowPicture& pic = e.window.sideMenu[size_t(part)];
  if (item < 1 || item > kSideItemCount || !Enabled(m, item) || !pic.loaded()) return;
  const DefRect& r = e.systemDefinition.sideMenuItems[size_t(item - 1)];
  const int x = m.x + r.x1 + e.sys.pictureOffsetX, y = m.y + r.y1 + e.sys.pictureOffsetY;
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImagePart(e.platform, x, y, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1, pic.image, true);
}

// Frame a of the slide (8 down to 1): alpha 320 - 40 a, shifted right by width x a / 8.
void DrawSideMenu(Engine& e, SystemMenu& m) {
  if (m.slideFrames > 0) {
    const int a = m.slideFrames--;
    const int shift = m.picture.width * a / kSlideFrames;
    DrawWindowPicture(e, m.picture, m.x + shift, m.y, std::min(255, 320 - 40 * a));
    return;
  }
  DrawWindowPicture(e, m.picture, m.x, m.y, 255);
  DrawSideItem(e, m, m.hovered, kOn);
  DrawSideItem(e, m, m.pressed, kClick);
}

}  // namespace

void MakeMenuPicture(Engine& e, SystemMenu& m) {
  PixelsHandle pixels = kNoHandle;
  if (m.kind == kContextMenu) pixels = ContextPicture(e, m);
  if (m.kind == kTopBar) pixels = TopBarPicture(e, m);
  if (m.kind == kSideMenu) pixels = SidePicture(e, m);
  AdoptWindowPixels(e, m.picture, pixels);
}

void DrawSystemMenu(Engine& e) {
  SystemMenu& m = e.systemMenu;
  switch (m.kind) {
    case kContextMenu:
      return DrawWindowPicture(e, m.picture, m.x, m.y, 255);
    case kTopBar:
      // The bar stands at the top of the window, over a letterbox bar when there is one.
      return DrawWindowPicture(e, m.picture, 0, -e.sys.pictureOffsetY, 255);
    case kSideMenu:
      return DrawSideMenu(e, m);
    default:
      return;
  }
}

}  // namespace vesk

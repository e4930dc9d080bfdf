// Drawing the character viewer: the background, the figures (a scrolled tall one, three side by
// side with the dimming layer under the selected one, or one), the message window with the
// player's text, and the panel fading out while hidden.
#include <algorithm>

#include "core/engine.h"
#include "extras/character_viewer.h"
#include "graphics/compose.h"
#include "graphics/scene_cells.h"
#include "text/message_text.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

// Body then parts of layout slot q with the body's top-left at (x, y) in game-screen pixels.
void DrawFigure(Engine& e, int q, int x, int y) {
  // Draws nothing when the slot has no parts or its body has no cached image. Each part is placed
  // relative to the body's top-left, and parts whose cache index is negative are skipped.
  const SpriteSlot& slot = e.graphics.sprites[size_t(q)];
  if (slot.partCount == 0 || slot.cache[0] < 0) return;
  const auto& s = e.vars.scene;
  // The scene's displacement cells are shifted right by 8 bits before they are added. For example,
  // a cell of 0x0300 moves the figure by 3 pixels.
  x += e.sys.pictureOffsetX + (s[kCellDisplacementX + q] >> 8);
  y += e.sys.pictureOffsetY + (s[kCellDisplacementY + q] >> 8);
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImage(e.platform, x, y, e.graphics.bodies[size_t(slot.cache[0])].image, true);
  for (int k = 1; k < slot.partCount; ++k) {
    if (slot.cache[size_t(k)] < 0) continue;
    DrawImage(e.platform, x + slot.partX[size_t(k)], y + slot.partY[size_t(k)],
              e.graphics.parts[size_t(slot.cache[size_t(k)])].image, true);
  }
}

// Half their x while the panel is shown, their own x once it is hidden.
int SpreadX(int x, int w, int f) {
  // At f = 0 this gives x / 2, and at f = 100 it gives x. With w = 800 and x = 600: f = 0 gives
  // 100 + 400 - 200 = 300, and f = 50 gives 150 + 400 - 100 = 450. Each term is divided separately
  // in integers, so the results are whole pixels.
  return (x - w / 2) * (f + 100) / 200 + w / 2 - w * (100 - f) / 400;
}

void DrawThree(Engine& e, const CharacterViewer& c) {
  // Each row is the draw order for one selected position, and the selected position always comes
  // last. That puts it on top of the others.
  static constexpr int kOrders[3][3] = {{3, 2, 1}, {1, 3, 2}, {1, 2, 3}};
  // The clamp keeps the kOrders index in range while selected is still 0.
  const int selected = std::clamp(c.selected, 1, 3);
  const int w = e.sys.screenWidth, f = c.fade;
  for (int i = 0; i < 3; ++i) {
    // Positions 1 to 3 map to sprite slots 0 to 2.
    const int q = kOrders[selected - 1][i] - 1;
    // The dimming layer is drawn just before the last figure, so it covers the other two but not
    // the selected one. It fades with the panel: f = 40 gives 60 * 255 / 100 = 153.
    if (i == 2 && c.dark.loaded()) {
      DrawWindowPicture(e, c.dark, 0, 0, (100 - f) * 255 / 100);
    }
    const SpriteSlot& slot = e.graphics.sprites[size_t(q)];
    DrawFigure(e, q, SpreadX(slot.left, w, f), slot.top);
  }
}

void DrawFigures(Engine& e, const CharacterViewer& c) {
  const SpriteSlot& slot = e.graphics.sprites[0];
  // A scroll page draws only slot 0, using the scroll offset as its y and no spreading. Otherwise
  // a three-position page draws three figures, and any other page draws one at the slot's own
  // place.
  if (c.def.scroll) return DrawFigure(e, 0, slot.left, c.scroll);
  if (c.def.threePositions) return DrawThree(e, c);
  DrawFigure(e, 0, slot.left, slot.top);
}

// Where the message window puts its name plate's text.
void NamePlace(const Engine& e, int& x, int& y) {
  const auto& s = e.vars.scene;
  x = s[wc::kWindowX] + e.settings.nameTextOffset.x;
  y = s[wc::kWindowY] + e.settings.nameTextOffset.y;
  // Only name-plate style 0 adds the plate's offset to the window's position.
  if (e.settings.namePlateStyle == 0) x += s[wc::kPlateX], y += s[wc::kPlateY];
}

void DrawMessage(Engine& e, const CharacterViewer& c) {
  const auto& s = e.vars.scene;
  const int wx = s[wc::kWindowX], wy = s[wc::kWindowY];
  const int opacity = e.vars.settings[wc::kOpacity];
  // Both window layers use the settings' opacity. The second one is drawn after the text and name,
  // so it lies over them.
  DrawWindowPicture(e, c.pictures[kPicWindow], wx, wy, opacity);
  DrawMessageText(e, 255);
  int nx = 0, ny = 0;
  NamePlace(e, nx, ny);
  DrawWindowPicture(e, c.namePicture, nx, ny, 255);
  DrawWindowPicture(e, c.pictures[kPicWindow2], wx, wy, opacity);
}

// The plain look, or the "_on" look while lit (the plain one when the game has no "_on").
void DrawButton(Engine& e, const CharacterViewer& c, int picture, int on, bool lit, int x, int y,
                int alpha) {
  const WindowPicture& plain = c.pictures[size_t(picture)];
  const WindowPicture& hover = c.pictures[size_t(on)];
  DrawWindowPicture(e, lit && hover.loaded() ? hover : plain, x, y, alpha);
}

size_t PartCount(const CharacterViewer& c, int row) {
  const CharacterPosition& pos = c.positions[size_t(c.selected)];
  // A character index outside the definition gives 0 parts, which hides that row's arrows.
  if (size_t(pos.character) >= c.def.characters.size()) return 0;
  const CharacterChoice& choice = c.def.characters[size_t(pos.character)];
  return row == kRowBody ? choice.bodies.size() : choice.faces.size();
}

void DrawRows(Engine& e, const CharacterViewer& c, int alpha) {
  const CharacterViewDefinition& d = c.def;
  const int hovered = e.viewer.hovered;
  for (int r = 0; r < kCharacterRows; ++r) {
    // Fixed rows get no item, caption or arrows. The hover test skips them too.
    if (d.fixed[size_t(r)]) continue;
    const int y = d.rowY[size_t(r)];
    DrawWindowPicture(e, c.pictures[kPicItem], d.itemX, y, alpha);
    DrawWindowPicture(e, c.captions[size_t(r)], d.itemX, y + d.captionOffset, alpha);
    // Body and face rows with at most one choice keep their item and caption but lose their
    // arrows. Other rows always show both arrows.
    if ((r == kRowBody || r == kRowFace) && PartCount(c, r) <= 1) continue;
    const int prev = kElementCharacterPrev + 2 * r;
    DrawButton(e, c, kPicLeft, kPicLeftOn, hovered == prev, d.leftX, y, alpha);
    DrawButton(e, c, kPicRight, kPicRightOn, hovered == prev + 1, d.rightX, y, alpha);
  }
}

void DrawPageButton(Engine& e, const CharacterViewer& c, int element, int picture, int on,
                    int alpha) {
  const ViewerRect& r = e.viewer.layout.elements[size_t(element)];
  // A page button without a layout rectangle is not drawn. Otherwise it is drawn at the
  // rectangle's top-left.
  if (!r.exists()) return;
  DrawButton(e, c, picture, on, e.viewer.hovered == element, r.x1, r.y1, alpha);
}

void DrawPositionButtons(Engine& e, const CharacterViewer& c, int alpha) {
  if (c.def.scroll || !c.def.threePositions) return;
  for (int p = 1; p <= 3; ++p) {
    // The selected position stays lit. The hover test never returns the selected position's code,
    // so a hovered button is always one of the other two.
    const bool lit = p == c.selected || e.viewer.hovered == kElementPosition1 + p - 1;
    DrawButton(e, c, kPicAxisLeft + p - 1, kPicAxisLeftOn + p - 1, lit, c.def.axisX[size_t(p - 1)],
               c.def.axisY, alpha);
  }
}

void DrawTextToggle(Engine& e, const CharacterViewer& c, int alpha) {
  const auto& t = c.def.textWindow;
  if (t[0] < 0) return;
  // The hover look wins over the on look, and a negative x means the page has no toggle.
  const int picture = e.viewer.hovered == kElementTextWindow ? kPicTextHover
                      : c.window                             ? kPicTextOn
                                                             : kPicText;
  DrawWindowPicture(e, c.pictures[size_t(picture)], t[0], t[1], alpha);
}

void DrawPanel(Engine& e, const CharacterViewer& c) {
  // fade 20 gives 80 * 255 / 100 = 204. At fade 100 the alpha is 0 and nothing of the panel is
  // drawn.
  const int alpha = (100 - c.fade) * 255 / 100;
  if (alpha <= 0) return;
  DrawWindowPicture(e, c.pictures[kPicPanel], c.def.panelX, c.def.panelY, alpha);
  DrawRows(e, c, alpha);
  DrawPageButton(e, c, kElementHide, kPicHide, kPicHideOn, alpha);
  DrawPageButton(e, c, kElementExit, kPicBack, kPicBackOn, alpha);
  DrawPageButton(e, c, kElementHelp, kPicHelp, kPicHelpOn, alpha);
  DrawPositionButtons(e, c, alpha);
  DrawTextToggle(e, c, alpha);
}

}  // namespace

void DrawCharacterViewer(Engine& e) {
  CharacterViewer& c = *e.viewer.characters;
  // Blending is off for the background and is reset the same way at the end, whatever mode
  // DrawFigure left behind.
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawBackgroundLayer(e);
  DrawFigures(e, c);
  if (c.window) {
    // This check runs every frame while the window is on. The file is read again only when it
    // appears, disappears or gets a newer time stamp.
    RefreshMessageFile(e, false);
    DrawMessage(e, c);
  }
  // The panel is drawn last, so it stays above the figures and the message window.
  DrawPanel(e, c);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

}  // namespace vesk

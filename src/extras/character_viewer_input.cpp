// The character viewer's input: the hover test over its rows, position buttons, message-window
// toggle and scroll areas; scrolling a tall figure by click, by following the pointer and by the
// wheel; and the panel's hide fade.
#include <algorithm>
#include <cstdlib>

#include "core/engine.h"
#include "extras/character_viewer.h"

namespace vesk {
namespace {

// On a 600-pixel-high screen, y < 100 is the top band, y > 500 is the bottom band, and everything
// in between follows the pointer.
constexpr int kScrollEdge = 100;  // the top and bottom bands of a scroll page
constexpr int kFollowAfter = 5;   // pixels the pointer moves before the figure follows it
// One wheel event moves 100 pixels whatever its notch count, since only the sign is used.
constexpr int kWheelStep = 100;
// Each update moves fade by 20, so going from shown to hidden takes five updates.
constexpr int kFadeStep = 20;

bool Inside(int x, int y, int left, int top, int w, int h) {
  return x >= left && x < left + w && y >= top && y < top + h;
}

int RowElementAt(const CharacterViewer& c, int x, int y) {
  const CharacterViewDefinition& d = c.def;
  for (int r = 0; r < kCharacterRows; ++r) {
    if (d.fixed[size_t(r)]) continue;
    const int top = d.rowY[size_t(r)];
    // The left arrow is tested first. Row r gives 120 + 2r, or 121 + 2r on the right arrow, so row
    // 2 gives 124 or 125.
    if (Inside(x, y, d.leftX, top, d.arrowWidth, d.rowHeight)) return kElementCharacterPrev + 2 * r;
    if (Inside(x, y, d.rightX, top, d.arrowWidth, d.rowHeight)) {
      return kElementCharacterPrev + 2 * r + 1;
    }
  }
  return kElementNone;
}

int PositionElementAt(const CharacterViewer& c, int x, int y) {
  const CharacterViewDefinition& d = c.def;
  if (!d.threePositions) return kElementNone;
  for (int p = 1; p <= 3; ++p) {
    // The selected position returns no code, so clicking or hovering it does nothing.
    if (p == c.selected) continue;
    if (Inside(x, y, d.axisX[size_t(p - 1)], d.axisY, d.axisWidth, d.axisHeight)) {
      return kElementPosition1 + p - 1;
    }
  }
  return kElementNone;
}

int ScrollElementAt(const Engine& e, int y) {
  if (y < kScrollEdge) return kElementScrollTop;
  if (y > e.sys.screenHeight - kScrollEdge) return kElementScrollBottom;
  return kElementScrollFollow;
}

int LowestOffset(const Engine& e, const CharacterViewer& c) {
  // Wheel scrolling stays between this value and 0. A 1500-pixel figure on a 600-pixel screen
  // gives -900. A figure no taller than the screen gives 0, which pins it in place.
  return std::min(0, e.sys.screenHeight - c.figureHeight);
}

void Follow(Engine& e, CharacterViewer& c) {
  const int h = e.sys.screenHeight;
  if (h <= 0) return;
  const int y = std::clamp(e.sys.pointerY, 0, h);
  // The bottom edge (y = h) shows the figure's top (scroll 0), and the top edge shows its bottom.
  // With h = 600, a figure of 1500 and y = 150: 450 * 1000 / 600 = 750, then 750 * -900 / 1000 =
  // -675.
  c.scroll = (h - y) * 1000 / h * (h - c.figureHeight) / 1000;
}

}  // namespace

int CharacterElementAt(const Engine& e) {
  const CharacterViewer& c = *e.viewer.characters;
  const int x = e.sys.pointerX, y = e.sys.pointerY;
  // While hidden, the rows and text toggle cannot be hit, but the position buttons still can.
  const bool hidden = e.viewer.hidden;
  if (!hidden) {
    if (const int row = RowElementAt(c, x, y)) return row;
  }
  if (const int position = PositionElementAt(c, x, y)) return position;
  const auto& t = c.def.textWindow;
  // The toggle's rectangle is half-open, with t[2] and t[3] as its right and bottom.
  if (!hidden && t[0] >= 0 && x >= t[0] && x < t[2] && y >= t[1] && y < t[3]) {
    return kElementTextWindow;
  }
  // On a scroll page, every point not on a control falls into one of the three bands.
  return c.def.scroll ? ScrollElementAt(e, y) : kElementNone;
}

void ScrollClick(Engine& e, int element) {
  CharacterViewer& c = *e.viewer.characters;
  if (!c.def.scroll) return;
  if (element == kElementScrollTop) c.scroll = 0;
  // This is set directly to h - figureHeight, for example 600 - 1500 = -900.
  if (element == kElementScrollBottom) c.scroll = e.sys.screenHeight - c.figureHeight;
  if (element == kElementScrollFollow) {
    // A click only arms following. The figure starts following once the pointer has moved more
    // than 5 pixels from armedY, so a plain click does not make it jump.
    c.followArmed = true;
    c.following = false;
    c.armedY = e.sys.pointerY;
  }
}

void CharacterPointerMoved(Engine& e) {
  if (!CharacterScrollPage(e)) return;
  CharacterViewer& c = *e.viewer.characters;
  if (!c.followArmed) return;
  if (!c.following && std::abs(e.sys.pointerY - c.armedY) > kFollowAfter) c.following = true;
  // Once following has started, it lasts until the button is released. Each move recomputes scroll
  // from the pointer's absolute y.
  if (c.following) Follow(e, c);
}

void CharacterButtonReleased(Engine& e) {
  if (!CharacterViewerOpen(e)) return;
  // Clearing both flags stops later moves from scrolling until the next click in the follow band.
  e.viewer.characters->followArmed = e.viewer.characters->following = false;
}

void CharacterWheel(Engine& e, int notches) {
  if (!CharacterScrollPage(e) || notches == 0) return;
  CharacterViewer& c = *e.viewer.characters;
  // Toward the player (negative notches) shows more of the figure's lower part.
  const int step = notches < 0 ? -kWheelStep : kWheelStep;
  // This clamps between LowestOffset and 0. Unlike the bottom band, the wheel can never move a
  // short figure below its top.
  c.scroll = std::clamp(c.scroll + step, LowestOffset(e, c), 0);
}

void UpdateCharacterViewer(Engine& e) {
  if (!CharacterViewerOpen(e)) return;
  int& f = e.viewer.characters->fade;
  // The panel fades in 20-point steps while hidden and comes back the same way. DrawPanel and the
  // dimming layer read this value.
  f = e.viewer.hidden ? std::min(100, f + kFadeStep) : std::max(0, f - kFadeStep);
}

}  // namespace vesk

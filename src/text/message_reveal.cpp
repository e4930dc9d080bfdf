// The reveal of the page, once per frame: glyphs fade in one after another in their style, tag
// events fire when the reveal reaches them and hold back everything after them.
#include <algorithm>

#include "core/engine.h"
#include "text/message_internal.h"
#include "text/message_text.h"
#include "text/text_out.h"

namespace vesk {
namespace {

constexpr int kUnitsPerFrame = 16;
constexpr int kRightButton = 2;

struct Placement {
  int x, y, w, h;
};

// Scaled to num / 255 of its size around the cell centre.
void DrawScaled(Platform& p, ImageHandle img, const Placement& at, int num) {
  const int w = at.w * num / 255, h = at.h * num / 255;
  const int cx = at.x + at.w / 2, cy = at.y + at.h / 2;
  DrawImageStretched(p, cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h, img, true);
}

// Draws a glyph whose remaining countdown is c (255 = not yet visible, 0 = fully shown).
void DrawInStyle(Platform& p, ImageHandle img, const Placement& at, int style, int c) {
  switch (style) {
    case 1: {  // the top rows, lowered: the glyph rises into its cell
      const int drop = at.h * c / 255;
      DrawImagePart(p, at.x, at.y + drop, 0, 0, at.w, at.h - drop, img, true);
      break;
    }
    case 2: {  // the right part from the cell's left edge, growing
      const int from = at.w * c / 255;
      DrawImagePart(p, at.x, at.y, from, 0, at.w - from, at.h, img, true);
      break;
    }
    case 3:
      DrawScaled(p, img, at, 255 - c);
      break;
    case 4:
    case 5:
    case 6:
      DrawScaled(p, img, at, 255 + (style - 3) * c);
      break;
    default:
      DrawImage(p, at.x, at.y, img, true);
      break;
  }
}

void DrawGlyph(Engine& e, const MessageItem& it, int c, int textAlpha) {
  const MessageState& m = e.message;
  int w = 0, h = 0;
  if (!GetImageSize(e.platform, it.image, w, h)) return;
  int y = it.y;
  if (m.pageFull && it.line != 0) {
    y = (it.line - 1) * (SceneCell(e, kCellLineHeight) - 8) + 4;
  }
  const Placement at{
      e.sys.pictureOffsetX + SceneCell(e, kCellWindowX) + SceneCell(e, kCellTextOriginX) + it.x,
      e.sys.pictureOffsetY + SceneCell(e, kCellWindowY) + SceneCell(e, kCellTextOriginY) + y, w, h};
  int style = it.style != 0 ? it.style : SceneCell(e, kCellDefaultStyle);
  if (style < 0 || style > 6) style = 0;
  SetDrawBrightness(e.platform, static_cast<int>(it.colour >> 16 & 0xFF),
                    static_cast<int>(it.colour >> 8 & 0xFF), static_cast<int>(it.colour & 0xFF));
  SetBlendMode(e.platform, BlendMode::kAlpha, (255 - c) * textAlpha / 255);
  DrawInStyle(e.platform, it.image, at, style, c);
}

// Counts an event down once the item before it is done; false while it still holds the text.
bool AdvanceEvent(Engine& e, size_t i) {
  MessageState& m = e.message;
  const bool first = static_cast<int>(i) == m.startIndex;
  if (first || m.items[i - 1].countdown <= 0) {
    int units = kUnitsPerFrame;
    // A held Ctrl key or right button makes "W" waits four times as quick.
    const bool hurry = e.sys.ctrlHeld != 0 || (e.sys.mouseButtons & kRightButton) != 0;
    if (m.items[i].code == kEventWait && hurry) units *= 4;
    m.items[i].countdown -= units;
    if (m.items[i].countdown <= 0) m.items[i].countdown = FireEvent(e, i) ? 1 : 0;
  }
  return m.items[i].countdown <= 0;
}

}  // namespace

void DrawMessageText(Engine& e, int textAlpha) {
  MessageState& m = e.message;
  Platform& p = e.platform;
  const BlendMode mode = p.blendMode;
  const int alpha = p.blendAlpha;
  bool busy = false;
  for (size_t i = static_cast<size_t>(std::max(0, m.startIndex)); i < m.items.size(); ++i) {
    if (m.items[i].kind == kItemEvent) {
      if (m.items[i].countdown <= 0) continue;
      busy = true;
      if (!AdvanceEvent(e, i)) break;
      continue;
    }
    MessageItem& it = m.items[i];
    if (it.countdown > 0) {
      busy = true;
      if (m.step == 0) m.step = 100;
      it.countdown -= m.step;
      if (it.countdown < 1) it.countdown = 0;
    }
    const int c = std::min(it.countdown, 255);
    if (c > 200) m.step = it.fadeStep;
    if (c < 255) DrawGlyph(e, it, c, textAlpha);
  }
  SetDrawBrightness(p, 255, 255, 255);
  SetBlendMode(p, mode, alpha);
  m.finished = !busy;
  // A page that waits for its page-ending click is complete: it goes to the text output now.
  if (m.finished && e.game.waitKind == 1) WritePageToTextOut(e);
}

void FinishTextDisplay(Engine& e) {
  MessageState& m = e.message;
  bool held = false;
  for (size_t i = static_cast<size_t>(std::max(0, m.startIndex)); i < m.items.size(); ++i) {
    MessageItem& it = m.items[i];
    if (it.kind != kItemEvent) {
      it.countdown = 0;
      continue;
    }
    if (it.countdown <= 0) continue;
    // An "=" not yet clicked still divides the text; the tags before it act now.
    if (it.code == kEventClick && e.game.clickState != 2) {
      held = true;
      break;
    }
    it.countdown = 0;
    if (it.code != kEventWait) FireEvent(e, i);
  }
  if (!held) m.finished = true;
}

void FinishTextAnimation(Engine& e) {
  for (MessageItem& it : e.message.items) {
    if (it.kind != kItemEvent && it.countdown > 0 && it.countdown < 255) it.countdown = 0;
  }
}

bool TextBeingDrawn(Engine& e) {
  return !e.message.finished;
}

}  // namespace vesk

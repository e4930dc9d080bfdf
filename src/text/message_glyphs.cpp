// The glyph queue of the message text: the grid position of the next character, the reveal
// delay each glyph gets, and the images glyphs are drawn from.
#include <algorithm>

#include "core/engine.h"
#include "text/font_setup.h"
#include "text/message_chars.h"
#include "text/message_internal.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr uint32_t kFirstHiragana = 0x829F;  // ぁ
constexpr uint32_t kLastHiragana = 0x82F1;   // ん

// Advance in half-width units of a large character beyond its normal width, by F mode.
constexpr int kLargeExtraColumns[4] = {0, 1, 2, 4};

// A 32-bit pixel buffer of a glyph cell (white glyph on its halo) and the image made from it.
void MakeGlyphImage(Engine& e, MessageItem& item, const GlyphCell& cell) {
  PixelsHandle px = CreatePixels(e.platform, cell.width, cell.height);
  PixelBuffer* b = GetPixelsAddress(e.platform, px);
  if (!b) return;
  std::fill(b->data.begin(), b->data.end(), 0);
  StampCell(*b, cell.planes.data(), cell.width, cell.height, 0xFFFFFF, 0, 0);
  item.pixels = px;
  item.image = ImageFromPixels(e.platform, px);
}

// The speed of the next glyph: 255 while skipping or relaying a page, else the text speed or
// the "S" override.
int GlyphSpeed(const Engine& e) {
  const MessageState& m = e.message;
  if (Skipping(e) || m.instant) return 255;
  return m.speedOverride != 0 ? m.speedOverride : m.textSpeed;
}

MessageItem NewGlyphItem(Engine& e, int x, int y) {
  MessageItem it;
  it.kind = kItemGlyph;
  it.colour = e.message.colour;
  it.style = e.message.style;
  it.x = x;
  it.y = y;
  return it;
}

}  // namespace

int SceneCell(const Engine& e, int cell) {
  return e.vars.scene[static_cast<size_t>(cell)];
}

uint32_t CellColour(const Engine& e, int cell) {
  return static_cast<uint32_t>(SceneCell(e, cell)) & 0xFFFFFFu;
}

int FaceIndent(Engine& e) {
  return FaceWidth(e);
}

bool Skipping(const Engine& e) {
  return e.game.skipMode != 0;
}

void StartNewLine(Engine& e) {
  MessageState& m = e.message;
  ++m.line;
  m.column = e.settings.hangingIndent != 0 ? 2 : 0;
  if (m.line >= SceneCell(e, kCellLinesPerPage)) m.pageFull = true;
}

void StartPageTop(Engine& e) {
  MessageState& m = e.message;
  m.column = 0;
  m.line = 0;
  m.pageFull = false;
  m.lineStart = true;
}

void QueueGridGlyph(Engine& e, uint32_t code) {
  MessageState& m = e.message;
  const int width = code > 0xFF ? 2 : 1;
  const int cellW = SceneCell(e, kCellGlyphWidth);
  const int x = m.column * cellW / 2 + FaceIndent(e);
  const int large = std::clamp(m.largeMode, 0, 3);
  m.column += width + kLargeExtraColumns[large];
  if (!HasGlyph(code)) return;
  if (large != 0) {
    const int s = e.fonts.atlas.fontSize;
    static constexpr int kNum[4] = {0, 5, 2, 3}, kDen[4] = {1, 3, 1, 1};
    static constexpr int kRaiseNum[4] = {0, 2, 3, 5}, kRaiseDen[4] = {1, 3, 2, 2};
    const int y =
        m.line * SceneCell(e, kCellLineHeight) - s * kRaiseNum[large] / kRaiseDen[large] + 12;
    QueueSizedGlyph(e, code, s * kNum[large] / kDen[large], x, y, m.colour);
    return;
  }
  MessageItem it = NewGlyphItem(e, x, m.line * SceneCell(e, kCellLineHeight) + 12);
  it.line = m.line + 1;
  const int b = GlyphSpeed(e);
  if (b >= 255) {
    it.fadeStep = 255;
  } else {
    it.fadeStep = b / 4 + 8;
    m.totalDelay += (255 - b) / 3 + 2;
  }
  it.countdown = m.totalDelay;
  m.step = it.fadeStep;
  const int hiragana =
      code >= kFirstHiragana && code <= kLastHiragana ? int(code - kFirstHiragana) : -1;
  if (hiragana >= 0 && e.fonts.hiragana[static_cast<size_t>(hiragana)] != kNoHandle) {
    it.kind = static_cast<int>(code - kHiraganaKindBase);
    it.image = e.fonts.hiragana[static_cast<size_t>(hiragana)];
  } else {
    MakeGlyphImage(e, it, RenderGlyph(e, code, 0));
  }
  m.items.push_back(it);
}

void QueueSizedGlyph(Engine& e, uint32_t code, int size, int x, int y, uint32_t colour) {
  MessageState& m = e.message;
  if (!HasGlyph(code) || code <= 0x20 || size <= 0) return;
  MessageItem it = NewGlyphItem(e, x, y);
  it.colour = colour;
  it.size = size;
  it.fadeStep = 10;
  it.countdown = m.totalDelay;
  MakeGlyphImage(e, it, RenderGlyph(e, code, size));
  m.items.push_back(it);
}

void QueueEvent(Engine& e, int code, int countdown) {
  MessageItem it;
  it.kind = kItemEvent;
  it.code = code;
  it.countdown = countdown;
  e.message.items.push_back(it);
}

void FreeItems(Engine& e) {
  for (MessageItem& it : e.message.items) {
    // Hiragana items borrow the shared images of the font state.
    if (it.kind != kItemGlyph) continue;
    ReleaseImage(e.platform, it.image);
    ReleasePixels(e.platform, it.pixels);
  }
  e.message.items.clear();
}

}  // namespace vesk

// Where the slots, tabs and buttons of the save screen are, and how a label's free text is
// split into lines.
#include "core/engine.h"
#include "platform/sjis_chars.h"
#include "saves/save_format.h"
#include "saves/saves.h"
#include "savescreen/save_screen_internal.h"

namespace vesk {

SlotPlace SlotPosition(const SaveScreenLayout& l, int i) {
  const int perRow = l.slotsPerRow > 0 ? l.slotsPerRow : 2;
  const int rows = l.rowsPerPage > 0 ? l.rowsPerPage : 5;
  const int column = l.fillOrder == 1 ? i / rows : i % perRow;
  const int row = l.fillOrder == 1 ? i % rows : i / perRow;
  return {l.firstSlotX + column * l.slotStepX, l.firstSlotY + row * l.slotStepY};
}

Box SlotBox(const SaveScreenLayout& l, int i) {
  const SlotPlace at = SlotPosition(l, i);
  return {at.x, at.y, l.slotWidth, l.slotHeight};
}

Box TabBox(const SaveScreenLayout& l, int k) {
  return {l.firstTabX + (k - 1) * l.tabStepX, l.firstTabY + (k - 1) * l.tabStepY, l.tabWidth,
          l.tabHeight};
}

const ElementRect& ButtonRect(const SaveScreenLayout& l, int button) {
  switch (button) {
    case kDeleteButton:
      return l.deleteButton;
    case kCloseButton:
      return l.closeButton;
    case kPreviousPageButton:
      return l.previousPageButton;
    case kNextPageButton:
      return l.nextPageButton;
    case kCopyButton:
      return l.copyButton;
    case kMoveButton:
      return l.moveButton;
    case kSaveModeButton:
      return l.saveModeButton;
    default:
      return l.loadModeButton;
  }
}

Box ButtonBox(const SaveScreenLayout& l, int button) {
  const ElementRect& r = ButtonRect(l, button);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool ButtonExists(const Engine& e, int button) {
  const SaveScreenLayout& l = e.settings.saveScreen;
  const ElementRect& r = ButtonRect(l, button);
  switch (button) {
    case kDeleteButton:
    case kCloseButton:
      return r.right > r.left && r.bottom > r.top;
    case kPreviousPageButton:
    case kNextPageButton:
      return l.previousPageButton.left > 0;  // the pair stands or falls together
    case kSaveModeButton:
      return r.left > 0 && e.vars.scene[kCellMenuPermission] == 0;
    default:
      return r.left > 0;
  }
}

int SlotAt(const Engine& e, int i) {
  const int slot = e.saveScreen.page * SlotsPerPage(e) + i + 1;
  return slot >= 1 && slot <= kSlotCount ? slot : 0;
}

bool IsRotatingPage(const Engine& e, int page) {
  const SaveScreenLayout& l = e.settings.saveScreen;
  return page + 1 == l.quickSavePage || page + 1 == l.autoSavePage;
}

namespace {

constexpr size_t kMaxLabelLines = 10;

// Bytes of the character at `at`: 2 for a Shift-JIS lead byte with its trail, else 1.
size_t CharLength(std::string_view text, size_t at) {
  return IsShiftJisLeadByte(uint8_t(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The first backslash-N pair at a character boundary, or npos.
size_t FindLineBreak(std::string_view text) {
  for (size_t at = 0; at < text.size(); at += CharLength(text, at)) {
    if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == 'n' || text[at + 1] == 'N')) {
      return at;
    }
  }
  return std::string_view::npos;
}

// Whether a character starts at byte `at`, walking from the start of `text`.
bool IsCharStart(std::string_view text, size_t at) {
  size_t pos = 0;
  while (pos < at) pos += CharLength(text, pos);
  return pos == at;
}

}  // namespace

std::vector<std::string> SplitLabelText(std::string_view text, int lineLength) {
  std::vector<std::string> lines;
  const size_t limit = lineLength > 0 ? size_t(lineLength) : 0;
  while (!text.empty() && lines.size() < kMaxLabelLines) {
    const size_t brk = FindLineBreak(text);
    if (brk != std::string_view::npos) {
      lines.emplace_back(text.substr(0, brk));
      text.remove_prefix(brk + 2);
      continue;
    }
    size_t take = text.size();
    if (limit > 0 && text.size() > limit) {
      const bool doubleNext = IsCharStart(text, limit) && CharLength(text, limit) == 2;
      take = doubleNext ? limit : limit - 1;
      // One byte less could end inside a double-byte character; the line ends before it.
      if (!IsCharStart(text, take)) --take;
      // A limit of one byte would take nothing at all: a line holds at least one character.
      if (take == 0) take = CharLength(text, 0);
    }
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  return lines;
}

}  // namespace vesk

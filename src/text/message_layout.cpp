// Laying a text line out: automatic wrapping, the walk over tags, breaks and characters with
// the line-start rules and hanging indentation, and the auto-mode wait the line earns.
#include <string>
#include <vector>

#include "core/engine.h"
#include "text/message_chars.h"
#include "text/message_internal.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

bool IsBreak(std::string_view s, size_t i) {
  return s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 'N');
}

// The code of the character at i when it is an ordinary character (not a tag or a break).
uint32_t PlainCodeAt(std::string_view s, size_t i) {
  if (i >= s.size() || s[i] == '[' || IsBreak(s, i)) return 0;
  return ShiftJisCharCode(s, i);
}

struct WrapChar {
  size_t at;  // where the character starts in the output
  int width;
  bool mayBegin;
};

// Inserts "\n" where the half-width counter passes the line: before the character that passes
// it, or before the nearest earlier character that may begin a line.
std::string WrapLine(const Engine& e, std::string_view s) {
  const int start = 2 * (e.settings.hangingIndent != 0 ? 1 : 0);
  const int limit = 2 * SceneCell(e, kCellCharsPerLine);
  std::string out;
  std::vector<WrapChar> line;
  int counter = start;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '[') {
      size_t end = FindTagEnd(s, i);
      size_t stop = end == std::string_view::npos ? i + 1 : end + 1;
      out.append(s.substr(i, stop - i));
      i = stop;
      continue;
    }
    if (IsBreak(s, i)) {
      out.append(s.substr(i, 2));
      i += 2;
      line.clear();
      counter = start;
      continue;
    }
    const size_t len = ShiftJisCharLength(s, i);
    const uint32_t code = ShiftJisCharCode(s, i);
    const int width = static_cast<int>(len);
    counter += width;
    if (counter > limit) {
      size_t cut = line.size();
      if (MayNotBeginLine(code)) {
        while (cut > 0 && !line[cut - 1].mayBegin) --cut;
        // Breaking before the line's first character would only move the whole line down.
        cut = cut > 1 ? cut - 1 : line.size();
      }
      size_t at = cut < line.size() ? line[cut].at : out.size();
      out.insert(at, "\\n");
      counter = start + width;
      for (size_t k = cut; k < line.size(); ++k) counter += line[k].width;
      line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(cut));
      for (WrapChar& c : line) c.at += 2;
    }
    line.push_back({out.size(), width, !MayNotBeginLine(code)});
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

// The grid rules before a character is queued: pushing a pair that cannot be split, the end of
// the line (a no-line-start character may hang into the margin) and hanging indentation.
void BeforeCharacter(Engine& e, uint32_t code, uint32_t next, uint32_t afterNext) {
  MessageState& m = e.message;
  const int limit = 2 * SceneCell(e, kCellCharsPerLine);
  const bool hanging = e.settings.hangingIndent != 0;
  if (m.column == limit - 2 && !MayNotBeginLine(code) && MayNotBeginLine(next) &&
      MayNotBeginLine(afterNext)) {
    StartNewLine(e);
  }
  if (m.column >= limit + (MayNotBeginLine(code) ? 2 : 0)) StartNewLine(e);
  if (m.lineStart) {
    if (hanging) m.column = IsOpeningBracket(code) ? 0 : 2;
    m.lineStart = false;
  }
}

}  // namespace

void LayOutText(Engine& e, std::string_view text) {
  MessageState& m = e.message;
  const std::string line = e.settings.autoWrap == 1 ? WrapLine(e, text) : std::string(text);
  std::string_view s = line;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '[') {
      size_t end = FindTagEnd(s, i);
      if (end != std::string_view::npos) ParseTag(e, s.substr(i + 1, end - i - 1));
      i = end == std::string_view::npos ? i + 1 : end + 1;
      continue;
    }
    if (IsBreak(s, i)) {
      StartNewLine(e);
      i += 2;
      continue;
    }
    const size_t len = ShiftJisCharLength(s, i);
    const uint32_t code = ShiftJisCharCode(s, i);
    i += len;
    if (code < 0x20) continue;
    const uint32_t next = PlainCodeAt(s, i);
    const uint32_t afterNext = next ? PlainCodeAt(s, i + (next > 0xFF ? 2 : 1)) : 0;
    BeforeCharacter(e, code, next, afterNext);
    QueueGridGlyph(e, code);
  }
  StartNewLine(e);
  m.lineStart = true;
  // The click-wait icon of the frameless styles waits at the start of the next line.
  e.vars.scene[kCellIconX] = SceneCell(e, kCellTextOriginX) + FaceIndent(e);
  e.vars.scene[kCellIconY] =
      SceneCell(e, kCellTextOriginY) + m.line * SceneCell(e, kCellLineHeight) + 12;
}

void ShowTextLine(Engine& e, std::string_view text, uint32_t colour) {
  MessageState& m = e.message;
  if (!text.empty()) {
    m.pageLines.emplace_back(text);
    m.inProgress = true;
    if (e.vars.scene[kCellWindowShown] == 0) OpenWindow(e, 0);
  }
  HideKeptNamePlate(e);
  m.colour = colour;
  LayOutText(e, text);
  for (size_t i = static_cast<size_t>(m.startIndex); i < m.items.size(); ++i) {
    if (m.items[i].kind != kItemEvent && m.items[i].size == 0) {
      m.step = m.items[i].fadeStep;
      break;
    }
  }
  if (m.step == 0) m.step = 100;
  m.finished = false;
  const int length = static_cast<int>(text.size());
  if (e.settings.textPauseMode != 0) {
    m.accumulated += length;
  } else {
    e.game.autoCountdown = (length / 15 + 5) * (m.autoLevel + 1);
  }
}

void EndAccumulatedText(Engine& e) {
  MessageState& m = e.message;
  e.game.autoCountdown = (m.accumulated / 15 + 5) * (m.autoLevel + 1);
  m.accumulated = 0;
}

}  // namespace vesk

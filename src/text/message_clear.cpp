// The end of a page: the backlog entry made from its text, the clear, and laying a page out
// again when a screen returns to it.
#include <cstdio>

#include "core/engine.h"
#include "graphics/scene_cells.h"
#include "text/message_chars.h"
#include "text/message_internal.h"
#include "text/message_text.h"
#include "text/text_out.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr char kVoiceTag[] = "[cv ";

// Takes every "[cv NAME]" out of the text; the names go to `voices`, comma-joined.
std::string TakeVoiceTags(std::string_view s, std::string& voices) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.substr(i, 4) == kVoiceTag) {
      size_t end = FindTagEnd(s, i);
      if (end != std::string_view::npos) {
        if (!voices.empty()) voices += ',';
        voices.append(s.substr(i + 4, end - i - 4));
        i = end + 1;
        continue;
      }
    }
    size_t len = ShiftJisCharLength(s, i);
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

// Removes "\n" and "\N" pairs and every bracketed span, stepping over double-byte characters.
std::string RemoveBreaksAndTags(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 'N')) {
      i += 2;
      continue;
    }
    if (s[i] == '[') {
      size_t end = FindTagEnd(s, i);
      if (end != std::string_view::npos) {
        i = end + 1;
        continue;
      }
    }
    size_t len = ShiftJisCharLength(s, i);
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

void CollapseLineFeeds(std::string& text) {
  for (size_t at; (at = text.find("\n\n")) != std::string::npos;) text.erase(at, 1);
}

std::string SceneText(const Engine& e) {
  const std::string& name = e.graphics.background.name;
  const int mode = SceneCell(e, kCellBackgroundMode);
  if (mode != kBgZoomable && mode != kBgZoomCancelling) return name;
  char tail[48];
  std::snprintf(tail, sizeof tail, ",%d,%d,%d", SceneCell(e, kCellZoom),
                SceneCell(e, kCellZoomTargetX), SceneCell(e, kCellZoomTargetY));
  return name + tail;
}

std::string CharactersText(const Engine& e) {
  const int count = e.graphics.characterCount;
  if (count <= 0) return {};
  std::string out;
  for (int i = 0; i < count && i < kLayoutSlots; ++i) {
    out += e.graphics.layoutNames[static_cast<size_t>(i)];
    out += ',';
  }
  return out + std::to_string(e.graphics.layoutScriptLine);
}

void AddBacklogEntry(Engine& e) {
  std::string voices;
  std::string text = BacklogText(e.message.pageLines, voices);
  if (text.empty()) return;
  AddBacklogPage(e.backlog, std::move(text), SceneText(e), CharactersText(e),
                 e.message.speaker + "," + voices);
}

void ResetPage(Engine& e) {
  MessageState& m = e.message;
  FreeItems(e);
  m.commands.clear();
  m.startIndex = 0;
  StartPageTop(e);
  m.speedOverride = 0;
  m.style = 0;
  m.largeMode = 0;
  e.game.clickState = 0;
  m.totalDelay = m.textSpeed > 254 || Skipping(e) ? 0 : 255;
  m.step = 100;
  m.finished = true;
}

}  // namespace

std::string BacklogText(const std::vector<std::string>& lines, std::string& voices) {
  std::string joined;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  std::string text = TakeVoiceTags(joined, voices);
  CollapseLineFeeds(text);
  text = RemoveBreaksAndTags(text);
  // A line of nothing but tags leaves no empty line behind, and a page of them no entry.
  CollapseLineFeeds(text);
  if (text.find_first_not_of('\n') == std::string::npos) text.clear();
  return text;
}

void ClearMessage(Engine& e) {
  MessageState& m = e.message;
  ResetPage(e);
  WritePageToTextOut(e);
  if (SceneCell(e, kCellPlayKind) != 0 && e.game.gameMode != kModeBattle) AddBacklogEntry(e);
  m.pageLines.clear();
  m.inProgress = false;
  m.pageWritten = false;
  m.speaker.clear();
  m.voiceName.clear();
  NamePlateAtPageClear(e);
}

void RelayoutPage(Engine& e, const std::vector<std::string>& lines) {
  MessageState& m = e.message;
  ResetPage(e);
  m.totalDelay = 0;
  m.pageLines = lines;
  m.instant = true;
  for (const std::string& line : lines) LayOutText(e, line);
  m.instant = false;
  // The page's tags acted when it was first shown; its page breaks still hide what they hid.
  for (size_t i = 0; i < m.items.size(); ++i) {
    if (m.items[i].kind != kItemEvent) continue;
    if (m.items[i].code == kEventPageBreak) m.startIndex = static_cast<int>(i) + 1;
    m.items[i].countdown = 0;
  }
}

}  // namespace vesk

/*
 * Turns the stored backlog pages into the full-screen backlog's line list. BuildBacklogLines walks
 * the pages present in both the text and speaker lists, and AddPage emits for each page its gap
 * lines, an optional speaker line with its voices, then the page text with bracketed spans removed
 * and cut into rows. Row cutting steps through whole Shift JIS characters in WholeCharactersWithin
 * and RowCut, so a cut by length falls between characters, never inside a double-byte one.
 */
#include "backlog/backlog_lines.h"

#include <algorithm>

#include "platform/sjis_chars.h"
#include "text/message_chars.h"

namespace vesk {
namespace {

// The end of the longest run of whole characters from the start that fits in `limit` bytes.
size_t WholeCharactersWithin(std::string_view text, size_t limit) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t next = at + ShiftJisCharLength(text, at);
    // A character that would end past the limit stops the walk, so the result is a character
    // boundary; it is 0 when the first character alone is longer than limit.
    if (next > limit) break;
    at = next;
  }
  return at;
}

size_t RowCut(std::string_view rest, size_t rowBytes) {
  if (rest.size() <= rowBytes) return rest.size();
  size_t cut = WholeCharactersWithin(rest, rowBytes);
  // No whole character fits, so one is taken anyway and the caller's loop still advances.
  if (cut == 0) cut = ShiftJisCharLength(rest, 0);
  // Only one forbidden character is pulled up, so a row can run two bytes over rowBytes: rowBytes
  // 6 over four double-byte characters cuts at 6, then at 8 if the fourth may not begin a line.
  if (cut < rest.size() && ShiftJisCharLength(rest, cut) == 2 &&
      MayNotBeginLine(ShiftJisCharCode(rest, cut))) {
    cut += 2;
  }
  return cut;
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = FindFirstShiftJisOf(text, ",", start);
    if (comma == std::string_view::npos) comma = text.size();
    // Empty fields, from doubled, leading or trailing commas, are dropped.
    if (comma > start) out.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

void AddPage(std::vector<BacklogLine>& lines, const BacklogPages& pages, size_t i, int gapLines,
             int rowBytes) {
  for (int g = 0; g < gapLines; ++g) lines.push_back({});
  const std::string& speaker = pages.speakers[i];
  const size_t comma = FindFirstShiftJisOf(speaker, ",");
  const std::string_view name = std::string_view(speaker).substr(0, comma);
  // A speaker entry is the name followed by a comma-separated voice list; with no comma it is all
  // name.
  const std::string_view voices =
      comma == std::string::npos ? std::string_view() : std::string_view(speaker).substr(comma + 1);
  if (!name.empty() || !voices.empty()) {
    lines.push_back({BacklogLineKind::kSpeaker, std::string(name), SplitAtCommas(voices)});
  }
  for (std::string& row : CutBacklogRows(RemoveBracketedSpans(pages.texts[i]), rowBytes)) {
    lines.push_back({BacklogLineKind::kText, std::move(row), {}});
  }
}

}  // namespace

int BacklogRowBytes(int textWidth, int glyphSize) {
  // Glyphs that fit, two bytes each, less one glyph: width 600 with 24-pixel glyphs gives 25
  // glyphs, 50 - 2 = 48 bytes.
  const int bytes = glyphSize > 0 ? textWidth / glyphSize * 2 - 2 : 0;
  return bytes < 2 ? 2 : bytes;
}

std::string RemoveBracketedSpans(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    // '[' is tested only at character starts, so the second byte of a double-byte character is
    // never taken for one.
    if (text[at] == '[') {
      const size_t close = FindTagEnd(text, at);
      if (close != std::string_view::npos) {
        at = close + 1;
        continue;
      }
    }
    const size_t n = ShiftJisCharLength(text, at);
    out.append(text.substr(at, n));
    at += n;
  }
  return out;
}

std::vector<std::string> CutBacklogRows(std::string_view text, int rowBytes) {
  std::vector<std::string> rows;
  std::string_view rest = text;
  const size_t limit = rowBytes < 2 ? 2 : static_cast<size_t>(rowBytes);
  while (!rest.empty()) {
    const size_t cut = RowCut(rest, limit);
    // A feed inside the row ends it early and is consumed; a feed at the row's start yields an
    // empty row, so blank lines are kept.
    const size_t feed = rest.substr(0, cut).find('\n');
    if (feed != std::string_view::npos) {
      rows.emplace_back(rest.substr(0, feed));
      rest.remove_prefix(feed + 1);
    } else {
      rows.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
  }
  return rows;
}

std::vector<BacklogLine> BuildBacklogLines(const BacklogPages& pages, int gapLines, int rowBytes) {
  std::vector<BacklogLine> lines;
  // Pages beyond the shorter of the two lists are left out.
  const size_t count = std::min(pages.texts.size(), pages.speakers.size());
  for (size_t i = 0; i < count; ++i) AddPage(lines, pages, i, gapLines, rowBytes);
  return lines;
}

}  // namespace vesk

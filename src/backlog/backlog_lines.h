// The full-screen backlog's line list: every stored page turned into gap lines, a speaker line
// and rows of text short enough for the text canvas. Pure functions of the lists, so the cutting
// rules are testable without an engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/backlog_lists.h"

namespace vesk {

enum class BacklogLineKind { kGap, kSpeaker, kText };

struct BacklogLine {
  BacklogLineKind kind = BacklogLineKind::kGap;
  std::string text;                 // a row of text, or the speaker's name
  std::vector<std::string> voices;  // a speaker line's voices, in order

  friend bool operator==(const BacklogLine&, const BacklogLine&) = default;
};

// Bytes a row may hold: two per glyph that fits the canvas width, less two. Never below 2, so
// cutting always moves on even with a canvas narrower than a glyph.
int BacklogRowBytes(int textWidth, int glyphSize);

// Removes every span from a single-byte "[" to the "]" that closes it; an unclosed "[" stays.
std::string RemoveBracketedSpans(std::string_view text);

// Cuts text into rows of at most rowBytes bytes: a cut inside a double-byte character moves one
// byte left, a character that may not begin a line joins the row before it, and a line feed ends
// the row it falls in.
std::vector<std::string> CutBacklogRows(std::string_view text, int rowBytes);

// The line list of all pages, oldest first.
std::vector<BacklogLine> BuildBacklogLines(const BacklogPages& pages, int gapLines, int rowBytes);

}  // namespace vesk

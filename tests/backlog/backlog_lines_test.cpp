// The full-screen backlog's line list: row cutting at the byte limit with the double-byte and
// line-start rules, bracket removal, and the gap and speaker lines around each page.
#include "backlog/backlog_lines.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace vesk {
namespace {

std::vector<std::string> Sjis(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(Utf8ToSjis(s));
  return out;
}

TEST(BacklogLines, RowsAreCutAtTheByteLimitWithTheCharacterRules) {
  struct Case {
    const char* text;
    int rowBytes;
    std::vector<std::string> rows;
  } cases[] = {
      {"abcdefghij", 6, {"abcdef", "ghij"}},
      {"abcdef", 6, {"abcdef"}},
      // あ would be cut in two at byte 6: the row ends one byte early.
      {"abcdeあいう", 6, Sjis({"abcde", "あいう"})},
      // 。 may not begin a row: it joins the row before, which grows by two bytes.
      {"あいう。えお", 6, Sjis({"あいう。", "えお"})},
      {"あいうっえお", 6, Sjis({"あいうっ", "えお"})},
      // A line feed inside a row ends it; the rest starts the next row.
      {"ab\ncdefgh", 6, {"ab", "cdefgh"}},
      {"ab\ncdefghij", 6, {"ab", "cdefgh", "ij"}},
      // A limit below one double-byte character still moves on, a character a row.
      {"あい", 1, Sjis({"あ", "い"})},
      {"", 6, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutBacklogRows(Utf8ToSjis(c.text), c.rowBytes), c.rows) << c.text;
  }
}

TEST(BacklogLines, RowBytesComeFromTheCanvasWidthInGlyphs) {
  EXPECT_EQ(BacklogRowBytes(960, 24), 78);  // 40 glyphs, 2 bytes each, less 2
  EXPECT_EQ(BacklogRowBytes(500, 24), 38);
  EXPECT_EQ(BacklogRowBytes(10, 24), 2);  // never so small that cutting stalls
  EXPECT_EQ(BacklogRowBytes(500, 0), 2);
}

TEST(BacklogLines, BracketedSpansGoButNotBracketsInsideDoubleByteCharacters) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"[W 10]abc[P]", "abc"},
      {"a[C FA6]b[C FFF]c", "abc"},
      {"コーヒー]", "コーヒー]"},  // ー is 0x81 0x5B: its second byte is no bracket
      {"[ー]x", "x"},
      {"open [no end", "open [no end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemoveBracketedSpans(Utf8ToSjis(c.text)), Utf8ToSjis(c.want)) << c.text;
  }
}

TEST(BacklogLines, PagesGetGapLinesAndASpeakerLineOnlyWhenTheyHaveOne) {
  BacklogPages pages;
  AddBacklogPage(pages, "one", "R1", "", ",");
  AddBacklogPage(pages, "two\nthree[W 5]", "R2", "", "A,V1,V2");
  AddBacklogPage(pages, "four", "R2", "", ",V3");
  using K = BacklogLineKind;
  const std::vector<BacklogLine> want = {
      {K::kGap, "", {}},      {K::kText, "one", {}},
      {K::kGap, "", {}},      {K::kSpeaker, "A", {"V1", "V2"}},
      {K::kText, "two", {}},  {K::kText, "three", {}},
      {K::kGap, "", {}},      {K::kSpeaker, "", {"V3"}},
      {K::kText, "four", {}},
  };
  EXPECT_EQ(BuildBacklogLines(pages, 1, 40), want);
  EXPECT_EQ(BuildBacklogLines(pages, 0, 40).size(), want.size() - 3);
}

}  // namespace
}  // namespace vesk

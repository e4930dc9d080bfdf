// Where a reloaded script continues: how edits move lines, and finding a place by line in
// compiled code.
#include "devtools/script_resume.h"

#include <gtest/gtest.h>

#include "../script/compiler_test_util.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

TEST(ScriptResumeTest, EditedLinesFollowTheText) {
  const Lines before = {"a", "b", "c", "d", "e"};
  struct Case {
    const char* what;
    Lines after;
    int line;
    int expected;
  };
  const Case cases[] = {
      {"unchanged", before, 2, 2},
      {"the line's own text changed", {"a", "b", "C", "d", "e"}, 2, 2},
      {"a line after it changed", {"a", "b", "c", "D", "e"}, 2, 2},
      {"a line added before it", {"a", "x", "b", "c", "d", "e"}, 2, 3},
      {"a line added before, asking for an earlier line", {"a", "b", "x", "c", "d", "e"}, 1, 1},
      {"two lines added before", {"x", "y", "a", "b", "c", "d", "e"}, 4, 6},
      {"a line removed before it", {"a", "c", "d", "e"}, 2, 1},
      {"the line itself removed: the line now there", {"a", "c", "d", "e"}, 1, 1},
      {"two lines made one: inside the edit, cut to it", {"a", "b", "X", "e"}, 3, 2},
      {"after two lines made one", {"a", "b", "X", "e"}, 4, 3},
      {"the line past the end (the appended END)", {"x", "a", "b", "c", "d", "e"}, 5, 6},
      {"lines added at the end", {"a", "b", "c", "d", "e", "f"}, 4, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapEditedLine(before, c.after, c.line), c.expected) << c.what;
  }
}

// Record starts of compiled code, in order.
std::vector<uint32_t> Starts(const std::vector<uint8_t>& code) {
  // Each record takes a three-byte header plus its body, so bodies of 4 and 2 bytes give starts 0,
  // 7 and 12.
  std::vector<uint32_t> out;
  uint32_t at = 0;
  for (const test::Record& r : test::SplitRecords(code)) {
    out.push_back(at);
    at += 3 + uint32_t(r.body.size());
  }
  return out;
}

TEST(ScriptResumeTest, AWaitingMessageIsFoundFromItsFirstLine) {
  // Records: 0 LET | 1 SPEAKER | 2 TEXT | 3 WAIT, 3 TEXT | 4 WAIT, 4 SLEEP | 5 TEXT | 6 TEXT |
  // 7 WAIT, 7 END.
  const test::Compiled c =
      test::CompileText({"!V1=1", ">Mina", "hello", "world", "@SLEEP 10", "one\\", "two"});
  ASSERT_TRUE(c.report.messages.empty());
  const std::vector<uint8_t>& code = c.script.code;
  const std::vector<uint32_t> at = Starts(code);
  ASSERT_EQ(at.size(), 11u);
  struct Case {
    const char* what;
    uint32_t pc;
    bool waiting;
    LinePlace place;
    uint32_t position;
  };
  const Case cases[] = {
      {"first message: its speaker line", at[4], true, {1, 0, true}, at[1]},
      {"second message: its text after the inserted wait", at[6], true, {3, 1, true}, at[4]},
      {"joined lines: the first of them", at[10], true, {5, 0, true}, at[7]},
      {"not waiting: the next record", at[6], false, {4, 1, false}, at[6]},
      {"waiting after no text: the next record", at[1], true, {1, 0, false}, at[1]},
  };
  for (const Case& k : cases) {
    const LinePlace p = FindLinePlace(code, k.pc, k.waiting);
    EXPECT_EQ(p.line, k.place.line) << k.what;
    EXPECT_EQ(p.recordsBefore, k.place.recordsBefore) << k.what;
    EXPECT_EQ(p.message, k.place.message) << k.what;
    EXPECT_EQ(PositionOfPlace(code, p), k.position) << k.what;
  }
}

TEST(ScriptResumeTest, EveryRecordIsFoundAgainByItsPlace) {
  // Conditions, a label, a jump and a SELECT block put several records on some lines, so each must
  // still map back to its own start.
  const test::Compiled c = test::CompileText({"@IF V1=0 !V2=1", "text", "@IF V1=0 @GO L", ":L",
                                              "more", "@SELECT", "{", "\t<a", "\t<b", "}", "last"});
  ASSERT_TRUE(c.report.messages.empty());
  for (uint32_t start : Starts(c.script.code)) {
    EXPECT_EQ(PositionOfPlace(c.script.code, FindLinePlace(c.script.code, start, false)), start);
  }
  // A line beyond the script, here 100, resolves to the final byte, and that position maps back to
  // itself.
  const uint32_t end = uint32_t(c.script.code.size()) - 1;
  EXPECT_EQ(PositionOfPlace(c.script.code, {100, 0, false}), end) << "past the last line";
  EXPECT_EQ(PositionOfPlace(c.script.code, FindLinePlace(c.script.code, end, false)), end);
}

}  // namespace
}  // namespace vesk

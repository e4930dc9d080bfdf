// The line-level pass: line kinds, automatic click waits, names, labels, blocks, definitions and
// data sections, checked against the exact records they compile to.
#include <gtest/gtest.h>

#include "compiler_test_util.h"

namespace vesk::test {
namespace {

using Bytes = std::vector<uint8_t>;
// The compiled form of V0=V0 with its end byte 255. Option lines that give no condition of their
// own get this true comparison instead.
const Bytes kAlwaysTrue = {0, 0, 245, 0, 0, 255};

// Takes the first part by value and appends the second, so the cases can build an option body from
// its header and kAlwaysTrue.
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One source line, the body its first record must have, and the full string table the compile must
// leave.
struct LineCase {
  std::string line;
  Bytes body;
  std::vector<std::string> strings;
};

// One line each (no automatic wait follows these), then the appended "@end".
const LineCase kLineCases[] = {
    {"\\", {4}, {}},
    {"=", {5}, {}},
    {"!V1=5", {6, 0, 1, 245, 235, 5, 255}, {}},
    {"#def\tRepl", {2, 0, 0}, {"#DEF\tREPL"}},
    {"; comment", {2, 0xFF, 0xFF}, {}},
    {"/ comment", {2, 0xFF, 0xFF}, {}},
    {"// comment", {3}, {}},
    {"   // comment", {3}, {}},
    {"", {3}, {}},
    {":start", {7, 0}, {}},
    {"<Option", Cat({10, 0, 0}, kAlwaysTrue), {"Option"}},
    {"<(V1=1)Yes", {10, 0, 0, 0, 1, 245, 235, 1, 255}, {"Yes"}},
    {"<()No", {10, 0, 0, 255}, {"No"}},
    {"<", Cat({10, 0xFF, 0xFF}, kAlwaysTrue), {}},
    {"\x81\x9c"
     "Bullet",
     Cat({10, 0, 0}, kAlwaysTrue),
     {"Bullet"}},
    {">$2", {12, 2}, {}},
    {">\x81\x90\x82\x52", {12, 3}, {}},  // ＄３
    {"> $2", {13, 0, 0}, {" $2"}},
    {">Name", {13, 0, 0}, {"Name"}},
    {">", {13, 0xFF, 0xFF}, {}},
    {"Text\\", {1, 0, 0}, {"Text"}},
    {"Text\x81\x8f", {1, 0, 0}, {"Text"}},  // ends in ￥
    {"  \t\\", {4}, {}},
    {"@END // c", {31}, {}},
    {"{", {8, 0, 0, 0}, {}},  // unbalanced: slot never filled, reported at the end
};

TEST(CompilerLines, EachLineKindCompilesToItsRecord) {
  for (const auto& c : kLineCases) {
    SCOPED_TRACE(c.line);
    const Compiled out = CompileText({c.line});
    ASSERT_EQ(out.records.size(), 2u);
    EXPECT_EQ(out.records[0], (Record{0, c.body}));
    EXPECT_EQ(out.records[1], (Record{1, {31}}));
    EXPECT_EQ(out.script.strings, c.strings);
  }
}

// The line count is 2, the given lines without the appended @end. The "=" record takes 3 header
// bytes and 1 body byte, so the label record starts at 4. Its stored position, 4 + 5 = 9, is the
// offset just past its own 5-byte record.
TEST(CompilerLines, FileLayoutCountsDiskLinesAndEndsWithZero) {
  const Compiled out = CompileText({"=", ":a"});
  EXPECT_EQ(out.script.sourceLineCount, 2);
  EXPECT_EQ(out.script.code.back(), 0);
  EXPECT_EQ(out.script.labelNames, std::vector<std::string>{"A"});
  EXPECT_EQ(out.script.labelPositions, std::vector<uint16_t>{4 + 5});
  EXPECT_EQ(CompileText({}).records, (std::vector<Record>{{0, {31}}}));
}

// The first setting picks the pause mode. The automatic wait after a text carries the following
// line's number, here 1 and then 2, the @end's line. Mode 0 writes the wait as opcode 4, like a
// "\\" line, and mode 1 writes opcode 0.
TEST(CompilerLines, AutomaticWaitsPerTextPauseMode) {
  const std::vector<std::string> two = {"a", "b"};
  const std::vector<Record> mode0 = {{0, {1, 0, 0}}, {1, {4}}, {1, {1, 1, 0}}, {2, {4}}, {2, {31}}};
  EXPECT_EQ(CompileText(two, {0, 0}).records, mode0);
  const std::vector<Record> mode1 = {{0, {1, 0, 0}}, {1, {0}}, {1, {1, 1, 0}}, {2, {0}}, {2, {31}}};
  EXPECT_EQ(CompileText(two, {1, 0}).records, mode1);

  // Mode 2: an empty line right after a text line is a click wait; elsewhere it is not.
  const std::vector<Record> mode2 = {{0, {1, 0, 0}}, {1, {0}}, {1, {4}}, {2, {3}}, {3, {31}}};
  // In mode 2 the wait is opcode 0. The first empty line becomes a click wait (opcode 4), and the
  // second stays an empty-line record (opcode 3).
  EXPECT_EQ(CompileText({"a", "", ""}, {2, 0}).records, mode2);
  EXPECT_EQ(CompileText({"=", ""}, {2, 0}).records[1], (Record{1, {3}}));

  // The double-byte character ソ ends in 0x5C but is no pause mark.
  const Compiled so = CompileText({"a\x83\x5c"});
  // The string keeps all three bytes and a mode 0 wait still follows. A real trailing pause mark,
  // as in "Text\\", is cut from the string and leaves no wait.
  EXPECT_EQ(so.script.strings, std::vector<std::string>{"a\x83\x5c"});
  EXPECT_EQ(so.records[1], (Record{1, {4}}));
}

// The second setting picks the bracket mode. Mode 0 keeps a text record, mode 1 makes a name
// record (opcode 13, as for ">Name") holding only the bracketed name, and mode 2 stores the whole
// line.
TEST(CompilerLines, SpeakerNameBrackets) {
  const std::string line = Sjis("【太郎】こんにちは");
  EXPECT_EQ(CompileText({line}, {0, 0}).records[0].body[0], 1);
  const Compiled one = CompileText({line}, {0, 1});
  EXPECT_EQ(one.records[0], (Record{0, {13, 0, 0}}));
  EXPECT_EQ(one.script.strings, std::vector<std::string>{Sjis("太郎")});
  const Compiled two = CompileText({line}, {0, 2});
  EXPECT_EQ(two.script.strings, std::vector<std::string>{line});
}

// The @SE argument is uppercased, so "a" and "A" both become index 0. The text "A" reuses that
// entry because its bytes match, while the text "a" keeps its case and needs index 1.
TEST(CompilerLines, StringsAreSharedOnlyWhenEqual) {
  const Compiled out = CompileText({"@SE a", "@SE A", "A\\", "a\\"});
  EXPECT_EQ(out.records[0].body, (Bytes{21, 0, 0}));
  EXPECT_EQ(out.records[1].body, (Bytes{21, 0, 0}));
  EXPECT_EQ(out.records[2].body, (Bytes{1, 0, 0}));  // "A" is the same bytes
  EXPECT_EQ(out.records[3].body, (Bytes{1, 1, 0}));  // "a" keeps its case
  EXPECT_EQ(out.script.strings, (std::vector<std::string>{"A", "a"}));
}

// A repeated label, compared after uppercasing, is reported but not refused. Its record points
// back to index 0, and the table keeps only the first position, 5.
TEST(CompilerLines, Labels) {
  const Compiled dup = CompileText({":one", "=", ":ONE"});
  EXPECT_EQ(dup.records[2], (Record{2, {7, 0}}));
  EXPECT_EQ(dup.script.labelPositions, std::vector<uint16_t>{5});
  EXPECT_EQ(dup.Messages(), std::vector<std::string>{Sjis("重複定義") + "ONE"});
  EXPECT_FALSE(dup.report.refused);

  std::vector<std::string> lines;
  // Label indexes fit one byte, so 256 labels, numbered 0 to 255, pass. A 257th is refused and
  // reported with its name.
  for (int i = 0; i < 256; ++i) lines.push_back(":L" + std::to_string(i));
  const Compiled full = CompileText(lines);
  EXPECT_EQ(full.script.labelNames.size(), 256u);
  EXPECT_FALSE(full.report.refused);
  EXPECT_EQ(full.records[255], (Record{255, {7, 255}}));

  lines.push_back(":L256");
  const Compiled over = CompileText(lines);
  EXPECT_EQ(over.script.labelNames.size(), 256u);
  EXPECT_TRUE(over.report.refused);
  EXPECT_EQ(over.Messages(), std::vector<std::string>{Sjis("ラベル数が256超") + "L256"});
}

// Positions are little-endian byte offsets. The '{' holds 37 = 30 + 3 + 4, the offset just past
// its '}'. A loop's '}' holds 0, the @LOOP record, so control returns to the condition.
TEST(CompilerLines, LoopBlockPositions) {
  const Compiled out = CompileText({"@LOOP V1<3", "{", "!V1=V1+1", "}"});
  const std::vector<Record> expected = {
      {0, {41, 0, 1, 249, 235, 3, 255}},            // at 0
      {1, {8, 2, 37, 0}},                           // at 10, ends at 17
      {2, {6, 0, 1, 245, 0, 1, 238, 235, 1, 255}},  // at 17
      {3, {9, 2, 0, 0}},                            // at 30: back to the LOOP record
      {4, {31}},                                    // at 37
  };
  EXPECT_EQ(out.records, expected);
}

// The first '{' holds 24, the offset of the @ELSE record after its '}'. Each '}' here holds its
// own offset, 17 and 35, unlike a loop's.
TEST(CompilerLines, IfElseBlocks) {
  const Compiled out = CompileText({"@IF V1=1", "{", "}", "@ELSE", "{", "}"});
  EXPECT_EQ(out.records[1], (Record{1, {8, 1, 24, 0}}));  // { at 10, } at 17..23
  EXPECT_EQ(out.records[2], (Record{2, {9, 1, 17, 0}}));
  EXPECT_EQ(out.records[4], (Record{4, {8, 1, 42, 0}}));  // ELSE at 24, { at 28, } at 35
  EXPECT_EQ(out.records[5], (Record{5, {9, 1, 35, 0}}));
  EXPECT_TRUE(out.report.messages.empty());
}

// At the tenth level the '{' is reported and compiled to a bare opcode 0 record. So is the last
// '}', which finds no open block.
TEST(CompilerLines, BlockNestingLimit) {
  std::vector<std::string> nine(9, "{");
  nine.insert(nine.end(), 9, "}");
  EXPECT_TRUE(CompileText(nine).report.messages.empty());

  std::vector<std::string> ten(10, "{");
  ten.insert(ten.end(), 10, "}");
  const Compiled out = CompileText(ten);
  EXPECT_EQ(out.records[9], (Record{9, {0}}));
  EXPECT_EQ(out.records[19], (Record{19, {0}}));  // the tenth } has no block left
  EXPECT_EQ(out.Messages(), (std::vector<std::string>{Sjis("ブロックネストが10段を超えた。") + "{",
                                                      Sjis("ブロック { } がおかしい。") + "}"}));
}

// An unclosed block is reported against the appended @end line, numbered 1 here, and its text.
TEST(CompilerLines, OpenBlockAtEndIsReportedWithTheLastLine) {
  const Compiled out = CompileText({"{"});
  ASSERT_EQ(out.report.messages.size(), 1u);
  EXPECT_EQ(out.report.messages[0].text, Sjis("ブロック { } がおかしい。") + "@end");
  EXPECT_EQ(out.report.messages[0].line, 1);
}

// A global definition is applied before the line kind is decided, so "#N says #N\\" becomes text.
// Only the first match on a line is replaced, leaving the second #N.
TEST(CompilerLines, Definitions) {
  const Compiled global = CompileText({"#N says #N\\"}, {}, {{"#N", "Taro"}});
  EXPECT_EQ(global.script.strings, std::vector<std::string>{"Taro says #N"});
  const Compiled text = CompileText({"X#N#N\\"}, {}, {{"#N", "Taro"}});
  EXPECT_EQ(text.script.strings, std::vector<std::string>{"XTaro#N"});

  // A local definition applies from the next line on, after the globals, which were already
  // applied to the definition line itself.
  const Compiled local = CompileText({"#A\tB#G", "#A #A\\"}, {}, {{"#G", "g"}});
  // The definition line is stored uppercased like any definition line. On the next line only the
  // first #A is replaced.
  EXPECT_EQ(local.script.strings, (std::vector<std::string>{"#A\tBG", "Bg #A"}));
  const Compiled order = CompileText({"#A\t#G", "#A\\"}, {}, {{"#G", "g"}});
  EXPECT_EQ(order.script.strings.back(), "g");
}

// Lines after #RULE_VIEWER produce no code, not even @end, only the final 0. "a;;x" is stored as
// "A" and "b\tc//d" as "BC", while the empty line and ";skip" are dropped.
TEST(CompilerLines, DataSections) {
  const Compiled viewer = CompileText({"#RULE_VIEWER", "a;;x", "", "b\tc//d", ";skip"});
  EXPECT_EQ(viewer.script.code, Bytes{0});
  EXPECT_EQ(viewer.script.strings, (std::vector<std::string>{"#RULE_VIEWER", "A", "BC"}));

  // Code before a data section compiles as usual. In #RULE_DIC the empty line is kept as "", equal
  // lines are stored twice, and "@END" ends the list as a string.
  const Compiled dic = CompileText({"x\\", "=", "#RULE_DIC", "a", "", "a"});
  EXPECT_EQ(dic.records, (std::vector<Record>{{0, {1, 0, 0}}, {1, {5}}}));
  EXPECT_EQ(dic.script.strings, (std::vector<std::string>{"x", "#RULE_DIC", "A", "", "A", "@END"}));

  const Compiled keep = CompileText({"#RULE_ETC2", "MiXed"});
  EXPECT_EQ(keep.script.strings, (std::vector<std::string>{"#RULE_ETC2", "MiXed"}));
}

// Sizes are 3 header bytes plus the body: ";" is 6, ":x" is 5, each "=" is 4, and "@end" is 4,
// plus the final 0.
TEST(CompilerLines, CodeLimit) {
  // 6 + 5 + 14996 x 4 + 4 ("@end") + 1 = 60000 bytes of code.
  std::vector<std::string> lines = {";", ":x"};
  lines.insert(lines.end(), 14996, "=");
  const Compiled at = CompileText(lines);
  EXPECT_EQ(at.script.code.size(), 60000u);
  EXPECT_FALSE(at.report.refused);

  // Swapping the 5-byte label for the 6-byte comment gives 60001 bytes, which is refused. The
  // remaining code may be partial, so only an upper bound is checked.
  lines[1] = ";";  // one byte more
  const Compiled over = CompileText(lines);
  EXPECT_TRUE(over.report.refused);
  EXPECT_LE(over.script.code.size(), 60001u);
}

}  // namespace
}  // namespace vesk::test

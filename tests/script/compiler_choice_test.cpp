// Choice constructs: headers, the option scan, the table of positions and their limits.
#include <gtest/gtest.h>

#include "compiler_test_util.h"

namespace vesk::test {
namespace {

TEST(CompilerChoice, SelectAfterTextKeepsTheTextUp) {
  const Compiled out = CompileText({"text", "@SELECT", "{", "\t<a", "}"});
  const std::vector<Record> expected = {
      {0, {1, 0, 0}},                          // at 0
      {1, {0}},                                // at 6: the automatic wait, switched off
      {1, {33, 0xFF, 0xFF, 1, 28, 0, 40, 0}},  // at 10
      {2, {8, 0, 47, 0}},                      // at 21
      {3, {10, 1, 0, 0, 0, 245, 0, 0, 255}},   // at 28
      {4, {9, 0, 28, 0}},                      // at 40
      {5, {31}},                               // at 47
  };
  EXPECT_EQ(out.records, expected);
  EXPECT_TRUE(out.report.messages.empty());
}

TEST(CompilerChoice, HeadersOfEachConstruct) {
  const std::vector<std::string> body = {"{", "<a", "<(V2=1)b", "}"};
  struct Case {
    std::string line;
    std::vector<uint8_t> header;
  };
  const Case cases[] = {
      {"@SELECT V5", {33, 5, 0}},     {"@SELECT 3", {33, 0x3F, 0xD7}},  // bare digits are Q3
      {"@CLICKMAP map1", {34, 0, 0}}, {"@SWITCH", {42}},
      {"@CJMP", {52, 0x0E, 0xCF}},  // S6
      {"*CJMP V5", {52, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = {c.line};
    lines.insert(lines.end(), body.begin(), body.end());
    const Compiled out = CompileText(lines);
    const size_t h = c.header.size();
    const auto& rec = out.records[0].body;
    ASSERT_EQ(rec.size(), h + 1 + 6);
    EXPECT_EQ(std::vector<uint8_t>(rec.begin(), rec.begin() + h), c.header);
    EXPECT_EQ(rec[h], 2);                     // two options
    const size_t first = 3 + rec.size() + 7;  // after this record and the '{' record
    EXPECT_EQ(rec[h + 1] | (rec[h + 2] << 8), first);
    EXPECT_EQ(out.records[2].body[0], 10);
    EXPECT_EQ(out.records[4].body[0], 9);
    EXPECT_TRUE(out.report.messages.empty());
  }
}

TEST(CompilerChoice, ScanTakesOnlyOptionsDirectlyInside) {
  const Compiled out = CompileText({"@SWITCH", "{", "\t <spaced", "<a", "{", "<inner", "}",
                                    "\x81\x9c"
                                    "b",
                                    "}"});
  ASSERT_EQ(out.records[0].body[1], 2);  // "<a" and "●b"
  EXPECT_EQ(out.records[2].body[0], 1);  // tab then blank: a text line
  EXPECT_TRUE(out.report.messages.empty());
  EXPECT_FALSE(out.report.refused);
}

TEST(CompilerChoice, PendingReferenceLimit) {
  auto choice = [](int options) {
    std::vector<std::string> lines = {"@SWITCH", "{"};
    lines.insert(lines.end(), options, "<x");
    lines.push_back("}");
    return CompileText(lines);
  };
  const Compiled at = choice(99);  // 99 options and the end: 100 references
  EXPECT_FALSE(at.report.refused);
  EXPECT_EQ(at.records[0].body[1], 99);
  const Compiled over = choice(100);
  EXPECT_TRUE(over.report.refused);
}

TEST(CompilerChoice, ConstructsThatWouldJumpWronglyAreRefused) {
  // No closing brace: the end position could never be filled.
  EXPECT_TRUE(CompileText({"@SELECT", "{", "<a"}).report.refused);
  // Two constructs sharing one block: the second end reference never meets its line.
  EXPECT_TRUE(CompileText({"@SELECT", "@SELECT", "{", "<a", "}"}).report.refused);
  // A scanned option line that a definition turns into something else.
  EXPECT_TRUE(CompileText({"@SWITCH", "{", "<a", "}"}, {}, {{"<a", "text"}}).report.refused);
}

}  // namespace
}  // namespace vesk::test

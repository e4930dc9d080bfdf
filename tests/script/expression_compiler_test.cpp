/*
 * Checks the bytes CompileExpression emits: one code per operator, a variable as its two-byte
 * number, literals in one, two or four bytes, and 255 at the end. It also covers where compiling
 * stops, how double-byte characters are stepped over, and how out-of-range variables are reported.
 * Most cases compare whole byte vectors, so a change to any token's code shows up here.
 */
#include "script/expression_compiler.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Bytes = std::vector<uint8_t>;

struct CompileCase {
  const char* text;
  Bytes bytes;
};

// A literal up to 255 takes code 235 and one byte, up to 32767 code 236 and two little-endian
// bytes, and above that code 237 and four bytes. The spellings >= and =>, <= and =<, & and &&, and
// | and || each compile to a single code.
TEST(ExpressionCompilerTest, EmitsTheByteFormOfEveryToken) {
  const CompileCase cases[] = {
      {"V10=V10+1", {0, 10, 245, 0, 10, 238, 235, 1, 255}},
      {"v1 = 2", {0, 1, 245, 235, 2, 255}},
      {"S800<>0", {0xD2, 0x28, 246, 235, 0, 255}},
      {"F1>=2", {0x9C, 0x41, 248, 235, 2, 255}},
      {"F1=>2", {0x9C, 0x41, 248, 235, 2, 255}},
      {"F1<=2", {0x9C, 0x41, 250, 235, 2, 255}},
      {"F1=<2", {0x9C, 0x41, 250, 235, 2, 255}},
      {"V1>2", {0, 1, 247, 235, 2, 255}},
      {"V1<2", {0, 1, 249, 235, 2, 255}},
      {"1-2*3/4%5", {235, 1, 239, 235, 2, 240, 235, 3, 241, 235, 4, 244, 235, 5, 255}},
      {"V1=1&V2=2", {0, 1, 245, 235, 1, 251, 0, 2, 245, 235, 2, 255}},
      {"V1=1&&V2=2", {0, 1, 245, 235, 1, 251, 0, 2, 245, 235, 2, 255}},
      {"V1=1|V2=2", {0, 1, 245, 235, 1, 252, 0, 2, 245, 235, 2, 255}},
      {"V1=1||V2=2", {0, 1, 245, 235, 1, 252, 0, 2, 245, 235, 2, 255}},
      {"5-[2]", {235, 5, 239, 253, 235, 2, 254, 255}},
      {"(V1)", {0, 1, 255}},
      {"255", {235, 255, 255}},
      {"256", {236, 0x00, 0x01, 255}},
      {"32767", {236, 0xFF, 0x7F, 255}},
      {"32768", {237, 0x00, 0x80, 0x00, 0x00, 255}},
      {"4294967295", {237, 0xFF, 0xFF, 0xFF, 0xFF, 255}},
      {"$FF", {235, 255, 255}},
      {"$1a0", {236, 0xA0, 0x01, 255}},
      {"V123456", {0x30, 0x39, 235, 6, 255}},  // five digits, then the number 6
      {"", {255}},
      {"V1=2 ;; note V3", {0, 1, 245, 235, 2, 255}},
      {"V1=2 // note V3", {0, 1, 245, 235, 2, 255}},
      {"V1=2@BG X", {0, 1, 245, 235, 2, 255}},
      {"V1=2!V3=1", {0, 1, 245, 235, 2, 255}},
      {"V1=2)rest", {0, 1, 245, 235, 2, 255}},
      {"X#V1?=\"2", {0, 1, 245, 235, 2, 255}},
      {"$", {255}},
  };
  for (const CompileCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CompileExpression(c.text).bytes, c.bytes);
  }
}

// Variable numbers are written high byte first, unlike literals. Q1900 becomes 57000, which puts Q
// numbers at 55100 + n.
TEST(ExpressionCompilerTest, VariableNumbersAreHighByteFirst) {
  const Bytes bytes = CompileExpression("Q1900").bytes;
  EXPECT_EQ(bytes, (Bytes{57000 >> 8, 57000 & 0xFF, 255}));
}

// The offset is where compiling stopped. A space before '@' is consumed, giving 5, while '!' and
// ';;' stop at 4.
TEST(ExpressionCompilerTest, StopOffsetMarksWhereTheExpressionEnded) {
  EXPECT_EQ(CompileExpression("V1=2 @BG X").stopOffset, 5u);
  EXPECT_EQ(CompileExpression("V1=2!V2=3").stopOffset, 4u);
  EXPECT_EQ(CompileExpression("V1=2").stopOffset, 4u);
  EXPECT_EQ(CompileExpression("V1=2;;x@").stopOffset, 4u);
}

// After a lead byte 0x81 the next byte is taken as part of the same character, so the stop offset
// 8 is the whole input.
TEST(ExpressionCompilerTest, DoubleByteCharactersAreSkippedWhole) {
  // "V1　=　2" with full-width spaces (0x81 0x40): the 0x40 is not an '@'.
  const CompiledExpression out = CompileExpression(
      "V1\x81\x40=\x81\x40"
      "2");
  EXPECT_EQ(out.bytes, (Bytes{0, 1, 245, 235, 2, 255}));
  EXPECT_EQ(out.stopOffset, 8u);
  // "ー" is 0x81 0x5B: its second byte is not a '['.
  EXPECT_EQ(CompileExpression("1-\x81\x5B"
                              "2")
                .bytes,
            (Bytes{235, 1, 239, 235, 2, 255}));
}

// Each bad name is reported in the order it is met and is still encoded, V10000 as 10000 and Q0 as
// 55100.
TEST(ExpressionCompilerTest, OutOfRangeIndexIsReportedAndStillEmitted) {
  const CompiledExpression out = CompileExpression("V10000=1+Q0+B99999");
  // "変数範囲外 " + name
  const std::string prefix = "\x95\xcf\x90\x94\x94\xcd\x88\xcd\x8a\x4f ";
  EXPECT_EQ(out.messages,
            (std::vector<std::string>{prefix + "V10000", prefix + "Q0", prefix + "B99999"}));
  EXPECT_EQ(out.bytes, (Bytes{10000 >> 8, 10000 & 0xFF, 245, 235, 1, 238, 55100 >> 8, 55100 & 0xFF,
                              238, 234, 255, 255}));
}

}  // namespace
}  // namespace vesk

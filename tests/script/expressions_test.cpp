/*
 * Compiles expression texts and runs them through EvaluateExpression against an Engine whose V
 * variables the fixture seeds. A statement assigns to its first variable and returns false, and a
 * condition returns whether it holds. Run also checks that evaluation consumed exactly the
 * compiled bytes, and Statement reads back V10, the target of every statement case. Hand-written
 * byte arrays cover tokens the compiler never writes, overflowing division, and damaged or endless
 * code. Problems are checked through e.reports.lines.
 */
#include "script/expressions.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/engine.h"
#include "script/expression_compiler.h"
#include "script/variable_names.h"
#include "script/variables.h"

namespace vesk {
namespace {

// The full report line expected for a condition with no comparison. Evaluation-time reports start
// with "script: ".
const std::string kNoComparison = "script: \x8e\xae\x82\xaa\x82\xa8\x82\xa9\x82\xb5\x82\xa2";

class ExpressionsTest : public ::testing::Test {
 protected:
  // V2 and V3 are zero, so they serve as false comparisons and as a zero divisor. V11 and V12 give
  // a positive and a negative operand.
  void SetUp() override {
    e.reports.quiet = true;
    e.vars.v[1] = 1;
    e.vars.v[2] = 0;
    e.vars.v[3] = 0;
    e.vars.v[11] = 5;
    e.vars.v[12] = -3;
  }

  // Compiles and evaluates a whole expression; evaluation must end just after its end byte.
  bool Run(ExpressionMode mode, const char* text) {
    const CompiledExpression compiled = CompileExpression(text);
    size_t position = 0;
    const bool result = EvaluateExpression(e, mode, compiled.bytes, position);
    // Equal to the size means evaluation stopped right after the end byte 255, neither early nor
    // beyond it.
    EXPECT_EQ(position, compiled.bytes.size()) << text;
    return result;
  }

  int32_t Statement(const char* text) {
    EXPECT_FALSE(Run(ExpressionMode::kStatement, text)) << text;
    return e.vars.v[10];
  }

  Engine e;
};

struct StatementCase {
  const char* text;
  int32_t v10;
};

// Each case writes V10 and must return false. In "$7FFF+1" the sum 32768 no longer fits a signed
// 16-bit value and comes back as -32768.
TEST_F(ExpressionsTest, StatementsRunLeftToRightWithoutPrecedence) {
  const StatementCase cases[] = {
      {"V10=V10+1", 1},     // V10 starts at 0
      {"V10=V11*2+1", 11},  // (5 * 2) + 1
      {"V10=1+V11*2", 12},  // (1 + 5) * 2
      {"V10=V11-8", -3},
      {"V10=V11*V12", -15},
      {"V10=17/5", 3},
      {"V10=0-17/5", -3},  // truncating division
      {"V10=17%5", 2},
      {"V10=0-17%5", -2},
      {"V10=5-[2]", 7},  // the bracket drops the pending minus
      {"V10=5*[2]", 7},
      {"V10=[1+2]*3", 9},  // brackets do not group, they only drop an operator
      {"V10=65535", -1},   // V keeps the low 16 bits
      {"V10=$7FFF+1", -32768},
      {"V10=2 3", 5},  // an operand without an operator is added
      {"V10=2*3 4", 10},
  };
  for (const StatementCase& c : cases) {
    e.vars.v[10] = 0;
    EXPECT_EQ(Statement(c.text), c.v10) << c.text;
  }
  EXPECT_TRUE(e.reports.lines.empty());
}

// Each bank stores differently: B5 keeps 4 after B5=3, F7=0 clears a bit while E7=0 leaves its bit
// set, and F8=5 sets a bit for a nonzero value. L99=70000 keeps 70000 - 65536 = 4464, and S and G
// write the scene and settings arrays.
TEST_F(ExpressionsTest, AssignmentFollowsEachBanksWriteRule) {
  e.vars.b[5] = 4;
  SetBit(e.vars.f, 7, true);
  SetBit(e.vars.e, 7, true);
  Run(ExpressionMode::kStatement, "B5=3");
  Run(ExpressionMode::kStatement, "F7=0");
  Run(ExpressionMode::kStatement, "E7=0");
  Run(ExpressionMode::kStatement, "F8=5");
  Run(ExpressionMode::kStatement, "D3=2000000000+2000000000");  // wraps in 32 bits
  Run(ExpressionMode::kStatement, "R999=0-1");
  Run(ExpressionMode::kStatement, "S800=V11");
  Run(ExpressionMode::kStatement, "L99=70000");
  Run(ExpressionMode::kStatement, "G58=$10");
  Run(ExpressionMode::kStatement, "Q5=1");
  EXPECT_EQ(e.vars.b[5], 4);
  EXPECT_FALSE(TestBit(e.vars.f, 7));
  EXPECT_TRUE(TestBit(e.vars.e, 7));
  EXPECT_TRUE(TestBit(e.vars.f, 8));
  EXPECT_EQ(e.vars.d[3], static_cast<int32_t>(4000000000u));
  EXPECT_EQ(e.vars.r[999], -1);
  EXPECT_EQ(e.vars.scene[800], 5);
  EXPECT_EQ(e.vars.l[99], 4464);
  EXPECT_EQ(e.vars.settings[58], 16);
  EXPECT_TRUE(e.reports.lines.empty());
}

struct ConditionCase {
  const char* text;
  bool result;
};

// Combining also runs left to right. In the first mixed case, V1=1 is true, "| V2=1" keeps it
// true, and "& V3=1" then makes it false.
TEST_F(ExpressionsTest, ConditionsCompareAndCombine) {
  // V1 = 1, V2 = 0, V3 = 0, V11 = 5, V12 = -3
  const ConditionCase cases[] = {
      {"V1=1", true},
      {"V1=2", false},
      {"V1<>0", true},
      {"V1<>1", false},
      {"V11>4", true},
      {"V11>5", false},
      {"V11>=5", true},
      {"V11=>6", false},
      {"V12<0", true},
      {"V12<-3", false},
      {"V12<=0-3", true},
      {"V12=<0-4", false},
      {"V11+1=6", true},
      {"V11=2+3", true},
      {"1+V11*2=12", true},
      {"V1=1&V11=5", true},
      {"V1=1&V11=4", false},
      {"V1=2&V11=5", false},
      {"V1=2|V11=5", true},
      {"V1=1|V11=4", true},
      {"V1=2|V11=4", false},
      {"V11*2=10", true},
      {"V11-1=4", true},
      {"V11/2=2", true},
      // the '&' after a false second comparison wins over the earlier '|'
      {"V1=1 | V2=1 & V3=1", false},
      {"V1=1 | V2=0 & V3=0", true},
      {"V0=V0", true},
      {"(V11=5)", true},
      {"", false},
  };
  for (const ConditionCase& c : cases) {
    EXPECT_EQ(Run(ExpressionMode::kCondition, c.text), c.result) << c.text;
  }
}

// Once 65535 is stored as -1, comparisons see the signed value, so V1<0 holds.
TEST_F(ExpressionsTest, NegativeOneStoredAsUnsignedCompares) {
  Run(ExpressionMode::kStatement, "V1=65535");
  EXPECT_EQ(e.vars.v[1], -1);
  EXPECT_TRUE(Run(ExpressionMode::kCondition, "V1<>0"));
  EXPECT_TRUE(Run(ExpressionMode::kCondition, "V1<0"));
}

// A condition with no comparison evaluates false and adds exactly the line in kNoComparison.
TEST_F(ExpressionsTest, ConditionWithoutComparisonIsFalseAndReported) {
  EXPECT_FALSE(Run(ExpressionMode::kCondition, "V1"));
  EXPECT_EQ(e.reports.lines, std::vector<std::string>{kNoComparison});
}

// Division and remainder by zero give 0 and each adds one report. 7/0 is 0, plus 1 gives 1, and
// the three zero divisions give three lines.
TEST_F(ExpressionsTest, DivisionAndRemainderByZeroGiveZeroAndReport) {
  e.vars.v[10] = 9;
  EXPECT_EQ(Statement("V10=7/V2+1"), 1);
  EXPECT_EQ(Statement("V10=7%V2"), 0);
  EXPECT_TRUE(Run(ExpressionMode::kCondition, "V11/0=0"));
  EXPECT_EQ(e.reports.lines.size(), 3u);
}

// The two expressions share one array and one position, so after the first end byte the position
// is 12, where the second begins. INT_MIN / -1 yields INT_MIN and INT_MIN % -1 yields 0.
TEST_F(ExpressionsTest, MostNegativeDividedByMinusOneDoesNotTrap) {
  e.vars.d[0] = INT_MIN;
  // Encoded by hand: D1 = D0 / -1 and D2 = D0 % -1.
  const uint8_t code[] = {0xC7, 0x39, 245, 0xC7, 0x38, 241, 237, 0xFF, 0xFF, 0xFF, 0xFF, 255,
                          0xC7, 0x3A, 245, 0xC7, 0x38, 244, 237, 0xFF, 0xFF, 0xFF, 0xFF, 255};
  size_t position = 0;
  EvaluateExpression(e, ExpressionMode::kStatement, code, position);
  EXPECT_EQ(position, 12u);
  EvaluateExpression(e, ExpressionMode::kStatement, code, position);
  EXPECT_EQ(e.vars.d[1], INT_MIN);
  EXPECT_EQ(e.vars.d[2], 0);
}

// Tokens 242 and 243 are bitwise and and or: 12 & 10 = 8 and 12 | 3 = 15.
TEST_F(ExpressionsTest, BitwiseOperatorsTheCompilerNeverWrites) {
  // V10 = 12 & 10, then V10 = 12 | 3
  const uint8_t code[] = {0, 10, 245, 235, 12, 242, 235, 10, 255,
                          0, 10, 245, 235, 12, 243, 235, 3,  255};
  size_t position = 0;
  EvaluateExpression(e, ExpressionMode::kStatement, code, position);
  EXPECT_EQ(e.vars.v[10], 8);
  EvaluateExpression(e, ExpressionMode::kStatement, code, position);
  EXPECT_EQ(e.vars.v[10], 15);
}

// Q0 is out of range. It reads as 0, so Q0=0 holds, and one report line is added.
TEST_F(ExpressionsTest, QZeroInAnExpressionReadsZeroAndReports) {
  EXPECT_TRUE(Run(ExpressionMode::kCondition, "Q0=0"));
  EXPECT_EQ(e.reports.lines.size(), 1u);
}

// Each truncated input leaves position at its own size. Only the last, a full V11=5 missing its
// end byte, evaluates true.
TEST_F(ExpressionsTest, CutOffCodeNeverReadsPastItsEnd) {
  const std::vector<std::vector<uint8_t>> damaged = {
      {}, {0}, {235}, {236, 1}, {237, 1, 2, 3}, {0, 1, 245}, {0, 11, 245, 235, 5}};
  for (const auto& code : damaged) {
    size_t position = 0;
    EXPECT_EQ(EvaluateExpression(e, ExpressionMode::kCondition, code, position),
              code.size() == 5)  // the last one is a complete V11=5 without its end byte
        << code.size();
    EXPECT_EQ(position, code.size());
  }
}

// Three hundred add tokens with no operands: evaluation gives up after 256 tokens, leaving
// position at 256, before the end byte.
TEST_F(ExpressionsTest, ReadingStopsAfter256Tokens) {
  std::vector<uint8_t> code(300, kTokenAdd);
  code.push_back(kTokenEnd);
  size_t position = 0;
  EvaluateExpression(e, ExpressionMode::kCondition, code, position);
  EXPECT_EQ(position, 256u);
}

// EvaluateConditionText compiles and evaluates a text in one call. Lowercase names work, text
// after '@' is ignored, and ';;' ends the expression, so only V11=4 decides.
TEST_F(ExpressionsTest, ConditionTextsEvaluateAndReportIndexErrors) {
  EXPECT_TRUE(EvaluateConditionText(e, "v11=5"));
  EXPECT_TRUE(EvaluateConditionText(e, "V1=1 & V11>4 @ignored"));
  EXPECT_FALSE(EvaluateConditionText(e, "V11=4;;V11=5"));
  EXPECT_TRUE(e.reports.lines.empty());
  // S5000 is reported when compiled, then as an out-of-range number when read.
  EXPECT_TRUE(EvaluateConditionText(e, "S5000=0"));
  ASSERT_EQ(e.reports.lines.size(), 2u);
  EXPECT_EQ(e.reports.lines[0].rfind("compile: ", 0), 0u);
  EXPECT_EQ(e.reports.lines[1].rfind("script: ", 0), 0u);
}

}  // namespace
}  // namespace vesk

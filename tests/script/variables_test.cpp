/*
 * Drives ReadVariable and WriteVariable on an Engine's VariableStore. The tests cover each bank's
 * width, sign, bit packing and read-only rules, Q's random and constant reads, out-of-range
 * reports, the playthrough reset and the bitmap helpers. Each test gets a fresh Engine whose
 * report log is set quiet, so reports collect in e.reports.lines for checking.
 */
#include "script/variables.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/engine.h"
#include "script/variable_names.h"

namespace vesk {
namespace {

class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { e.reports.quiet = true; }
  Engine e;
};

// "変数範囲外エラー"
const std::string kOutOfRange =
    "script: \x95\xcf\x90\x94\x94\xcd\x88\xcd\x8a\x4f\x83\x47\x83\x89\x81\x5b";

struct BankCase {
  const char* what;
  int number;
  int32_t written;
  int32_t readBack;                       // through ReadVariable
  // A function, not a value, so each case can name its raw array cell and shift a flag bit out of
  // its packed byte.
  int32_t (*cell)(const VariableStore&);  // the storage the write must land in
};

TEST_F(VariablesTest, EveryBankStoresAtItsFirstAndLastNumber) {
  using V = const VariableStore&;
  // V and L keep 16 signed bits: 65535 reads as -1, 32768 as -32768, and 70000 - 65536 = 4464.
  // Flags pack eight to a byte, so F index 9999 is byte 9999 / 8 = 1249, bit 9999 % 8 = 7, and E
  // index 999 is byte 124, bit 7.
  const BankCase cases[] = {
      {"V0 keeps the low 16 bits", 0, 65535, -1, [](V s) -> int32_t { return s.v[0]; }},
      {"V9999 sign-extends", 9999, 32768, -32768, [](V s) -> int32_t { return s.v[9999]; }},
      {"V wraps above 16 bits", 1, 70000, 4464, [](V s) -> int32_t { return s.v[1]; }},
      {"F40000 stores 1 for any non-zero", 40000, -7, 1, [](V s) -> int32_t { return s.f[0]; }},
      {"F49999 is the last F bit", 49999, 1, 1, [](V s) -> int32_t { return s.f[1249] >> 7; }},
      {"E50000", 50000, 2, 1, [](V s) -> int32_t { return s.e[0]; }},
      {"E50999 is the last stored E bit", 50999, 1, 1,
       [](V s) -> int32_t { return s.e[124] >> 7; }},
      {"D51000 holds 32 bits", 51000, INT_MIN, INT_MIN, [](V s) { return s.d[0]; }},
      {"D51999", 51999, INT_MAX, INT_MAX, [](V s) { return s.d[999]; }},
      {"R52000", 52000, -5, -5, [](V s) { return s.r[0]; }},
      {"R52999", 52999, 100000, 100000, [](V s) { return s.r[999]; }},
      {"S53000", 53000, -1, -1, [](V s) { return s.scene[0]; }},
      {"S53999", 53999, 123456, 123456, [](V s) { return s.scene[999]; }},
      {"L54000 keeps the low 16 bits", 54000, 65535, -1, [](V s) -> int32_t { return s.l[0]; }},
      {"L54999 is the last stored L cell", 54999, 7, 7, [](V s) -> int32_t { return s.l[999]; }},
      {"G55000", 55000, 42, 42, [](V s) { return s.settings[0]; }},
      {"G55099", 55099, -42, -42, [](V s) { return s.settings[99]; }},
  };
  for (const BankCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteVariable(e, c.number, c.written);
    EXPECT_EQ(ReadVariable(e, c.number), c.readBack);
    EXPECT_EQ(c.cell(e.vars), c.readBack);
  }
  // None of these in-range writes may add a report.
  EXPECT_TRUE(e.reports.lines.empty());
}

TEST_F(VariablesTest, EnumbersAboveE999LandOnTheFollowingBanks) {
  const auto e1500 = ParseVariableName("E1500");
  ASSERT_TRUE(e1500);
  // E1500 is number 51500, D index 500, and E4999 is 54999, the last L cell.
  WriteVariable(e, e1500->number, 77);
  EXPECT_EQ(e.vars.d[500], 77);
  const auto e4999 = ParseVariableName("E4999");
  WriteVariable(e, e4999->number, -1);
  EXPECT_EQ(e.vars.l[999], -1);
}

TEST_F(VariablesTest, BankBIsReadOnlyAndUnsigned) {
  // B cells are set directly because a write to B is dropped without a report. Values read back
  // unsigned, in 0 to 255.
  e.vars.b[0] = 200;
  e.vars.b[29999] = 255;
  WriteVariable(e, 10000, 5);
  EXPECT_EQ(ReadVariable(e, 10000), 200);
  EXPECT_EQ(ReadVariable(e, 39999), 255);
  EXPECT_TRUE(e.reports.lines.empty());
}

TEST_F(VariablesTest, FlagBitsClearAndSetByTheirOwnRules) {
  WriteVariable(e, kBaseF + 7, 1);
  WriteVariable(e, kBaseF + 7, 0);
  EXPECT_EQ(ReadVariable(e, kBaseF + 7), 0);
  WriteVariable(e, kBaseE + 7, 1);
  WriteVariable(e, kBaseE + 7, 0);  // E flags are never cleared by a write
  EXPECT_EQ(ReadVariable(e, kBaseE + 7), 1);
  // E7 is bit 7 of the first byte, and E6 stays clear, so the write set exactly one bit.
  EXPECT_EQ(e.vars.e[0], 1 << 7);
  EXPECT_EQ(ReadVariable(e, kBaseE + 6), 0);
}

TEST_F(VariablesTest, QReadsRandomlyBelowItsIndexOrAsAConstant) {
  bool seen[3] = {};
  // All 200 reads of Q3 must fall in 0 to 2 and hit each value. The chance of one value never
  // appearing is about 3 x (2/3)^200.
  for (int i = 0; i < 200; ++i) {
    const int32_t value = ReadVariable(e, kBaseQ + 3);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 3);
    seen[value] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // Q1 draws below 1, so it is always 0. The constant read returns a Q number's own index, reads
  // any other number as a variable, and returns -1 for kNoVariable.
  EXPECT_EQ(ReadVariable(e, kBaseQ + 1), 0);
  EXPECT_EQ(ReadVariableConst(e, kBaseQ + 5), 5);
  EXPECT_EQ(ReadVariableConst(e, kBaseQ + 1900), 1900);
  EXPECT_EQ(ReadVariableConst(e, kNoVariable), -1);
  e.vars.v[3] = 9;
  EXPECT_EQ(ReadVariableConst(e, 3), 9);
  EXPECT_TRUE(e.reports.lines.empty());
}

TEST_F(VariablesTest, QZeroReadsZeroAndReports) {
  // Q0 has no range to draw from: the read returns 0 and adds one report, while the constant read
  // of Q0 adds none.
  EXPECT_EQ(ReadVariable(e, kBaseQ), 0);
  ASSERT_EQ(e.reports.lines.size(), 1u);
  EXPECT_EQ(ReadVariableConst(e, kBaseQ), 0);  // the constant 0: nothing to report
  EXPECT_EQ(e.reports.lines.size(), 1u);
}

TEST_F(VariablesTest, WritesToQAndSpareGNumbersChangeNothing) {
  const VariableStore before = e.vars;
  WriteVariable(e, kBaseQ + 50, 9);  // 55150: a G write the store has no cell for
  // 57000 is Q1900, the last Q number; writing it changes nothing and reports nothing.
  WriteVariable(e, 57000, 9);
  EXPECT_EQ(e.vars.settings, before.settings);
  EXPECT_EQ(e.vars.l, before.l);
  EXPECT_TRUE(e.reports.lines.empty());
}

TEST_F(VariablesTest, NumbersOutsideEveryBankReadZeroAndReport) {
  // These numbers lie in no bank. The read returns 0, and the read and the write each add one
  // out-of-range report.
  for (int number : {57001, kLastEncodableVariable, 0xFFFF, -1}) {
    SCOPED_TRACE(number);
    e.reports = ReportLog{};  // a fresh log: the same report again starts a new run
    e.reports.quiet = true;
    EXPECT_EQ(ReadVariable(e, number), 0);
    WriteVariable(e, number, 1);
    EXPECT_EQ(e.reports.lines, (std::vector<std::string>{kOutOfRange, kOutOfRange}));
  }
}

TEST_F(VariablesTest, PlaythroughResetKeepsGlobalData) {
  VariableStore& s = e.vars;
  // The reset clears V, D, R, S, L, F and B below 20000, but keeps B from 20000 up, E, the
  // settings, and the read and seen bitmaps. Cells at the edges of these regions are set so that a
  // short clear or an overreach shows.
  s.v[9999] = s.d[5] = s.r[5] = s.scene[999] = s.l[999] = 1;
  s.f[1249] = s.e[124] = 0xFF;
  s.b[0] = s.b[19999] = s.b[20000] = s.b[29999] = 9;
  s.settings[99] = 3;
  SetBit(s.readFlags, kReadFlagCount - 1, true);
  SetBit(s.seenFlags, kSeenFlagCount - 1, true);

  ResetPlaythroughVariables(s);

  EXPECT_EQ(s.v[9999] | s.d[5] | s.r[5] | s.scene[999] | s.l[999] | s.f[1249], 0);
  EXPECT_EQ(s.b[0] | s.b[19999], 0);
  EXPECT_EQ(s.b[20000], 9);
  EXPECT_EQ(s.b[29999], 9);
  EXPECT_EQ(s.e[124], 0xFF);
  EXPECT_EQ(s.settings[99], 3);
  EXPECT_TRUE(TestBit(s.readFlags, kReadFlagCount - 1));
  EXPECT_TRUE(TestBit(s.seenFlags, kSeenFlagCount - 1));
}

TEST_F(VariablesTest, BitAccessOutsideABitmapTouchesNothing) {
  std::array<uint8_t, 2> bits{};
  // Indexes 16 and -1 lie outside the two-byte map and change nothing. Index 9 is byte 1, bit 1,
  // which gives 0x02.
  SetBit(bits, 16, true);
  SetBit(bits, -1, true);
  EXPECT_EQ(bits, (std::array<uint8_t, 2>{}));
  EXPECT_FALSE(TestBit(bits, 16));
  SetBit(bits, 9, true);
  EXPECT_EQ(bits[1], 0x02);
  EXPECT_TRUE(TestBit(bits, 9));
}

}  // namespace
}  // namespace vesk

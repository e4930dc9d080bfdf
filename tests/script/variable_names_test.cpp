/*
 * Checks how text names map into the single number space in which each variable bank owns a range,
 * how EncodeVariableNumber keeps numbers inside what it can encode, and how CheckVariableIndex
 * holds an index to its bank's limit. ParseVariableName returns a number or nothing, and
 * FindBankLetter gives the bank record that CheckVariableIndex works on.
 */
#include "script/variable_names.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

struct NameCase {
  const char* text;
  int number;  // -1: not a variable name
};

TEST(VariableNamesTest, ParsesEveryBankAndBareDigits) {
  // Bank bases are V 0, B 10000, F 40000, E 50000, D 51000, R 52000, S 53000, L 54000, G 55000 and
  // Q 55100. So E1500 reaches 51500 inside D, and bare digits are Q numbers ("3" is 55103). Case
  // and surrounding spaces are ignored, while inner spaces and trailing letters are not. V12000
  // parses, so parsing does not enforce bank limits.
  const NameCase cases[] = {
      {"V0", 0},         {"V9999", 9999}, {"B0", 10000},   {"B29999", 39999}, {"F0", 40000},
      {"F9999", 49999},  {"E0", 50000},   {"E999", 50999}, {"E1500", 51500},  {"D0", 51000},
      {"D999", 51999},   {"R0", 52000},   {"R999", 52999}, {"S0", 53000},     {"S999", 53999},
      {"L0", 54000},     {"L99", 54099},  {"G0", 55000},   {"G99", 55099},    {"Q1", 55101},
      {"Q1900", 57000},  {"3", 55103},    {"0", 55100},    {" v12 ", 12},     {"s800", 53800},
      {"V12000", 12000}, {"", -1},        {"V", -1},       {"X5", -1},        {"V1A", -1},
      {"-1", -1},        {"V 1", -1},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto name = ParseVariableName(c.text);
    if (c.number < 0) {
      EXPECT_FALSE(name.has_value());
    } else {
      ASSERT_TRUE(name.has_value());
      EXPECT_EQ(name->number, c.number);
    }
  }
}

TEST(VariableNamesTest, EncodingNeverAliasesAnotherBank) {
  EXPECT_EQ(EncodeVariableNumber(0), 0);
  EXPECT_EQ(EncodeVariableNumber(57000), 57000);
  EXPECT_EQ(EncodeVariableNumber(kLastEncodableVariable), kLastEncodableVariable);
  // B99999 is 109999: cut to 16 bits it would be F4463; it must stay out of every bank.
  EXPECT_EQ(EncodeVariableNumber(109999), kLastEncodableVariable);
  // A negative number, like one past the range, collapses to kLastEncodableVariable instead of
  // wrapping.
  EXPECT_EQ(EncodeVariableNumber(-1), kLastEncodableVariable);
  EXPECT_LT(kLastEncodableVariable >> 8, 235);
}

TEST(VariableNamesTest, IndexChecksFollowEachBanksLimit) {
  struct Limit {
    char bank;
    int lowBad;  // -1 when the bank starts at 0
    int lastGood;
  };
  // Only Q starts at index 1, so its lowBad of 0 is checked as an error. For the others lowBad + 1
  // = 0 checks the first valid index. E accepts up to 4999, past its own bits, because higher E
  // numbers land in later banks.
  const Limit limits[] = {{'V', -1, 9999}, {'B', -1, 29999}, {'F', -1, 9999}, {'E', -1, 4999},
                          {'G', -1, 99},   {'D', -1, 999},   {'R', -1, 999},  {'S', -1, 999},
                          {'L', -1, 99},   {'Q', 0, 1900}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.bank);
    const BankLetter* bank = FindBankLetter(l.bank);
    ASSERT_NE(bank, nullptr);
    EXPECT_FALSE(CheckVariableIndex(*bank, l.lastGood).has_value());
    EXPECT_FALSE(CheckVariableIndex(*bank, l.lowBad + 1).has_value());
    const auto message = CheckVariableIndex(*bank, l.lastGood + 1);
    ASSERT_TRUE(message.has_value());
    // "変数範囲外 " followed by the bank letter and the index
    EXPECT_EQ(*message, std::string("\x95\xcf\x90\x94\x94\xcd\x88\xcd\x8a\x4f ") + l.bank +
                            std::to_string(l.lastGood + 1));
    if (l.lowBad >= 0) {
      EXPECT_TRUE(CheckVariableIndex(*bank, l.lowBad).has_value());
    }
  }
}

}  // namespace
}  // namespace vesk

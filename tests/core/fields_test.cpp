/*
 * FieldText splits a line at commas and colons and returns field n, counting from 0.
 * FieldTextOrEnd does the same but gives "_EOL_" for a field past the last one. FieldNumber parses
 * one field with ParseNumber. LongPathName respells an existing path with the case stored on disk.
 */
#include "core/fields.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_dir.h"

namespace vesk {
namespace {

struct FieldCase {
  const char* line;
  int n;
  const char* text;
  const char* textOrEnd;
};

// Blanks at the start of the line are skipped, but blanks after a separator are kept. A Shift-JIS
// trail byte that looks like a separator does not split the field.
TEST(FieldTextTest, SplitsAtCommasAndColons) {
  const FieldCase cases[] = {
      {"PREFIX:A,CH_A_", 0, "PREFIX", "PREFIX"},
      {"PREFIX:A,CH_A_", 1, "A", "A"},
      {"PREFIX:A,CH_A_", 2, "CH_A_", "CH_A_"},
      {"PREFIX:A,CH_A_", 3, "", "_EOL_"},
      {"  X, Y", 0, "X", "X"},
      {"  X, Y", 1, " Y", " Y"},  // blanks after a separator belong to the field
      {"\t BODY:A,B1,0,120", 0, "BODY", "BODY"},
      {"A,,B", 1, "", ""},  // a present but empty field is not the end
      {"A,,B", 2, "B", "B"},
      {"A,B,", 2, "", ""},
      {"A,B ", 1, "B ", "B "},  // trailing blanks stay
      {"", 0, "", "_EOL_"},
      {"", 2, "", "_EOL_"},
      {"ONE", 1, "", "_EOL_"},
      {"ONE", -1, "", "_EOL_"},
      // Shift-JIS text with a trail byte in the ASCII range stays whole.
      {"\x83\x5A\x83\x8A\x83\x74,\x95\x5C", 1, "\x95\x5C", "\x95\x5C"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(FieldText(c.line, c.n), c.text) << '"' << c.line << "\" n=" << c.n;
    EXPECT_EQ(FieldTextOrEnd(c.line, c.n), c.textOrEnd) << '"' << c.line << "\" n=" << c.n;
  }
}

// A '$' prefix means hex. A field that does not start with a number, or is missing, gives 0.
TEST(FieldNumberTest, ParsesTheFieldOrGivesZero) {
  EXPECT_EQ(FieldNumber("BODY:A,B1,0,120", 4), 120);
  EXPECT_EQ(FieldNumber("BODY:A,B1,0,120", 5), 0);
  EXPECT_EQ(FieldNumber("X,$ff", 1), 255);
  EXPECT_EQ(FieldNumber("X, -7", 1), -7);
  EXPECT_EQ(FieldNumber("X,A12", 1), 0);
}

// Parsing stops at the first character that is not a digit. A '-' may come before '$' but not
// after it, and '+' is not accepted. Values wrap modulo 2^32, so 4294967297 gives 1.
TEST(ParseNumberTest, DecimalHexSignAndWrap) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"$1f", 31},
      {"-12abc", -12},
      {"$-5", 0},
      {"x12", 0},
      {"", 0},
      {" \t", 0},
      {" \t42", 42},
      {"-$10", -16},
      {"12 34", 12},
      {"-", 0},
      {"$", 0},
      {"$G1", 0},
      {"+5", 0},
      {"$FFFFFFFF", -1},
      {"2147483648", INT32_MIN},  // 32-bit arithmetic wraps
      {"4294967297", 1},
      {"-2147483648", INT32_MIN},
      {"007", 7},
      {"9a", 9},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

class LongPathNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This is the temporary root as LongPathName spells it, so the tests compare against that
    // spelling.
    root_ = LongPathName(dir_.path().string());
    std::filesystem::create_directories(dir_.path() / "Game Data" / "Save");
    std::ofstream(dir_.path() / "Game Data" / "Save" / "Slot01.SAV") << "x";
  }
  test::TempDir dir_;
  std::string root_;
};

// Every separator in the result is '/', whichever separator the input used.
TEST_F(LongPathNameTest, SpellsEveryComponentAsStored) {
  EXPECT_EQ(LongPathName(root_ + "/game data/SAVE/slot01.sav"),
            root_ + "/Game Data/Save/Slot01.SAV");
  EXPECT_EQ(LongPathName(root_ + "\\GAME DATA\\save"), root_ + "/Game Data/Save");
}

TEST_F(LongPathNameTest, KeepsATrailingSeparator) {
  EXPECT_EQ(LongPathName(root_ + "/game data/"), root_ + "/Game Data/");
  EXPECT_EQ(LongPathName(root_ + "/game data\\"), root_ + "/Game Data\\");
}

// If any component does not exist, the whole input comes back unchanged, including earlier
// components in the wrong case. A drive letter alone is upper-cased.
TEST_F(LongPathNameTest, UnknownPathsComeBackUnchanged) {
  EXPECT_EQ(LongPathName(root_ + "/game data/missing.txt"), root_ + "/game data/missing.txt");
  EXPECT_EQ(LongPathName(root_ + "/nowhere/save/"), root_ + "/nowhere/save/");
  EXPECT_EQ(LongPathName(""), "");
  EXPECT_EQ(LongPathName("c:"), "C:");
  EXPECT_EQ(LongPathName("/"), "/");
}

}  // namespace
}  // namespace vesk

/*
 * Tests the FLAGSET, FLAGSET2, read-flag and seen-flag commands, each against a fresh Engine from
 * the fixture. Each test calls the commands directly and then inspects the variable banks in
 * e.vars. Errors() counts the report lines, so a test can check how many calls were rejected.
 * Checking that count shows one report per bad call, not one per skipped index.
 */
#include "script/flag_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/engine.h"
#include "script/variables.h"

namespace vesk {
namespace {

class FlagCommandsTest : public ::testing::Test {
 protected:
  // Reports still go into e.reports.lines while quiet is set, which is what Errors() counts.
  void SetUp() override { e.reports.quiet = true; }

  int Errors() const { return static_cast<int>(e.reports.lines.size()); }

  Engine e;
};

TEST_F(FlagCommandsTest, FlagSetSetsAndClearsFlagRanges) {
  FlagSetCommand(e, kFlagBankF, 10, 20, 1);
  FlagSetCommand(e, kFlagBankF, 12, 13, 0);
  for (int i = 9; i <= 21; ++i) {
    // The checked range runs one past each end, so 9 and 21 must stay clear. Inside 10..20, only
    // 12 and 13, which the second call cleared, are expected off.
    EXPECT_EQ(TestBit(e.vars.f, i), i >= 10 && i <= 20 && i != 12 && i != 13) << i;
  }
  // Unlike an assignment, FLAGSET can clear E flags; E changes go to the common save data.
  FlagSetCommand(e, kFlagBankE, 0, 999, 1);
  // The whole E range 0..999 was set first, so bit 5 is the only one this call turns off.
  FlagSetCommand(e, kFlagBankE, 5, 5, 0);
  EXPECT_FALSE(TestBit(e.vars.e, 5));
  EXPECT_TRUE(TestBit(e.vars.e, 999));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(FlagCommandsTest, FlagSetStoresOnlyNonZeroValuesInVAndS) {
  e.vars.v[10] = e.vars.v[20] = 3;
  FlagSetCommand(e, kFlagBankV, 10, 20, 0);  // a 0 leaves the range untouched
  EXPECT_EQ(e.vars.v[10], 3);
  EXPECT_EQ(e.vars.v[20], 3);
  FlagSetCommand(e, kFlagBankV, 10, 11, 0xFFFF);  // -1 as written in the source
  EXPECT_EQ(e.vars.v[10], -1);
  EXPECT_EQ(e.vars.v[11], -1);
  EXPECT_EQ(e.vars.v[12], 0);
  FlagSetCommand(e, kFlagBankS, 100, 100, 0xFFFF);  // S receives 65536 + value
  // 0xFFFF is the 16-bit pattern of -1, so the stored value is 65536 + (-1) = 65535.
  EXPECT_EQ(e.vars.scene[100], 65535);
}

TEST_F(FlagCommandsTest, FlagSetStopsAtTheEndOfTheBank) {
  // Only 998 and 999 lie inside the bank, so the rest of the range is dropped with one report.
  // l[0] staying 0 shows that nothing spilled past index 999.
  FlagSetCommand(e, kFlagBankS, 998, 65535, 7);
  EXPECT_EQ(e.vars.scene[998], 7);
  EXPECT_EQ(e.vars.scene[999], 7);
  EXPECT_EQ(e.vars.l[0], 0);
  EXPECT_EQ(Errors(), 1);
  // Index 1000 is one past the E bank, so the call reports once and d[0] stays 0.
  FlagSetCommand(e, kFlagBankE, 999, 1000, 1);
  EXPECT_EQ(e.vars.d[0], 0);
  EXPECT_EQ(Errors(), 2);
}

// Unlike FLAGSET, each value goes to the next index from the start, zeros included. For the bit
// banks, any non-zero value (1 or -1) sets the bit and 0 clears it, so bit 41 goes off.
TEST_F(FlagCommandsTest, FlagSet2StoresEachValueFromTheStart) {
  const std::vector<int16_t> sValues = {0, 5};
  e.vars.scene[100] = 9;
  FlagSet2Command(e, kFlagBankS, 100, sValues);
  EXPECT_EQ(e.vars.scene[100], 0);  // FLAGSET2 stores a 0 too
  EXPECT_EQ(e.vars.scene[101], 5);
  const std::vector<int16_t> vValues = {1, 2, -3};
  FlagSet2Command(e, kFlagBankV, 10, vValues);
  EXPECT_EQ(e.vars.v[10], 1);
  EXPECT_EQ(e.vars.v[11], 2);
  EXPECT_EQ(e.vars.v[12], -3);
  const std::vector<int16_t> flags = {1, 0, -1};
  SetBit(e.vars.f, 41, true);
  FlagSet2Command(e, kFlagBankF, 40, flags);
  EXPECT_TRUE(TestBit(e.vars.f, 40));
  EXPECT_FALSE(TestBit(e.vars.f, 41));
  EXPECT_TRUE(TestBit(e.vars.f, 42));
  FlagSet2Command(e, kFlagBankE, 7, flags);
  EXPECT_TRUE(TestBit(e.vars.e, 7));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(FlagCommandsTest, FlagSet2SkipsIndicesOutsideTheBank) {
  const std::vector<int16_t> values = {4, 5, 6};
  // The first value lands on index -1 and is skipped, so 5 and 6 go to indices 0 and 1, with one
  // report.
  FlagSet2Command(e, kFlagBankS, -1, values);
  EXPECT_EQ(e.vars.scene[0], 5);
  EXPECT_EQ(e.vars.scene[1], 6);
  // From 999, only the 4 fits, and the 5 and 6 for 1000 and 1001 are skipped with the second
  // report.
  FlagSet2Command(e, kFlagBankS, 999, values);
  EXPECT_EQ(e.vars.scene[999], 4);
  EXPECT_EQ(e.vars.l[0], 0);
  EXPECT_EQ(Errors(), 2);
}

TEST_F(FlagCommandsTest, ReadFlagChangesOnlyBitsInsideTheBitmap) {
  // Bits 3..10 span two bytes. Bits 3..7 of byte 0 give 0xF8, and bits 8..10 are bits 0..2 of byte
  // 1, giving 0x07.
  ReadFlagCommand(e, 1, 3, 10);
  EXPECT_EQ(e.vars.readFlags[0], 0xF8);
  EXPECT_EQ(e.vars.readFlags[1], 0x07);
  // Clearing 4..8 leaves bit 3 in byte 0 (0x08) and removes bit 0 of byte 1, so 0x07 becomes 0x06.
  ReadFlagCommand(e, 0, 4, 8);
  EXPECT_EQ(e.vars.readFlags[0], 0x08);
  EXPECT_EQ(e.vars.readFlags[1], 0x06);
  EXPECT_EQ(Errors(), 0);

  // 524280 is 65535 * 8, the first bit of the last byte. The last byte fills to 0xFF and the rest
  // of the range past the bitmap is dropped with a report.
  ReadFlagCommand(e, 1, 524280, 2000000000);
  EXPECT_EQ(e.vars.readFlags[65535], 0xFF);
  // Only bit 0 of -100..0 is inside the bitmap. 0x08 | 0x01 gives 0x09, plus the second report.
  ReadFlagCommand(e, 1, -100, 0);
  EXPECT_EQ(e.vars.readFlags[0], 0x09);
  EXPECT_EQ(Errors(), 2);
}

// Both names are found by their position in the gallery list, with ASCII letters matched without
// regard to case. EV02 and EV03 are positions 1 and 2, so the bits give 0x06.
TEST_F(FlagCommandsTest, SeenFlagLooksBothNamesUpInTheGallery) {
  const std::vector<std::string> gallery = {"ev01", "EV02", "ev03",
                                            "\x83\x41"
                                            "ev"};
  SeenFlagCommand(e, 1, "EV02", "EV03", gallery);
  EXPECT_EQ(e.vars.seenFlags[0], 0x06);
  // A value of 0 clears the range, here bit 2 alone, which leaves 0x02.
  SeenFlagCommand(e, 0, "EV03", "EV03", gallery);
  EXPECT_EQ(e.vars.seenFlags[0], 0x02);
  SeenFlagCommand(e, 1,
                  "\x83\x41"
                  "EV",
                  "\x83\x41"
                  "EV",
                  gallery);  // "アev"
  EXPECT_EQ(e.vars.seenFlags[0], 0x0A);

  // These three calls are all rejected: the range is reversed, a name is not found, and the last
  // name differs in a two-byte character's trail byte, which is compared exactly. The bits
  // therefore stay at 0x0A.
  SeenFlagCommand(e, 1, "EV03", "EV01", gallery);  // last before first
  SeenFlagCommand(e, 1, "EV01", "EV09", gallery);  // a missing name
  SeenFlagCommand(e, 1,
                  "\x83\x61"
                  "EV",
                  "\x83\x61"
                  "EV",
                  gallery);  // not "アev" folded
  EXPECT_EQ(e.vars.seenFlags[0], 0x0A);
}

}  // namespace
}  // namespace vesk

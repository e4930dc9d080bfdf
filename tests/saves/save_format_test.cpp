// The save file formats byte by byte: the checksum, the global file's fields and merge rules,
// the header block's texts and backlog cut, the bank offsets, and the malformed blocks the read
// path must refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "saves/save_format.h"
#include "script/variables.h"

namespace vesk {
namespace {

// Reads four bytes at an offset in host byte order; memcpy avoids an unaligned load.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

TEST(SaveFormat, ChecksumStartsFromZeroWithoutFinalComplement) {
  const std::string text = "123456789";
  EXPECT_EQ(SaveChecksum({reinterpret_cast<const uint8_t*>(text.data()), text.size()}),
            0x2DFD2D88u);
  // With no bytes the result is the start value 0, unchanged by any final step.
  EXPECT_EQ(SaveChecksum({}), 0u);
}

TEST(SaveFormat, GlobalFileFieldsSitAtTheirOffsets) {
  auto vars = std::make_unique<VariableStore>();
  GlobalExtraBits extra{};
  SetBit(vars->readFlags, 9, true);
  SetBit(vars->seenFlags, 0, true);
  extra[511] = 0x80;
  SetBit(vars->e, 999, true);
  vars->settings[3] = -2;
  vars->b[20000] = 7;
  vars->b[29999] = 9;
  std::vector<uint8_t> file;
  StoreGlobalData(*vars, extra, true, file);
  // The layout, traced from the offsets below, is as follows. There are 4 leading bytes, then read
  // marks at 4 (65,536 bytes), seen marks at 65540 (2,048), extra bits at 67588 (512), E at 68100
  // (125 bytes, 1,000 bits) and 100 four-byte settings at 68225. The checksum sits at 68625, and
  // bank B's 10,000-byte global part runs from 68629 to 78628.
  ASSERT_EQ(file.size(), 78629u);
  // Bits go low bit first: read mark 9 is byte 1, bit 1, so 0x02 lands at 4 + 1.
  EXPECT_EQ(file[4 + 1], 0x02);
  EXPECT_EQ(file[65540], 0x01);
  EXPECT_EQ(file[67588 + 511], 0x80);
  // E bit 999 is byte 124, bit 7.
  EXPECT_EQ(file[68100 + 124], 0x80);
  EXPECT_EQ(U32(file, 68225 + 12), 0xFFFFFFFEu);
  EXPECT_EQ(file[68629], 7);
  EXPECT_EQ(file[78628], 9);
  // The checksum covers bytes 0 to 68624, everything before it.
  EXPECT_EQ(U32(file, 68625), SaveChecksum({file.data(), 68625}));
  EXPECT_TRUE(GlobalChecksumHolds(file));
  file[68629] = 8;  // bank B lies outside the checksum
  EXPECT_TRUE(GlobalChecksumHolds(file));
  file[100] ^= 1;
  EXPECT_FALSE(GlobalChecksumHolds(file));
  // A file one byte short of the full size is refused.
  EXPECT_FALSE(GlobalChecksumHolds(std::vector<uint8_t>(78628)));
}

// Bits are ORed both ways (a merge never loses a mark); settings and bank B's global part are
// replaced; a replacing write drops the file's bits; the first four bytes stay as found.
TEST(SaveFormat, GlobalMergeRules) {
  auto vars = std::make_unique<VariableStore>();
  GlobalExtraBits extra{};
  std::vector<uint8_t> file(78629, 0);
  file[0] = 0xAB;
  file[4] = 0x01;      // read mark 0 in the file only
  file[68100] = 0x04;  // E2 in the file only
  SetBit(vars->readFlags, 1, true);
  vars->settings[0] = 5;
  // A merging write (true) ORs the file's read mark 0 with the store's mark 1, giving 0x03, and
  // keeps byte 0 as found.
  StoreGlobalData(*vars, extra, true, file);
  EXPECT_EQ(file[0], 0xAB);
  EXPECT_EQ(file[4], 0x03);
  EXPECT_EQ(file[68100], 0x04);
  EXPECT_EQ(U32(file, 68225), 5u);

  auto fresh = std::make_unique<VariableStore>();
  fresh->settings[0] = 99;
  SetBit(fresh->readFlags, 5, true);
  fresh->b[25000] = 1;
  // Merging back ORs marks into the store (0x20 | 0x03 = 0x23). It replaces settings and the
  // global part of B with the file's values, so 99 becomes 5 and b[25000] becomes 0.
  MergeGlobalData(file, *fresh, extra);
  EXPECT_EQ(fresh->readFlags[0], 0x23);
  EXPECT_TRUE(TestBit(fresh->e, 2));
  EXPECT_EQ(fresh->settings[0], 5);
  EXPECT_EQ(fresh->b[25000], 0);

  SetBit(vars->readFlags, 1, false);
  // A replacing write (false) drops the file's own marks, so both read mark 0 and E2 vanish.
  StoreGlobalData(*vars, extra, false, file);
  EXPECT_EQ(file[4], 0x00);
  EXPECT_EQ(file[68100], 0x00);
  EXPECT_EQ(file[0], 0xAB);
}

TEST(SaveFormat, DamagedGlobalDataClearsMarksAndTheFirst4096BytesOfGlobalB) {
  auto vars = std::make_unique<VariableStore>();
  GlobalExtraBits extra{};
  extra.fill(1);
  vars->readFlags.fill(0xFF);
  vars->settings.fill(3);
  vars->e.fill(0xFF);
  vars->b[20000 + 4095] = 1;
  vars->b[20000 + 4096] = 2;
  vars->b[100] = 3;
  // Only the first 4,096 values of B's global part are cleared: index 24095 is zeroed, while 24096
  // and index 100 outside the global part survive.
  ClearGlobalDataAfterDamage(*vars, extra);
  EXPECT_EQ(vars->readFlags[65535], 0);
  EXPECT_EQ(vars->settings[99], 0);
  EXPECT_EQ(vars->e[0], 0);
  EXPECT_EQ(extra[0], 0);
  EXPECT_EQ(vars->b[20000 + 4095], 0);
  EXPECT_EQ(vars->b[20000 + 4096], 2);
  EXPECT_EQ(vars->b[100], 3);
}

SaveHeader SampleHeader() {
  SaveHeader h;
  h.label = FormatSlotLabel(2024, 3, 7, 9, 5, 1, "0");
  h.script = "SCENE01";
  h.callStack[0] = "MAIN";
  h.background = "BG01";
  h.characters[39] = "girl";
  h.message = "line one\nline two";
  h.nameTexts[5] = "title";
  h.objects[31] = "OBJ";
  h.backgroundVoice = "bv";
  h.emotionParameters[4] = "p";
  return h;
}

TEST(SaveFormat, HeaderTextsRoundTripInTheirOrder) {
  SaveHeader h = SampleHeader();
  h.backlog = {{"c1", "s1", "sp1", "newest"}, {"c2", "s2", "sp2", "oldest"}};
  std::vector<uint8_t> block;
  ASSERT_TRUE(BuildHeaderBlock(h, block));
  ASSERT_EQ(block.size(), 32768u);
  // The first two bytes hold the backlog count, low byte first.
  EXPECT_EQ(block[0] | block[1] << 8, 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 2)), "2024/03/07 09:05:01\n");
  // The label is 20 characters plus its NUL from offset 2, so the script name starts at 23.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 23)), "SCENE01");
  EXPECT_EQ(SlotLabelFromBlock({block.data(), 256}), "2024/03/07 09:05:01\n");
  SaveHeader back;
  std::string error;
  ASSERT_TRUE(ParseHeaderBlock(block, back, error)) << error;
  EXPECT_EQ(back.callStack[0], "MAIN");
  EXPECT_EQ(back.characters[39], "girl");
  EXPECT_EQ(back.message, h.message);
  EXPECT_EQ(back.nameTexts[5], "title");
  EXPECT_EQ(back.objects[31], "OBJ");
  EXPECT_EQ(back.backgroundVoice, "bv");
  EXPECT_EQ(back.emotionParameters[4], "p");
  ASSERT_EQ(back.backlog.size(), 2u);
  // The backlog keeps the order it was given, newest first.
  EXPECT_EQ(back.backlog[0].text, "newest");
  EXPECT_EQ(back.backlog[1].speaker, "sp2");
}

TEST(SaveFormat, ALongBacklogIsCutAtTheEndOfTheBlock) {
  SaveHeader h = SampleHeader();
  for (int i = 0; i < 200; ++i) h.backlog.push_back({"", "", "", std::string(300, 'a' + i % 26)});
  std::vector<uint8_t> block;
  ASSERT_TRUE(BuildHeaderBlock(h, block));
  ASSERT_EQ(block.size(), 32768u);
  const int count = block[0] | block[1] << 8;
  SaveHeader back;
  std::string error;
  ASSERT_TRUE(ParseHeaderBlock(block, back, error)) << error;
  // Entries that no longer fit are dropped from the end, so the last one kept is entry count - 1.
  // For example, with count 100 its text is 300 copies of 'a' + 99 % 26, which is 'v'.
  ASSERT_EQ(back.backlog.size(), size_t(count));
  EXPECT_GT(count, 90);
  EXPECT_LT(count, 200);
  EXPECT_EQ(back.backlog.back().text, std::string(300, 'a' + (count - 1) % 26));

  SaveHeader huge = SampleHeader();
  huge.message.assign(40000, 'x');
  // A 40,000-byte message cannot fit a 32,768-byte block even without a backlog, so building
  // fails.
  EXPECT_FALSE(BuildHeaderBlock(huge, block));
}

TEST(SaveFormat, MalformedHeaderBlocksAreRefused) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(BuildHeaderBlock(SampleHeader(), good));
  SaveHeader out;
  std::string error;
  // A block cut to 1,000 bytes is refused.
  EXPECT_FALSE(ParseHeaderBlock({good.data(), 1000}, out, error));

  std::vector<uint8_t> unterminated(32768, 'A');
  unterminated[0] = unterminated[1] = 0;
  // Text that never ends in a NUL is refused rather than read past the block.
  EXPECT_FALSE(ParseHeaderBlock(unterminated, out, error));

  std::vector<uint8_t> tooMany = good;
  tooMany[0] = tooMany[1] = 0xFF;
  // A backlog count of 0xFFFF cannot fit in the block.
  EXPECT_FALSE(ParseHeaderBlock(tooMany, out, error));

  // Names that could leave the game folder; a Shift-JIS second byte 0x5C is no separator.
  struct Case {
    std::string name;
    bool accepted;
  };
  // "\x83\x5C.." is accepted because 0x5C there is the second byte of one character, not a
  // separator before "..".
  for (const Case& c : {Case{"..\\..\\etc", false}, Case{"/etc/passwd", false},
                        Case{"a/../../b", false}, Case{"C:x", false}, Case{"a\x01", false},
                        Case{"\x83\x5C..", true}, Case{"vq_cv\\v001", true}, Case{"#SET", true}}) {
    SaveHeader h = SampleHeader();
    h.background = c.name;
    std::vector<uint8_t> block;
    ASSERT_TRUE(BuildHeaderBlock(h, block));
    EXPECT_EQ(ParseHeaderBlock(block, out, error), c.accepted) << c.name;
  }
}

TEST(SaveFormat, BanksSitAtTheirOffsetsAndLoadKeepsGlobalBAndS6) {
  auto vars = std::make_unique<VariableStore>();
  vars->v[1] = -2;
  vars->b[0] = 5;
  vars->b[20000] = 6;
  vars->f[1249] = 0x80;
  vars->d[0] = 0x01020304;
  vars->r[999] = -1;
  vars->l[0] = 0x0708;
  vars->scene[0] = 0x11;
  vars->scene[6] = 1;
  vars->scene[999] = 0x22;
  std::vector<uint8_t> out;
  StoreSlotBanks(*vars, out);
  // The offsets below trace the layout. V runs from 0 in two-byte entries (v[1] at 2), then B from
  // 20000 and F from 50000. D from 51250 and R from 55250 use four-byte entries, then L from
  // 59250. The first 2,000 bytes of S sit at 61250, and all of S again from 63250.
  ASSERT_EQ(out.size(), kSlotBanksSize);
  EXPECT_EQ(out[2], 0xFE);
  EXPECT_EQ(out[20000], 5);
  EXPECT_EQ(out[40000], 6);
  EXPECT_EQ(out[50000 + 1249], 0x80);
  EXPECT_EQ(U32(out, 51250), 0x01020304u);
  EXPECT_EQ(U32(out, 55250 + 3996), 0xFFFFFFFFu);
  EXPECT_EQ(out[59250], 0x08);
  EXPECT_EQ(out[61250], 0x11);  // the first 2,000 bytes of S follow L
  EXPECT_EQ(out[63250], 0x11);
  EXPECT_EQ(U32(out, 63250 + 3996), 0x22u);

  auto loaded = std::make_unique<VariableStore>();
  loaded->b[20000] = 42;
  loaded->scene[6] = 0;
  // Loading leaves b[20000], in the global part of B, and scene[6] as they were: 42 and 0 stay,
  // though the banks hold 6 and 1.
  LoadSlotBanks(out, *loaded);
  EXPECT_EQ(loaded->v[1], -2);
  EXPECT_EQ(loaded->r[999], -1);
  EXPECT_EQ(loaded->scene[999], 0x22);
  EXPECT_EQ(loaded->b[20000], 42);
  EXPECT_EQ(loaded->scene[6], 0);
}

TEST(SaveFormat, SlotNamesAndSizes) {
  EXPECT_EQ(SlotFileName(1), "save01.sav");
  EXPECT_EQ(SlotFileName(100), "save100.sav");
  // A slot file is 100,018 bytes plus four bytes per thumbnail pixel, so 160x120 adds 76,800.
  EXPECT_EQ(SlotFileSize(0, 0), 100018u);
  EXPECT_EQ(SlotFileSize(160, 120), 100018u + 4 * 160 * 120);
  EXPECT_EQ(FormatSlotLabel(2024, 12, 31, 23, 59, 58, "Ending"), "2024/12/31 23:59:58\nEnding");
}

}  // namespace
}  // namespace vesk

// The container and picture tools, run as the vesk binary.
#include <gtest/gtest.h>

#include <sstream>

#include "archive/packed_image.h"
#include "archive_test_util.h"
#include "platform/files.h"
#include "support/run_vesk.h"
#include "support/test_jpeg.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// Wraps a path in single quotes so that a directory holding spaces stays one word in the command
// strings built below.
std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A compiled-script stand-in: 16-byte header with the line count at offset 12.
std::vector<uint8_t> FakeScript(int lines, char fill) {
  // Every byte starts as the fill, so two scripts made with different fills differ throughout. The
  // line count goes into byte 12 as a single byte, so only counts up to 255 survive, and byte 13
  // is zeroed over the fill.
  std::vector<uint8_t> b(24, uint8_t(fill));
  b[12] = uint8_t(lines);
  b[13] = 0;
  return b;
}

TEST(ArchiveTools, PackListExtractRoundTrip) {
  TestGame g;
  WriteBytes(g.dir() / "in" / "start.cmp", FakeScript(10, 'a'));
  WriteBytes(g.dir() / "in" / "Chapter1.cmp", FakeScript(5, 'b'));
  const fs::path out = g.dir() / "vq_scr.vsk";
  // With a base of 100, START gets 100 and each later entry gets the previous base plus that
  // entry's line count, so CHAPTER1 gets 100 + 10 = 110.
  auto r = RunVesk("pack --family script --read-flag-base 100 -o " + Q(out) + " " +
                   Q(g.dir() / "in" / "start.cmp") + " " + Q(g.dir() / "in" / "Chapter1.cmp"));
  ASSERT_EQ(r.status, 0) << r.output;
  r = RunVesk("list " + Q(out));
  ASSERT_EQ(r.status, 0) << r.output;
  // Each listed entry reads as its name, size, offset and base, separated by blanks, in packing
  // order; the names come back upper-cased without their extension.
  std::istringstream lines(r.output);
  std::string name;
  unsigned size, offset;
  int base;
  lines >> name >> size >> offset >> base;
  EXPECT_EQ(name, "START");
  EXPECT_EQ(size, 24u);
  EXPECT_EQ(base, 100);
  lines >> name >> size >> offset >> base;
  EXPECT_EQ(name, "CHAPTER1");
  EXPECT_EQ(base, 110);  // after the ten lines of START
  // CHAPTER1 is the second of two 24-byte entries and its bytes end the file, so its offset is the
  // file size less 24.
  EXPECT_EQ(offset, fs::file_size(out) - 24);

  // The lower-case name still finds CHAPTER1, and only the named entry is written out: START must
  // not appear.
  r = RunVesk("extract " + Q(out) + " chapter1 -o " + Q(g.dir() / "x"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(g.dir() / "x" / "CHAPTER1", bytes));
  EXPECT_EQ(bytes, FakeScript(5, 'b'));
  EXPECT_FALSE(fs::exists(g.dir() / "x" / "START"));
  // The engine's own loader, opening the game directory, sees the same base the tool wrote.
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(LoadScriptEntry(g.e, "start")->readFlagBase, 100);
}

TEST(ArchiveTools, AppendAndPlainEntries) {
  TestGame g;
  WriteBytes(g.dir() / "v001.ogg", Bytes("voice"));
  // An append-family entry lists with base -1 followed by the type given with --type.
  auto r = RunVesk("pack --family append --type sound -o " + Q(g.dir() / "vq_apnd1.vsk") + " " +
                   Q(g.dir() / "v001.ogg"));
  ASSERT_EQ(r.status, 0) << r.output;
  r = RunVesk("list " + Q(g.dir() / "vq_apnd1.vsk"));
  EXPECT_NE(r.output.find("V001"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("-1 sound"), std::string::npos) << r.output;
  r = RunVesk("pack --family plain -o " + Q(g.dir() / "vq_cv.vsk") + " " + Q(g.dir() / "v001.ogg"));
  ASSERT_EQ(r.status, 0) << r.output;
  g.Write("vq_scr.vsk", ArchiveFamily::kScript, {});
  ASSERT_TRUE(OpenArchives(g.e));
  // The plain family keeps the extension in the entry name, upper-cased with the rest.
  EXPECT_EQ(g.e.archives.voices[0].index.names, std::vector<std::string>{"V001.OGG"});
  // The extracted file takes the upper-cased entry name, but its extension is lower case.
  EXPECT_EQ(ExtractAppendSound(g.e, "v001").filename(), "V001.ogg");
}

TEST(ArchiveTools, ErrorsExitNonZeroWithAMessage) {
  TestGame g;
  WriteBytes(g.dir() / "a.bin", Bytes("a"));
  WriteBytes(g.dir() / "b" / "A.bin", Bytes("b"));
  WriteBytes(g.dir() / "junk.vsk", Bytes("not a container at all"));
  // Each command fails for its own reason: an unknown family, a base that is no number, no -o, a
  // missing input, two inputs whose names differ only in case, a file that is no container, a file
  // that is no picture, and an unknown image command.
  const std::vector<std::string> commands = {
      "pack --family nonsense -o x.vsk a",
      "pack --family script --read-flag-base ten -o x.vsk a",
      "pack --family image " + Q(g.dir() / "a.bin"),
      "pack --family image -o " + Q(g.dir() / "o.vsk") + " " + Q(g.dir() / "missing"),
      "pack --family image -o " + Q(g.dir() / "o.vsk") + " " + Q(g.dir() / "a.bin") + " " +
          Q(g.dir() / "b" / "A.bin"),
      "list " + Q(g.dir() / "junk.vsk"),
      "extract " + Q(g.dir() / "junk.vsk") + " -o " + Q(g.dir() / "out"),
      "image decode " + Q(g.dir() / "a.bin") + " -o " + Q(g.dir() / "a.png"),
      "image encode " + Q(g.dir() / "a.bin") + " -o " + Q(g.dir() / "a.pk"),
      "image rotate x -o y",
  };
  for (const std::string& c : commands) {
    auto r = RunVesk(c);
    EXPECT_NE(r.status, 0) << c;
    EXPECT_NE(r.output.find("vesk: "), std::string::npos) << c << ": " << r.output;
  }
  // A pack that fails leaves no output file behind.
  EXPECT_FALSE(fs::exists(g.dir() / "o.vsk"));
  for (const char* tool : {"pack", "list", "extract", "image"}) {
    auto r = RunVesk(std::string(tool) + " --help");
    EXPECT_EQ(r.status, 0) << tool;
    EXPECT_NE(r.output.find("usage: vesk"), std::string::npos) << tool;
  }
}

TEST(ArchiveTools, ImageEncodeDecodeRoundTrip) {
  TestGame g;
  Image img;
  img.width = 33;
  img.height = 17;
  // The picture is 33 by 17, so 561 pixels of four bytes each. Blue counts i and wraps at 256,
  // green rises by 9 a row, and red stays 200. Alpha is 40 on every third pixel and 255 otherwise,
  // so part-transparent pixels must survive too: pixel 33 gets blue 33, green 9 and alpha 40.
  for (int i = 0; i < img.width * img.height; ++i) {
    img.bgra.insert(img.bgra.end(),
                    {uint8_t(i), uint8_t(i / 33 * 9), 200, uint8_t(i % 3 ? 255 : 40)});
  }
  std::string error;
  ASSERT_TRUE(WritePng(img, g.dir() / "pic.png", error)) << error;
  auto r = RunVesk("image encode " + Q(g.dir() / "pic.png") + " -o " + Q(g.dir() / "PIC"));
  ASSERT_EQ(r.status, 0) << r.output;
  // --raw writes the bare pixel bytes, which must match the source byte for byte.
  r = RunVesk("image decode " + Q(g.dir() / "PIC") + " --raw -o " + Q(g.dir() / "pic.raw"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<uint8_t> raw;
  ASSERT_TRUE(ReadWholeFile(g.dir() / "pic.raw", raw));
  EXPECT_TRUE(raw == img.bgra);
  // The same picture out of a container, back to PNG.
  r = RunVesk("pack --family image -o " + Q(g.dir() / "vq_gra.vsk") + " " + Q(g.dir() / "PIC"));
  ASSERT_EQ(r.status, 0) << r.output;
  // "container:entry" picks one entry, and the lower-case name finds PIC.
  r = RunVesk("image decode " + Q(g.dir() / "vq_gra.vsk") + ":pic -o " + Q(g.dir() / "back.png"));
  ASSERT_EQ(r.status, 0) << r.output;
  Platform p;
  const PixelBuffer* back = GetPixelsAddress(p, LoadPixelsFile(p, g.dir() / "back.png"));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->data == img.bgra);
}

TEST(ArchiveTools, JpegPicturesEncode) {
  const fs::path jpeg = "/usr/share/desktop-base/joy-theme/login/sddm-preview.jpg";
  // The test is skipped when the system's sample picture is not installed.
  if (!fs::exists(jpeg)) GTEST_SKIP() << "desktop-base is not installed";
  TestGame g;
  auto r = RunVesk("image encode --fast " + Q(jpeg) + " -o " + Q(g.dir() / "J"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<uint8_t> packed;
  ASSERT_TRUE(ReadWholeFile(g.dir() / "J", packed));
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodePackedImageBytes(packed, image, error)) << error;
  EXPECT_GT(image.width, 0);
  // A JPEG carries no alpha, so every fourth byte, the alpha, must come out as 255.
  for (size_t i = 3; i < image.bgra.size(); i += 4) ASSERT_EQ(image.bgra[i], 255);
}

TEST(ArchiveTools, JpegClaimingAHugeSizeIsRefusedBeforeDecoding) {
  TestGame g;
  // The grey picture itself is small; only the size written into its header is 16384 by 16384, so
  // the refusal can come from that claim alone.
  const auto bomb = WithClaimedJpegSize(EncodeGreyJpeg(90), 16384, 16384);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(g.dir() / "bomb.jpg", bomb.data(), bomb.size(), error));
  auto r = RunVesk("image encode " + Q(g.dir() / "bomb.jpg") + " -o " + Q(g.dir() / "B"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("bomb.jpg: damaged JPEG picture, or larger than any game needs"),
            std::string::npos)
      << r.output;
  // The refused picture leaves no output file.
  EXPECT_FALSE(fs::exists(g.dir() / "B"));
}

}  // namespace
}  // namespace vesk::test

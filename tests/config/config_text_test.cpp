/*
 * BuildSettingsFile turns `key = value` text into the fixed block of settings bytes, and
 * DumpSettingsText writes such a block back out as text. These tests check that dumping and
 * rebuilding returns every byte, and that each key owns exactly its byte range. They also cover
 * when a text is quoted or shown as hex, which layouts the reader accepts, and the exact wording
 * of each error. Build and BuildErrors wrap one build with an expected outcome. ExpectRoundTrip,
 * ExpectOnlyChanged and LineOf compare the bytes and pick dumped lines for the other tests.
 */
#include "config/config_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include "support/test_paths.h"

namespace vesk {
namespace {

// The name "t.ini" becomes the prefix of every error message. A failed build is reported, but the
// test goes on with whatever the zero-initialised block then holds.
SettingsBytes Build(const std::string& text) {
  SettingsBytes out{};
  std::vector<std::string> errors;
  EXPECT_TRUE(BuildSettingsFile(text, "t.ini", out, errors)) << ::testing::PrintToString(errors);
  return out;
}

// Callers compare the whole returned vector, so one bad input must give exactly the expected
// messages and no others.
std::vector<std::string> BuildErrors(const std::string& text) {
  SettingsBytes out{};
  std::vector<std::string> errors;
  EXPECT_FALSE(BuildSettingsFile(text, "t.ini", out, errors)) << text;
  return errors;
}

// Dumps `bytes`, builds the text back under the name "dump.ini" and stops at the first differing
// byte, naming its index.
void ExpectRoundTrip(const SettingsBytes& bytes, const std::string& what) {
  std::string text = DumpSettingsText(bytes);
  SettingsBytes back{};
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSettingsFile(text, "dump.ini", back, errors))
      << what << ": " << ::testing::PrintToString(errors);
  for (size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(back[i], bytes[i]) << what << ": byte " << i;
  }
}

// Bytes [at, at + size) of `a` and `b` differ somewhere, and nothing else does.
void ExpectOnlyChanged(const SettingsBytes& a, const SettingsBytes& b, size_t at, size_t size) {
  // `inside` becomes true once any byte of the range differs, so an edit that writes the old value
  // again fails the final check.
  bool inside = false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i >= at && i < at + size) {
      inside = inside || a[i] != b[i];
    } else {
      EXPECT_EQ(a[i], b[i]) << "byte " << i;
    }
  }
  EXPECT_TRUE(inside);
}

// The dumped line of `key`, e.g. "screenWidth = 1280".
std::string LineOf(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The prefix includes " = ", so "elements.7" cannot match the line of "elements.72". An empty
    // result means the key was not dumped.
    if (line.starts_with(key + " = ")) return line;
  }
  return "";
}

// Covers all zero bytes, eight random blocks, all 0xFF, and each size preset with its matching
// stored width and height.
TEST(ConfigTextTest, DumpThenBuildGivesBackEveryByte) {
  SettingsBytes zero{};
  ExpectRoundTrip(zero, "all zero");
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    std::mt19937 random(seed);
    SettingsBytes bytes;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    ExpectRoundTrip(bytes, "random seed " + std::to_string(seed));
  }
  SettingsBytes ones;
  ones.fill(0xFF);
  ExpectRoundTrip(ones, "all 0xFF");
  const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
  for (int preset = 0; preset < 5; ++preset) {
    SettingsBytes bytes{};
    // Width and height are stored little-endian at 512 to 515, and the preset number at 520. For
    // example 1280 is written as 0x00, 0x05.
    bytes[512] = sizes[preset][0] & 0xFF;
    bytes[513] = sizes[preset][0] >> 8;
    bytes[514] = sizes[preset][1] & 0xFF;
    bytes[515] = sizes[preset][1] >> 8;
    bytes[520] = static_cast<uint8_t>(preset);
    ExpectRoundTrip(bytes, "preset " + std::to_string(preset));
  }
}

// Player name 1 is the 16-byte field at offset 192. A text is quoted only when its bytes read back
// identically. A NUL followed by more bytes, a lead byte without its trail, a tab, or a pair that
// re-encodes differently forces hex.
TEST(ConfigTextTest, TextsAreQuotedWhenExactElseHex) {
  const struct {
    std::string bytes;  // the 16-byte field of player name 1
    std::string line;
  } cases[] = {
      // "ソラ": the first character's second byte is 0x5C, a backslash in ASCII.
      {"\x83\x5C\x83\x89", "defaultPlayerNames.1 = \"ソラ\""},
      {"a\"b\\c", "defaultPlayerNames.1 = \"a\\\"b\\\\c\""},
      {"0123456789ABCDEF", "defaultPlayerNames.1 = \"0123456789ABCDEF\""},    // no room for a NUL
      {std::string("ab\0cd", 5), "defaultPlayerNames.1 = <61 62 00 63 64>"},  // bytes after NUL
      {"a\x81", "defaultPlayerNames.1 = <61 81>"},     // a lead byte without its trail
      {"\xED\x40", "defaultPlayerNames.1 = <ED 40>"},  // comes back as its twin FA 5C
      {"tab\there", "defaultPlayerNames.1 = <74 61 62 09 68 65 72 65>"},
  };
  for (const auto& c : cases) {
    SettingsBytes bytes{};
    // The rest of the field stays zero, so a short text ends in a NUL.
    std::memcpy(bytes.data() + 192, c.bytes.data(), c.bytes.size());
    std::string text = DumpSettingsText(bytes);
    EXPECT_EQ(LineOf(text, "defaultPlayerNames.1"), c.line);
    ExpectRoundTrip(bytes, c.line);
  }
}

// The first two checks read byte 557 as signed (0xF6 is -10) and the little-endian width 0x0500 as
// 1280. The colour bytes 33 22 11 are read low byte first as 0x112233. The rectangle at 736 holds
// four little-endian i16 values: 0x012C is 300 and 0xFFFF is -1.
TEST(ConfigTextTest, DumpShowsNumbersColoursAndRectsReadably) {
  SettingsBytes bytes{};
  bytes[512] = 0x00;  // 1280
  bytes[513] = 0x05;
  bytes[557] = 0xF6;  // -10, a signed byte
  bytes[1824] = 0x33;
  bytes[1825] = 0x22;
  bytes[1826] = 0x11;
  const uint8_t rect[] = {10, 0, 20, 0, 0x2C, 0x01, 0xFF, 0xFF};  // 10, 20, 300, -1
  std::memcpy(bytes.data() + 736, rect, sizeof rect);
  std::string text = DumpSettingsText(bytes);
  EXPECT_EQ(LineOf(text, "screenWidth"), "screenWidth = 1280");
  EXPECT_EQ(LineOf(text, "faceBaseX"), "faceBaseX = -10");
  EXPECT_EQ(LineOf(text, "textColours.0"), "textColours.0 = 0x112233");
  EXPECT_EQ(LineOf(text, "elements.72"), "elements.72 = 10, 20, 300, -1");
  EXPECT_EQ(text.find("unused."), std::string::npos);  // zero unnamed bytes are left out
  // A nonzero last byte makes the unnamed run starting at 4064 appear, shown as 32 hex bytes
  // ending in 07.
  bytes[4095] = 7;
  EXPECT_EQ(LineOf(DumpSettingsText(bytes), "unused.4064"),
            "unused.4064 = <00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 07>");
}

// Each edit swaps one dumped line for a new value and rebuilds, and only that key's bytes may
// change. The colours sit 4 bytes apart: textColours.0 is at 1824, so textColours.3 is at 1824 +
// 12 = 1836.
TEST(ConfigTextTest, EditingOneLineChangesExactlyItsBytes) {
  std::mt19937 random(42);
  SettingsBytes original;
  for (uint8_t& b : original) b = static_cast<uint8_t>(random());
  const std::string text = DumpSettingsText(original);
  const struct {
    std::string key, value;
    size_t at, size;
  } edits[] = {
      {"screenWidth", "1600", 512, 2},       {"windowTitle", "\"新しい題名\"", 64, 64},
      {"elements.72", "1, 2, 3, 4", 736, 8}, {"textColours.3", "0x00FF00", 1836, 4},
      {"saveScreen.pages", "3", 1530, 1},    {"messageStyles.1.lineHeight", "-7", 562, 2},
  };
  for (const auto& e : edits) {
    std::string old = LineOf(text, e.key);
    ASSERT_FALSE(old.empty()) << e.key;
    std::string edited = text;
    // Replaces the first occurrence of the old line. LineOf's exact key prefix makes that the line
    // of this key.
    edited.replace(edited.find(old), old.size(), e.key + " = " + e.value);
    SCOPED_TRACE(e.key);
    ExpectOnlyChanged(original, Build(edited), e.at, e.size);
  }
}

// The input exercises a UTF-8 byte order mark, CRLF endings, blank lines, no spaces before '=',
// trailing comments and a '#' inside quotes. It also has two comma-separated numbers, one in 0x
// hex, and a <hex> text.
TEST(ConfigTextTest, BuildAcceptsCommentsBlanksAndMissingKeys) {
  SettingsBytes b = Build(
      "\xEF\xBB\xBF# a comment\r\n"
      "\n"
      "   screenWidth=  800   # trailing comment\r\n"
      "windowTitle = \"a # b\"  # the '#' inside quotes is text\n"
      "namePlateOffset = -2,0x10\n"
      "companyText = <41 42>\n");
  EXPECT_EQ(b[512] | (b[513] << 8), 800);
  // Reading up to the first NUL works because the unwritten bytes of the field stay zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 64)), "a # b");
  // -2 fills 596 and 597 as FE FF in little-endian order, and the second number 0x10 starts at
  // 598.
  EXPECT_EQ(b[596], 0xFE);
  EXPECT_EQ(b[597], 0xFF);
  EXPECT_EQ(b[598], 0x10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 128)), "AB");
  EXPECT_EQ(b[0], 0);  // left out: zero
}

TEST(ConfigTextTest, BadLinesReportFileAndLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"\nscreenWidht = 1\n", "t.ini:2: unknown key 'screenWidht'"},
      {"fontKind = 256", "t.ini:1: fontKind = 256 is out of range (u8: 0 to 255)"},
      {"\n\nscreenWidth = -32769",
       "t.ini:3: screenWidth = -32769 is out of range (i16: -32768 to 32767)"},
      {"faceBaseX = 128", "t.ini:1: faceBaseX = 128 is out of range (i8: -128 to 127)"},
      {"fontKind = abc", "t.ini:1: expected a number for fontKind, found 'abc'"},
      {"fontKind = 12px", "t.ini:1: expected a number for fontKind, found '12px'"},
      {"fontKind =", "t.ini:1: expected a number for fontKind, found ''"},
      {"elements.72 = 1, 2, 3",
       "t.ini:1: elements.72 takes 4 numbers separated by commas, found 3"},
      {"companyText = \"123456789012345678901234567890123\"",
       "t.ini:1: the text for companyText takes 33 bytes in Shift-JIS; the field holds 32"},
      {"companyText = \"ソラソラソラソラソラソラソラソラソ\"",
       "t.ini:1: the text for companyText takes 34 bytes in Shift-JIS; the field holds 32"},
      {"companyText = \"\xF0\x9F\x98\x80\"",
       "t.ini:1: the text for companyText cannot be written in Shift-JIS"},
      {"companyText = vesk", "t.ini:1: companyText takes a \"quoted\" text or <hex bytes>"},
      {"companyText = \"vesk", "t.ini:1: the text has no closing '\"'"},
      {"companyText = \"a\\nb\"",
       "t.ini:1: unknown escape in a text: only \\\" and \\\\ are allowed"},
      {"companyText = \"a\" b", "t.ini:1: unexpected text after the value"},
      {"companyText = <4G>", "t.ini:1: expected hex bytes like <0A FF> ending in '>'"},
      {"fontKind = 1\nfontKind = 1", "t.ini:2: fontKind is already set on line 1"},
      {"just words", "t.ini:1: expected `key = value`"},
      {"unused.512 = <01>",
       "t.ini:1: unknown key 'unused.512': not the offset of an unnamed byte (that byte belongs "
       "to screenWidth)"},
      {"unused.5000 = <01>",
       "t.ini:1: unknown key 'unused.5000': not the offset of an unnamed byte"},
      {"unused.510 = <01 02 03>", "t.ini:1: unused.510 runs into screenWidth at byte 512"},
      {"unused.4095 = <01 02>", "t.ini:1: unused.4095 runs past the end of the file"},
      {"systemSoundsOnFifth = 3\nelements.275 = 4, 0, 0, 0",
       "t.ini:2: elements.275 sets byte 1464 differently from line 1; the two fields share it "
       "and must agree"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildErrors(c.text), std::vector<std::string>{c.error}) << c.text;
  }
}

TEST(ConfigTextTest, EveryBadLineIsReportedAndSharedBytesMayAgree) {
  // Errors are gathered across the whole file; the good second line adds none.
  EXPECT_EQ(BuildErrors("fontKind = x\nscreenWidth = 1\nbogus = 2\n"),
            (std::vector<std::string>{"t.ini:1: expected a number for fontKind, found 'x'",
                                      "t.ini:3: unknown key 'bogus'"}));
  // systemSoundsOnFifth and the first number of elements.275 both write byte 1464. That is
  // accepted because both give 3, and the second number lands at 1466.
  SettingsBytes b = Build("systemSoundsOnFifth = 3\nelements.275 = 3, 5, 6, 7\n");
  EXPECT_EQ(b[1464], 3);
  EXPECT_EQ(b[1466], 5);
}

// Reads the demo config as raw bytes, builds it, round-trips it, and then checks the values the
// engine's own reader takes from the result.
TEST(ConfigTextTest, DemoConfigBuildsAndSurvivesARoundTrip) {
  std::ifstream in(std::string(vesk::test::SourceDir()) + "/games/demo/config.ini",
                   std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  SettingsBytes demo = Build(text);
  ExpectRoundTrip(demo, "demo");
  EngineSettings s;
  ParseEngineSettings(demo.data(), demo.size(), s);
  EXPECT_EQ(s.screenWidth, 1280);
  EXPECT_EQ(s.screenHeight, 720);
  EXPECT_EQ(s.windowTitle, "vesk demo");
  EXPECT_EQ(GameRegistryKey(s), "Software\\vesk\\demo");
  EXPECT_EQ(s.messageStyles[0].windowWidth, 1180);
  EXPECT_EQ(s.messageStyles[0].windowY + s.messageStyles[0].windowHeight, 700);
  EXPECT_EQ(s.defaultPlayerNames[0], "\x83\x5C\x83\x89");  // "ソラ"
}

}  // namespace
}  // namespace vesk

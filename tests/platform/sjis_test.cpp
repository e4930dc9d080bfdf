#include "platform/sjis.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(SjisTest, RoundTripsJapaneseText) {
  const struct {
    const char* sjis;
    const char* utf8;
  } cases[] = {
      {"\x83\x8D\x83\x81\x83\x8A\x83\x4A\x82\x52", "ロメリカ３"},
      {"\x95\x5C\x8E\xA6", "表示"},  // trail byte 0x5C is not a backslash
      {"c:\\dir\\x", "c:\\dir\\x"},  // 0x5C alone stays a backslash in code page 932
      {"\x81\x60", "～"},            // the code page's wave dash
      {"\x87\x40", "①"},             // a vendor extension of the code page
      {"\xB1\xB2", "ｱｲ"},            // half-width katakana
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string utf8, sjis;
    EXPECT_TRUE(SjisToUtf8(c.sjis, utf8));
    EXPECT_EQ(utf8, c.utf8);
    EXPECT_TRUE(Utf8ToSjis(c.utf8, sjis));
    EXPECT_EQ(sjis, c.sjis);
  }
}

TEST(SjisTest, BrokenInputIsReplacedNotDropped) {
  const struct {
    const char* in;
    bool fromSjis;
    const char* out;
  } cases[] = {
      {"A\x82", true, "A?"},                    // lead byte cut off at the end
      {"A\x82 B", true, "A? B"},                // lead byte followed by no trail byte
      {"\x85\x40X", true, "?X"},                // an unassigned pair counts once
      {"\xFF\x82\xA0", true, "?\xE3\x81\x82"},  // invalid byte, then "あ"
      {"\xF0\x9F\x98\x80!", false, "?!"},       // an emoji has no code-page form
      {"\xE3\x41", false, "?A"},                // broken sequence: the 'A' survives
      {"\xE3\x81", false, "?"},                 // cut-off sequence
  };
  for (const auto& c : cases) {
    std::string out;
    bool clean = c.fromSjis ? SjisToUtf8(c.in, out) : Utf8ToSjis(c.in, out);
    EXPECT_EQ(out, c.out) << c.in;
    EXPECT_FALSE(clean) << c.in;
  }
}

TEST(SjisTest, NulIsAnOrdinaryCharacter) {
  std::string in("a\0b", 3), out;
  EXPECT_TRUE(SjisToUtf8(in, out));
  EXPECT_EQ(out, in);
}

// Names from game data reach the terminal: control characters must not act on it.
TEST(SjisToTerminal, ControlCharactersAreEscapedAndTextIsKept) {
  const struct {
    std::string sjis, shown;
  } cases[] = {
      {"PLAIN.OGG", "PLAIN.OGG"},
      {"\x1B[2J\x1B]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
      {"A\tB\nC\x7F", "A\\x09B\\x0AC\\x7F"},
      {"\x83\x65\x83\x58\x83\x67", "テスト"},  // Japanese text is shown as it is
      {"C:\\GAME", "C:\\GAME"},                // a backslash is ordinary text
  };
  for (const auto& c : cases) EXPECT_EQ(SjisToTerminal(c.sjis), c.shown) << c.shown;
}

}  // namespace
}  // namespace vesk

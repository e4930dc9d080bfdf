// Double-byte characters whose second byte looks like '@', '[', '\\', ']' or a letter, through
// every scanner of engine text: the character stepper itself, game paths, long path names, set
// lines, tag ends and centred choice text. Each must treat the character as one whole.
#include <gtest/gtest.h>

#include <fstream>

#include "core/fields.h"
#include "graphics/set_lines.h"
#include "platform/files.h"
#include "platform/sjis_chars.h"
#include "temp_dir.h"
#include "text/glyph_text.h"
#include "text/message_chars.h"

namespace vesk {
namespace {

struct Tricky {
  const char* name;
  std::string bytes;
};

const Tricky kTricky[] = {
    {"long vowel mark (5B)", "\x81\x5B"},
    {"ze (5B)", "\x83\x5B"},
    {"so (5C)", "\x83\x5C"},
    {"hyou (5C)", "\x95\x5C"},
    {"nou (5C)", "\x94\x5C"},
    {"zo (5D)", "\x83\x5D"},
    {"small a (40)", "\x83\x40"},
    {"a (41)", "\x83\x41"},
    {"he (77)", "\x83\x77"},
};

// The character with the letter case of its second byte flipped: a different character.
std::string FlippedTrail(const std::string& c) {
  std::string out = c;
  const char t = out[1];
  if (t >= 'a' && t <= 'z') out[1] = static_cast<char>(t - 'a' + 'A');
  if (t >= 'A' && t <= 'Z') out[1] = static_cast<char>(t - 'A' + 'a');
  return out;
}

TEST(ShiftJisScanners, TheStepperSeesOneCharacter) {
  for (const Tricky& t : kTricky) {
    SCOPED_TRACE(t.name);
    const std::string& c = t.bytes;
    EXPECT_EQ(ShiftJisCharLength(c + "x", 0), 2u);
    EXPECT_EQ(CountShiftJisChars(c + c), 2u);
    EXPECT_EQ(FindFirstShiftJisOf(c + "\\x", "\\/"), 2u);
    EXPECT_EQ(FindLastShiftJisOf("a\\" + c, "\\/"), 1u);
    EXPECT_EQ(FindShiftJis(c + "[", "["), 2u);
    EXPECT_EQ(FindShiftJis(c, c.substr(1)), std::string::npos);
    EXPECT_FALSE(EndsWithSingleByte("x" + c, c[1]));
    EXPECT_EQ(UpperShiftJis(c + "a"), c + "A");
    // Only a character whose second byte is no letter matches its "flipped" self.
    EXPECT_EQ(EqualsIgnoreCaseShiftJis(c, FlippedTrail(c)), FlippedTrail(c) == c);
    EXPECT_TRUE(EqualsIgnoreCaseShiftJis("#" + c + "x", "#" + c + "X"));
  }
}

TEST(ShiftJisScanners, GamePathsAndLongNamesSplitOnlyAtSeparators) {
  test::TempDir dir;
  for (const Tricky& t : kTricky) {
    SCOPED_TRACE(t.name);
    const std::string& c = t.bytes;
    std::filesystem::create_directories(dir.path() / ("d" + c));
    std::ofstream(dir.path() / ("d" + c) / (c + ".txt")) << "x";

    const auto found = ResolveGamePath(dir.path(), "D" + c + "\\" + c + ".TXT");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename().string(), c + ".txt");
    if (FlippedTrail(c) != c) {
      EXPECT_FALSE(ResolveGamePath(dir.path(), "d" + c + "\\" + FlippedTrail(c) + ".txt"));
    }

    const std::string base = dir.path().string() + "/";
    EXPECT_EQ(LongPathName(base + "D" + c + "\\" + c + ".TXT"), base + "d" + c + "/" + c + ".txt");
    EXPECT_EQ(LongPathName(base + "D" + c), base + "d" + c);  // no separator at the end
  }
}

TEST(ShiftJisScanners, SetLinesTagEndsAndCentredTextKeepTheCharacter) {
  GlyphAtlas atlas;
  ResetAtlas(atlas, 4);
  for (int slot = 0; slot < kAtlasSlots; ++slot) atlas.slots[atlas.SlotBytes() * slot] = 0xFF;
  for (const Tricky& t : kTricky) {
    SCOPED_TRACE(t.name);
    const std::string& c = t.bytes;
    std::vector<SetLine> lines;
    ASSERT_TRUE(FindSetLines({"#" + c + "a", "BODY,1,2"}, "#" + c + "A", 5, lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FindSetLines({"#" + c}, "#" + FlippedTrail(c), 5, lines), FlippedTrail(c) == c);

    EXPECT_EQ(FindTagEnd("[" + c + "]x", 0), 3u);

    // Two characters of two units each, 8 pixels per unit: 32 pixels centred in 64.
    PixelBuffer b{64, 1, true, false, std::vector<uint8_t>(64 * 4, 0), {}};
    DrawStringCentred(b, atlas, c + "[X" + c + "]" + c, 0xFFFFFF, 0, 16);
    std::string dots;
    for (int x = 0; x < b.width; ++x) dots += b.data[size_t(x) * 4 + 2] ? '#' : '.';
    EXPECT_EQ(dots, std::string(16, '.') + "#" + std::string(15, '.') + "#" + std::string(31, '.'));
  }
}

}  // namespace
}  // namespace vesk

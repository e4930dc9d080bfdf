// The font-set file: header matching, reading only a whole matching file, atomic writing, and a
// damaged file rebuilt at start-up.
#include "text/fontset_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/test_engine.h"
#include "platform/files.h"
#include "text/font_faces.h"
#include "text/font_setup.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("vesk_fontset_" + std::string(name));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(FontSetFile, HeaderMatching) {
  std::string longName(130, 'a');
  std::string sameFirst120 = longName.substr(0, 120) + "different tail";
  auto header = MakeFontSetHeader(36, 46, kMinchoFace);
  auto longHeader = MakeFontSetHeader(36, 46, longName);
  struct Case {
    const std::array<uint8_t, kFontSetHeaderSize>& header;
    int w, h;
    std::string face;
    bool match;
  } cases[] = {
      {header, 36, 46, kMinchoFace, true},
      {header, 37, 46, kMinchoFace, false},        // FONT_ADJ + 1 changes W ...
      {header, 36, 47, kMinchoFace, false},        // ... and H
      {header, 36 + 256, 46, kMinchoFace, false},  // the low byte alone never matches
      {header, 36, 46, kGothicFace, false},
      {header, 36, 46, std::string(kMinchoFace) + "x", false},
      {header, 36, 46, "", false},
      {longHeader, 36, 46, longName, true},
      {longHeader, 36, 46, sameFirst120, true},  // names equal in their first 120 bytes
      {longHeader, 36, 46, longName.substr(0, 119), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontSetHeaderMatches(c.header, c.w, c.h, c.face), c.match) << c.w << " " << c.face;
  }
  EXPECT_FALSE(FontSetHeaderMatches(std::span(header).first(127), 36, 46, kMinchoFace));
  EXPECT_EQ(header[0], 36);
  EXPECT_EQ(header[1], 46);
  for (size_t i = 122; i < kFontSetHeaderSize; ++i) EXPECT_EQ(header[i], 0);
}

TEST(FontSetFile, RoundTripAndOnlyWholeMatchingFilesAreRead) {
  fs::path dir = TempDir("roundtrip");
  fs::path file = dir / kFontSetFileName;
  GlyphAtlas atlas;
  ResetAtlas(atlas, 2);
  for (size_t i = 0; i < atlas.slots.size(); ++i) atlas.slots[i] = static_cast<uint8_t>(i * 7);
  std::string error;
  ASSERT_TRUE(WriteFontSetFile(file, atlas, kGothicFace, error)) << error;
  EXPECT_EQ(fs::file_size(file), kFontSetHeaderSize + atlas.TotalBytes());

  GlyphAtlas read;
  ResetAtlas(read, 2);
  ASSERT_TRUE(ReadFontSetFile(file, kGothicFace, read));
  ASSERT_NE(read.Cells(), nullptr);
  EXPECT_TRUE(std::equal(atlas.slots.begin(), atlas.slots.end(), read.Cells()));
  // The atlas is mapped from the file: replacing the file, as a rebuild by another copy of the
  // game does, leaves the atlas in use as it was.
  GlyphAtlas other;
  ResetAtlas(other, 2);
  ASSERT_TRUE(WriteFontSetFile(file, other, kGothicFace, error)) << error;
  EXPECT_TRUE(std::equal(atlas.slots.begin(), atlas.slots.end(), read.Cells()));
  ASSERT_TRUE(WriteFontSetFile(file, atlas, kGothicFace, error)) << error;
  EXPECT_FALSE(ReadFontSetFile(file, kMinchoFace, read));
  ResetAtlas(read, 3);  // FONT_ADJ went up by one
  EXPECT_FALSE(ReadFontSetFile(file, kGothicFace, read));

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  for (size_t keep : {size_t(0), size_t(10), size_t(128), bytes.size() - 1}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(keep));
    ResetAtlas(read, 2);
    EXPECT_FALSE(ReadFontSetFile(file, kGothicFace, read)) << keep;
  }
  bytes.push_back(0);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  EXPECT_FALSE(ReadFontSetFile(file, kGothicFace, read));
  EXPECT_FALSE(ReadFontSetFile(dir / "missing.vsk", kGothicFace, read));
  fs::remove_all(dir);
}

TEST(FontSetFile, FailedWriteLeavesNoFile) {
  fs::path dir = TempDir("nowrite");
  GlyphAtlas atlas;
  ResetAtlas(atlas, 2);
  std::string error;
  EXPECT_FALSE(WriteFontSetFile(dir / "no-such-folder" / kFontSetFileName, atlas, "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST(FontSetFile, ShortFileIsRebuiltAtStartUp) {
  if (!MapFaceName(kGothicFace)) GTEST_SKIP() << "no Japanese face installed";
  test::FakeClock clock;
  auto e = test::MakeTestEngine(clock);
  e->gameDir = TempDir("rebuild");
  e->settings.fontKind = 1;
  e->settings.baseFontSize = 10;
  fs::path file = e->gameDir / kFontSetFileName;
  // The header and a few glyph bytes: far shorter than the atlas the header announces.
  const auto header = MakeFontSetHeader(22, 32, kGothicFace);
  std::vector<char> shortFile(header.begin(), header.end());
  shortFile.resize(200, 0);
  std::ofstream(file, std::ios::binary)
      .write(shortFile.data(), static_cast<std::streamsize>(shortFile.size()));

  ChooseFont(*e);
  LoadOrBuildFontSet(*e);
  const GlyphAtlas& atlas = e->fonts.atlas;
  ASSERT_NE(atlas.Cells(), nullptr);
  EXPECT_EQ(fs::file_size(file), kFontSetHeaderSize + atlas.TotalBytes());
  // The rebuilt atlas has real glyphs: "あ" covers some pixels and has a halo.
  const uint8_t* a = atlas.Cell(477);
  size_t plane = atlas.SlotBytes() / 2;
  EXPECT_GT(std::count_if(a, a + plane, [](uint8_t v) { return v > 0; }), 10);
  EXPECT_GT(std::count_if(a + plane, a + 2 * plane, [](uint8_t v) { return v > 0; }), 10);

  // The next start reads the file instead of rendering again: a marked byte comes back.
  {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(kFontSetHeaderSize);
    f.put(0x5A);
  }
  e->fonts.atlas = GlyphAtlas{};
  ChooseFont(*e);
  LoadOrBuildFontSet(*e);
  ASSERT_NE(e->fonts.atlas.Cells(), nullptr);
  EXPECT_EQ(e->fonts.atlas.Cells()[0], 0x5A);
  fs::remove_all(e->gameDir);
}

}  // namespace
}  // namespace vesk

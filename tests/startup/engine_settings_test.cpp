/*
 * Tests reading the engine settings file and then loading it together with registry values.
 * SettingsBytes starts as a zero buffer of kEngineSettingsSize bytes, writes little-endian fields
 * at given offsets through chained calls, and hands a prefix of the buffer to ParseEngineSettings.
 * The parser tests cover the screen-size preset, fixed-width texts, replacements for zero fields,
 * element rectangles, signed and unsigned reads, and cut-short files. The LoadEngineSettingsTest
 * fixture gives each test a temporary game folder, a settings buffer and a registry file. A test
 * must write the settings file and any registry text before it calls LoadEngineSettings, which
 * fills e_.settings, e_.sys and e_.vars and adds lines to e_.reports.
 */
#include "startup/engine_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "../platform/temp_dir.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

// Builds a settings file byte by byte.
struct SettingsBytes {
  // Every byte that is not written stays 0. Several tests rely on this to trigger replacement
  // values.
  std::vector<uint8_t> b = std::vector<uint8_t>(kEngineSettingsSize, 0);
  SettingsBytes& U8(size_t at, int v) {
    b[at] = static_cast<uint8_t>(v);
    return *this;
  }
  // Little-endian, low byte first; a negative v keeps its two's-complement bytes, so -12 is
  // written as 0xF4 0xFF.
  SettingsBytes& I16(size_t at, int v) { return U8(at, v & 0xFF).U8(at + 1, (v >> 8) & 0xFF); }
  // Written as two 16-bit halves, low half first, so 0x00FF8040 becomes 40 80 FF 00.
  SettingsBytes& U32(size_t at, uint32_t v) { return I16(at, v & 0xFFFF).I16(at + 2, v >> 16); }
  // Eight bytes in the order left, top, right, bottom, which is why the tests step through
  // consecutive rectangles by 8.
  SettingsBytes& Rect(size_t at, int l, int t, int r, int bottom) {
    return I16(at, l).I16(at + 2, t).I16(at + 4, r).I16(at + 6, bottom);
  }
  // No NUL is added. The text relies on the zeros already in the buffer, or it fills its field
  // exactly.
  SettingsBytes& Text(size_t at, const std::string& s) {
    std::memcpy(b.data() + at, s.data(), s.size());
    return *this;
  }
  // A smaller size parses only a prefix, as a short file would.
  EngineSettings Parse(size_t size = kEngineSettingsSize) const {
    EngineSettings s;
    ParseEngineSettings(b.data(), size, s);
    return s;
  }
};

TEST(EngineSettingsTest, ScreenSizePresetOverridesTheStoredSize) {
  const struct {
    int preset, width, height;
  } cases[] = {{0, 640, 480},  {1, 800, 600},  {2, 1024, 768},
               {3, 1280, 720}, {4, 1600, 900}, {255, 1600, 900}};
  for (const auto& c : cases) {
    // Preset 255 is not one of 0 to 4, so the stored 1600x900 from offsets 512 and 514 is kept.
    EngineSettings s = SettingsBytes().I16(512, 1600).I16(514, 900).U8(520, c.preset).Parse();
    EXPECT_EQ(s.screenWidth, c.width) << "preset " << c.preset;
    EXPECT_EQ(s.screenHeight, c.height) << "preset " << c.preset;
  }
}

TEST(EngineSettingsTest, CompanyAndGameKeyFallBackToProductAndTitle) {
  // "ホロウ" as product, "ゲーム" as title (Shift-JIS).
  const std::string product = "\x83\x7A\x83\x8D\x83\x45", title = "\x83\x51\x81\x5B\x83\x80";
  // The company field at 128 and the game-key field at 160 are empty, so they fall back to the
  // product at 0 and the title at 64.
  EngineSettings empty = SettingsBytes().Text(0, product).Text(64, title).Parse();
  EXPECT_EQ(empty.companyText, product);
  EXPECT_EQ(empty.gameKeyText, title);
  EXPECT_EQ(GameRegistryKey(empty), "Software\\" + product + "\\" + title);

  EngineSettings own =
      SettingsBytes().Text(0, product).Text(64, title).Text(128, "Co").Text(160, "Key").Parse();
  EXPECT_EQ(own.companyText, "Co");
  EXPECT_EQ(own.gameKeyText, "Key");
  // The window title still comes from the title even when a game key is set.
  EXPECT_EQ(own.windowTitle, title);
}

TEST(EngineSettingsTest, TextsStopAtTheirFieldEvenWithoutNul) {
  SettingsBytes f;
  f.Text(64, std::string(64, 'T')).Text(128, "C");
  f.Text(192, std::string(16, 'A')).Text(208, "Bob");
  f.Text(1024, "cv_a").I16(1028, 1).Text(1036, "se").Rect(1040, 1, 2, 3, 4);
  EngineSettings s = f.Parse();
  // The title fills all 64 bytes of its field, and the "C" at 128 is not appended to it.
  EXPECT_EQ(s.windowTitle, std::string(64, 'T'));
  EXPECT_EQ(s.companyText, "C");
  EXPECT_EQ(s.defaultPlayerNames[0], std::string(16, 'A'));
  EXPECT_EQ(s.defaultPlayerNames[1], "Bob");
  // The 1 at byte 1028 stays out of the first prefix. The rectangle at 1040 defines element 33 and
  // does not reach the third prefix.
  EXPECT_EQ(s.voicePrefix[0], "CV_A");  // upper-cased, and the rectangle after it is not text
  EXPECT_EQ(s.voicePrefix[1], "SE");
  EXPECT_EQ(s.voicePrefix[2], "");
  EXPECT_TRUE(s.elements[33].defined);
}

TEST(EngineSettingsTest, ZeroFieldsTakeTheirReplacements) {
  EngineSettings zero = SettingsBytes().Parse();
  // In an all-zero file each of these fields takes a replacement; skipMode stays 0.
  EXPECT_EQ(zero.saveScreen.slotsPerRow * zero.saveScreen.rowsPerPage, 10);  // 2 x 5 slots
  EXPECT_EQ(zero.saveScreen.pages, 10);
  EXPECT_EQ(zero.saveScreen.textLineStep, 21);
  EXPECT_EQ(zero.rubyFontSize, 10);
  EXPECT_EQ(zero.rubyOffset, 7);
  EXPECT_EQ(zero.choiceGap, 20);
  EXPECT_EQ(zero.voicePrefixFactor[15], 256);
  EXPECT_EQ(zero.optionDefaults.autoSpeed, 127);
  EXPECT_EQ(zero.optionDefaults.textSpeed, 100);
  EXPECT_EQ(zero.optionDefaults.skipMode, 0);

  SettingsBytes f;
  // Non-zero bytes are kept as given: 1528 to 1530 set slots, rows and pages, 1535 sets the line
  // step, 584 and 585 set the ruby values, and 1876 sets the choice gap.
  f.U8(1528, 3).U8(1529, 4).U8(1530, 6).U8(1535, 30).U8(584, 14).U8(585, 2).U8(1876, 8);
  f.U8(1584, 128).U8(1579, 50).U8(1580, 255);
  EngineSettings set = f.Parse();
  EXPECT_EQ(set.saveScreen.slotsPerRow, 3);
  EXPECT_EQ(set.saveScreen.rowsPerPage, 4);
  EXPECT_EQ(set.saveScreen.pages, 6);
  EXPECT_EQ(set.saveScreen.textLineStep, 30);
  EXPECT_EQ(set.rubyFontSize, 14);
  EXPECT_EQ(set.rubyOffset, 2);
  EXPECT_EQ(set.choiceGap, 8);
  EXPECT_EQ(set.voicePrefixFactor[0], 128);
  EXPECT_EQ(set.optionDefaults.autoSpeed, 50);
  EXPECT_EQ(set.optionDefaults.textSpeed, 255);
}

TEST(EngineSettingsTest, ElementRectanglesLandOnTheirNumbers) {
  SettingsBytes f;
  f.Rect(736, 10, 20, 30, 40);       // element 72
  // A rectangle with a zero or negative value is not defined, but its values are still stored, as
  // left = -1 for element 71 shows.
  f.Rect(744, 1, 1, 1, 0);           // element 230: one value 0, not defined
  f.Rect(760 + 8 * 31, 5, 6, 7, 8);  // element 31
  f.Rect(1016, -1, 2, 3, 4);         // element 71: negative, not defined
  f.I16(1216 + 34, 7001).Rect(1216 + 34 + 2 + 8 * 3, 1, 2, 3, 4);  // k = 1, element 55
  f.Rect(1352 + 8 * 6, 9, 9, 9, 9);                                // element 88
  f.Rect(1408, 3, 3, 3, 3);                                        // element 64
  f.Rect(1464, 2, 50, 60, 70);           // element 275, its first byte also a switch
  f.Rect(1600 + 8 * 8, 4, 4, 4, 4);      // element 81
  f.Rect(1784, 8, 8, 8, 8);              // element 229
  f.Rect(1896, 6, 6, 6, 6);              // element 232
  f.Rect(1904 + 8 * 3, 7, 7, 7, 7);      // element 236
  f.Rect(1936 + 8 * 2, 11, 12, 13, 14);  // element 239
  EngineSettings s = f.Parse();

  const int defined[] = {72, 31, 55, 88, 64, 275, 81, 229, 232, 236, 239};
  for (int n : defined) EXPECT_TRUE(s.elements[n].defined) << "element " << n;
  int definedCount = 0;
  for (const ElementRect& r : s.elements) definedCount += r.defined ? 1 : 0;
  // Exactly 11 are defined, so no other offset was read as a rectangle.
  EXPECT_EQ(definedCount, 11);
  EXPECT_FALSE(s.elements[230].defined);
  EXPECT_FALSE(s.elements[71].defined);
  EXPECT_EQ(s.elements[71].left, -1);
  EXPECT_EQ(s.elements[72].right, 30);
  EXPECT_EQ(s.elements[239].bottom, 14);
  EXPECT_EQ(s.scriptChoiceVariable[1], 7001);
  // Byte 1464 is read both as the first byte of element 275 and as this switch, giving 2.
  EXPECT_EQ(s.systemSoundsOnFifth, 2);
}

TEST(EngineSettingsTest, SignedUnsignedAndWideValues) {
  SettingsBytes f;
  f.U8(557, 0xFF).U8(558, 0x80).I16(586, -12).I16(384 + 2 * 31, 60000);
  f.U32(1824, 0x00FF8040).U32(1824 + 28, 0xFFFFFF).I16(596, -5).U8(2016 + 31, 200);
  f.I16(528, 24).I16(528 + 22, 33).I16(560 + 2, 40).U8(1820, 3).I16(1816, 0);
  EngineSettings s = f.Parse();
  // Bytes 557 and 558 are read signed: 0xFF gives -1 and 0x80 gives -128.
  EXPECT_EQ(s.faceBaseX, -1);
  EXPECT_EQ(s.faceBaseY, -128);
  EXPECT_EQ(s.spriteBottomOffset, -12);
  // This 16-bit field is read unsigned, so 60000 does not turn negative.
  EXPECT_EQ(s.musicLoopStartMs[31], 60000);
  EXPECT_EQ(s.textColours[0], 0x00FF8040u);
  // Colours are four bytes apart, so 1824 + 28 is colour 7.
  EXPECT_EQ(s.textColours[7], 0xFFFFFFu);
  EXPECT_EQ(s.namePlateOffset.x, -5);
  EXPECT_EQ(s.defaultCharacterVoiceLevel[31], 200);
  EXPECT_EQ(s.messageStyles[0].glyphWidth, 24);
  EXPECT_EQ(s.messageStyles[0].textOriginY, 33);
  EXPECT_EQ(s.messageStyles[1].lineHeight, 40);
  EXPECT_EQ(s.backlog.gapLines, 3);
  // Unlike the fields checked in ZeroFieldsTakeTheirReplacements, this 0 is kept by the parser.
  EXPECT_EQ(s.backlog.lineHeight, 0);  // the backlog gives 0 its meaning itself
}

TEST(EngineSettingsTest, ShortFileLeavesTheRestZero) {
  SettingsBytes f;
  f.U8(520, 4).I16(512, 320).I16(514, 240).U8(590, 6).U8(1580, 33).U32(1824, 0x123456);
  // Byte 590 lies inside the first 600 bytes and is read. Bytes 1580 and 1824 lie past them and
  // read as 0.
  EngineSettings s = f.Parse(600);
  EXPECT_EQ(s.screenWidth, 320);
  EXPECT_EQ(s.clickIconFramesPerCell, 6);
  EXPECT_EQ(s.optionDefaults.textSpeed, 100);  // byte 1580 was cut off: 0, then replaced
  EXPECT_EQ(s.textColours[0], 0u);
  for (size_t i = 600; i < kEngineSettingsSize; ++i) ASSERT_EQ(s.raw[i], 0) << i;

  EngineSettings none;
  // A null pointer with size 0 parses like an all-zero file, so preset 0 gives 640 wide.
  ParseEngineSettings(nullptr, 0, none);
  EXPECT_EQ(none.screenWidth, 640);  // preset byte 0
}

class LoadEngineSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(game_);
    std::string error;
    // The registry is opened on a path whose folder does not exist yet. Reading must not create
    // it.
    ASSERT_TRUE(OpenRegistry(e_.registry, RegistryFile(), error)) << error;
    e_.gameDir = game_;
    e_.reports.quiet = true;
    file_.Text(0, "Hollow").Text(64, "Title").U8(520, 1);
    file_.Text(192, "Taro").Text(208, "Hanako").Text(224, "Jiro");  // the fourth stays empty
    // 1568 and 1574 are defaults for registry values; 1544, 1579 and 1580 go to engine variables;
    // 518 gives the base font size of 16.
    file_.U8(1568, 2).U8(1574, 1).U8(1544, 200).U8(1579, 0).U8(1580, 80).U8(518, 16);
  }
  std::filesystem::path RegistryFile() const { return dir_.path() / "config" / "registry.ini"; }
  void WriteSettings(const std::filesystem::path& folder, const char* name = "_CONFIG.VSK") {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file_.b.data()), file_.b.size());
  }
  void WriteRegistryFile(const std::string& text) {
    std::string error;
    std::filesystem::create_directories(RegistryFile().parent_path());
    ASSERT_TRUE(WriteFileAtomically(RegistryFile(), text.data(), text.size(), error));
    // The registry is opened again so e_.registry holds the text just written.
    ASSERT_TRUE(OpenRegistry(e_.registry, RegistryFile(), error)) << error;
  }

  test::TempDir dir_;
  std::filesystem::path game_;
  SettingsBytes file_;
  Engine e_;
};

TEST_F(LoadEngineSettingsTest, MissingSettingsFileFails) {
  EXPECT_FALSE(LoadEngineSettings(e_));
  std::filesystem::create_directories(game_ / "_CONFIG.VSK");  // a folder is no settings file
  EXPECT_FALSE(LoadEngineSettings(e_));
  std::filesystem::remove(game_ / "_CONFIG.VSK");
  // Nor is a FIFO, which would block start-up in the read if it were opened.
  ASSERT_EQ(mkfifo((game_ / "_CONFIG.VSK").c_str(), 0600), 0);
  // A missing file, a folder with the file's name and a FIFO all make loading fail.
  EXPECT_FALSE(LoadEngineSettings(e_));
}

TEST_F(LoadEngineSettingsTest, DefaultsWithoutRegistryValues) {
  // A lower-case file name is still found.
  WriteSettings(game_, "_config.vsk");  // found without regard to case
  ASSERT_TRUE(LoadEngineSettings(e_));
  const EngineSettings& s = e_.settings;
  EXPECT_EQ(e_.sys.screenWidth, 800);
  EXPECT_EQ(e_.sys.screenHeight, 600);
  EXPECT_EQ(GameRegistryKey(s), "Software\\Hollow\\Title");
  EXPECT_EQ(s.screenMode, 2);   // "CFG_SCR" defaults to byte 1568
  EXPECT_EQ(s.soundGlobal, 1);  // "SOUND_GLOBAL" defaults to byte 1574
  EXPECT_EQ(s.animSafe, 3);
  EXPECT_EQ(s.engineValues.dbgWidth, 400);
  // Without a value in the engine's own section, dbgWidth is 400 and the editor command is the
  // built-in one.
  EXPECT_EQ(SjisToUtf8(s.engineValues.dbgEditor),
            "c:\\Program Files\\Hidemaru\\hidemaru.exe /j行数 ファイルパス");
  EXPECT_EQ(s.playerNames[1], "Hanako");
  EXPECT_EQ(s.playerNames[3], "");
  // No names are in the registry, so all four match the file's defaults and are not marked
  // customised.
  EXPECT_EQ(e_.sys.namesCustomised, 0);
  EXPECT_EQ(e_.vars.scene[6], 0);
  EXPECT_EQ(s.fontSize, 16);
  // Byte 1544 lands in variable 67, 1574 in 57, 1579 in 69 (0 replaced by 127) and 1580 in 58.
  EXPECT_EQ(e_.vars.settings[67], 200);                   // WindowOpacity
  EXPECT_EQ(e_.vars.settings[57], 1);                     // SoundInBackground
  EXPECT_EQ(e_.vars.settings[69], 127);                   // AutoSpeed, 0 replaced
  EXPECT_EQ(e_.vars.settings[58], 80);                    // TextSpeed
  EXPECT_FALSE(std::filesystem::exists(RegistryFile()));  // reading writes nothing
}

TEST_F(LoadEngineSettingsTest, RegistryValuesOverrideTheirDefaults) {
  WriteSettings(game_);
  WriteRegistryFile(
      "[Software\\Hollow\\Title]\n"
      "CFG_SCR=1\nSOUND_GLOBAL=0\nMOVIE_TYPE=2\nFONT_ADJ=-2\nFONT_BOLD=yes\n"
      "NAME2=Hanako\nNAME4=\xE5\xA4\xAA\xE9\x83\x8E\nFONT_NAME=IPAGothic\n"
      "[Software\\Hollowpine\\VESK]\nVQ_LOG_ERR=1\ndbg_width=x\n");
  ASSERT_TRUE(LoadEngineSettings(e_));
  const EngineSettings& s = e_.settings;
  EXPECT_EQ(s.screenMode, 1);
  EXPECT_EQ(e_.vars.settings[57], 0);
  // MOVIE_TYPE lands in variable 52.
  EXPECT_EQ(e_.vars.settings[52], 2);
  EXPECT_EQ(s.fontSize, 14);
  EXPECT_EQ(s.fontBold, 0);  // not a number: the default
  EXPECT_EQ(s.fontName, "IPAGothic");
  EXPECT_EQ(s.playerNames[3], "\x91\xBE\x98\x59");  // "太郎" back in Shift-JIS
  EXPECT_EQ(s.engineValues.logErr, 1);
  EXPECT_EQ(s.engineValues.dbgWidth, 400);
  EXPECT_EQ(e_.sys.namesCustomised, 1);  // the fourth name differs from the empty default
  EXPECT_EQ(e_.vars.scene[6], 1);
}

TEST_F(LoadEngineSettingsTest, AFontAdjustmentOutOfBoundsIsHeldAndReported) {
  const struct {
    const char* adj;
    int size;
  } cases[] = {{"2000000000", 96}, {"-2147483648", 0}, {"81", 96}, {"-20", 0}};
  file_.U8(518, 16);
  for (const auto& c : cases) {
    WriteSettings(game_);
    WriteRegistryFile(std::string("[Software\\Hollow\\Title]\nFONT_ADJ=") + c.adj + "\n");
    // The reports are cleared in each round so back() belongs to this case. The registry is
    // rewritten and reopened each time.
    e_.reports.lines.clear();
    ASSERT_TRUE(LoadEngineSettings(e_));
    EXPECT_EQ(e_.settings.fontSize, c.size) << c.adj;
    // fontAdj is held at the clamped difference, so "81" is stored as 80.
    EXPECT_EQ(e_.settings.baseFontSize + e_.settings.fontAdj, c.size) << c.adj;
    ASSERT_FALSE(e_.reports.lines.empty()) << c.adj;
    EXPECT_NE(e_.reports.lines.back().find("FONT_ADJ"), std::string::npos);
  }
}

TEST_F(LoadEngineSettingsTest, ADifferentSecondNameMarksNamesCustomised) {
  WriteSettings(game_);
  // NAME1 matches the default "Taro" and NAME2 differs from "Hanako", and that one difference
  // marks the names customised.
  WriteRegistryFile("[Software\\Hollow\\Title]\nNAME1=Taro\nNAME2=Hana\n");
  ASSERT_TRUE(LoadEngineSettings(e_));
  EXPECT_EQ(e_.sys.namesCustomised, 1);
  EXPECT_EQ(e_.vars.scene[6], 1);
}

TEST_F(LoadEngineSettingsTest, JapaneseCompanyKeyIsAUtf8Section) {
  file_.Text(128, "\x83\x7A\x83\x8D\x83\x45");  // "ホロウ"
  WriteSettings(game_);
  // The company field holds Shift-JIS bytes, and the UTF-8 section name must still match it for
  // CFG_SCR=0 to apply.
  WriteRegistryFile("[Software\\ホロウ\\Title]\nCFG_SCR=0\n");
  ASSERT_TRUE(LoadEngineSettings(e_));
  EXPECT_EQ(e_.settings.screenMode, 0);
}

TEST_F(LoadEngineSettingsTest, EntersTheDataSubfolder) {
  auto sub = game_ / "ロメリカ３";  // as unpacked on Linux, in UTF-8
  std::filesystem::create_directories(sub);
  file_.U8(520, 3);
  WriteSettings(sub);
  // The settings file exists only in the subfolder, and loading moves gameDir into it; preset 3
  // gives 1280.
  ASSERT_TRUE(LoadEngineSettings(e_));
  EXPECT_EQ(e_.gameDir, sub);
  EXPECT_EQ(e_.sys.screenWidth, 1280);
}

TEST_F(LoadEngineSettingsTest, UnusableScreenSizeFallsBackAndIsReported) {
  // Preset 9 is not in the table, and a stored 0 by -10 cannot be used.
  file_.U8(520, 9).I16(512, 0).I16(514, -10);
  WriteSettings(game_);
  ASSERT_TRUE(LoadEngineSettings(e_));
  EXPECT_EQ(e_.sys.screenWidth, 640);
  EXPECT_EQ(e_.sys.screenHeight, 480);
  // Exactly one line is reported.
  ASSERT_EQ(e_.reports.lines.size(), 1u);
}

TEST_F(LoadEngineSettingsTest, AHugeScreenSizeIsCutAndReported) {
  file_.U8(520, 9).I16(512, 16384).I16(514, 600);
  WriteSettings(game_);
  ASSERT_TRUE(LoadEngineSettings(e_));
  // Only the too-large side is cut, and the height of 600 is kept.
  EXPECT_EQ(e_.sys.screenWidth, kMaxScreenSide);
  EXPECT_EQ(e_.sys.screenHeight, 600);
  ASSERT_EQ(e_.reports.lines.size(), 1u);
  EXPECT_EQ(e_.reports.lines[0], "_CONFIG.VSK: screen size 16384x600 is too large; using 4096x600");
}

}  // namespace
}  // namespace vesk

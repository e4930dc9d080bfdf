/*
 * Tests the registry store, which keeps named integer and text values under section keys in an
 * INI-style text file. A Registry is filled either by ParseRegistry from a string or by
 * OpenRegistry on a path, and is then queried through ReadRegistryInt and ReadRegistryText, each
 * of which takes a default. A Registry opened on a file puts each successful write into that file,
 * merging with what is on disk. One with no file, or whose file cannot be read or written, still
 * keeps the value in memory for the run.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "temp_dir.h"

namespace vesk {
namespace {

// "Software\ホロウ\ゲーム" in Shift-JIS, and a Japanese player name "太郎".
const char* kJapaneseKey = "Software\\\x83\x7A\x83\x8D\x83\x45\\\x83\x51\x81\x5B\x83\x80";
const char* kTaro = "\x91\xBE\x98\x59";

// Returns a marker rather than an empty string on failure, so an unreadable file cannot pass as an
// expected empty one.
std::string ReadText(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return "<unreadable>";
  return std::string(bytes.begin(), bytes.end());
}

TEST(RegistryTest, IntegersTakeTheDefaultWhenMissingOrNotANumber) {
  Registry reg;
  ParseRegistry(reg,
                "[Software\\Hollowpine\\VESK]\r\n"
                "A=12\r\nB=abc\r\nC=\r\nD= -5 \r\nE=99999999999\r\nF=12x\r\nG=-2147483648\r\n"
                "H=+7\r\nI=$10\r\n");
  const char* key = "Software\\Hollowpine\\VESK";
  const struct {
    const char* name;
    int value;
  } cases[] = {{"A", 12}, {"B", 99},        {"C", 99}, {"D", -5}, {"E", 99},
               {"F", 99}, {"G", INT32_MIN}, {"H", 7},  {"I", 99}, {"MISSING", 99}};
  for (const auto& c : cases) EXPECT_EQ(ReadRegistryInt(reg, key, c.name, 99), c.value) << c.name;
  EXPECT_EQ(ReadRegistryInt(reg, "Software\\Other", "A", 99), 99);
  EXPECT_EQ(ReadRegistryText(reg, key, "MISSING", "dflt"), "dflt");
  EXPECT_EQ(ReadRegistryText(reg, key, "C", "dflt"), "");  // present but empty is not missing
}

TEST(RegistryTest, ParsingTakesValuesLiterally) {
  Registry reg;
  // The semicolon inside dbg_editor is kept as part of the value. Lines before any section, lines
  // without '=' and lines with an empty name give no value.
  ParseRegistry(reg,
                "stray=before any section\n"
                "[Software\\Hollowpine\\VESK]\n"
                "dbg_editor=c:\\edit.exe /j=1 ; not a comment\n"
                "no separator here\n"
                "=no name\n"
                "dbg_type=1\n"
                "DBG_TYPE=2\n");
  const char* key = "Software\\Hollowpine\\VESK";
  EXPECT_EQ(ReadRegistryText(reg, key, "dbg_editor", ""), "c:\\edit.exe /j=1 ; not a comment");
  EXPECT_EQ(ReadRegistryInt(reg, key, "dbg_type", 0), 1);  // the first of a repeated name wins
  // Both the section key and the value name are matched without regard to case.
  EXPECT_EQ(ReadRegistryInt(reg, "software\\HOLLOWPINE\\vesk", "DBG_Type", 0), 1);
  EXPECT_EQ(ReadRegistryText(reg, key, "stray", "none"), "none");
  EXPECT_EQ(ReadRegistryText(reg, key, "no separator here", "none"), "none");
  EXPECT_EQ(ReadRegistryText(reg, key, "", "none"), "none");
}

// The file is shared with other games and tools and the player may edit it: lines we do not
// understand stay where they are, and a write merges into the file as it is on disk.
TEST(RegistryTest, AWriteKeepsUnknownLinesAndOtherRunsValues) {
  test::TempDir dir;
  auto file = dir.path() / "registry.ini";
  std::string error;
  const char* original =
      "; written by hand\n"
      "[Software\\Hollowpine\\VESK]\n"
      "# a comment\n"
      "dbg_type=1\n"
      "DBG_TYPE=2\n"
      "no separator here\n"
      "\n"
      "[Software\\Other]\n"
      "A=1\n";
  ASSERT_TRUE(WriteFileAtomically(file, original, strlen(original), error)) << error;
  Registry first, second;
  ASSERT_TRUE(OpenRegistry(first, file, error)) << error;
  // Both are opened before either write, so the second knows nothing of CFG_SCR when it writes B.
  ASSERT_TRUE(OpenRegistry(second, file, error)) << error;

  EXPECT_TRUE(WriteRegistryInt(first, "Software\\Hollowpine\\VESK", "CFG_SCR", 2));
  EXPECT_TRUE(WriteRegistryInt(second, "Software\\Other", "B", 5));  // knows nothing of CFG_SCR

  // A new name is placed after the last line of its section, ahead of the blank line, and every
  // other line stays as it was. The second write re-read the disk, so CFG_SCR survives it.
  EXPECT_EQ(ReadText(file),
            "; written by hand\n"
            "[Software\\Hollowpine\\VESK]\n"
            "# a comment\n"
            "dbg_type=1\n"
            "DBG_TYPE=2\n"
            "no separator here\n"
            "CFG_SCR=2\n"
            "\n"
            "[Software\\Other]\n"
            "A=1\n"
            "B=5\n");
  // The merge also brings the other run's values into the second Registry's memory.
  EXPECT_EQ(ReadRegistryInt(second, "Software\\Hollowpine\\VESK", "CFG_SCR", 0), 2);
  EXPECT_EQ(ReadRegistryInt(second, "Software\\Hollowpine\\VESK", "dbg_type", 0), 1);
}

TEST(RegistryTest, RoundTripsThroughTheFileWithJapaneseText) {
  test::TempDir dir;
  // None of these folders exist yet; a missing file opens as empty, and the first write creates
  // the folders.
  auto file = dir.path() / "nested" / "vesk" / "registry.ini";
  Registry reg;
  std::string error;
  ASSERT_TRUE(OpenRegistry(reg, file, error)) << error;
  EXPECT_TRUE(reg.sections.empty());
  EXPECT_TRUE(WriteRegistryInt(reg, kJapaneseKey, "CFG_SCR", 1));
  EXPECT_TRUE(WriteRegistryInt(reg, kJapaneseKey, "FONT_ADJ", -3));
  EXPECT_TRUE(WriteRegistryText(reg, kJapaneseKey, "NAME1", kTaro));
  EXPECT_TRUE(WriteRegistryText(reg, "Software\\Hollowpine\\VESK", "dbg_editor", "a=b\\c"));
  // This replaces CFG_SCR's value in place and keeps the spelling it was first written with.
  EXPECT_TRUE(WriteRegistryInt(reg, kJapaneseKey, "cfg_scr", 2));  // same value, other case

  // Sections appear in order of first write with a blank line between them. The names here are
  // spelled as source text, not as the escaped bytes, yet the reads below return the escaped
  // bytes.
  EXPECT_EQ(ReadText(file),
            "[Software\\ホロウ\\ゲーム]\nCFG_SCR=2\nFONT_ADJ=-3\nNAME1=太郎\n\n"
            "[Software\\Hollowpine\\VESK]\ndbg_editor=a=b\\c\n");

  Registry again;
  ASSERT_TRUE(OpenRegistry(again, file, error)) << error;
  EXPECT_EQ(ReadRegistryInt(again, kJapaneseKey, "CFG_SCR", 0), 2);
  EXPECT_EQ(ReadRegistryInt(again, kJapaneseKey, "FONT_ADJ", 0), -3);
  EXPECT_EQ(ReadRegistryText(again, kJapaneseKey, "NAME1", ""), kTaro);
  EXPECT_EQ(ReadRegistryText(again, "Software\\Hollowpine\\VESK", "dbg_editor", ""), "a=b\\c");
}

TEST(RegistryTest, RefusesNamesTheFileCannotHoldAndFlattensLineBreaks) {
  Registry reg;  // no file: kept in memory
  // A name holding '=', an empty or bracketed name, and a key holding a line break are each
  // refused with false and a lastError.
  EXPECT_FALSE(WriteRegistryInt(reg, "K", "A=B", 1));
  EXPECT_FALSE(WriteRegistryInt(reg, "K", "", 1));
  EXPECT_FALSE(WriteRegistryInt(reg, "K", "[X]", 1));
  EXPECT_FALSE(WriteRegistryInt(reg, "K\nL", "A", 1));
  EXPECT_FALSE(reg.lastError.empty());
  EXPECT_TRUE(WriteRegistryText(reg, "K", "T", "one\r\ntwo"));
  // Each CR and LF becomes a space, so "\r\n" gives two spaces.
  EXPECT_EQ(ReadRegistryText(reg, "K", "T", ""), "one  two");
  Registry again;
  // After the round trip the flattened value is unchanged, and no refused write left a value
  // behind.
  ParseRegistry(again, FormatRegistry(reg));
  EXPECT_EQ(ReadRegistryText(again, "K", "T", ""), "one  two");
  EXPECT_EQ(ReadRegistryInt(again, "K", "A", 5), 5);
}

TEST(RegistryTest, FailsWhenTheFileCannotBeWritten) {
  test::TempDir dir;
  Registry reg;
  std::string error;
  auto blocker = dir.path() / "file";
  ASSERT_TRUE(WriteFileAtomically(blocker, "x", 1, error));
  // The open succeeds because the file simply does not exist; only the write then fails.
  ASSERT_TRUE(OpenRegistry(reg, blocker / "registry.ini", error));  // a folder that is a file
  EXPECT_FALSE(WriteRegistryInt(reg, "K", "A", 1));
  EXPECT_FALSE(reg.lastError.empty());
  EXPECT_EQ(ReadRegistryInt(reg, "K", "A", 0), 1);  // the value stays for this run
}

TEST(RegistryTest, AnUnreadableFileIsNeverReplaced) {
  test::TempDir dir;
  auto file = dir.path() / "registry.ini";
  std::filesystem::create_directories(file / "inside");  // not a file at all
  Registry reg;
  std::string error;
  EXPECT_FALSE(OpenRegistry(reg, file, error));
  EXPECT_FALSE(error.empty());
  // The write reports success because only memory is updated, and the directory at the path is
  // left alone.
  EXPECT_TRUE(WriteRegistryInt(reg, "K", "A", 1));  // kept in memory for this run
  EXPECT_EQ(ReadRegistryInt(reg, "K", "A", 0), 1);
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

TEST(RegistryTest, DefaultPathFollowsXdgConfigHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copies are taken because setenv may invalidate the pointers getenv returned.
  std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(DefaultRegistryPath(), "/cfg/vesk/registry.ini");
  // An empty or relative XDG_CONFIG_HOME is ignored in favour of HOME/.config.
  setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(DefaultRegistryPath(), "/home/player/.config/vesk/registry.ini");
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(DefaultRegistryPath(), "/home/player/.config/vesk/registry.ini");

  // Restores the environment, unsetting each variable that was absent before, so later tests are
  // unaffected.
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace vesk

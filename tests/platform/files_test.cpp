#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "temp_dir.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return "<unreadable>";
  return std::string(bytes.begin(), bytes.end());
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) out.insert(entry.path().filename());
  return out;
}

// A game folder can ship symbolic links under every name an older writer used for its temporary
// files; the write must land in the target and leave what the links point at untouched.
TEST(AtomicFile, PlantedTemporaryNamesAreNeverFollowed) {
  test::TempDir dir;
  const fs::path victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "keep";
  const fs::path target = dir.path() / "_FONTSET.VSK";
  const std::vector<std::string> suffixes = {".tmp", ".part", ".tmp" + std::to_string(::getpid()),
                                             ".tmpXXXXXX"};
  for (const std::string& suffix : suffixes) {
    fs::create_symlink(victim, target.string() + suffix);
  }
  const std::set<std::string> before = Names(dir.path());
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "new", 3, error)) << error;
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_EQ(ReadText(victim), "keep");
  std::set<std::string> after = Names(dir.path());
  after.erase("_FONTSET.VSK");
  EXPECT_EQ(after, before);  // nothing left behind, no planted link replaced
}

// What a crash left of a write is cleared at the next start; a write still going on in another
// copy (a fresh file) and files that only look similar stay.
TEST(AtomicFile, StaleTemporariesAreRemoved) {
  test::TempDir dir;
  const fs::path victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "keep";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  auto make = [&](const std::string& name, bool stale) {
    std::ofstream(dir.path() / name) << "x";
    if (stale) fs::last_write_time(dir.path() / name, old);
  };
  make("save01.sav.tmpA1b2C3", true);
  make("_FONTSET.VSK.tmp000000", false);  // fresh: another copy may be writing it
  make("notes.tmp12345", true);           // five characters: not ours
  make("data.tmpABCDEF.bak", true);
  fs::create_symlink(victim, dir.path() / "log.txt.tmpZZZZZZ");
  EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 1);  // the link is fresh by its own time
  EXPECT_EQ(Names(dir.path()),
            (std::set<std::string>{"_FONTSET.VSK.tmp000000", "notes.tmp12345", "data.tmpABCDEF.bak",
                                   "log.txt.tmpZZZZZZ", "victim.txt"}));
  EXPECT_EQ(ReadText(victim), "keep");
}

TEST(AtomicFile, WithoutCommitTheOldFileStaysAndNoTemporaryIsLeft) {
  test::TempDir dir;
  const fs::path target = dir.path() / "save.dat";
  std::ofstream(target) << "old";
  std::string error;
  {
    AtomicFile out;
    ASSERT_TRUE(out.Open(target, error)) << error;
    ASSERT_TRUE(out.Write("half", 4));
  }
  EXPECT_EQ(ReadText(target), "old");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"save.dat"});
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
  test::TempDir dir;
  const fs::path target = dir.path() / "registry.ini";
  std::ofstream(target) << "a=1";
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "a=2", 3, error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadText(target), "a=2");
}

TEST(AtomicFile, AFolderThatCannotBeWrittenIsReported) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically("/nonexistent-folder/x", "a", 1, error));
  EXPECT_NE(error.find("/nonexistent-folder/x: cannot write"), std::string::npos) << error;
}

// A game unpacked on Linux has its Japanese names in UTF-8 while the scripts name them in
// Shift-JIS; each case is (files made, in UTF-8; the name asked for; the file expected, or "").
TEST(ResolveGamePath, FindsJapaneseNamesInEitherSpelling) {
  struct Case {
    std::vector<std::string> files;
    std::string asked;
    std::string expected;
  };
  const std::string sjisNamed = Utf8ToSjis("背景.png");
  const Case cases[] = {
      {{"画像/背景a.png"}, "画像\\背景A.PNG", "画像/背景a.png"},
      {{"ｱｲ.txt"}, "ｱｲ.TXT", "ｱｲ.txt"},
      {{"Ａ.txt"}, "ａ.txt", ""},  // full-width letters are not folded
      {{"表.txt", "能.txt"}, "能.TXT", "能.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    test::TempDir dir;
    for (const std::string& file : c.files) {
      fs::create_directories((dir.path() / file).parent_path());
      std::ofstream(dir.path() / file) << file;
    }
    const auto found = ResolveGamePath(dir.path(), Utf8ToSjis(c.asked));
    if (c.expected.empty()) {
      EXPECT_FALSE(found.has_value());
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(ReadText(*found), c.expected);
    }
  }
  // A Shift-JIS-named file, as the game's own tools wrote it, wins over its UTF-8 twin.
  test::TempDir dir;
  std::ofstream(dir.path() / "背景.png") << "utf8";
  std::ofstream(dir.path() / sjisNamed) << "sjis";
  const auto found = ResolveGamePath(dir.path(), Utf8ToSjis("背景.PNG"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(ReadText(*found), "sjis");
}

}  // namespace
}  // namespace vesk

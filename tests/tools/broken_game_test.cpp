// Broken game folders played by the real program: every row takes a small game made by our own
// tools (`vesk new`, `vesk build`, `vesk pack`, `vesk wady`, `vesk image`), breaks one thing in
// it and plays it headless with clicks, a quick save and a quick load. A run either reports and
// goes on (status 0) or stops with a message and status 1; it never crashes or hangs, and it
// writes nothing but the game folder and the user's config and data folders: the whole sandbox
// (home, runtime and temporary folders, the working folder) is listed before and after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "../support/test_audio.h"
#include "../support/test_picture.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

Bytes ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the file instead of writing into it: the game folders share the base game's files
// through hard links.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

void WriteU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
}

uint32_t ReadU32(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
  return v;
}

// A 16-bit mono WAV file of a quiet tone.
Bytes Wav(int frames) {
  Bytes b = "RIFF....WAVEfmt ";
  const auto u32 = [&b](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&b](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
  u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  b += "data";
  u32(uint32_t(frames * 2));
  for (int i = 0; i < frames; ++i) u16(uint16_t((i % 50) * 200));
  WriteU32(b, 4, uint32_t(b.size() - 8));
  return b;
}

// Where the index entry of `name` starts in a container, or npos.
size_t EntryAt(const Bytes& c, const std::string& name) {
  const size_t size = uint8_t(c[4]) | uint8_t(c[5]) << 8;
  const size_t count = uint8_t(c[6]) | uint8_t(c[7]) << 8;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 16 + i * size;
    if (c.compare(at, name.size() + 1, name.c_str(), name.size() + 1) == 0) return at;
  }
  return Bytes::npos;
}

// Changes the container file `file` in memory with `edit(bytes)`.
void Edit(const fs::path& file, const std::function<void(Bytes&)>& edit) {
  Bytes b = ReadBytes(file);
  edit(b);
  WriteBytes(file, b);
}

// Sets the data size (`field` 8) or offset (`field` 4) of entry `name` of container `file`.
void SetEntryField(const fs::path& file, const std::string& name, int field, uint32_t v) {
  Edit(file, [&](Bytes& c) {
    const size_t size = uint8_t(c[4]) | uint8_t(c[5]) << 8;
    WriteU32(c, EntryAt(c, name) + size - field, v);
  });
}

// Overwrites the data of entry `name` of container `file` with `fill` from byte `from` on.
void SpoilEntry(const fs::path& file, const std::string& name, size_t from, char fill) {
  Edit(file, [&](Bytes& c) {
    const size_t size = uint8_t(c[4]) | uint8_t(c[5]) << 8;
    const size_t entry = EntryAt(c, name);
    const size_t offset = ReadU32(c, entry + size - 4);
    const size_t length = ReadU32(c, entry + size - 8);
    for (size_t i = from; i < length; ++i) c[offset + i] = fill;
  });
}

void Rename(const fs::path& file, const std::string& name, const std::string& to) {
  Edit(file,
       [&](Bytes& c) { c.replace(EntryAt(c, name), to.size() + 1, to.c_str(), to.size() + 1); });
}

// Every file, folder and link under `root` with its size and change time, except what lies in
// the folders `allowed` (given relative to `root`).
std::map<std::string, std::string> Listing(const fs::path& root,
                                           const std::vector<std::string>& allowed) {
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    bool skip = false;
    for (const std::string& a : allowed) skip = skip || rel == a || rel.rfind(a + "/", 0) == 0;
    if (skip) {
      if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
      continue;
    }
    // A folder is listed by its mode alone: the private run folder comes and goes in it.
    struct stat st;
    lstat(it->path().c_str(), &st);
    out[rel] = std::to_string(st.st_mode);
    if (S_ISDIR(st.st_mode)) continue;
    out[rel] += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_ctim.tv_sec) + "." +
                std::to_string(st.st_ctim.tv_nsec);
  }
  return out;
}

class BrokenGameTest : public ::testing::Test {
 protected:
  // The base game: built once, shared by every row through hard links.
  static void SetUpTestSuite() {
    base_ = new test::TempDir;
    const fs::path src = base_->path() / "src";
    const fs::path game = base_->path() / "game";
    ASSERT_EQ(Vesk("new " + Q(src)).status, 0);
    WriteBytes(src / "_START.S",
               "\xEF\xBB\xBF@TITLE broken\n@BG BG_ROOM,100\n@SPR #MINA1A,100\n@MUSIC 1\n"
               "@SE SE_CLICK\n>ミナ\n@CV MINA_001\nこんにちは。\n@BG BG_NIGHT,100\n"
               "二行目です。\n@JMP CHAPTER1\n");
    WriteBytes(src / "CHAPTER1.S",
               "\xEF\xBB\xBF>ミナ\n次の章です。\n@CV MINA_002\nもう一度。\n@JMP _START\n");
    std::ofstream(src / "scripts.lst", std::ios::app) << "CHAPTER1\n";
    fs::create_directories(src / "effects");
    fs::create_directories(src / "voices");
    const Bytes ogg = ToBytes(test::EncodeOggVorbis(test::Sine(440, 0.3, 3000)));
    WriteBytes(src / "effects/SE_CLICK.ogg", ogg);
    WriteBytes(src / "voices/MINA_001.ogg", ogg);
    WriteBytes(src / "voices/MINA_002.ogg", ogg);
    fs::create_directories(game);
    // Music as WADY, a packed picture in the image container, a patch voice in an append one.
    WriteBytes(base_->path() / "M01.wav", Wav(22050));
    ASSERT_EQ(
        Vesk("wady encode " + Q(base_->path() / "M01.wav") + " -o " + Q(base_->path() / "M01"))
            .status,
        0);
    ASSERT_EQ(
        Vesk("pack --family music -o " + Q(game / "vq_bgm.vsk") + " " + Q(base_->path() / "M01"))
            .status,
        0);
    std::string error;
    ASSERT_TRUE(test::WriteTestPicture(
        base_->path() / "night.png", 64, 48, [](int x, int y) { return 0xFF000000u | x << 8 | y; },
        error))
        << error;
    ASSERT_EQ(Vesk("image encode " + Q(base_->path() / "night.png") + " -o " +
                   Q(base_->path() / "BG_NIGHT"))
                  .status,
              0);
    ASSERT_EQ(Vesk("pack --family image -o " + Q(game / "vq_gra.vsk") + " " +
                   Q(base_->path() / "BG_NIGHT"))
                  .status,
              0);
    WriteBytes(base_->path() / "MINA_002", ogg);
    ASSERT_EQ(Vesk("pack --family append --type sound -o " + Q(game / "vq_apnd1.vsk") + " " +
                   Q(base_->path() / "MINA_002"))
                  .status,
              0);
    const auto built = Vesk("build " + Q(src) + " -o " + Q(game));
    ASSERT_EQ(built.status, 0) << built.output;
    // One frame renders the font set, which every row then shares.
    ASSERT_EQ(Vesk("play --headless --frames 1 " + Q(game)).status, 0);
    fs::remove_all(game / "save");
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }

  static Bytes ToBytes(const std::vector<uint8_t>& v) { return Bytes(v.begin(), v.end()); }
  static std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }
  // The tools, with the user's folders in the base folder.
  static test::RunResult Vesk(const std::string& args) {
    const fs::path home = base_->path() / "home";
    return test::RunVesk(args, "", "HOME=" + Q(home) + " XDG_CONFIG_HOME=" + Q(home / "config"));
  }

  // A fresh sandbox with a copy of the base game and the input script.
  void Prepare(const fs::path& folder) {
    sandbox_ = folder;
    for (const char* d : {"home/config", "home/data", "runtime", "tmp", "work"}) {
      fs::create_directories(sandbox() / d);
    }
    fs::copy(base_->path() / "game", game(),
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
    std::ofstream(sandbox() / "input.txt")
        << "10 move 640 600\n20 click left\n40 click left\n60 click left\n70 key S\n"
           "80 click left\n100 click left\n110 key L\n120 click left\n140 click left\n"
           "150 click right\n160 key ESCAPE\n170 click left\n";
  }

  const fs::path& sandbox() const { return sandbox_; }
  fs::path game() const { return sandbox_ / "game"; }

  // Plays the game for 200 frames in the sandbox; a run that takes a minute is killed (ten under
  // the sanitizers, where rebuilding a large font set alone takes more than one).
  test::RunResult Play() const {
    const fs::path home = sandbox() / "home";
    const std::string env = "HOME=" + Q(home) + " XDG_CONFIG_HOME=" + Q(home / "config") +
                            " XDG_DATA_HOME=" + Q(home / "data") +
                            " XDG_RUNTIME_DIR=" + Q(sandbox() / "runtime") +
                            " TMPDIR=" + Q(sandbox() / "tmp");
    return test::RunVesk(
        "play --headless --frames 200 --input " + Q(sandbox() / "input.txt") + " " + Q(game()),
        (sandbox() / "work").string(),
        std::string("timeout -s KILL ") + (test::kSanitized ? "600" : "60") + " env " + env);
  }

  static test::TempDir* base_;
  fs::path sandbox_;
};

test::TempDir* BrokenGameTest::base_ = nullptr;

struct Row {
  const char* what;
  std::function<void(const fs::path& game)> breakIt;
  int status;          // 0: reported and went on; 1: stopped with a message
  const char* output;  // words the output holds
};

void Fifo(const fs::path& file) {
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

void Truncate(const fs::path& file, size_t size) {
  WriteBytes(file, ReadBytes(file).substr(0, size));
}

void SetU16(const fs::path& file, size_t at, uint16_t v) {
  Edit(file, [&](Bytes& c) { c[at] = char(v), c[at + 1] = char(v >> 8); });
}

const Row kRows[] = {
    {"the intact game", [](const fs::path&) {}, 0, ""},
    // The script container: the game cannot start without it.
    {"zero-byte script container", [](const fs::path& g) { WriteBytes(g / "vq_scr.vsk", ""); }, 1,
     "vq_scr.vsk"},
    {"script container cut in its index", [](const fs::path& g) { Truncate(g / "vq_scr.vsk", 40); },
     1, "vq_scr.vsk"},
    {"script container cut in its data", [](const fs::path& g) { Truncate(g / "vq_scr.vsk", 400); },
     0, "entry CHAPTER1 reaches past the end of the file"},
    {"script container of the wrong magic",
     [](const fs::path& g) { Edit(g / "vq_scr.vsk", [](Bytes& c) { c[0] = 'X'; }); }, 1,
     "vq_scr.vsk"},
    {"script container claiming 65535 entries",
     [](const fs::path& g) { SetU16(g / "vq_scr.vsk", 6, 0xFFFF); }, 1, "vq_scr.vsk"},
    {"script container with 65535-byte index entries",
     [](const fs::path& g) { SetU16(g / "vq_scr.vsk", 4, 0xFFFF); }, 1, "vq_scr.vsk"},
    {"script container with index entries too small for their fields",
     [](const fs::path& g) { SetU16(g / "vq_scr.vsk", 4, 6); }, 1, "vq_scr.vsk"},
    {"script container as a FIFO", [](const fs::path& g) { Fifo(g / "vq_scr.vsk"); }, 1,
     "vq_scr.vsk"},
    {"script container as a folder",
     [](const fs::path& g) {
       fs::remove(g / "vq_scr.vsk");
       fs::create_directory(g / "vq_scr.vsk");
     },
     1, "vq_scr.vsk"},
    // Unreadable only for a user other than root; root reads it and plays.
    {"script container unreadable",
     [](const fs::path& g) {
       WriteBytes(g / "vq_scr.vsk", ReadBytes(g / "vq_scr.vsk"));
       fs::permissions(g / "vq_scr.vsk", fs::perms::none);
     },
     getuid() == 0 ? 0 : 1, ""},
    // A bad entry in the script index: the start script runs, the jump to the lost one fails.
    {"script entry larger than 4 GiB less one",
     [](const fs::path& g) { SetEntryField(g / "vq_scr.vsk", "CHAPTER1", 8, 0xFFFFFFFF); }, 0,
     "CHAPTER1"},
    {"script entry past the end of the file",
     [](const fs::path& g) { SetEntryField(g / "vq_scr.vsk", "CHAPTER1", 4, 0xFFFFFFF0); }, 0,
     "CHAPTER1"},
    {"script entry of three bytes",
     [](const fs::path& g) { SetEntryField(g / "vq_scr.vsk", "CHAPTER1", 8, 3); }, 0, "CHAPTER1"},
    {"script entry of garbage",
     [](const fs::path& g) { SpoilEntry(g / "vq_scr.vsk", "CHAPTER1", 0, '\xFF'); }, 0, ""},
    {"start script of garbage after its header",
     [](const fs::path& g) { SpoilEntry(g / "vq_scr.vsk", "_START", 16, '\x7F'); }, 1,
     "holds no start script _START"},
    {"script entries named with a path",
     [](const fs::path& g) {
       Rename(g / "vq_scr.vsk", "CHAPTER1", "../../x");
       Rename(g / "vq_scr.vsk", "_SPRSET", "/tmp/x");
     },
     0, "CHAPTER1"},
    {"definition scripts of garbage",
     [](const fs::path& g) {
       for (const char* name : {"_SYS_MES", "_SYSTEM", "_SPRSET", "_BGSET"}) {
         SpoilEntry(g / "vq_scr.vsk", name, 16, '\xFE');
       }
     },
     0, ""},
    // Pictures: reported and left out.
    {"picture containers missing",
     [](const fs::path& g) {
       fs::remove(g / "vq_pg.vsk");
       fs::remove(g / "vq_gra.vsk");
     },
     0, "BG_ROOM"},
    {"zero-byte picture containers",
     [](const fs::path& g) {
       WriteBytes(g / "vq_pg.vsk", "");
       WriteBytes(g / "vq_gra.vsk", "");
     },
     0, "BG_ROOM"},
    {"picture containers cut short",
     [](const fs::path& g) {
       Truncate(g / "vq_pg.vsk", 3000);
       Truncate(g / "vq_gra.vsk", 60);
     },
     0, "BG_ROOM"},
    {"picture containers claiming 65535 entries",
     [](const fs::path& g) {
       SetU16(g / "vq_pg.vsk", 6, 0xFFFF);
       SetU16(g / "vq_gra.vsk", 6, 0xFFFF);
     },
     0, "BG_ROOM"},
    {"picture data of garbage",
     [](const fs::path& g) {
       SpoilEntry(g / "vq_pg.vsk", "BG_ROOM.PNG", 20, '\x55');
       SpoilEntry(g / "vq_gra.vsk", "BG_NIGHT", 0, '\x55');
     },
     0, "BG_ROOM"},
    {"picture entries named with a path",
     [](const fs::path& g) {
       Rename(g / "vq_pg.vsk", "BG_ROOM.PNG", "../ROOM.PNG");
       Rename(g / "vq_pg.vsk", "SYS_TW.PNG", "/tmp/TW.PNG");
     },
     0, "BG_ROOM"},
    {"picture containers as a FIFO and a dangling link",
     [](const fs::path& g) {
       Fifo(g / "vq_pg.vsk");
       fs::remove(g / "vq_gra.vsk");
       fs::create_symlink("nowhere/vq_gra.vsk", g / "vq_gra.vsk");
     },
     0, "BG_ROOM"},
    // Sounds: reported, the game goes on silent.
    {"sound containers missing",
     [](const fs::path& g) {
       for (const char* f : {"vq_bgm.vsk", "vq_se.vsk", "vq_cv.vsk", "vq_apnd1.vsk"}) {
         fs::remove(g / f);
       }
     },
     0, "MINA_001"},
    {"sound containers cut short and claiming 65535 entries",
     [](const fs::path& g) {
       Truncate(g / "vq_bgm.vsk", 100);
       Truncate(g / "vq_se.vsk", 20);
       SetU16(g / "vq_cv.vsk", 6, 0xFFFF);
       SetU16(g / "vq_apnd1.vsk", 6, 0xFFFF);
     },
     0, "MINA_001"},
    {"sound data of garbage",
     [](const fs::path& g) {
       SpoilEntry(g / "vq_bgm.vsk", "M01", 0, '\x01');
       SpoilEntry(g / "vq_se.vsk", "SE_CLICK.OGG", 0, '\x01');
       SpoilEntry(g / "vq_cv.vsk", "MINA_001.OGG", 40, '\x01');
       SpoilEntry(g / "vq_apnd1.vsk", "MINA_002", 0, '\x01');
     },
     0, ""},
    {"sound entries named with a path",
     [](const fs::path& g) {
       Rename(g / "vq_cv.vsk", "MINA_001.OGG", "../MINA_1.OGG");
       Rename(g / "vq_apnd1.vsk", "MINA_002", "../../x");
     },
     0, "MINA_001"},
    {"sound entries past the end of the file",
     [](const fs::path& g) {
       SetEntryField(g / "vq_cv.vsk", "MINA_001.OGG", 8, 0xFFFFFFFF);
       SetEntryField(g / "vq_apnd1.vsk", "MINA_002", 4, 0xFFFFFF00);
       SetEntryField(g / "vq_bgm.vsk", "M01", 8, 0x7FFFFFFF);
     },
     0, "MINA_001"},
    // The settings, the font set and the save folder.
    {"zero-byte settings file", [](const fs::path& g) { WriteBytes(g / "_CONFIG.VSK", ""); }, 0,
     "_CONFIG.VSK: 0 bytes, not 4096; the rest counts as zero"},
    {"settings file as a FIFO", [](const fs::path& g) { Fifo(g / "_CONFIG.VSK"); }, 1,
     "_CONFIG.VSK"},
    {"settings file of garbage",
     [](const fs::path& g) { WriteBytes(g / "_CONFIG.VSK", Bytes(4096, '\xFF')); }, 0,
     "screen size -1x-1 is not usable"},
    {"font set cut short", [](const fs::path& g) { Truncate(g / "_FONTSET.VSK", 100); }, 0, ""},
    // Opening it once waited for a writer for ever.
    {"font set as a FIFO", [](const fs::path& g) { Fifo(g / "_FONTSET.VSK"); }, 0, ""},
    {"save folder as a file", [](const fs::path& g) { WriteBytes(g / "save", "x"); }, 0,
     "save00.sav: cannot write (Not a directory)"},
    {"save files of garbage",
     [](const fs::path& g) {
       fs::create_directory(g / "save");
       for (const char* f : {"save00.sav", "save01.sav", "save02.sav", "save03.sav"}) {
         WriteBytes(g / "save" / f, Bytes(300, '\xA5'));
       }
       Fifo(g / "save/save04.sav");
     },
     0, "save00.sav is damaged"},
};

TEST_F(BrokenGameTest, EveryBrokenFolderIsReportedWithoutACrashAHangOrAStrayFile) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    const test::TempDir dir;
    Prepare(dir.path());
    row.breakIt(game());
    const std::vector<std::string> allowed = {"game", "home/config", "home/data"};
    const auto before = Listing(sandbox(), allowed);
    const test::RunResult run = Play();
    if (row.status >= 0) {
      EXPECT_EQ(run.status, row.status) << run.output;
    }
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.output;
    if (run.status == 1) {
      EXPECT_NE(run.output.find("vesk: "), std::string::npos) << run.output;
    }
    EXPECT_NE(run.output.find(row.output), std::string::npos) << run.output;
    EXPECT_EQ(Listing(sandbox(), allowed), before);
  }
}

}  // namespace
}  // namespace vesk

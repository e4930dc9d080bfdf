// `vesk new`: the template builds with `vesk build` and its first scene runs headless.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "../script/compiler_test_util.h"
#include "../support/run_vesk.h"
#include "devtools/game_template.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/compiled_script.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Each test works in a temp folder. The source folder "My Game!" contains a space and a '!', so
// every path given to vesk passes through Q, and XDG_CONFIG_HOME points inside the temp folder.
class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = dir_.path() / "My Game!";
    game_ = dir_.path() / "out";
    fs::create_directories(dir_.path() / "config");
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  // Single quotes make the shell take a name with spaces or '!' as one argument.
  static std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

  // The program counter after the click wait of the first text line of the compiled _START.
  uint32_t PcAfterFirstMessage() const {
    // This walks the records of the compiled _START, adding each three-byte header and body, and
    // returns the offset just past the first kind-4 record that follows a kind-1 text record;
    // records of 5, 7 and 4 bytes end the third at 16.
    std::vector<uint8_t> bytes;
    CompiledScript script;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(src_ / "_START.CMP", bytes));
    EXPECT_TRUE(ReadCompiledScript(bytes, script, error)) << error;
    uint32_t at = 0;
    bool textSeen = false;
    for (const test::Record& r : test::SplitRecords(script.code)) {
      at += 3 + uint32_t(r.body.size());
      if (r.body[0] == 1) textSeen = true;
      if (textSeen && r.body[0] == 4) return at;
    }
    // This is reported as a failure, and the 0 returned will not match the dumped pc.
    ADD_FAILURE() << "no text line followed by a click wait";
    return 0;
  }

  test::TempDir dir_;
  fs::path src_, game_;
};

TEST_F(NewGameTest, TheTemplateBuildsAndStopsAtItsFirstTextLine) {
  auto made = test::RunVesk("new " + Q(src_));
  ASSERT_EQ(made.status, 0) << made.output;
  // The folder "My Game!" is quoted, so the next command can be pasted into a shell.
  EXPECT_NE(made.output.find("next: vesk build " + Q(src_) + " -o GAME_DIR"), std::string::npos)
      << made.output;
  for (const char* f :
       {"config.ini", "scripts.lst", "_START.S", "_DEF.S", "_SYS_MES.S", "_SYSTEM.S", "_SPRSET.S",
        "_BGSET.S", "pictures/SYS_TW.png", "pictures/SYS_NP.png", "pictures/SYS_CLICKW.png",
        "pictures/SYS_SEL.png", "pictures/BG_ROOM.png", "pictures/CH_MINA_BODY.png"}) {
    EXPECT_TRUE(fs::is_regular_file(src_ / f)) << f;
  }
  auto built = test::RunVesk("build " + Q(src_) + " -o " + Q(game_));
  ASSERT_EQ(built.status, 0) << built.output;
  auto listed = test::RunVesk("list " + Q(game_ / "vq_pg.vsk"));
  EXPECT_NE(listed.output.find("SYS_CLICKW.PNG"), std::string::npos) << listed.output;
  // CH_MINA_SMILE is not among the source files checked above, yet it must be in the picture
  // archive.
  EXPECT_NE(listed.output.find("CH_MINA_SMILE.PNG"), std::string::npos) << listed.output;

  const fs::path state = dir_.path() / "state.json", shot = dir_.path() / "shot.png";
  // The screenshot is taken at frame 149 of 150, and the state dump records the mode, the wait and
  // the pc for comparison.
  auto played = test::RunVesk("play --headless --frames 150 --dump-state " + Q(state) +
                              " --screenshot 149:" + Q(shot) + " " + Q(game_));
  ASSERT_EQ(played.status, 0) << played.output;
  std::vector<uint8_t> json;
  ASSERT_TRUE(ReadWholeFile(state, json));
  const std::string text(json.begin(), json.end());
  EXPECT_NE(text.find("\"gameMode\": 1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"waitKind\": 1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"script\": \"_START\","), std::string::npos) << text;
  // The dumped pc must be exactly the position after the first message's click wait, as computed
  // from the compiled file.
  EXPECT_NE(text.find("\"pc\": " + std::to_string(PcAfterFirstMessage()) + ","), std::string::npos)
      << text;

  // The scene: the room's wall at the top left, the character's hair at the centre.
  Platform p;
  PixelBuffer* px = GetPixelsAddress(p, LoadPixelsFile(p, shot));
  ASSERT_NE(px, nullptr);
  auto at = [&](int x, int y) {
    const uint8_t* b = &px->data[(size_t(y) * size_t(px->width) + size_t(x)) * 4];
    // Byte 2 goes to the top, so a BGRA pixel reads as 0xRRGGBB.
    return uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
  };
  EXPECT_EQ(at(100, 100), 0xA18D6Fu);
  EXPECT_EQ(at(640, 140), 0x4A3020u);

  // The speaker "ミナ" on the name plate (rows 452-499, above the window at 500): the letters,
  // near white, lie wholly inside the plate with room above and below, never cut by its edge.
  std::vector<int> inkRows;
  for (int y = 440; y < 520; ++y) {
    int ink = 0;
    // A pixel counts as ink only if each channel has its top four bits set: 0xF3F1FF masks to
    // 0xF0F0F0 and counts, while 0xEFFFFF does not.
    for (int x = 80; x < 200; ++x) ink += (at(x, y) & 0xF0F0F0) == 0xF0F0F0 ? 1 : 0;
    if (ink > 0) inkRows.push_back(y);
  }
  ASSERT_FALSE(inkRows.empty());
  EXPECT_GE(inkRows.front(), 452 + 6);
  EXPECT_LE(inkRows.back(), 499 - 6);
  EXPECT_GE(inkRows.back() - inkRows.front(), 20);  // both letters whole, not a sliver
}

TEST_F(NewGameTest, RefusesAFolderThatIsNotEmptyAndTakesTheKeyFromTheName) {
  fs::create_directories(src_);
  std::ofstream(src_ / "notes.txt") << "mine";
  auto refused = test::RunVesk("new " + Q(src_));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("not empty"), std::string::npos) << refused.output;
  // A refused folder gets none of the template files.
  EXPECT_FALSE(fs::exists(src_ / "_START.S"));
  // Running new with no folder is a usage error, status 2, unlike the refusal's 1.
  EXPECT_EQ(test::RunVesk("new").status, 2);

  struct Case {
    const char* folder;
    const char* key;
  } cases[] = {{"My Game!", "MyGame"},
               {"a-b_c.2", "a-b_c2"},
               {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234"}};
  // Characters other than letters, digits, '-' and '_' are dropped, and the key is cut to 31
  // characters, so the 36 letters and digits keep their first 31.
  for (const Case& c : cases) EXPECT_EQ(GameKeyFromFolderName(c.folder), c.key) << c.folder;
  // Japanese names keep none of their letters; a hash of the name keeps two games apart.
  const std::string one = GameKeyFromFolderName("日本語"), two = GameKeyFromFolderName("物語");
  // A name with no usable characters becomes "game-" plus 8 more characters, 13 in all.
  EXPECT_EQ(one.rfind("game-", 0), 0u) << one;
  EXPECT_EQ(one.size(), 13u) << one;
  EXPECT_NE(one, two);
  // Characters that do survive come first, followed by a dash, so "物語2" starts with "2-".
  EXPECT_EQ(GameKeyFromFolderName("物語2").rfind("2-", 0), 0u);
  // The 31-character cap also holds when the hashed part is added.
  EXPECT_LE(GameKeyFromFolderName(std::string(40, 'a') + "語").size(), 31u);
  // The first template text file is config.ini, with the key written into gameKeyText.
  const std::string config = TemplateTextFiles("MyGame")[0].text;
  EXPECT_NE(config.find("gameKeyText = \"MyGame\""), std::string::npos);
}

TEST_F(NewGameTest, BuildRepacksOnlyWhatChangedAndReportsBadSettingsByLine) {
  ASSERT_EQ(test::RunVesk("new " + Q(src_)).status, 0);
  ASSERT_EQ(test::RunVesk("build " + Q(src_) + " -o " + Q(game_)).status, 0);
  // A second build with nothing changed reports the picture archive as up to date.
  auto again = test::RunVesk("build " + Q(src_) + " -o " + Q(game_));
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.output.find("up to date  " + (game_ / "vq_pg.vsk").string()), std::string::npos)
      << again.output;

  // Removing a picture source must make the next build rewrite the picture archive without that
  // entry.
  fs::remove(src_ / "pictures" / "SYS_SEL2.png");
  auto repacked = test::RunVesk("build " + Q(src_) + " -o " + Q(game_));
  EXPECT_NE(repacked.output.find("wrote       " + (game_ / "vq_pg.vsk").string()),
            std::string::npos)
      << repacked.output;
  EXPECT_EQ(test::RunVesk("list " + Q(game_ / "vq_pg.vsk")).output.find("SYS_SEL2"),
            std::string::npos);

  // An unknown key appended to config.ini fails the build with status 1, and the error names the
  // file.
  std::ofstream(src_ / "config.ini", std::ios::app) << "noSuchKey = 1\n";
  auto bad = test::RunVesk("build " + Q(src_) + " -o " + Q(game_));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("config.ini:"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace vesk

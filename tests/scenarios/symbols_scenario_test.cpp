// Whole-engine emotion-symbol runs on a small game built by our tools: MANPU with a symbol that
// holds the script (and its short form while skipping), a symbol beside a character named
// "NAME@SYMBOL", a SYNC event at its voice time, and a symbol started again by a loaded save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "saves/save_format.h"
#include "scene_game.h"
#include "support/test_audio.h"

namespace vesk::test {
namespace {

constexpr uint32_t kBg = 0x203040, kDrop = 0x20C0FF, kGirl = 0xE0A0A0;

// DROP holds the script for about 13 frames at (40, 30); its short form :$DROP does not hold
// it. LOOP stays at (120, 30) for ever. HAT sits on its character's head. FIRST shows at
// (20, 30) for a few frames and hands its slot on to LOOP.
const char* kDefinitions =
    "#RULE_ETC\n"
    ":DROP\nTYPE:ABS,DEVOTE\nGRA:DROP\nX40,Y30,P1,W10\n"
    ":$DROP\nTYPE:ABS\nGRA:DROP\nX40,Y30,P1\n"
    ":LOOP\nTYPE:ABS\nGRA:DROP\nX120,Y30,[0,P1,]\n"
    ":HAT\nTYPE:TOP\nGRA:DROP\nY-4,P1\n"
    ":FIRST\nTYPE:ABS\nGRA:DROP\nX20,Y30,P1,W3\nCHAIN:LOOP\n";

class SymbolsScenario : public ::testing::Test {
 protected:
  SymbolsScenario() : g(160, 120) {
    g.ConfigLine("saveScreen.thumbnailWidth = 16");
    g.ConfigLine("saveScreen.thumbnailHeight = 12");
    g.ConfigLine("saveScreen.quickSavePage = 10");
    g.Picture("BG", 160, 120, [](int, int) { return 0xFF000000u | kBg; });
    g.Picture("DROP", 8, 8, [](int, int) { return 0xFF000000u | kDrop; });
    g.Picture("GIRL", 40, 80, [](int, int) { return 0xFF000000u | kGirl; });
    g.Source("_OBJECT", kDefinitions);
  }
  RunResult Run(int frames, const std::string& input, const std::string& extra) {
    std::ofstream(g.dir() / "input.txt") << input;
    return g.Play(frames, "--input '" + (g.dir() / "input.txt").string() + "' " + extra);
  }
  SceneGame g;
};

TEST_F(SymbolsScenario, MANPUPlaysTheSymbolAndHoldsTheScriptWhileItPlays) {
  g.Source("_START", "@BG BG,0\n@MANPU DROP,0\n!V1=1\n@SLEEP 30000\n");
  g.Build();
  RunResult early = g.Play(6, g.ShotOption(3, "playing") + "--dump-vars V1");
  ASSERT_EQ(early.status, 0) << early.output;
  EXPECT_NE(early.output.find("V1=0\n"), std::string::npos) << early.output;
  EXPECT_EQ(g.Rgb("playing", 40, 30), kDrop);
  EXPECT_EQ(g.Rgb("playing", 36, 26), kDrop);
  EXPECT_EQ(g.Rgb("playing", 35, 30), kBg);
  RunResult late = g.Play(30, g.ShotOption(25, "ended") + "--dump-vars V1");
  ASSERT_EQ(late.status, 0) << late.output;
  EXPECT_NE(late.output.find("V1=1\n"), std::string::npos) << late.output;
  EXPECT_EQ(g.Rgb("ended", 40, 30), kBg);
  // Skipping (Ctrl held) plays the short form, which does not hold the script.
  RunResult skipping = Run(4, "0 keydown LCONTROL\n", "--dump-vars V1");
  ASSERT_EQ(skipping.status, 0) << skipping.output;
  EXPECT_NE(skipping.output.find("V1=1\n"), std::string::npos) << skipping.output;
}

TEST_F(SymbolsScenario, ACharacterNamedWithASymbolWearsIt) {
  g.Source("_START", "@BG BG,0\n@SPR GIRL@HAT,0\n@SLEEP 30000\n");
  g.Build();
  RunResult r = g.Play(6, g.ShotOption(4, "hat"));
  ASSERT_EQ(r.status, 0) << r.output;
  // The girl stands at x 60-99, y 40-119; the drop is centred 4 pixels above her top centre.
  EXPECT_EQ(g.Rgb("hat", 80, 50), kGirl);
  EXPECT_EQ(g.Rgb("hat", 80, 36), kDrop);
  EXPECT_EQ(g.Rgb("hat", 80, 31), kBg);
}

TEST_F(SymbolsScenario, AChainedDefinitionFollowsInTheSameSlot) {
  g.Source("_START", "@BG BG,0\n@MANPU FIRST,3\nwaiting\n");
  g.Build();
  RunResult r = g.Play(14, g.ShotOption(2, "first") + g.ShotOption(12, "chained"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(g.Rgb("first", 20, 30), kDrop);
  EXPECT_EQ(g.Rgb("first", 120, 30), kBg);
  EXPECT_EQ(g.Rgb("chained", 20, 30), kBg);
  EXPECT_EQ(g.Rgb("chained", 120, 30), kDrop);
}

// 500 ms after the voice started is frame 31 or 32 of 16 ms.
TEST_F(SymbolsScenario, ASyncEventStartsTheSymbolAtItsVoiceTime) {
  std::filesystem::create_directories(g.dir() / "src" / "voices");
  const std::vector<uint8_t> voice = EncodeOggVorbis(Sine(440, 1.0, 12000));
  std::ofstream(g.dir() / "src" / "voices" / "V001.ogg", std::ios::binary)
      .write(reinterpret_cast<const char*>(voice.data()), std::streamsize(voice.size()));
  // A click wait, not a SLEEP: symbols advance only while the script runs or waits on input.
  g.Source("_START", "@BG BG,0\n@CV V001\n@SYNC 500,M,LOOP,1\nwaiting\n");
  g.Build();
  RunResult r = g.Play(40, g.ShotOption(29, "before") + g.ShotOption(34, "after"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(g.Rgb("before", 120, 30), kBg);
  EXPECT_EQ(g.Rgb("after", 120, 30), kDrop);
}

// Saved while LOOP plays in slot 2; a fresh process shows the first page without it until the
// quick load brings it back.
TEST_F(SymbolsScenario, ALoadedSaveStartsItsSymbolsAgain) {
  g.Source("_START",
           "@TITLEMODE 0\n@BG BG,0\nfirst page\n@MANPU LOOP,2\nsecond page\n@SLEEP 30000\n");
  g.Build();
  RunResult saved = Run(60, "10 click left\n40 key S\n", "");
  ASSERT_EQ(saved.status, 0) << saved.output;
  std::vector<uint8_t> slot;
  ASSERT_TRUE(ReadWholeFile(g.game() / "save" / SlotFileName(91), slot));
  SaveHeader header;
  std::string error;
  ASSERT_TRUE(ParseHeaderBlock(slot, header, error)) << error;
  EXPECT_EQ(header.emotionNames[2], "LOOP");
  EXPECT_EQ(header.emotionNames[0], "");

  RunResult loaded = Run(40, "20 key L\n", g.ShotOption(15, "before") + g.ShotOption(30, "after"));
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_EQ(g.Rgb("before", 120, 30), kBg);
  EXPECT_EQ(g.Rgb("after", 120, 30), kDrop);
}

}  // namespace
}  // namespace vesk::test

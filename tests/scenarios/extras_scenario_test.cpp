// Whole-engine runs of the extras viewer on a 640 x 480 game built by our tools: backgrounds the
// story shows become seen gallery pictures, a gallery slot opens its full-screen view and a click
// walks its seen pictures, and a recollection replays a scene and comes back to the same page
// and set. Slots are 100 x 80 at (20, 20) and (140, 20); page buttons along the bottom.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "saves/save_format.h"
#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr uint32_t kPage = 0xFF203040u, kPageSelected = 0xFF806020u, kSecondSet = 0xFF305030u;
constexpr uint32_t kRed = 0xFFC02020u, kGreen = 0xFF20C020u, kBlue = 0xFF2020C0u;

const char kView[] =
    "#RULE_VIEWER\n"
    ":VIEW_0\n{\nM1:0,440,40,480\nM2:50,440,90,480\n}\n"
    ":VIEW_1\n{\nTYPE:0\nGRA:PAGE,PAGESEL\nSET:2\nTHM_SIZE:100,80\n1:20,20\n2:140,20\n"
    "NEXT:500,440,540,480\nPLATE:LOCK\nPLATE2:PART\nSABUN_TYPE:2\nSABUN_POS:96,62\n"
    "SABUN_FONT:SABUN\nPER_NUM:DIGITS\nPER_POS:560,20\n}\n"
    "{\n1:THUMB,BGA,BGC,BGB\n2:THUMB,BGC\n}\n"
    "{\n1:THUMB,BGB\n}\n"
    ":VIEW_2\n{\nTYPE:1\nGRA:PAGE,PAGESEL\nSET:2\nTHM_SIZE:100,80\n1:20,20\nP1:400,440,440,480\n"
    "P2:450,440,490,480\n}\n"
    "{\n}\n"
    "{\nGRA:SET2,PAGESEL\n1:5,REPLAY.SCENE,思い出,THUMB\n}\n";

void Solid(SceneGame& g, const std::string& name, int w, int h, uint32_t argb) {
  g.Picture(name, w, h, [argb](int, int) { return argb; });
}

void MakeGame(SceneGame& g, const std::string& start) {
  g.Source("_VIEW", kView);
  g.Source("_START", start);
  g.Source("REPLAY",
           "!V2=1\n@BG BGA,0\n:SCENE\n!V3=V3+1\n@BG BGB,0\n@WIN_OPEN 0\n"
           "ひとこと。\n@RETURN\n");
  Solid(g, "PAGE", 640, 480, kPage);
  Solid(g, "PAGESEL", 640, 480, kPageSelected);
  Solid(g, "SET2", 640, 480, kSecondSet);
  Solid(g, "BGA", 640, 480, kRed);
  Solid(g, "BGB", 640, 480, kGreen);
  Solid(g, "BGC", 640, 480, kBlue);
  g.Picture("THUMB", 100, 80, [](int x, int) { return x < 50 ? 0xFFFF0000u : 0xFF0000FFu; });
  Solid(g, "LOCK", 100, 80, 0xFF101010);
  // Glyph pictures: "0"-"9" (and ":" for the counter) as bars whose height tells the digit.
  const auto bars = [](int w) {
    return [w](int x, int y) { return 12 - y <= 1 + x / w && x % w != w - 1 ? 0xFFF0F0F0u : 0u; };
  };
  g.Picture("SABUN", 88, 12, bars(8));
  g.Picture("DIGITS", 100, 12, bars(10));
  g.Picture("PART", 100, 80, [](int, int y) { return y >= 70 ? 0xFFE0B040u : 0u; });
  g.Build();
}

std::string InputFile(SceneGame& g, const std::string& lines) {
  const auto path = g.dir() / "input.txt";
  std::ofstream(path) << lines;
  return "--input '" + path.string() + "' ";
}

TEST(ExtrasScenario, BackgroundsShownInTheStoryAreSeenGalleryPictures) {
  SceneGame g(640, 480);
  MakeGame(g, "@BG BGA,0\n@BG BGB,0\n@BG THUMB,0\n@SLEEP 100\n");
  const RunResult r = g.Play(20, "--dump-vars E998");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("E998=1"), std::string::npos) << r.output;
  // The list is BGA, BGC, BGB, BGC, BGB: BGA is bit 0, BGB bit 2 (its first place).
  std::vector<uint8_t> save;
  ASSERT_TRUE(ReadWholeFile(g.game() / "save" / "save00.sav", save));
  ASSERT_GT(save.size(), kGlobalSeenFlags);
  EXPECT_EQ(save[kGlobalSeenFlags], 0x05);
}

// Slot 1 holds BGA, BGC and BGB with BGC never shown: the slot is partly seen, slot 2 (BGC only)
// locked. The view shows BGA, then BGB, then closes.
TEST(ExtrasScenario, AGallerySlotOpensItsViewAndAClickWalksItsSeenPictures) {
  SceneGame g(640, 480);
  MakeGame(g, "@BG BGA,0\n@BG BGB,0\n@VIEWER 1\n!V1=1\n@SLEEP 100000\n");
  const std::string input = InputFile(g,
                                      "30 move 60 60\n"
                                      "40 click left\n"
                                      "80 click left\n"
                                      "100 click left\n");
  const RunResult r = g.Play(120, input + g.ShotOption(38, "page") + g.ShotOption(75, "first") +
                                      g.ShotOption(95, "second") + g.ShotOption(115, "closed") +
                                      "--dump-vars V1,S1");
  ASSERT_EQ(r.status, 0) << r.output;
  g.ExpectGolden("page", "extras_gallery_page");
  EXPECT_EQ(g.Rgb("page", 600, 300), kPage & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("first", 320, 240), kRed & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("second", 320, 240), kGreen & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("closed", 600, 300), kPage & 0xFFFFFF);
  EXPECT_NE(g.State().find("\"gameMode\":5"), std::string::npos) << g.State();
  EXPECT_NE(r.output.find("V1=0"), std::string::npos) << r.output;
}

// The recollection sits on the second set of page 2. It replays REPLAY from its label SCENE and
// its RETURN brings the viewer back on page 2, second set, with play kind 0.
TEST(ExtrasScenario, ARecollectionReplaysItsSceneAndReturnsToTheSamePageAndSet) {
  SceneGame g(640, 480);
  MakeGame(g, "!E5=1\n@VIEWER 2\n!V1=1\n@SLEEP 100000\n");
  const std::string input = InputFile(g,
                                      "40 move 470 460\n"
                                      "42 click left\n"
                                      "60 move 60 60\n"
                                      "62 click left\n"
                                      "225 move 600 300\n"
                                      "230 click left\n"
                                      "250 click left\n");
  const RunResult r = g.Play(400, input + g.ShotOption(55, "set") + g.ShotOption(220, "replay") +
                                      g.ShotOption(390, "back") + "--dump-vars V1,V2,V3,S1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(g.Rgb("set", 600, 300), kSecondSet & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("replay", 10, 10), kGreen & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("back", 600, 300), kSecondSet & 0xFFFFFF);
  for (const char* value : {"V1=0", "V2=0", "V3=1", "S1=0"}) {
    EXPECT_NE(r.output.find(value), std::string::npos) << value << "\n" << r.output;
  }
  const std::string state = g.State();
  EXPECT_NE(state.find("\"gameMode\":5"), std::string::npos) << state;
  EXPECT_NE(state.find("\"callDepth\":0"), std::string::npos) << state;
}

}  // namespace
}  // namespace vesk::test

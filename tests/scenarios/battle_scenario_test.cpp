// Whole-engine battles on a small game built by our tools: MAP starts the duel of "mapctrl" on a
// 1280 x 800 screen (the 1024 x 768 layout centred at (128, 16)); clicks on an attack button win
// it, idling loses it, and either way the script goes on after MAP with the result in V100.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr uint32_t kArena = 0x203040, kReady = 0x3060C0, kOff = 0x505058, kWindUp = 0xFF8000;
constexpr int kOx = 128, kOy = 16;

// The player has 100 hit points and the opponent's one attack deals 100 after a wind-up of
// nineteen steps; each level-1 attack deals 60, and the gauge fills in two steps.
const char* kMapctrl =
    "#RULE_ETC\n"
    ":VARNOK\nHP,100\nCHG_MAX,100\nCHG,50,0\nATK_POW,60,60,60,60,60\n"
    ":DUEL\nBG,ARENA\nHP,100\nPOW,10,10\nATK_MULTI,100\nATK_DELAY,1200\nATK_COL,$FF8000\n"
    "SEQ,1\n";

class BattleScenario : public ::testing::Test {
 protected:
  BattleScenario() : g(1280, 800) {
    g.Picture("ARENA", 1024, 768, [](int, int) { return 0xFF000000u | kArena; });
    g.Picture("BT_ATBT_0", 99, 99, [](int, int) { return 0xFF000000u | kOff; });
    g.Picture("BT_ATBT_1", 99, 99, [](int, int) { return 0xFF000000u | kReady; });
    g.Picture("BT_SPBT_0", 231, 179, [](int, int) { return 0xFF000000u | kOff; });
    g.Source("MAPCTRL", kMapctrl);
    g.Source("_START", "!V100=7\n@MAP DUEL\n!V1=V100+10\n@SLEEP 30000\n");
  }
  RunResult Run(int frames, const std::string& input, const std::string& extra = "") {
    std::ofstream(g.dir() / "input.txt") << input;
    return g.Play(
        frames, "--input '" + (g.dir() / "input.txt").string() + "' --dump-vars V1,V100 " + extra);
  }
  SceneGame g;
};

TEST_F(BattleScenario, ClickingTheAttackButtonWinsAndTheScriptGoesOn) {
  g.Build();
  // Button 1 is (462, 527)-(561, 626) of the layout. The first click ends the fade-in, the
  // next two attack.
  const RunResult r = Run(40, "9 move 639 592\n10 click left\n16 click left\n22 click left\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V100=1\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("V1=11\n"), std::string::npos) << r.output;
  EXPECT_NE(g.State().find("\"gameMode\":1"), std::string::npos) << g.State();
}

TEST_F(BattleScenario, IdlingLosesAndTheScriptGoesOn) {
  g.Build();
  const RunResult r = Run(80, "", g.ShotOption(22, "fight"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V100=2\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("V1=12\n"), std::string::npos) << r.output;
  EXPECT_NE(g.State().find("\"gameMode\":1"), std::string::npos) << g.State();
  // The layout is centred: black beside it, the arena from its origin on.
  EXPECT_EQ(g.Rgb("fight", kOx - 1, kOy + 10), 0x000000u);
  EXPECT_EQ(g.Rgb("fight", kOx, kOy), kArena);
  // A full gauge: attack button 1 is available, the special button is not while the opponent
  // has more hit points than a level-5 attack deals.
  EXPECT_EQ(g.Rgb("fight", kOx + 470, kOy + 540), kReady);
  EXPECT_EQ(g.Rgb("fight", kOx + 400, kOy + 40), kOff);
  // The wind-up gauge in the attack's colour, shrinking from the top of its 411 rows.
  EXPECT_EQ(g.Rgb("fight", kOx + 600, kOy + 620), kWindUp);
  EXPECT_EQ(g.Rgb("fight", kOx + 600, kOy + 220), kArena);
}

TEST_F(BattleScenario, AMissingBattleIsReportedAndTheScriptGoesOn) {
  g.Source("_START", "!V100=7\n@MAP NOSUCH\n!V1=V100+10\n@SLEEP 30000\n");
  g.Build();
  const RunResult r = Run(10, "");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V1=17\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("NOSUCH"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace vesk::test

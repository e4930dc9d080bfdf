// Whole-engine runs of the flow chart on a 640 x 480 game built by our tools. Chapter 1 (E10)
// has one scene (E11) with an opened point A (E12) and a closed point B (E13); chapter 2 (E14)
// spreads its scenes over three pages. Nodes are 100 x 40 (the size of the "_MASK" pictures);
// the exit button is the bottom-right corner, page left and right sit at the bottom left.
#include <gtest/gtest.h>

#include <string>

#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr uint32_t kLevel2 = 0xFF301020u, kMask = 0xFF404040u, kHover = 0xFFFFFF00u;

const char* const kSeltree =
    "#RULE_ETC\n"
    "EXIT:600,440,640,480\n"
    "PAGE:10,440,60,440,110,440,160,440,210,440\n"
    "●10,100,100,,SCN\n"
    "○11,100,100,,PTS\n"
    "・12,100,100,,REPLAY.A\n"
    "・13,100,200,,REPLAY.B\n"
    "●14,300,100,,SCN\n"
    "○15,100,100,,SCN\n"
    "▲15\n"
    "○15,100,100,,SCN\n"
    "▲15\n"
    "○15,100,150,,SCN\n";

// What a replay runs: the chosen point's label and nothing before it.
const char* const kReplay = "!V4=1\n:A\n!V3=V3+1\n@RETURN\n:B\n!V5=1\n@RETURN\n";

const char* const kStart =
    "!E10=1\n!E11=1\n!E12=1\n!E14=1\n!E15=1\n@SELTREE\n!V2=1\n@SLEEP 30000\n";

void Solid(SceneGame& g, const std::string& name, int w, int h, uint32_t argb) {
  g.Picture(name, w, h, [argb](int, int) { return argb; });
}

void AddPictures(SceneGame& g) {
  const std::pair<const char*, uint32_t> backgrounds[] = {
      {"CP01", 0xFF102030u}, {"SCN", 0xFF203010u}, {"PTS", kLevel2}};
  for (const auto& [name, colour] : backgrounds) {
    Solid(g, name, 640, 480, colour);
    Solid(g, std::string(name) + "_ONM", 100, 40, kHover);
    Solid(g, std::string(name) + "_MASK", 100, 40, kMask);
  }
  Solid(g, "ST_EXIT", 40, 40, 0xFF00FFFFu);
  Solid(g, "ST_EXIT_ONM", 40, 40, 0xFFFF00FFu);
  for (const char* name : {"PG_L", "PG_L_ONM", "PG_R", "PG_R_ONM"})
    Solid(g, name, 40, 30, 0xFF8080FFu);
  for (int p = 1; p <= 3; ++p) Solid(g, "PG_P" + std::to_string(p), 40, 30, 0xFF80FF80u);
}

std::string Click(int frame, const char* at, const char* button = "left") {
  return std::to_string(frame) + " move " + at + "\n" + std::to_string(frame + 1) + " click " +
         button + "\n";
}

class FlowChartScenario : public ::testing::Test {
 protected:
  FlowChartScenario() : g(640, 480) {
    AddPictures(g);
    g.Source("SELTREE", kSeltree);
    g.Source("REPLAY", kReplay);
    g.Source("_START", kStart);
    g.Build();
  }

  RunResult Run(int frames, const std::string& input, const std::string& extra = "") {
    std::ofstream(g.dir() / "input.txt") << input;
    return g.Play(frames, "--input '" + (g.dir() / "input.txt").string() + "' " + extra);
  }

  SceneGame g;
};

// Down to the points of chapter 1's scene: the closed point shows its mask and takes no click,
// the opened one lights up under the pointer and its click replays from its label. The end of
// the replay brings the chart back where it was; right clicks climb out of it and the script
// goes on after SELTREE.
TEST_F(FlowChartScenario, AnOpenedPointReplaysFromItsLabelAndComesBackToTheChart) {
  const std::string down = Click(40, "150 120") + Click(80, "150 120") + Click(120, "150 220") +
                           "160 move 150 120\n" + Click(200, "150 120");
  RunResult r = Run(320, down,
                    g.ShotOption(125, "closed") + g.ShotOption(165, "hover") + "--dump-vars V2-V5");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(g.Rgb("closed", 150, 220), kMask & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("closed", 150, 120), kLevel2 & 0xFFFFFF) << "opened, not hovered";
  EXPECT_EQ(g.Rgb("hover", 150, 120), kHover & 0xFFFFFF);
  EXPECT_NE(r.output.find("V2=0\nV3=1\nV4=0\nV5=0\n"), std::string::npos) << r.output;
  const std::string state = g.State();
  EXPECT_NE(state.find("\"gameMode\":9"), std::string::npos) << state;
  EXPECT_NE(state.find("\"flowChart\":{\"level\":2,\"chapter\":0,\"scene\":0,\"page\":0,"
                       "\"pageCount\":0,\"shown\":2"),
            std::string::npos)
      << state;
  EXPECT_NE(state.find("\"script\":\"_START\""), std::string::npos) << state;

  const std::string out = down + Click(330, "320 240", "right") + Click(370, "320 240", "right") +
                          Click(410, "620 460");
  r = Run(460, out, "--dump-vars V2-V3");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V2=1\nV3=1\n"), std::string::npos) << r.output;
  EXPECT_NE(g.State().find("\"gameMode\":1"), std::string::npos) << g.State();
}

// Chapter 2 has two page breaks, so three pages; the page buttons wrap both ways.
TEST_F(FlowChartScenario, PagesOfAChapterWrapAround) {
  const std::string chapter = Click(40, "350 120");
  RunResult r = Run(120, chapter + Click(80, "30 450"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(g.State().find("\"level\":1,\"chapter\":1,\"scene\":0,\"page\":2,\"pageCount\":3,"
                           "\"shown\":1"),
            std::string::npos)
      << g.State();

  r = Run(200, chapter + Click(80, "80 450") + Click(120, "80 450") + Click(160, "80 450"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(g.State().find("\"page\":0,\"pageCount\":3"), std::string::npos) << g.State();
}

TEST_F(FlowChartScenario, FullOpensEveryFlagAndShowsNothing) {
  g.Source("_START", "@SELTREE FULL\n!V1=1\n@SLEEP 30000\n");
  g.Build();
  RunResult r = g.Play(20, "--dump-vars V1,E10-E15");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V1=1\nE10=1\nE11=1\nE12=1\nE13=1\nE14=1\nE15=1\n"), std::string::npos)
      << r.output;
  EXPECT_NE(g.State().find("\"gameMode\":1"), std::string::npos) << g.State();
}

}  // namespace
}  // namespace vesk::test

// Whole-engine runs of the staff roll on a 640 x 480 game built by our tools, timed by the roll's
// own arithmetic: one roll step a frame, each moving the lines up a pixel and adding 166 to the
// progress; with speed 100 the script is stepped again once the progress passes 1000, that is
// every seventh step. Roll lines start at y = 600. The loop after the lines keeps the roll
// running (one record a frame) long enough for the first line to reach the top.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr uint32_t kScene = 0x2040A0, kRoll = 0xA02020;

const char* const kScript =
    "@BG BACK,0\n@ROLLMODE 1,320,100\n@BG ROLLA,0\nONE\nTWO\n\nTHREE\n"
    ":WAIT\n!V1=V1+1\n@IF V1<300 @GO WAIT\n@ROLLMODE 0\n!V2=1\n@SLEEP 30000\n";

struct Line {
  int x, y, alpha;
};

std::vector<Line> RollLines(const std::string& state) {
  std::vector<Line> lines;
  const size_t at = state.find("\"rollLines\":[");
  if (at == std::string::npos) return lines;
  const std::string list = state.substr(at, state.find("]]", at) - at + 1);
  const std::regex item(R"(\[(-?\d+),(-?\d+),(-?\d+)\])");
  for (std::sregex_iterator i(list.begin(), list.end(), item), end; i != end; ++i) {
    lines.push_back({std::stoi((*i)[1]), std::stoi((*i)[2]), std::stoi((*i)[3])});
  }
  return lines;
}

int Field(const std::string& state, const std::string& name) {
  const size_t at = state.find("\"" + name + "\":");
  return at == std::string::npos ? -1 : std::stoi(state.substr(at + name.size() + 3));
}

class StaffRollScenario : public ::testing::Test {
 protected:
  StaffRollScenario() : g(640, 480) {
    g.Picture("BACK", 640, 480, [](int, int) { return 0xFF000000u | kScene; });
    g.Picture("ROLLA", 640, 480, [](int, int) { return 0xFF000000u | kRoll; });
    g.Source("_START", kScript);
    g.Build();
  }

  std::vector<Line> LinesAfter(int frames) {
    RunResult r = g.Play(frames);
    EXPECT_EQ(r.status, 0) << r.output;
    return RollLines(g.State());
  }

  SceneGame g;
};

TEST_F(StaffRollScenario, LinesRiseAPixelAFrameAndLeaveAtTheTop) {
  const std::vector<Line> early = LinesAfter(100);
  ASSERT_EQ(early.size(), 3u) << "the blank line has no picture: " << g.State();
  // The wait after ONE takes the step that falls due, TWO comes on the next frame: one interval.
  EXPECT_EQ(early[1].y - early[0].y, 7);
  EXPECT_GT(early[2].y - early[1].y, 7) << "the blank line took an interval of its own";
  EXPECT_EQ(early[0].x, early[1].x) << "lines are centred on x = 320";
  EXPECT_LT(early[2].x, early[0].x) << "a longer line starts further left";

  const std::vector<Line> later = LinesAfter(150);
  ASSERT_EQ(later.size(), 3u) << g.State();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(later[i].y, early[i].y - 50) << i;
  EXPECT_EQ(later[0].alpha, 255);

  // ONE was placed at 600 and moved once on the frame it came; it is freed when y reaches 0.
  const int created = 100 - (599 - early[0].y);
  const std::vector<Line> last = LinesAfter(created + 598);
  ASSERT_EQ(last.size(), 3u) << g.State();
  EXPECT_EQ(last[0].y, 1);
  EXPECT_EQ(last[0].alpha, 2) << "near the top a line's alpha is twice its height";
  const std::vector<Line> gone = LinesAfter(created + 599);
  ASSERT_EQ(gone.size(), 2u) << g.State();
  EXPECT_EQ(gone[0].y, last[1].y - 1);
}

// The roll's background has faded in fully 255 steps after it was set. ROLLMODE 0 fades the
// picture out over 256 frames (the last one black); then the scene is back in mode 1 and the
// script goes on on the next frame.
TEST_F(StaffRollScenario, TheEndFadesOutAndReturnsToTheScript) {
  RunResult r = g.Play(1000, g.ShotOption(300, "roll"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(g.Rgb("roll", 5, 5), kRoll);
  const std::string state = g.State();
  const int ending = Field(state, "rollEnding");
  ASSERT_GT(ending, 0) << "frame 1000 lies in the fade: " << state;
  EXPECT_TRUE(RollLines(state).empty()) << "ending drops the lines";
  const int endFrame = 1000 - ending + 2;  // ROLLMODE 0 ran there; each frame adds one

  r = g.Play(endFrame + 254);
  EXPECT_EQ(Field(g.State(), "gameMode"), 7) << g.State();
  r = g.Play(endFrame + 255, "--dump-vars V2");
  EXPECT_EQ(Field(g.State(), "gameMode"), 1) << g.State();
  EXPECT_NE(r.output.find("V2=0\n"), std::string::npos) << r.output;
  r = g.Play(endFrame + 257, g.ShotOption(endFrame + 256, "after") + "--dump-vars V2");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V2=1\n"), std::string::npos) << r.output;
  EXPECT_EQ(g.Rgb("after", 5, 5), kScene);
}

}  // namespace
}  // namespace vesk::test

// Whole-engine runs of the character viewer on a 640 x 480 game built by our tools. Characters
// AA (bodies 1 and 2, faces X and Y; body "9" has no sprite set), BB (locked by E5) and CC (no
// sprite set at all); bodies are 200 x 200 solid colours standing at the bottom of the screen,
// faces 20 x 20 at (90, 20) on the body. Page 1 shows one figure, page 2 three positions with a
// half-dark dimming layer. The panel's arrows sit at x 400 (previous) and 590 (next), rows at y
// 20 (character), 70 (body), 120 (face) and 170 (background), each 40 x 40.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr uint32_t kBackA = 0xFF304050u, kRed = 0xFFC02020u, kBlue = 0xFF2020C0u,
                   kGreen = 0xFF20C020u, kWhite = 0xFFFFFFFFu, kYellow = 0xFFF0F000u;

const char kSprites[] =
    "#RULE_SPR\n"
    "PREFIX:AA,A_\n{\nBODY:1,B1\nBODY:2,B2\nFACE:X,FX,90,20\nFACE:Y,FY,90,20\n}\n"
    "PREFIX:BB,B_\n{\nBODY:1,B1\nFACE:X,FX,90,20\n}\n#END\n";

const char kView[] =
    "#RULE_VIEWER\n"
    ":VIEW_0\n{\n}\n"
    ":VIEW_1\n{\nTYPE:4\nSET:3\nGRA:空,BGA,夜,BGB\nCHARA:エー,#AA,ビー,#BB,シー,#CC\n"
    "SEL_X:400,450,590,40\nSEL_Y:20,70,120,170,40\nTEXTWIN:400,220,600,250\n"
    "HIDE:400,260,480,290\nEXIT:500,260,600,290\nCHR_PANEL:390,10\n}\n"
    "{\nBODY:一,1,九,9,二,2\nFACE:笑,X,驚,Y\n}\n"
    "{\nBODY:一,1\nFACE:笑,X\nCONDITION:5\n}\n"
    "{\nBODY:甲,8\nFACE:笑,X\n}\n"
    ":VIEW_2\n{\nTYPE:4\nSET:2\nGRA:空,BGA\nAXIS_BTN:400,470,540,300,60,30\n"
    "CHARA:エー,#AA,ビー,#BB\nCHR_DARK:0,0,0,128\nCHR_PANEL:390,10\n"
    "SEL_X:400,450,590,40\nSEL_Y:20,70,120,170,40\nHIDE:400,260,480,290\n}\n"
    "{\nBODY:一,1\nFACE:笑,X\n}\n"
    "{\nBODY:一,1\nFACE:笑,X\n}\n";

void Solid(SceneGame& g, const std::string& name, int w, int h, uint32_t argb) {
  g.Picture(name, w, h, [argb](int, int) { return argb; });
}

void MakeGame(SceneGame& g, const std::string& start) {
  g.ConfigLine("baseFontSize = 16");  // the row captions' size
  g.Source("_VIEW", kView);
  g.Source("_SPRSET", kSprites);
  g.Source("_START", start);
  Solid(g, "BGA", 640, 480, kBackA);
  Solid(g, "BGB", 640, 480, 0xFF102010u);
  Solid(g, "A_B1", 200, 200, kRed);
  Solid(g, "A_B2", 200, 200, kBlue);
  Solid(g, "A_FX", 20, 20, kWhite);
  Solid(g, "A_FY", 20, 20, kYellow);
  Solid(g, "B_B1", 200, 200, kGreen);
  Solid(g, "B_FX", 20, 20, kWhite);
  // The panel: a translucent plate with the item, arrow, hide and position-button pictures.
  Solid(g, "charview_panel", 240, 330, 0x80203040u);
  Solid(g, "charview_item", 140, 40, 0xFF405060u);
  Solid(g, "charview_left", 40, 40, 0xFF8080A0u);
  Solid(g, "charview_right", 40, 40, 0xFF8080A0u);
  Solid(g, "charview_left_on", 40, 40, 0xFFE0E0FFu);
  Solid(g, "charview_hide", 80, 30, 0xFF606060u);
  for (const char* axis : {"charview_ax_l", "charview_ax_c", "charview_ax_r"}) {
    Solid(g, axis, 60, 30, 0xFF505050u);
    Solid(g, std::string(axis) + "_on", 60, 30, 0xFFC0A040u);
  }
  g.Build();
}

std::string InputFile(SceneGame& g, const std::string& lines) {
  const auto path = g.dir() / "input.txt";
  std::ofstream(path) << lines;
  return "--input '" + path.string() + "' ";
}

// A move onto (x, y) at `frame` and a left click on the next frame.
std::string Click(int frame, int x, int y, const char* button = "left") {
  return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 1) + " click " + button + "\n";
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// AA's body "9" has no sprite set and is passed over; stepping to CC (nothing composes) leaves
// the figure as it was and puts body and face back to 0; the locked BB reads "？？？" with no
// body or face captions and cannot be shown, until its flag is set.
TEST(CharacterViewerScenario, SelectionSkipsMissingAliasesAndRefusesLockedCharacters) {
  const std::string steps = Click(30, 610, 90) + Click(40, 610, 140) + Click(60, 420, 40);
  {
    SceneGame g(640, 480);
    MakeGame(g, "@VIEWER 1\n@SLEEP 100000\n");
    const RunResult r = g.Play(
        68, InputFile(g, steps) + g.ShotOption(50, "composed") + g.ShotOption(66, "refused"));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string state = g.State();
    EXPECT_TRUE(Has(state, "\"positions\":[[2,0,0]")) << state;
    EXPECT_TRUE(Has(state, "\"slot\":0,\"name\":\"#AA2Y\"")) << state;
    for (const char* shot : {"composed", "refused"}) {
      EXPECT_EQ(g.Rgb(shot, 230, 300), kBlue & 0xFFFFFF) << shot;
      EXPECT_EQ(g.Rgb(shot, 315, 305), kYellow & 0xFFFFFF) << shot;
    }
  }
  struct Case {
    const char* start;
    const char* figure;
    uint32_t body;
    const char* captions;
  };
  const Case cases[] = {
      {"@VIEWER 1\n@SLEEP 100000\n", "#AA1X", kRed, "[\"？？？\",\"\",\"\","},
      {"!E5=1\n@VIEWER 1\n@SLEEP 100000\n", "#BB1X", kGreen, "[\"ビー\",\"一\",\"笑\","},
  };
  for (const Case& c : cases) {
    SceneGame g(640, 480);
    MakeGame(g, c.start);
    const RunResult r = g.Play(95, InputFile(g, steps + Click(70, 610, 40) + Click(80, 610, 40)) +
                                       g.ShotOption(93, "end"));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string state = g.State();
    EXPECT_TRUE(Has(state, "\"positions\":[[1,0,0]")) << state;
    EXPECT_TRUE(Has(state, std::string("\"slot\":0,\"name\":\"") + c.figure + "\"")) << state;
    EXPECT_TRUE(Has(state, std::string("\"captions\":") + c.captions)) << state;
    EXPECT_EQ(g.Rgb("end", 230, 300), c.body & 0xFFFFFF) << c.start;
  }
}

uint32_t Darkened(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= (((rgb >> shift) & 0xFF) * 127 / 255) << shift;
  return out;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
  }
  return true;
}

// Page 2: the left position gets BB, the centre (selected) keeps AA. Draw order 1, 3, 2: BB is
// darkened by the black layer at alpha 128, AA drawn over it undarkened where they overlap.
// Hiding the panel spreads the figures from half their x to their own x over five frames.
TEST(CharacterViewerScenario, ThreePositionsDarkenTheUnselectedAndHidingSpreadsThem) {
  SceneGame g(640, 480);
  MakeGame(g, "@VIEWER 2\n@SLEEP 100000\n");
  const std::string input = Click(30, 430, 315) + Click(40, 610, 40) + Click(50, 610, 40) +
                            Click(60, 500, 315) + Click(80, 440, 275);
  std::string shots = g.ShotOption(75, "three");
  for (int f = 81; f <= 88; ++f) shots += g.ShotOption(f, "hide" + std::to_string(f));
  const RunResult r = g.Play(90, InputFile(g, input) + shots);
  ASSERT_EQ(r.status, 0) << r.output;
  g.ExpectGolden("three", "character_viewer_three");
  // Slot lefts -100 (BB) and 220 (AA) stand at half x: (x - 320) / 2 + 160 = -50 and 110.
  EXPECT_TRUE(Near(g.Rgb("three", 60, 400), Darkened(kGreen & 0xFFFFFF)))
      << std::hex << g.Rgb("three", 60, 400);
  EXPECT_EQ(g.Rgb("three", 130, 400), kRed & 0xFFFFFF);  // the overlap: the selected one on top
  EXPECT_EQ(g.Rgb("three", 300, 400), kRed & 0xFFFFFF);
  EXPECT_TRUE(Near(g.Rgb("three", 350, 400), Darkened(kBackA & 0xFFFFFF)));
  // The centre figure's left edge on row 450, frame by frame after the click on HIDE:
  // f = 20 ... 100 gives (220 - 320) (f + 100) / 200 + 320 - 640 (100 - f) / 400.
  std::vector<int> edges;
  for (int f = 81; f <= 88; ++f) {
    const std::string shot = "hide" + std::to_string(f);
    int x = 0;
    while (x < 640 && g.Rgb(shot, x, 450) != (kRed & 0xFFFFFF)) ++x;
    edges.push_back(x);
  }
  const std::vector<int> steps = {132, 154, 176, 198, 220};
  const auto first = std::find(edges.begin(), edges.end(), 132);
  ASSERT_LE(first - edges.begin(), 3) << ::testing::PrintToString(edges);
  EXPECT_EQ(std::vector<int>(first, first + 5), steps) << ::testing::PrintToString(edges);
  EXPECT_EQ(edges.back(), 220);
}

// The message window's name and text come from "メッセージ.txt": written while the window is on
// it shows within a frame, rewritten it changes, removed the explanation comes back.
TEST(CharacterViewerScenario, TheMessageFileIsFollowedWhileTheWindowIsOn) {
  SceneGame g(640, 480);
  MakeGame(g, "@VIEWER 1\n@SLEEP 100000\n");
  const std::filesystem::path first = g.dir() / "first.txt", second = g.dir() / "second.txt";
  std::ofstream(first, std::ios::binary) << Utf8ToSjis("ソラ\n一行目\n二行目\n三行目\n");
  std::ofstream(second, std::ios::binary) << Utf8ToSjis("\nつぎ\n");
  const std::filesystem::path target = g.game() / "メッセージ.txt";
  const std::string input = Click(20, 500, 235) + "40 copy " + first.string() + " " +
                            target.string() + "\n50 copy " + second.string() + " " +
                            target.string() + "\n60 remove " + target.string() + "\n";
  struct Case {
    int frames;
    const char* name;
    const char* lines;
  };
  const Case cases[] = {
      {39, "メッセージ機能の説明",
       "[\"インストールフォルダに以下のファイルを作成すると\",\"『メッセージ．ＴＸＴ 』の内容が"
       "表示されます。\"]"},
      {41, "ソラ", "[\"一行目\",\"二行目\"]"},
      {51, "　", "[\"つぎ\"]"},
      {61, "メッセージ機能の説明", "[\"インストールフォルダに"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(target);
    const RunResult r = g.Play(c.frames, InputFile(g, input));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string state = g.State();
    EXPECT_TRUE(Has(state, std::string("\"name\":\"") + c.name + "\"")) << c.frames << state;
    EXPECT_TRUE(Has(state, std::string("\"lines\":") + c.lines)) << c.frames << state;
    EXPECT_TRUE(Has(state, "\"window\":1")) << state;
  }
}

// The extras reach the flow chart through a recollection slot whose scene opens the chart: the
// chart shows over the extras, and leaving it (right click on its first level) ends the scene and
// brings the extras back on the same page, with the script that opened them still waiting.
TEST(CharacterViewerScenario, TheExtrasOpenTheFlowChartAndComeBack) {
  SceneGame g(640, 480);
  g.Source("_VIEW",
           "#RULE_VIEWER\n:VIEW_0\n{\n}\n:VIEW_3\n{\nTYPE:1\nGRA:PAGE,PAGESEL\nSET:1\n"
           "THM_SIZE:100,80\n1:20,20\n}\n{\n1:7,FLOW.EXTRAS,フローチャート,\n}\n");
  g.Source("FLOW", ":EXTRAS\n@SELTREE\n@EXIT_KAISO\n");
  g.Source("SELTREE", "#RULE_ETC\nEXIT:600,440,640,480\n●7,100,100,,CP01\n");
  g.Source("_START", "!E7=1\n@VIEWER 3\n!V1=1\n@SLEEP 100000\n");
  Solid(g, "PAGE", 640, 480, 0xFF203040u);
  Solid(g, "PAGESEL", 640, 480, 0xFF806020u);
  Solid(g, "CP01", 640, 480, 0xFF102030u);
  Solid(g, "CP01_MASK", 100, 40, 0xFF404040u);
  g.Build();
  const std::string input = Click(40, 60, 60) + Click(130, 320, 240, "right");
  const RunResult r =
      g.Play(210, InputFile(g, input) + g.ShotOption(38, "extras") + g.ShotOption(120, "chart") +
                      g.ShotOption(205, "back") + "--dump-vars V1,S1 ");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(g.Rgb("extras", 600, 300), 0x203040u);
  EXPECT_EQ(g.Rgb("chart", 600, 300), 0x102030u);
  EXPECT_EQ(g.Rgb("back", 600, 300), 0x203040u);
  const std::string state = g.State();
  EXPECT_TRUE(Has(state, "\"gameMode\":5")) << state;
  EXPECT_TRUE(Has(state, "\"callDepth\":0")) << state;
  for (const char* value : {"V1=0", "S1=0"}) EXPECT_TRUE(Has(r.output, value)) << r.output;
}

}  // namespace
}  // namespace vesk::test

// Click maps in a running game: areas paired with the option lines, conditions, pictures and
// what the map leaves behind as the background.
#include <gtest/gtest.h>

#include "choice/choice_game.h"
#include "graphics/compose.h"

namespace vesk::test {
namespace {

constexpr uint32_t kBase = 0xFF0000FF;
constexpr uint32_t kLit = 0xFFFF0000;
constexpr uint32_t kOff = 0xFF808080;
constexpr uint32_t kLamp = 0xFF00FF00;
// With the lamp opaque, the green channel is (0 x 0 + 255 x 255) >> 8 = 254, hence FE.
constexpr uint32_t kLampOnBase = 0xFF00FE00;  // the blend's (d (255 - a) + s a) >> 8

// There are four maps: ROOM is type 0 with three areas, the first fading slowly. ICONS is type 3
// with picture areas. PARTS is type 1, with parts and highlight spots. SHADED is type 2.
const std::vector<std::string> kMaps = {"#RULE_ETC",
                                        ":ROOM",
                                        "TYPE:0",
                                        "GRA:MAPBASE,MAPLIT,MAPOFF,0",
                                        "OBJ:V2=1,LAMP,600,400",
                                        "*,10,10,110,60",
                                        "0,200,10,300,60",
                                        "0,400,10,500,60",
                                        ":ICONS",
                                        "TYPE:3",
                                        "GRA:,0",
                                        "20,300,ICON,ICONH,ICONC,ICONX",
                                        "120,300,ICON,ICONH,ICONC,ICONX",
                                        ":PARTS",
                                        "TYPE:1",
                                        "GRA:MAPBASE,LIT20,0",
                                        "GPARTS:MAPBASE,PART1,PART2",
                                        "10,10,1,300,300,5",
                                        "100,10,2,300,300,6",
                                        "200,10,2,320,300,7",
                                        ":SHADED",
                                        "TYPE:2",
                                        "GRA:MAPBASE,MAPLIT,MAPOFF,F,0",
                                        "10,10,110,60",
                                        "200,10,300,60",
                                        "400,10,500,60"};

// The second option's condition V1 = 1 is false, so areas pair with the three option lines in
// order and the second area goes unused. Choosing "three" sets V6 to 3.
std::vector<std::string> Block(const std::string& map, bool cancel = true) {
  std::vector<std::string> lines = {"@CLICKMAP " + map, "{",     "<one",   "!V6=1",
                                    "<(V1=1)two",       "!V6=2", "<three", "!V6=3"};
  if (cancel) lines.insert(lines.end(), {"<cancel", "!V6=9"});
  lines.insert(lines.end(), {"}", "!V7=1", "\\"});
  return lines;
}

uint32_t PixelOf(Engine& e, PixelsHandle h, int x, int y) {
  const PixelBuffer* b = GetPixelsAddress(e.platform, h);
  // Pixel buffers store 4 bytes per pixel in blue, green, red, alpha order; the result is repacked
  // as 0xAARRGGBB.
  const uint8_t* p = &b->data[(size_t(y) * b->width + x) * 4];
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

uint32_t ScreenPixel(Engine& e, int x, int y) {
  const Image* back = GetImage(e.platform, kBackBuffer);
  const uint8_t* p = &back->bgra[(size_t(y) * back->width + x) * 4];
  // Alpha is dropped, so callers compare with colours masked by 0xFFFFFF.
  return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

class ClickMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Solid("MAPBASE", 640, 480, kBase);
    g.Solid("MAPLIT", 640, 480, kLit);
    g.Solid("MAPOFF", 640, 480, kOff);
    g.Solid("LAMP", 8, 8, kLamp);
    g.Solid("ICON", 40, 40, 0xFF00FF00);
    g.Solid("ICONH", 40, 40, 0xFFFFFF00);
    g.Solid("ICONC", 40, 40, 0xFF00FFFF);
    g.Solid("ICONX", 40, 40, 0xFF404040);
    g.Solid("LIT20", 20, 20, kLit);
    g.Solid("PART1", 20, 20, 0xFF00FF00);
    g.Solid("PART2", 30, 30, 0xFFFFFF00);
    g.Add("_MAP", kMaps);
  }
  // The first line runs before the map opens; V2 = 1 there satisfies the lamp object's condition.
  void Open(const std::string& map, bool cancel = true, const std::string& first = "!V2=1") {
    std::vector<std::string> lines = Block(map, cancel);
    lines.insert(lines.begin(), first);
    g.Add("MAIN", lines);
    g.Start();
    g.RunToChoice();
  }

  ChoiceGame g;
};

TEST_F(ClickMapTest, AreasPairWithTheOptionLinesAndSkipFalseConditions) {
  Open("room");
  ASSERT_EQ(g.e->game.gameMode, kModeClickMap);
  const ChoiceState& c = g.e->choice;
  // The third area pairs with "three", so the second option starts at 400.
  ASSERT_EQ(c.options.size(), 2u) << "the second area belongs to the false option";
  EXPECT_EQ(c.options[1].left, 400);
  EXPECT_EQ(g.e->game.clickMapAllowsButtons, 0) << "a map with its own picture";
  EXPECT_EQ(g.e->game.choiceDisablesSideMenu, 1);
  // The object whose condition holds is in the base; the disabled area shows the disabled look.
  EXPECT_EQ(PixelOf(*g.e, c.map.base, 600, 400), kLampOnBase);
  // The false option's area, 200..300, is drawn from MAPOFF.
  EXPECT_EQ(PixelOf(*g.e, c.map.base, 250, 30), kOff);
  EXPECT_EQ(PixelOf(*g.e, c.map.base, 50, 30), kBase);
}

TEST_F(ClickMapTest, AClickInsideAnAreaRunsItsBranchAndLeavesTheMapAsBackground) {
  Open("room");
  // 150 lies past the first area's right edge at 110. A click there, or on the disabled area,
  // leaves the map open.
  g.Click(150, 30);  // between the areas
  g.Click(250, 30);  // the disabled area
  EXPECT_EQ(g.e->game.gameMode, kModeClickMap);
  // Areas stop just short of x2 and y2, so (499, 59) is the third area's last pixel.
  g.Click(499, 59);  // the last pixel of the third area
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 3);
  EXPECT_EQ(g.V(7), 1);
  // The chosen area's highlight stays in the picture that became the background.
  const PixelsHandle bg = g.e->graphics.background.pixels;
  ASSERT_NE(bg, kNoHandle);
  EXPECT_EQ(PixelOf(*g.e, bg, 450, 30), kLit);
  EXPECT_EQ(PixelOf(*g.e, bg, 50, 30), kBase);
  EXPECT_EQ(PixelOf(*g.e, bg, 600, 400), kLampOnBase);
}

TEST_F(ClickMapTest, ObjectsNeedTheirConditionAndARightClickCancels) {
  Open("room", true, "!V2=0");
  EXPECT_EQ(PixelOf(*g.e, g.e->choice.map.base, 600, 400), kBase);
  // A right click anywhere cancels, setting V6 to 9.
  g.Click(50, 30, 2);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 9);
}

TEST_F(ClickMapTest, HoverLightsAnAreaAndItFadesAfterwards) {
  Open("room");
  g.MoveTo(50, 30);
  ASSERT_EQ(g.e->choice.hovered, 1);
  DrawClickMap(*g.e);
  EXPECT_EQ(ScreenPixel(*g.e, 50, 30), kLit & 0xFFFFFF);
  EXPECT_EQ(ScreenPixel(*g.e, 150, 30), kBase & 0xFFFFFF);
  g.MoveTo(150, 30);
  ASSERT_EQ(g.e->choice.hovered, 0);
  // The first area fades slowly ("*"): 16 levels, one a frame, alpha level x 16.
  DrawClickMap(*g.e);  // level 16: full
  DrawClickMap(*g.e);  // level 15: alpha 240
  const uint32_t fading = ScreenPixel(*g.e, 50, 30);
  EXPECT_GT(fading >> 16, 0xD0u);
  EXPECT_GT(fading & 0xFF, 0u);
  for (int i = 0; i < 15; ++i) DrawClickMap(*g.e);
  EXPECT_EQ(ScreenPixel(*g.e, 50, 30), kBase & 0xFFFFFF);
}

TEST_F(ClickMapTest, PartMapsDrawTheirPartsAndKeepThemInTheBackground) {
  Open("parts");
  const ChoiceState& c = g.e->choice;
  ASSERT_EQ(c.options.size(), 2u);
  // The third area line uses part 2, 30 pixels wide, so its area runs from x 200 to 230.
  EXPECT_EQ(c.options[1].right, 230) << "an area is the size of its part";
  g.MoveTo(210, 20);
  ASSERT_EQ(g.e->choice.hovered, 2);
  DrawClickMap(*g.e);
  EXPECT_EQ(ScreenPixel(*g.e, 15, 15), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(*g.e, 205, 15), 0xFFFF00u);
  EXPECT_EQ(ScreenPixel(*g.e, 110, 15), kBase & 0xFFFFFF) << "the disabled option's part";
  // The hovered area's LIT20 highlight is drawn at its spot (320, 300). The first area's spot at
  // (300, 300) stays base.
  EXPECT_EQ(ScreenPixel(*g.e, 325, 305), kLit & 0xFFFFFF) << "highlight at the hovered area's spot";
  EXPECT_EQ(ScreenPixel(*g.e, 305, 305), kBase & 0xFFFFFF);
  g.Press(1);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 3);
  const PixelsHandle bg = g.e->graphics.background.pixels;
  // The part is blended like the lamp, so the green channel is 0xFE.
  EXPECT_EQ(PixelOf(*g.e, bg, 15, 15), 0xFF00FE00) << "parts are blended in";
  EXPECT_EQ(PixelOf(*g.e, bg, 325, 305), kLit);
}

TEST_F(ClickMapTest, ShadedMapsTakeTheirListedAreasFromTheDisabledPicture) {
  Open("shaded");
  const ChoiceState& c = g.e->choice;
  ASSERT_EQ(c.options.size(), 2u);
  // Here the F comes from the GRA line, not from a '*'.
  EXPECT_TRUE(c.options[0].slowFade) << "F in the flags";
  // The areas of the two true options show MAPOFF, while the false option's area keeps the base
  // colour.
  EXPECT_EQ(PixelOf(*g.e, c.map.base, 50, 30), kOff);
  EXPECT_EQ(PixelOf(*g.e, c.map.base, 250, 30), kBase);
  EXPECT_EQ(PixelOf(*g.e, c.map.base, 450, 30), kOff);
}

TEST_F(ClickMapTest, PictureAreasShowDisabledOptionsButNeverHoverThem) {
  Open("icons");
  const ChoiceState& c = g.e->choice;
  ASSERT_EQ(c.options.size(), 2u) << "type 3 keeps the disabled option";
  EXPECT_FALSE(c.options[1].enabled);
  // The icon area starts at x 120 and the normal picture is 40 wide.
  EXPECT_EQ(c.options[1].right, 160) << "the area is the size of its normal picture";
  EXPECT_EQ(g.e->game.clickMapAllowsButtons, 1) << "no base picture: the scene stays";
  // The disabled icon never hovers, and clicking it keeps the map open.
  g.MoveTo(130, 310);
  EXPECT_EQ(g.e->choice.hovered, 0);
  g.MoveTo(30, 310);
  EXPECT_EQ(g.e->choice.hovered, 1);
  DrawClickMap(*g.e);
  EXPECT_EQ(ScreenPixel(*g.e, 30, 310), 0xFFFF00u) << "hover picture";
  EXPECT_EQ(ScreenPixel(*g.e, 130, 310), 0x404040u) << "disabled picture";
  g.Click(130, 310);
  EXPECT_EQ(g.e->game.gameMode, kModeClickMap);
  g.Click(30, 310);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 1);
}

TEST_F(ClickMapTest, AMissingMapIsReportedAndLeftThroughItsCancel) {
  // The map's name is reported in upper case; the mode still switches, with no areas to hover.
  Open("nothere");
  EXPECT_TRUE(g.Reported("CMAP NOTHERE"));
  EXPECT_EQ(g.e->game.gameMode, kModeClickMap);
  EXPECT_EQ(g.e->choice.hovered, 0);
  g.Click(50, 30, 2);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 9);
}

TEST_F(ClickMapTest, AMissingMapWithoutCancelGoesOnAfterTheChoice) {
  Open("nothere", false);
  EXPECT_TRUE(g.Reported("CMAP NOTHERE"));
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 0);
  EXPECT_EQ(g.V(7), 1);
}

TEST_F(ClickMapTest, ClosingFreesEverythingButTheNewBackground) {
  // The one extra buffer and image left after the click are the new background.
  const int pixels = LivePixelsCount(g.e->platform);
  const int images = LiveImageCount(g.e->platform);
  Open("room");
  g.Click(450, 30);
  EXPECT_EQ(LivePixelsCount(g.e->platform), pixels + 1);
  EXPECT_EQ(LiveImageCount(g.e->platform), images + 1);
}

}  // namespace
}  // namespace vesk::test

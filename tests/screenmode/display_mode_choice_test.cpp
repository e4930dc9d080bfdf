// The maximised mode's virtual screen and the full-screen display-mode choice, over tables of
// desktops and listed display modes.
#include "screenmode/display_mode_choice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesk {
namespace {

// The order matters to the first case, which expects 1280x768; it comes after 1366x768 and
// 1360x768 in this list.
const std::vector<DisplayMode> kLaptop = {{1920, 1080, 32}, {1366, 768, 32}, {1360, 768, 32},
                                          {1280, 768, 32},  {1280, 720, 32}, {1024, 768, 32},
                                          {800, 600, 32},   {640, 480, 32}};

// One full-screen choice: game, desktop and forced sizes (0 means not forced), the listed modes,
// whether a mode is found, and its size.
struct ChoiceCase {
  const char* what;
  int gameW, gameH, desktopW, desktopH, forcedW, forcedH;
  std::vector<DisplayMode> modes;
  bool found;
  int width, height;
};

TEST(DisplayModeChoice, FollowsTheStepsInOrder) {
  const ChoiceCase cases[] = {
      {"1024x768 on 1920x1080: last wide 768 mode", 1024, 768, 1920, 1080, 0, 0, kLaptop, true,
       1280, 768},
      {"only a 16-bit 1366x768: the 16:9 aim instead",
       1024,
       768,
       1920,
       1080,
       0,
       0,
       {{1920, 1080, 32}, {1366, 768, 16}, {1024, 768, 32}},
       true,
       1366,
       768},
      {"1024x768 on another desktop: smallest mode around 1365x768", 1024, 768, 1680, 1050, 0, 0,
       kLaptop, true, 1366, 768},
      {"800x600 always 800x600, listed or not", 800, 600, 1920, 1080, 0, 0, {}, true, 800, 600},
      {"forced FS_X/FS_Y win", 1024, 768, 1920, 1080, 1600, 900, kLaptop, true, 1600, 900},
      {"4:3 aims at 853x480, narrows to 1280x720", 640, 480, 1920, 1080, 0, 0, kLaptop, true, 1280,
       720},
      {"16:9 game takes its own size", 1280, 720, 1920, 1080, 0, 0, kLaptop, true, 1280, 720},
      {"16-bit fallback for the exact size",
       1280,
       720,
       1920,
       1080,
       0,
       0,
       {{1920, 1080, 32}, {1280, 720, 16}},
       true,
       1280,
       720},
      {"wider than 16:9 heightens to 1000x563",
       1000,
       400,
       1920,
       1080,
       0,
       0,
       {{1000, 562, 32}, {1024, 576, 32}},
       true,
       1024,
       576},
      {"nothing between target and twice it",
       640,
       480,
       1920,
       1080,
       0,
       0,
       {{640, 480, 32}, {2560, 1440, 32}},
       false,
       0,
       0},
      {"no modes listed", 640, 480, 1920, 1080, 0, 0, {}, false, 0, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    int width = 0;
    int height = 0;
    const FullScreenRequest r{c.gameW, c.gameH, c.desktopW, c.desktopH, c.forcedW, c.forcedH};
    ASSERT_EQ(ChooseFullScreenMode(r, c.modes, width, height), c.found);
    // Only a found mode has a size to compare.
    if (!c.found) continue;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// Entry 1001 (1280x720) would fit a 640x480 game, as an earlier case shows, but the first 1000
// entries are too large. The false result shows that entries past the first thousand are not
// looked at.
TEST(DisplayModeChoice, LooksAtTheFirstThousandModesOnly) {
  std::vector<DisplayMode> modes(1000, DisplayMode{4000, 3000, 32});
  modes.push_back({1280, 720, 32});
  int width = 0;
  int height = 0;
  EXPECT_FALSE(ChooseFullScreenMode({640, 480, 1920, 1080, 0, 0}, modes, width, height));
}

// One maximised layout: game and desktop sizes plus the expected widened size, bar offsets and
// scale. A zero desktop means none is known.
struct WidenCase {
  const char* what;
  int gameW, gameH, desktopW, desktopH;
  MaximisedLayout expected;
};

// The widened screen scaled by the magnification covers the desktop to the pixel.
TEST(DisplayModeChoice, MaximisedWidensToTheDesktopShape) {
  // Worked: 640x480 on 1920x1080 widens to 480 x 1920/1080 = 853 columns, centred at (853 - 640) /
  // 2 = 106. On 1280x1024 the height grows to 640 x 1024/1280 = 512, with 16 rows above. 1600x1224
  // is within about 0.026 of 4:3, so the game stays 640x480 and is scaled by 1600/640.
  const WidenCase cases[] = {
      {"4:3 on 16:9: bars left and right", 640, 480, 1920, 1080, {853, 480, 106, 0, 1920 / 853.0}},
      {"1024x768 on 16:9", 1024, 768, 1920, 1080, {1365, 768, 170, 0, 1920 / 1365.0}},
      {"same shape: no bars", 1280, 720, 1920, 1080, {1280, 720, 0, 0, 1.5}},
      {"within 4 hundredths: no bars", 640, 480, 1600, 1224, {640, 480, 0, 0, 2.5}},
      {"4:3 on 5:4: bars above and below", 640, 480, 1280, 1024, {640, 512, 0, 16, 2.0}},
      {"no desktop known", 640, 480, 0, 0, {640, 480, 0, 0, 1.0}},
  };
  for (const WidenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MaximisedLayout m = WidenForDesktop(c.gameW, c.gameH, c.desktopW, c.desktopH);
    EXPECT_EQ(m.width, c.expected.width);
    EXPECT_EQ(m.height, c.expected.height);
    EXPECT_EQ(m.offsetX, c.expected.offsetX);
    EXPECT_EQ(m.offsetY, c.expected.offsetY);
    EXPECT_DOUBLE_EQ(m.scale, c.expected.scale);
    // Without a desktop there is no coverage to check.
    if (c.desktopW == 0) continue;
    // The width must come out exact after rounding, while the height may be short by up to 4%, as
    // in 480 x 2.5 = 1200 against 1224.
    EXPECT_EQ(std::lround(m.width * m.scale), c.desktopW);
    EXPECT_NEAR(m.height * m.scale, c.desktopH, c.desktopH * 0.04);
  }
  // A 4:3 game on 16:9 is magnified by the desktop's height over the game's, to within a pixel.
  const MaximisedLayout m = WidenForDesktop(640, 480, 1920, 1080);
  // 480 x 1920/853 is about 1080.4, which rounds to 1080.
  EXPECT_EQ(std::lround(480 * m.scale), 1080);
  EXPECT_EQ(m.width - 640 - 2 * m.offsetX, 1);  // 213 columns of bars: 106 left, 107 right
}

}  // namespace
}  // namespace vesk

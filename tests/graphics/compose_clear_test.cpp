// A frame whose background covers the screen is not cleared first; every other frame is. Either
// way, what the back buffer held before the frame never shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/compose.h"
#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"

namespace vesk::test {
namespace {

struct Case {
  const char* what;
  int width, height;  // the background picture; 0: none shown
  int offsetX;        // the game screen's offset in the back buffer
  bool covers;
  int probeX;  // a pixel on row 10 that shows the picture (or black where none is drawn)
  bool shown;
};

TEST(ComposeClear, LeftoverPixelsNeverShow) {
  const Case cases[] = {
      {"full-screen picture", 640, 480, 0, true, 5, true},
      {"larger than the screen", 700, 500, 0, true, 5, true},
      {"narrower picture", 600, 480, 0, false, 620, false},
      {"screen moved right", 640, 480, 10, false, 5, false},
      {"no background", 0, 0, 0, false, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GraphicsGame g;
    if (c.width > 0) {
      g.AddPicture("BG", c.width, c.height, [](int x, int y) {
        return 0xFF000000u | uint32_t(x & 0xFF) << 8 | uint32_t(y & 0xFF);
      });
      SetBackground(*g.e, "BG", kNoEffect);
    }
    g.e->sys.pictureOffsetX = c.offsetX;
    SetOverlay(*g.e, "S0008", kNoEffect);  // something drawn over the background
    EXPECT_EQ(BackgroundCoversTarget(*g.e), c.covers);
    g.Compose();
    const std::vector<uint8_t> fresh = g.e->platform.backBuffer.bgra;
    std::fill(g.e->platform.backBuffer.bgra.begin(), g.e->platform.backBuffer.bgra.end(), 0x5A);
    g.Compose();
    EXPECT_EQ(g.e->platform.backBuffer.bgra, fresh);
    EXPECT_EQ(g.Pixel(c.probeX, 10) != 0, c.shown);
  }
}

// A draw target other than the back buffer, or a blend left on, is never taken as covered.
TEST(ComposeClear, OnlyAnOpaqueCopyOntoTheBackBufferCovers) {
  GraphicsGame g;
  g.AddSolid("BG", 640, 480, 0xFF102030);
  SetBackground(*g.e, "BG", kNoEffect);
  Platform& p = g.e->platform;
  EXPECT_TRUE(BackgroundCoversTarget(*g.e));
  SetBlendMode(p, BlendMode::kAlpha, 255);
  EXPECT_FALSE(BackgroundCoversTarget(*g.e));
  SetBlendMode(p, BlendMode::kNone, 255);
  SetDrawBrightness(p, 255, 255, 254);
  EXPECT_FALSE(BackgroundCoversTarget(*g.e));
  SetDrawBrightness(p, 255, 255, 255);
  SetDrawTarget(p, CreateRenderTarget(p, 640, 480, false));
  EXPECT_FALSE(BackgroundCoversTarget(*g.e));
  SetDrawTarget(p, kBackBuffer);
  g.e->vars.scene[kCellBackgroundMode] = kBgZoomable;
  EXPECT_FALSE(BackgroundCoversTarget(*g.e));
}

}  // namespace
}  // namespace vesk::test

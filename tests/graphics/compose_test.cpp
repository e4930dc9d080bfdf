#include "graphics/compose.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "graphics/sprite_state.h"

namespace vesk::test {
namespace {

void FillGreen(Engine& e) {
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  FillRect(e.platform, 0, 0, 640, 480, 0, 255, 0);
}

TEST(Compose, HorizontalShakeDecaysWithAlternatingSign) {
  GraphicsGame g;
  StartShake(*g.e, 0, 10, 80);
  std::vector<int> offsets;
  for (int frame = 0; frame < 24; ++frame) {
    UpdateShake(*g.e);
    if (frame % 3 == 0) offsets.push_back(g.e->effects.shake.sx);
    EXPECT_EQ(g.e->effects.shake.sy, 0);
  }
  EXPECT_EQ(offsets, (std::vector<int>{10, -8, 7, -6, 5, -3, 2, -1}));
  EXPECT_EQ(g.e->effects.shake.kind, 0);
  EXPECT_EQ(g.e->game.effectBusy, 0);
  UpdateShake(*g.e);
  EXPECT_EQ(g.e->effects.shake.sx, 0);
}

TEST(Compose, BackgroundShakeLeavesCharactersStill) {
  GraphicsGame g;
  g.AddSolid("CH", 20, 20, 0xFFFF0000);
  SetBackground(*g.e, "SFFF", kNoEffect);
  PlaceCharacter(*g.e, 0, "ch", 320, -200);
  StartShake(*g.e, 3, 10, 80);  // kind 4
  for (int frame = 0; frame < 6; ++frame) {
    g.Compose();
    EXPECT_EQ(g.e->effects.shake.sx, 0);
    EXPECT_LE(std::abs(g.e->effects.shake.bx), 10);
    EXPECT_EQ(g.Pixel(310, 260), 0xFF0000u);
  }
}

TEST(Compose, OverlayLevelsAroundTheMessageWindow) {
  struct Case {
    int level;
    uint32_t rgb;
  };
  for (const Case& c : {Case{2, 0x0000F0}, Case{0, 0x00FF00}, Case{1, 0x00FF00}}) {
    GraphicsGame g;
    g.e->hooks.drawMessageWindow = FillGreen;
    SetOverlay(*g.e, "S00F", kNoEffect);
    g.e->vars.scene[kCellOverlayLevel] = c.level;
    g.Compose();
    EXPECT_EQ(g.Pixel(3, 3), c.rgb) << c.level;
  }
}

TEST(Compose, FullBacklogHidesTheMessageWindow) {
  GraphicsGame g;
  g.e->hooks.drawMessageWindow = FillGreen;
  g.e->game.overlayScreen = kOverlayBacklogFull;
  g.Compose();
  EXPECT_EQ(g.Pixel(3, 3), 0u);
  g.e->game.overlayScreen = kOverlayNone;
  g.Compose();
  EXPECT_EQ(g.Pixel(3, 3), 0x00FF00u);
}

TEST(Compose, ObjectLevelsAndAlpha) {
  GraphicsGame g;
  g.AddSolid("OB", 10, 10, 0xFFFFFFFF);
  g.e->hooks.drawMessageWindow = FillGreen;
  SetObject(*g.e, 0, "ob", 0, 0);  // level 2: under the window
  SetObject(*g.e, 1, "ob", 20, 0);
  g.e->vars.scene[kCellObjects + 8 + kObjLevel] = 3;  // above the window
  g.e->vars.scene[kCellObjects + 8 + kObjAlpha] = 128;
  g.Compose();
  EXPECT_EQ(g.Pixel(5, 5), 0x00FF00u);
  EXPECT_EQ(g.Pixel(25, 5), 0x80FF80u);
}

TEST(Compose, LetterboxBars) {
  GraphicsGame g;
  ResizeBackBuffer(g.e->platform, 700, 520);
  g.e->sys.pictureOffsetX = 30;
  g.e->sys.pictureOffsetY = 20;
  SetBackground(*g.e, "SFFF", kNoEffect);
  g.e->graphics.letterbox = kLetterboxSides | kLetterboxTopBottom;
  g.Compose();
  EXPECT_EQ(g.Pixel(29, 100), 0u);
  EXPECT_EQ(g.Pixel(30, 100), 0xF0F0F0u);
  EXPECT_EQ(g.Pixel(669, 100), 0xF0F0F0u);
  EXPECT_EQ(g.Pixel(670, 100), 0u);
  EXPECT_EQ(g.Pixel(100, 19), 0u);
  EXPECT_EQ(g.Pixel(100, 499), 0xF0F0F0u);
  EXPECT_EQ(g.Pixel(100, 500), 0u);
  // The side menu's top bar takes the place of the upper bar.
  g.e->hooks.sideMenu.draw = FillGreen;
  g.e->hooks.sideMenuAtTop = [](Engine&) { return true; };
  g.Compose();
  EXPECT_EQ(g.Pixel(100, 10), 0x00FF00u);
  EXPECT_EQ(g.Pixel(100, 505), 0u);
  g.e->hooks.sideMenuAtTop = [](Engine&) { return false; };
  g.Compose();
  EXPECT_EQ(g.Pixel(100, 10), 0u);
}

TEST(Compose, ModeScreensReplaceTheScene) {
  GraphicsGame g;
  SetBackground(*g.e, "SFFF", kNoEffect);
  g.e->hooks.mode[kModeFlowChart].draw = FillGreen;
  g.e->game.gameMode = kModeFlowChart;
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0x00FF00u);
  g.e->game.gameMode = 8;
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0u);
  g.e->game.gameMode = kModeScript;
  g.e->hooks.drawFullScreenAnimation = [](Engine& e) {
    FillGreen(e);
    return true;
  };
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0x00FF00u);
}

// A busy scene made of procedural pictures, compared with tests/data/graphics/scene.png.
// UPDATE_GOLDENS=1 rewrites the golden file.
TEST(Compose, GoldenScene) {
  GraphicsGame g;
  g.AddPicture("ROOM", 640, 480, [](int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 255 / 639) << 16 |
           static_cast<uint32_t>(y * 255 / 479) << 8 | 0x40;
  });
  g.AddPicture("WINDOW", 120, 80,
               [](int x, int y) { return (x / 10 + y / 10) % 2 ? 0xFFE0E0FFu : 0xFF404080u; });
  g.AddPicture("GIRL", 160, 360, [](int x, int y) {
    const int dx = x - 80, dy = y - 180;
    const bool inside = dx * dx / 64 + dy * dy / 324 < 100;
    return inside ? 0xFFD08060u - static_cast<uint32_t>(y / 4) : 0u;
  });
  g.AddPicture("EYES", 40, 12, [](int x, int) { return x < 14 || x > 26 ? 0xFF202020u : 0u; });
  g.AddPicture("STAR", 24, 24, [](int x, int y) {
    return std::abs(x - 12) + std::abs(y - 12) < 12 ? 0xC0FFFF40u : 0u;
  });
  g.e->startup.sets.backgroundAliases = {"#ROOM", "ROOM", "WINDOW,400,60"};
  g.e->startup.sets.spriteAliases = {"#GIRL", "GIRL,0,0", "EYES,60,50"};
  SetBackground(*g.e, "#ROOM", kNoEffect);
  SetCharacterCount(*g.e, 5);
  for (int q = 0; q < 5; ++q) SetCharacterName(*g.e, q, q % 2 ? "GIRL" : "#GIRL");
  SetCharacters(*g.e, kNoEffect);
  g.e->vars.scene[kCellCharacterAlpha + 1] = 128 * 256;
  for (int k = 0; k < 4; ++k) SetObject(*g.e, k, "STAR", 40 + 150 * k, 30);
  for (int k = 0; k < 4; ++k) g.e->vars.scene[kCellObjects + 8 * k + kObjLevel] = k;
  SetOverlay(*g.e, "S8406", kNoEffect);
  g.Compose();
  const Image& frame = *GetImage(g.e->platform, kBackBuffer);
  const std::filesystem::path golden = std::filesystem::path(VESK_TEST_DATA) / "graphics/scene.png";
  std::string error;
  if (std::getenv("UPDATE_GOLDENS") != nullptr) {
    ASSERT_TRUE(WritePng(frame, golden, error)) << error;
  }
  const ImageHandle expected = LoadImageFile(g.e->platform, golden);
  const Image* want = GetImage(g.e->platform, expected);
  ASSERT_NE(want, nullptr) << golden;
  EXPECT_EQ(want->bgra, frame.bgra);
}

}  // namespace
}  // namespace vesk::test

/*
 * Builds small scenes in a GraphicsGame, composes one frame at a time and reads back-buffer pixels
 * as 0xRRGGBB to check where each layer lands. Every test makes its own engine, so nothing carries
 * over between tests. Within a test, changes to engine cells, settings or callbacks take effect at
 * the next Compose, which is why most tests alternate between changing one thing and composing
 * again. The message-window tests all go through ShowGreenWindow, whose opaque green frame makes
 * "above the window" and "below the window" visible as a single pixel colour.
 */
#include "graphics/compose.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "graphics/script_movie.h"
#include "graphics/sprite_state.h"
#include "platform/movie_writer.h"
#include "support/golden.h"
#include "window/message_window.h"
#include "window/window_cells.h"

namespace vesk::test {
namespace {

// Installed as a draw callback for mode screens and the side menu. Blending is switched off first
// so the fill replaces the 640 x 480 area outright instead of mixing with what was drawn before.
void FillGreen(Engine& e) {
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  FillRect(e.platform, 0, 0, 640, 480, 0, 255, 0);
}

// An open message window of style 0 whose frame is opaque green, 400 x 100 at (100, 300): the
// composer draws it over the layers below the window and under those above it.
constexpr int kInWindowX = 150, kInWindowY = 350;

// The green picture is written to disk before LoadWindowParts runs. Opacity 255 keeps the frame
// fully green, so any other colour at (kInWindowX, kInWindowY) comes from a layer drawn over the
// window.
void ShowGreenWindow(GraphicsGame& g) {
  g.AddSolid("sys_tw", 400, 100, 0xFF00FF00);
  Engine& e = *g.e;
  e.settings.messageStyles[0] =
      MessageWindowStyle{24, 30, 15, 3, 400, 100, 100, 300, 360, 100, 20, 10};
  e.vars.settings[window_cell::kOpacity] = 255;
  LoadWindowParts(e);
  e.window.style = -1;
  SetWindowStyle(e, 0);
  OpenWindow(e, 0);
}

// Samples sx on every third of 24 frames, giving 8 values. The samples shrink in size and flip
// sign each time, while sy stays 0 throughout. By the last frame the shake has cleared both its
// kind and effectBusy, and one more update leaves sx at 0.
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

// The character is 20 x 20 at centre x 320 and y offset -200, so its box starts at 320 - 10 = 310
// and 480 - 20 - 200 = 260. The probe is that corner pixel. A background-only shake moves bx
// within ±10 and leaves sx at 0, so the corner stays red on every frame.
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

// The "S00F" overlay reads as blue 0x0000F0. Level 2 draws it over the window, so the window pixel
// turns blue. Levels 0 and 1 stay under the window, so that pixel stays green.
TEST(Compose, OverlayLevelsAroundTheMessageWindow) {
  struct Case {
    int level;
    uint32_t inWindow;
  };
  for (const Case& c : {Case{2, 0x0000F0}, Case{0, 0x00FF00}, Case{1, 0x00FF00}}) {
    GraphicsGame g;
    ShowGreenWindow(g);
    SetOverlay(*g.e, "S00F", kNoEffect);
    g.e->vars.scene[kCellOverlayLevel] = c.level;
    g.Compose();
    EXPECT_EQ(g.Pixel(kInWindowX, kInWindowY), c.inWindow) << c.level;
    EXPECT_EQ(g.Pixel(3, 3), 0x0000F0u) << c.level;  // every level is drawn somewhere
  }
}

TEST(Compose, FullBacklogHidesTheMessageWindow) {
  GraphicsGame g;
  ShowGreenWindow(g);
  g.e->game.overlayScreen = kOverlayBacklogFull;
  g.Compose();
  EXPECT_EQ(g.Pixel(kInWindowX, kInWindowY), 0u);
  g.e->game.overlayScreen = kOverlayNone;
  g.Compose();
  EXPECT_EQ(g.Pixel(kInWindowX, kInWindowY), 0x00FF00u);
}

// Each object takes 8 scene cells, so kCellObjects + 8 + field addresses object 1. Object 0 keeps
// its default level under the window. Object 1 is raised to level 3 and drawn at half alpha.
TEST(Compose, ObjectLevelsAndAlpha) {
  GraphicsGame g;
  g.AddSolid("OB", 10, 10, 0xFFFFFFFF);
  ShowGreenWindow(g);
  SetObject(*g.e, 0, "ob", 150, 320);  // level 2: under the window
  SetObject(*g.e, 1, "ob", 170, 320);
  SetObject(*g.e, 2, "ob", 20, 20);                   // level 2 outside the window: seen
  g.e->vars.scene[kCellObjects + 8 + kObjLevel] = 3;  // above the window
  g.e->vars.scene[kCellObjects + 8 + kObjAlpha] = 128;
  g.Compose();
  EXPECT_EQ(g.Pixel(155, 325), 0x00FF00u);
  // Half-white over the green frame lifts red and blue from 0 to 0x80, while green stays at 0xFF.
  EXPECT_EQ(g.Pixel(175, 325), 0x80FF80u);
  EXPECT_EQ(g.Pixel(25, 25), 0xFFFFFFu);
}

// The 700 x 520 buffer puts the 640 x 480 game screen at x 30..669 and y 20..499. The probes check
// the first and last pixels inside on each side and the first pixel outside, which must be black.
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
  g.e->screens.sideMenu.draw = FillGreen;
  g.e->systemMenu.kind = kTopBar;
  g.Compose();
  EXPECT_EQ(g.Pixel(100, 10), 0x00FF00u);
  EXPECT_EQ(g.Pixel(100, 505), 0u);
  g.e->systemMenu.kind = kMenuClosed;
  g.Compose();
  EXPECT_EQ(g.Pixel(100, 10), 0u);
}

// In flow-chart mode the frame shows only the mode's draw callback. Mode 8 shows neither that
// callback nor the scene, leaving black. Script mode shows the SFFF background as 0xF0F0F0.
TEST(Compose, ModeScreensReplaceTheScene) {
  GraphicsGame g;
  SetBackground(*g.e, "SFFF", kNoEffect);
  g.e->screens.mode[kModeFlowChart].draw = FillGreen;
  g.e->game.gameMode = kModeFlowChart;
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0x00FF00u);
  g.e->game.gameMode = 8;
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0u);
  g.e->game.gameMode = kModeScript;
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0xF0F0F0u);
}

// A script movie covers the whole game screen, the message window included, until it is ended.
TEST(Compose, AFullScreenMovieReplacesTheScene) {
  GraphicsGame g;
  SetBackground(*g.e, "SFFF", kNoEffect);
  ShowGreenWindow(g);
  MovieRecipe red;
  // Every frame is identical because the frame index is ignored. Each pixel is written as BGRA
  // bytes 0, 0, 255, 255, which is opaque red.
  red.drawFrame = [](int, std::vector<uint8_t>& bgra) {
    for (size_t k = 0; k < bgra.size(); k += 4) {
      bgra[k] = 0;
      bgra[k + 1] = 0;
      bgra[k + 2] = 255;
      bgra[k + 3] = 255;
    }
  };
  std::string error;
  ASSERT_TRUE(WriteMovie(g.dir() / "op.ogv", red, error)) << error;
  ASSERT_TRUE(StartScriptMovie(*g.e, "OP"));
  g.Compose();
  // Flat colours come back from YUV within a few levels: compare the top four bits.
  for (auto [x, y] : {std::pair{1, 1}, std::pair{kInWindowX, kInWindowY}}) {
    EXPECT_EQ(g.Pixel(x, y) & 0xF0F0F0u, 0xF00000u) << x << "," << y;
  }
  // After the movie ends, both the background and the green window must return in the very next
  // frame.
  EndScriptPicture(*g.e);
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0xF0F0F0u);
  EXPECT_EQ(g.Pixel(kInWindowX, kInWindowY), 0x00FF00u);
}

// A busy scene made of procedural pictures, compared with tests/data/graphics/scene.png.
// UPDATE_GOLDENS=1 rewrites the golden file.
TEST(Compose, GoldenScene) {
  // ROOM is a gradient: red rises with x (x = 639 gives 255), green rises with y, and blue is
  // fixed at 0x40.
  GraphicsGame g;
  g.AddPicture("ROOM", 640, 480, [](int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 255 / 639) << 16 |
           static_cast<uint32_t>(y * 255 / 479) << 8 | 0x40;
  });
  g.AddPicture("WINDOW", 120, 80,
               [](int x, int y) { return (x / 10 + y / 10) % 2 ? 0xFFE0E0FFu : 0xFF404080u; });
  // The inequality traces an ellipse with half-axes 80 and 180, which fills the 160 x 360 picture.
  // Outside it the pixel is fully transparent. Subtracting y / 4 only lowers the blue byte: at y =
  // 359 it drops from 0x60 to 0x60 - 89 = 7, so no borrow reaches green.
  g.AddPicture("GIRL", 160, 360, [](int x, int y) {
    const int dx = x - 80, dy = y - 180;
    const bool inside = dx * dx / 64 + dy * dy / 324 < 100;
    return inside ? 0xFFD08060u - static_cast<uint32_t>(y / 4) : 0u;
  });
  g.AddPicture("EYES", 40, 12, [](int x, int) { return x < 14 || x > 26 ? 0xFF202020u : 0u; });
  g.AddPicture("STAR", 24, 24, [](int x, int y) {
    return std::abs(x - 12) + std::abs(y - 12) < 12 ? 0xC0FFFF40u : 0u;
  });
  // Each "#NAME" entry starts a set, and the entries after it are parts in the form "PICTURE,x,y".
  // The #ROOM set draws WINDOW at (400, 60) over ROOM, and the #GIRL set adds EYES at (60, 50)
  // over GIRL.
  g.e->startup.sets.backgroundAliases = {"#ROOM", "ROOM", "WINDOW,400,60"};
  g.e->startup.sets.spriteAliases = {"#GIRL", "GIRL,0,0", "EYES,60,50"};
  SetBackground(*g.e, "#ROOM", kNoEffect);
  SetCharacterCount(*g.e, 5);
  // Odd slots show the bare GIRL picture and even slots show the #GIRL set with eyes, so both
  // paths appear in one frame.
  for (int q = 0; q < 5; ++q) SetCharacterName(*g.e, q, q % 2 ? "GIRL" : "#GIRL");
  SetCharacters(*g.e, kNoEffect);
  // Character alpha is stored in 256ths, where full is 255 * 256, so slot 1 is drawn at about half
  // strength.
  g.e->vars.scene[kCellCharacterAlpha + 1] = 128 * 256;
  // Places four stars at x 40, 190, 340 and 490, then gives them levels 0 to 3, so each object
  // level appears once in the golden image.
  for (int k = 0; k < 4; ++k) SetObject(*g.e, k, "STAR", 40 + 150 * k, 30);
  for (int k = 0; k < 4; ++k) g.e->vars.scene[kCellObjects + 8 * k + kObjLevel] = k;
  SetOverlay(*g.e, "S8406", kNoEffect);
  g.Compose();
  const Image& frame = *GetImage(g.e->platform, kBackBuffer);
  ExpectMatchesGolden(frame, "graphics/scene.png");
}

}  // namespace
}  // namespace vesk::test

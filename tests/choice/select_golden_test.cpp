// A three-option menu over a scene with the real glyphs, compared with a stored picture.
// UPDATE_GOLDENS=1 rewrites tests/data/choice/select_menu.png.
#include <gtest/gtest.h>

#include <cstdlib>

#include "choice/choice_game.h"
#include "support/golden.h"
#include "text/font_setup.h"
#include "window/window_cells.h"

namespace vesk::test {
namespace {

// The atlas is built once and kept in the temporary folder, so later runs only read it.
void LoadCachedFonts(Engine& e) {
  const std::filesystem::path game = e.gameDir;
  e.gameDir = std::filesystem::temp_directory_path() / "vesk-choice-fontset";
  std::filesystem::create_directories(e.gameDir);
  e.settings.baseFontSize = 16;
  ChooseFont(e);
  LoadOrBuildFontSet(e);
  e.gameDir = game;
}

// A menu of three options over a gradient scene, the button made from frame pieces; with
// `highlight` also a "sys_sel2" button for the hovered option.
void OpenMenu(ChoiceGame& g, bool highlight) {
  LoadCachedFonts(*g.e);
  ASSERT_NE(g.e->fonts.atlas.Cells(), nullptr) << "no font could be opened";
  g.Picture("ROOM", 640, 480, [](int x, int y) {
    return 0xFF000000u | uint32_t(x * 255 / 639) << 16 | uint32_t(y * 255 / 479) << 8 | 0x40;
  });
  // Frame pieces for the generated button: a light rim around a translucent dark inside.
  g.Picture("win_parts", 48, 48, [](int x, int y) {
    const bool rim = x < 3 || y < 3 || x > 44 || y > 44;
    return rim ? 0xFFE0E0F0u : 0xC0202040u;
  });
  if (highlight) {
    g.Picture("sys_sel2", 500, 40, [](int x, int y) {
      return x < 2 || y < 2 || x > 497 || y > 37 ? 0xFFFFFF80u : 0xC0604020u;
    });
  }
  g.e->vars.scene[window_cell::kGlyphWidth] = 24;
  g.e->vars.scene[kCellChoiceText] = int32_t(0xFFFFFFFFu);
  g.e->vars.scene[kCellChoiceHighlightText] = int32_t(0xFFFFFF00u);
  g.e->settings.choiceTextY = 4;
  g.Add("MAIN", {"@BG ROOM", "@SELECT", "{", "<北の森へ行く", "!V6=1", "<町に戻る", "!V6=2",
                 "<Wait here", "!V6=3", "}", "\\"});
  g.Start();
  g.RunToChoice();
  ASSERT_EQ(g.e->game.gameMode, kModeChoice);
}

// Without "sys_sel2" hovering changes nothing on screen: the highlight text colour belongs to the
// highlight button.
TEST(SelectGolden, WithoutAHighlightButtonHoverLooksTheSame) {
  ChoiceGame g;
  OpenMenu(g, false);
  g.MoveTo(10, 10);
  const std::vector<uint8_t> resting = GetImage(g.e->platform, kBackBuffer)->bgra;
  g.MoveTo(300, 220);
  ASSERT_EQ(g.e->choice.hovered, 2);
  EXPECT_TRUE(GetImage(g.e->platform, kBackBuffer)->bgra == resting);
}

TEST(SelectGolden, ThreeOptionsOverTheSceneWithTheSecondHovered) {
  ChoiceGame g;
  OpenMenu(g, true);
  g.MoveTo(300, 220);
  ASSERT_EQ(g.e->choice.hovered, 2);
  const Image& frame = *GetImage(g.e->platform, kBackBuffer);
  ExpectMatchesGolden(frame, "choice/select_menu.png");
}

}  // namespace
}  // namespace vesk::test

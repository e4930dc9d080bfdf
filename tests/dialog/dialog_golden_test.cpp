// A three-line question in the real glyphs, compared with a stored picture, and each line
// centred on its own. UPDATE_GOLDENS=1 rewrites tests/data/dialog/three_lines.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "dialog/dialog_game.h"
#include "platform/sjis.h"
#include "support/golden.h"
#include "text/font_setup.h"

namespace vesk::test {
namespace {

void LoadCachedFonts(Engine& e) {
  const std::filesystem::path game = e.gameDir;
  e.gameDir = std::filesystem::temp_directory_path() / "vesk-dialog-fontset";
  std::filesystem::create_directories(e.gameDir);
  e.settings.baseFontSize = 16;
  ChooseFont(e);
  LoadOrBuildFontSet(e);
  e.gameDir = game;
}

// The leftmost and rightmost white column of rows [top, bottom) inside the panel.
std::pair<int, int> WhiteSpan(const DialogGame& g, int top, int bottom) {
  int left = 10000, right = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 160; x < 480; ++x) {
      if (g.Pixel(x, y) != 0xFFFFFF) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {left, right};
}

TEST(DialogGolden, ThreeLinesEachCentred) {
  DialogGame g;
  LoadCachedFonts(*g.e);
  ASSERT_NE(g.e->fonts.atlas.Cells(), nullptr) << "no font could be opened";
  g.StartStory();
  OpenDialog(*g.e, Utf8ToSjis("セーブデータを\n上書きしてもよろしいですか？\nOK"), kOverSaveDialog);
  g.Frames(8);
  // Panel height 160: top 40; three lines start at rows 8, 40 and 72 of the panel.
  const int tops[] = {168, 200, 232};
  for (int top : tops) {
    const auto [left, right] = WhiteSpan(g, top, top + 24);
    ASSERT_GE(right, left) << "no text on the line at " << top;
    EXPECT_NEAR((left + right) / 2.0, 320.0, 8.0) << "the line at " << top;
  }
  EXPECT_GT(WhiteSpan(g, 200, 224).second - WhiteSpan(g, 200, 224).first,
            3 * (WhiteSpan(g, 168, 192).second - WhiteSpan(g, 168, 192).first) / 2);
  const Image& frame = *GetImage(g.e->platform, kBackBuffer);
  ExpectMatchesGolden(frame, "dialog/three_lines.png");
}

}  // namespace
}  // namespace vesk::test

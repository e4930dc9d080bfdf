// A full-screen (style 1) page of real Japanese text rendered from the installed fonts, with a
// name, ruby, large characters and a colour tag, compared with tests/data/text/full_screen.png.
// UPDATE_GOLDENS=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "message_fixture.h"
#include "support/golden.h"
#include "text/atlas_build.h"
#include "text/font_faces.h"
#include "text/font_setup.h"

namespace vesk::test {
namespace {

bool RenderRealAtlas(Engine& e, int size) {
  auto face = MapFaceName(kMinchoFace);
  if (!face) return false;
  AtlasJob job;
  job.face = *face;
  job.fontSize = size;
  job.threads = 2;
  ResetAtlas(e.fonts.atlas, size);
  std::string error;
  if (!RenderAtlas(job, e.fonts.atlas, error)) return false;
  e.fonts.faceName = kMinchoFace;
  MakeSharedGlyphImages(e);
  return SelectWorkFace(e, kGothicFace);  // large characters and ruby, as after start-up
}

TEST(MessageGolden, FullScreenPage) {
  MessageFixture f;
  Engine& e = *f.e;
  ASSERT_TRUE(RenderRealAtlas(e, 20)) << "no Japanese font installed";
  SetVideoMode(e.platform, 640, 480, 32, 60);
  SetDrawTarget(e.platform, kBackBuffer);
  e.settings.hangingIndent = 1;
  e.settings.rubyFontSize = 12;
  e.settings.rubyOffset = 14;
  e.settings.playerNames[0] = Sjis("ソラ");
  // Style 1: no frame, the window at (0, 0), text from (40, 40).
  const std::pair<int, int> cells[] = {{kCellWindowX, 0},       {kCellWindowY, 0},
                                       {kCellTextOriginX, 40},  {kCellTextOriginY, 40},
                                       {kCellCharsPerLine, 18}, {kCellLinesPerPage, 10},
                                       {kCellGlyphWidth, 32},   {kCellLineHeight, 48}};
  for (auto [cell, v] : cells) f.SetCell(cell, v);
  f.Show("「今日は[~そら]空がきれいだね。夕方にはもう一度、[C FC8]夕焼け[C FFF]を見に行こう」");
  f.Show("$0はそう言って、[F 2]窓[F 0]の外を見上げた。");
  f.Show("ＡＢＣ abc 123 ァィゥ、ー。");
  FillRect(e.platform, 0, 0, 640, 480, 24, 32, 64);
  DrawMessageText(e, 255);
  const Image& frame = *GetImage(e.platform, kBackBuffer);
  ExpectMatchesGolden(frame, "text/full_screen.png");
}

}  // namespace
}  // namespace vesk::test

// A whole style-0 message window over a background, compared with
// tests/data/window/window_style0.png: frame, face set with its second picture, the picture over
// the face, the name plate with a name rendered from the installed Japanese face, quick buttons
// (one hovered) and the click-wait icon. UPDATE_GOLDENS=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/layers.h"
#include "support/golden.h"
#include "text/font_faces.h"
#include "text/font_setup.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Loads the message face's atlas through a font-set file kept between runs, so only the first
// run renders it.
bool LoadFonts(WindowGame& g) {
  g.e->settings.fontKind = 1;
  g.e->settings.baseFontSize = 16;
  const fs::path cache = fs::temp_directory_path() / "vesk-window-test-fontset.vsk";
  const fs::path file = g.dir() / "_FONTSET.VSK";
  std::error_code ec;
  fs::copy_file(cache, file, ec);
  ChooseFont(*g.e);
  LoadOrBuildFontSet(*g.e);
  if (!g.e->fonts.atlas.Cells()) return false;
  fs::copy_file(file, cache, fs::copy_options::overwrite_existing, ec);
  return true;
}

uint32_t Gradient(int x, int y) {
  return 0xFF000000u | uint32_t(40 + x / 8) << 16 | uint32_t(60 + y / 6) << 8 | 0xA0;
}

void AddWindowPictures(WindowGame& g) {
  g.AddPicture("BACK", 640, 480, Gradient);
  g.AddPicture("sys_tw", 400, 100, [](int x, int y) {
    const bool rim = x < 2 || y < 2 || x > 397 || y > 97;
    return rim ? 0xFFD0E0FFu : 0xB0182040u;
  });
  g.AddPicture("sys_tw_face", 400, 100, [](int x, int y) {
    return x < 120 && y > 90 ? 0xFF8090C0u : 0u;  // a sill the face stands behind
  });
  g.AddPicture("sys_np", 150, 30, [](int x, int) { return 0xE0304870u + uint32_t(x / 10); });
  g.AddPicture("FACE", 90, 110, [](int x, int y) {
    const int dx = x - 45, dy = y - 55;
    return dx * dx + dy * dy < 42 * 42 ? 0xFFF0D0B8u : 0u;
  });
  g.AddSolid("EYES", 40, 8, 0xFF303060);
  g.AddPicture("sys_clickw", 32, 8,
               [](int x, int y) { return std::abs(x % 8 - 4) + y < 6 ? 0xFFFFFFFFu : 0u; });
  for (int k : {1, 2, 4}) {
    const std::string n = "SYS_QB0" + std::to_string(k);
    g.AddSolid(n + "A", 24, 12, 0xFF405080);
    g.AddSolid(n + "B", 24, 12, 0xFF80A0E0);
    g.AddSolid(n + "C", 24, 12, 0xFFE0C040);
  }
}

TEST(WindowGolden, StyleZeroWithNamePlateAndFace) {
  if (!MapFaceName(kGothicFace)) GTEST_SKIP() << "no Japanese face installed";
  WindowGame g;
  AddWindowPictures(g);
  ASSERT_TRUE(LoadFonts(g));
  Engine& e = *g.e;
  e.settings.nameBufferWidth = 140;
  e.settings.nameBufferHeight = 28;
  e.settings.nameTextOffset = {5, 2};
  e.settings.centreSpeakerName = 1;
  e.settings.faceBaseX = 110;
  e.settings.faceIndentsText = 1;
  e.settings.clickIconCells = 4;
  e.settings.clickIconOffset = {370, 80};
  for (int k : {1, 2, 4}) e.settings.quickButtonPositions[size_t(k - 1)] = {200 + 30 * k, 84};
  e.startup.sets.spriteAliases = {"#AOI", "FACE,0,4", "EYES,25,40"};
  e.vars.settings[67] = 200;  // window opacity
  g.Start();
  SetBackground(e, "BACK", kNoEffect);
  OpenWindow(e, 0);
  SetFace(e, "#AOI", kNoEffect);
  SetSpeakerPlate(e, "\x83\x41\x83\x49\x83\x43", 0xFFFFFF);  // "アオイ"
  e.game.gameMode = kModeScript;
  e.game.waitKind = 1;
  e.vars.scene[kCellPlayKind] = 1;
  e.vars.scene[809] = 1;  // the line was read: the skip button may light up
  e.sys.pointerX = 100 + 200 + 30 * 2 + 3;
  e.sys.pointerY = 300 + 84 + 3;
  UpdateQuickButtonHover(e);
  g.Compose();

  const Image& frame = *GetImage(e.platform, kBackBuffer);
  ExpectMatchesGolden(frame, "window/window_style0.png");
}

}  // namespace
}  // namespace vesk::test

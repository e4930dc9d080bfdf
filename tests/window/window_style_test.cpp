// Window styles: the geometry cells each style sets, metrics computed from the text area, the
// CHG_TW picture, the plain window colour and the stand-in pictures.
#include <gtest/gtest.h>

#include <vector>

#include "window/window_cells.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

namespace wc = window_cell;

std::vector<int> Geometry(const WindowGame& g) {
  std::vector<int> cells;
  for (int n = wc::kWindowX; n <= wc::kPlateY; ++n) cells.push_back(g.e->vars.scene[size_t(n)]);
  return cells;
}

TEST(WindowStyle, EachStyleSetsItsGeometryCells) {
  WindowGame g;
  g.AddSolid("sys_tw", 400, 100, 0x80FFFFFF);
  g.Start();
  // x, y, text origin, text area, chars, lines, glyph, line height, plate offset.
  EXPECT_EQ(Geometry(g), (std::vector<int>{100, 300, 20, 10, 360, 100, 15, 3, 24, 30, 10, -30}));
  EXPECT_EQ(g.e->window.width, 400);

  SetWindowStyle(*g.e, 1);
  EXPECT_EQ(Geometry(g), (std::vector<int>{0, 0, 20, 20, 600, 440, 30, 16, 20, 28, 10, -30}));

  // Style 2 keeps the CHG_TW geometry and takes glyph width and line height from style 0.
  g.AddSolid("TW_WIDE", 600, 150, 0xFF00FF00);
  for (int n = wc::kWindowX; n <= wc::kTextAreaHeight; ++n) g.e->vars.scene[size_t(n)] = n;
  ChangeWindow(*g.e, "TW_WIDE");
  EXPECT_EQ(g.e->window.style, 2);
  EXPECT_EQ(g.e->vars.scene[wc::kWindowX], wc::kWindowX);
  EXPECT_EQ(g.e->vars.scene[wc::kGlyphWidth], 24);
  EXPECT_EQ(g.e->vars.scene[wc::kLineHeight], 30);
  EXPECT_EQ(g.e->window.width, 600);
  EXPECT_EQ(g.e->window.height, 150);

  // Setting the style it already has changes nothing, not even cells a script moved.
  g.e->vars.scene[wc::kWindowX] = 7;
  SetWindowStyle(*g.e, 2);
  EXPECT_EQ(g.e->vars.scene[wc::kWindowX], 7);
  SetWindowStyle(*g.e, 0);
  EXPECT_EQ(g.e->vars.scene[wc::kWindowX], 100);
  EXPECT_EQ(g.e->window.width, 400);
}

TEST(WindowStyle, MetricsComputedFromTheTextArea) {
  EngineSettings s;
  s.messageStyles[0] = MessageWindowStyle{24, 34, 45, 4, 0, 0, 0, 0, 1100, 136, 0, 0};
  s.messageStyles[1] = MessageWindowStyle{20, 30, 9, 9, 0, 0, 0, 0, 1200, 612, 0, 0};
  EXPECT_EQ(StyleMetrics(s, 0).charsPerLine, 45);  // as written while the switch is off
  s.textMetricsFromArea = 1;
  EXPECT_EQ(StyleMetrics(s, 0).charsPerLine, 1100 / 24 - 1);
  EXPECT_EQ(StyleMetrics(s, 0).linesPerPage, (136 - 10) / 34);
  EXPECT_EQ(StyleMetrics(s, 1).charsPerLine, 1200 / 20 - 1);
  EXPECT_EQ(StyleMetrics(s, 1).linesPerPage, (612 - 10) / 30);
}

TEST(WindowStyle, WithoutAPictureStyleZeroTakesTheSettingsSize) {
  WindowGame g;
  g.Start();
  EXPECT_FALSE(g.e->window.frame.loaded());
  EXPECT_EQ(g.e->window.width, 400);
  EXPECT_EQ(g.e->window.height, 100);
}

TEST(WindowStyle, PlainColourRepaintsTheFrameKeepingAlpha) {
  WindowGame g;
  g.AddPicture("sys_tw", 400, 100, [](int x, int) { return x < 200 ? 0x40102030u : 0xFF102030u; });
  auto& settings = g.e->vars.settings;
  settings[wc::kPlainColor] = 1;
  settings[wc::kColorRed] = 200;
  settings[wc::kColorGreen] = 100;
  settings[wc::kColorBlue] = 50;
  g.Start();
  const PixelBuffer* frame = GetPixelsAddress(g.e->platform, g.e->window.frame.pixels);
  ASSERT_NE(frame, nullptr);
  const uint8_t* left = &frame->data[0];
  const uint8_t* right = &frame->data[300 * 4];
  EXPECT_EQ((std::vector<int>{left[0], left[1], left[2], left[3]}),
            (std::vector<int>{50, 100, 200, 0x40}));
  EXPECT_EQ(right[3], 0xFF);
  // The loaded picture itself is kept, so switching the colour off restores it.
  settings[wc::kPlainColor] = 0;
  RemakeWindowImage(*g.e);
  frame = GetPixelsAddress(g.e->platform, g.e->window.frame.pixels);
  EXPECT_EQ(frame->data[2], 0x10);
}

TEST(WindowParts, StandInsForMissingPictures) {
  WindowGame g;
  g.Start();
  const WindowState& w = g.e->window;
  ASSERT_TRUE(w.parts.loaded());
  EXPECT_EQ(w.parts.width, 48);
  const PixelBuffer* grey = GetPixelsAddress(g.e->platform, w.parts.pixels);
  EXPECT_EQ((std::vector<int>{grey->data[0], grey->data[1], grey->data[2], grey->data[3]}),
            (std::vector<int>{64, 64, 64, 128}));
  ASSERT_TRUE(w.choice.loaded());
  EXPECT_EQ(w.choice.width, 500);
  EXPECT_EQ(w.choice.height, 40);
  for (const QuickButton& b : w.buttons) EXPECT_EQ(b.state, kButtonAbsent);
}

// A 3 x 3 grid of coloured thirds: the box keeps corners, repeats edges and tiles the centre.
TEST(WindowParts, BoxFromPartsPlacesCornersEdgesAndCentre) {
  WindowGame g;
  g.AddPicture("win_parts", 9, 9, [](int x, int y) { return 0xFF000000u | (y / 3 * 3 + x / 3); });
  g.Start();
  const PixelsHandle box = MakePartsBox(*g.e, 20, 11);
  const PixelBuffer* b = GetPixelsAddress(g.e->platform, box);
  ASSERT_NE(b, nullptr);
  auto piece = [&](int x, int y) { return int(b->data[(size_t(y) * 20 + x) * 4]); };
  EXPECT_EQ(piece(0, 0), 0);
  EXPECT_EQ(piece(19, 0), 2);
  EXPECT_EQ(piece(0, 10), 6);
  EXPECT_EQ(piece(19, 10), 8);
  EXPECT_EQ(piece(10, 1), 1);
  EXPECT_EQ(piece(10, 9), 7);
  EXPECT_EQ(piece(1, 5), 3);
  EXPECT_EQ(piece(18, 5), 5);
  EXPECT_EQ(piece(9, 5), 4);
  ReleasePixels(g.e->platform, box);
}

}  // namespace
}  // namespace vesk::test

// The click-wait icon: its cell sequence in both run modes, when it shows and where.
#include <gtest/gtest.h>

#include <vector>

#include "text/message_text.h"
#include "window/window_cells.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

std::vector<int> Cells(WindowGame& g, int frames) {
  std::vector<int> out;
  for (int i = 0; i < frames; ++i) out.push_back(AdvanceClickIcon(*g.e));
  return out;
}

TEST(ClickIcon, CellSequenceInBothRunModes) {
  WindowGame g;
  g.e->settings.clickIconCells = 4;
  g.e->settings.clickIconFramesPerCell = 2;
  EXPECT_EQ(Cells(g, 10), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 0, 0}));

  WindowGame p;
  p.e->settings.clickIconCells = 4;
  p.e->settings.clickIconFramesPerCell = 1;
  p.e->settings.clickIconPingPong = 1;
  EXPECT_EQ(Cells(p, 9), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
}

// Composes a frame; true when one of the icon's cells (blue 1..4) lies at its place.
bool IconDrawn(WindowGame& g) {
  g.Compose();
  const uint32_t p = g.Pixel(100 + 300 + 1, 300 + 70 + 1);
  return p >= 1 && p <= 4;
}

// Four 8 x 8 cells of blue 1..4; style 0 puts the icon at the window plus (300, 70).
class IconGame : public WindowGame {
 public:
  IconGame() {
    AddPicture("sys_clickw", 32, 8, [](int x, int) { return 0xFF000000u | uint32_t(x / 8 + 1); });
    e->settings.clickIconCells = 4;
    e->settings.clickIconFramesPerCell = 1;
    e->settings.clickIconOffset = {300, 70};
    Start();
    e->game.gameMode = kModeScript;
    e->game.waitKind = 1;
  }
};

TEST(ClickIcon, ShownOnAClickWaitOnceTheTextIsComplete) {
  IconGame g;
  EXPECT_TRUE(IconDrawn(g));
  EXPECT_EQ(g.Pixel(401, 371), 0x000001u);
  g.Compose();
  EXPECT_EQ(g.Pixel(401, 371), 0x000002u);

  // A line whose wait tag holds the page for 160 units at 16 a frame: the reveal is busy for ten
  // frames and done in the eleventh, the first to show the icon again, from cell 0.
  ShowTextLine(*g.e, "[W 160]", 0xFFFFFF);
  int frames = 1;
  while (!IconDrawn(g) && frames < 100) {
    EXPECT_TRUE(TextBeingDrawn(*g.e));
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  EXPECT_FALSE(TextBeingDrawn(*g.e));
  EXPECT_EQ(g.Pixel(401, 371), 0x000001u);

  for (auto change :
       {+[](Engine& e) { e.game.skipMode = 1; }, +[](Engine& e) { e.game.waitKind = 2; },
        +[](Engine& e) { e.game.overlayScreen = kOverlayBacklogWindow; }}) {
    IconGame h;
    change(*h.e);
    EXPECT_FALSE(IconDrawn(h));
  }
}

TEST(ClickIcon, OtherStylesPlaceItFromTheLayoutCells) {
  IconGame g;
  SetWindowStyle(*g.e, 1);  // window at (0, 0)
  g.e->vars.scene[window_cell::kClickIconX] = 50;
  g.e->vars.scene[window_cell::kClickIconY] = 60;
  g.Compose();
  EXPECT_EQ(g.Pixel(51, 61), 0x000001u);
}

}  // namespace
}  // namespace vesk::test

// Face pictures: placement by the three horizontal and vertical anchors for face sets and single
// pictures, the second picture of a set, the text indentation and a missing picture.
#include <gtest/gtest.h>

#include "graphics/layers.h"
#include "window/window_cells.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

namespace wc = window_cell;

// The window is at y 300 and 100 high; the face is 80 x 120; base x 10, base y 5.
class FaceGame : public WindowGame {
 public:
  FaceGame() {
    AddSolid("FACE", 80, 120, 0xFFFF0000);
    AddSolid("BLUSH", 20, 10, 0xFF00FF00);
    e->startup.sets.spriteAliases = {"#F1", "FACE,30,40", "BLUSH,4,6", "#F2", "FACE,30,40"};
    e->settings.faceBaseX = 10;
    e->settings.faceBaseY = 5;
    Start();
  }
};

TEST(WindowFace, PlacementByAnchors) {
  struct Case {
    const char* name;
    int anchorX, anchorY;
    int x, y;
  };
  const Case cases[] = {
      // Sets take their line's x and y: (30, 40).
      {"#F2", 0, 0, 10 + 30, 300 + 100 + 5 + 40 - 120},
      {"#F2", 1, 1, 10 + 30 - 40, 300 + 5 + 40 - 60},
      {"#F2", 2, 2, 10 + 30 - 80, 300 + 100 + 40 - 5},
      // A single picture is placed from the base alone.
      {"FACE", 0, 0, 10, 300 + 100 + 5 - 120},
      {"FACE", 1, 1, 10 - 40, 300 + 100 + 5},
      {"FACE", 2, 2, 10 - 80, 77},  // anchor 2 keeps the y it had
  };
  for (const Case& c : cases) {
    FaceGame g;
    g.e->settings.faceAnchorX = c.anchorX;
    g.e->settings.faceAnchorY = c.anchorY;
    g.e->window.face.y = 77;
    SetFace(*g.e, c.name, kNoEffect);
    const FaceState& f = g.e->window.face;
    EXPECT_TRUE(f.shown) << c.name;
    EXPECT_EQ(f.x, c.x) << c.name << " " << c.anchorX;
    EXPECT_EQ(f.y, c.y) << c.name << " " << c.anchorY;
  }
}

TEST(WindowFace, SetWithSecondPictureIndentsByTheMainPicture) {
  FaceGame g;
  g.e->settings.faceIndentsText = 1;
  SetFace(*g.e, "#f1", kNoEffect);  // set names are matched without regard to case
  const FaceState& f = g.e->window.face;
  ASSERT_TRUE(f.second.loaded());
  EXPECT_EQ(f.secondDx, 4);
  EXPECT_EQ(f.secondDy, 6);
  EXPECT_EQ(FaceWidth(*g.e), 80);
  EXPECT_EQ(g.e->vars.scene[wc::kCharsPerLine], (360 - 80) / 24 - 1);

  OpenWindow(*g.e, 0);
  g.Compose();
  EXPECT_EQ(g.Pixel(f.x + 1, f.y + 1), 0xFF0000u);
  EXPECT_EQ(g.Pixel(f.x + 5, f.y + 7), 0x00FF00u);  // the second picture over the main one

  SetFace(*g.e, "", kNoEffect);
  EXPECT_FALSE(g.e->window.face.shown);
  EXPECT_EQ(FaceWidth(*g.e), 0);
  EXPECT_EQ(g.e->vars.scene[wc::kCharsPerLine], 360 / 24 - 1);
}

TEST(WindowFace, NoIndentUnlessTheSettingsAskForIt) {
  FaceGame g;
  g.e->vars.scene[wc::kCharsPerLine] = 15;
  SetFace(*g.e, "FACE", kNoEffect);
  EXPECT_EQ(FaceWidth(*g.e), 0);
  EXPECT_EQ(g.e->vars.scene[wc::kCharsPerLine], 15);
}

TEST(WindowFace, MissingPictureKeepsTheFaceShown) {
  FaceGame g;
  SetFace(*g.e, "FACE", kNoEffect);
  const int live = LiveImageCount(g.e->platform);
  SetFace(*g.e, "NOSUCHFACE", kNoEffect);
  SetFace(*g.e, "#NOSUCHSET", kNoEffect);
  EXPECT_TRUE(g.e->window.face.shown);
  EXPECT_EQ(g.e->window.face.main.width, 80);
  EXPECT_EQ(LiveImageCount(g.e->platform), live);
}

}  // namespace
}  // namespace vesk::test

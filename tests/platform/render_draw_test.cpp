#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/platform.h"
#include "render_test_util.h"

namespace vesk {
namespace {

using testing::MakeFilled;
using testing::MakeImage;
using testing::Pixel;
using testing::Pixels;

// An image whose pixel (x, y) has blue x + 1 and green y + 1, so each source pixel is known.
ImageHandle Numbered(Platform& p, int w, int h) {
  std::vector<uint32_t> argb;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) argb.push_back(0xff000000u | (y + 1) << 8 | (x + 1));
  }
  return MakeImage(p, w, h, argb);
}

// Renders the target as text: '.' untouched, else "x,y" of the source pixel shown (1-based).
std::string Show(Platform& p) {
  std::string out;
  const Image* t = GetImage(p, kBackBuffer);
  for (int y = 0; y < t->height; ++y) {
    for (int x = 0; x < t->width; ++x) {
      uint32_t v = Pixel(p, kBackBuffer, x, y) & 0xffffff;
      out += v == 0 ? std::string(".") : std::to_string(v & 0xff) + std::to_string(v >> 8 & 0xff);
      out += x + 1 < t->width ? " " : "";
    }
    out += "\n";
  }
  return out;
}

TEST(RenderDrawTest, DrawImageClipsAtEveryEdge) {
  struct Case {
    int x, y;
    const char* want;  // 4x3 back buffer; "xy" names the 3x2 source pixel shown
  };
  const Case cases[] = {
      {0, 0, "11 21 31 .\n12 22 32 .\n. . . .\n"},
      {-2, 0, "31 . . .\n32 . . .\n. . . .\n"},
      {2, 0, ". . 11 21\n. . 12 22\n. . . .\n"},
      {0, -1, "12 22 32 .\n. . . .\n. . . .\n"},
      {1, 2, ". . . .\n. . . .\n. 11 21 31\n"},
      {-1, -1, "22 32 . .\n. . . .\n. . . .\n"},
      {3, 2, ". . . .\n. . . .\n. . . 11\n"},
      {4, 0, ". . . .\n. . . .\n. . . .\n"},
      {-3, 0, ". . . .\n. . . .\n. . . .\n"},
      {0, 3, ". . . .\n. . . .\n. . . .\n"},
      {0, -2, ". . . .\n. . . .\n. . . .\n"},
      {-2147483647, 2147483600, ". . . .\n. . . .\n. . . .\n"},
  };
  for (const Case& c : cases) {
    Platform p;
    ResizeBackBuffer(p, 4, 3);
    ClearScreen(p);
    ImageHandle img = Numbered(p, 3, 2);
    EXPECT_TRUE(DrawImage(p, c.x, c.y, img, true));
    EXPECT_EQ(Show(p), c.want) << "at " << c.x << "," << c.y;
  }
}

TEST(RenderDrawTest, DrawImagePartClipsSourceAndTarget) {
  struct Case {
    int x, y, sx, sy, w, h;
    const char* want;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 2, 1, "22 32 . .\n. . . .\n"},
      {1, 0, -1, 0, 3, 2, ". . 11 21\n. . 12 22\n"},  // source starts left of the image
      {0, 0, 2, 0, 5, 5, "31 . . .\n32 . . .\n"},     // source runs past the image
      {3, 1, 0, 0, 3, 2, ". . . .\n. . . 11\n"},      // target edge
      {0, 0, 0, 0, 0, 2, ". . . .\n. . . .\n"},
      {0, 0, 3, 0, 1, 1, ". . . .\n. . . .\n"},
  };
  for (const Case& c : cases) {
    Platform p;
    ResizeBackBuffer(p, 4, 2);
    ImageHandle img = Numbered(p, 3, 2);
    EXPECT_TRUE(DrawImagePart(p, c.x, c.y, c.sx, c.sy, c.w, c.h, img, true));
    EXPECT_EQ(Show(p), c.want) << c.x << "," << c.y << " from " << c.sx << "," << c.sy;
  }
}

TEST(RenderDrawTest, StretchSamplesPixelCentresAndClips) {
  struct Case {
    int x1, y1, x2, y2;
    const char* want;
  };
  const Case cases[] = {
      {0, 0, 4, 2, "11 11 21 21\n12 12 22 22\n. . . .\n"},  // 2x2 -> 4x2
      {0, 0, 1, 1, "22 . . .\n. . . .\n. . . .\n"},         // centre pixel of 2x2 is (1,1)
      {-2, 0, 2, 3, "21 21 . .\n22 22 . .\n22 22 . .\n"},   // left clipped; rows 0, 1, 1
      {2, 1, 6, 5, ". . . .\n. . 11 11\n. . 11 11\n"},      // right and bottom clipped
      {3, 0, 3, 3, ". . . .\n. . . .\n. . . .\n"},          // empty
      {3, 3, 0, 0, ". . . .\n. . . .\n. . . .\n"},          // reversed corners draw nothing
  };
  for (const Case& c : cases) {
    Platform p;
    ResizeBackBuffer(p, 4, 3);
    ImageHandle img = Numbered(p, 2, 2);
    EXPECT_TRUE(DrawImageStretched(p, c.x1, c.y1, c.x2, c.y2, img, true));
    EXPECT_EQ(Show(p), c.want) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
  // Shrinking 4 -> 3 takes source columns 0, 2, 3 ((2u + 1) * 4 / 6).
  Platform p;
  ResizeBackBuffer(p, 3, 1);
  ImageHandle wide = Numbered(p, 4, 1);
  DrawImageStretched(p, 0, 0, 3, 1, wide, false);
  EXPECT_EQ(Show(p), "11 31 41\n");
}

TEST(RenderDrawTest, FillRectClips) {
  Platform p;
  ResizeBackBuffer(p, 3, 2);
  FillRect(p, -5, 1, 2, 9, 1, 0, 0);
  FillRect(p, 2, -1, 99, 1, 0, 0, 1);
  FillRect(p, 1, 0, 1, 2, 0, 1, 0);  // empty
  EXPECT_EQ(Pixels(p, kBackBuffer), (std::vector<uint32_t>{0xff000000, 0xff000000, 0xff000001,
                                                           0xff010000, 0xff010000, 0xff000000}));
}

// Six rule levels under a white image drawn onto black: the result is the coverage.
TEST(RenderDrawTest, RuleDrawWithHardAndSoftEdges) {
  struct Case {
    int border, range;
    std::vector<uint32_t> want;  // grey level of each pixel
  };
  const Case cases[] = {
      {100, 1, {0, 0, 255, 255, 255, 255}},
      {100, 64, {0, 0, 3, 127, 255, 255}},  // (level - border) * 255 / range, at most 255
      {0, 64, {0, 255, 255, 255, 255, 255}},
      {255, 1, {0, 0, 0, 0, 0, 0}},
      {0, 1, {0, 255, 255, 255, 255, 255}},
      {100, 0, {0, 0, 255, 255, 255, 255}},  // range below 1 counts as 1
      {-2147483647 - 1, 64, {255, 255, 255, 255, 255, 255}},
      {2147483647, 64, {0, 0, 0, 0, 0, 0}},
  };
  const int levels[] = {0, 100, 101, 132, 164, 255};
  for (const Case& c : cases) {
    Platform p;
    ResizeBackBuffer(p, 6, 1);
    PixelsHandle grey = CreatePalettePixels(p, 6, 1);
    for (int i = 0; i < 256; ++i) SetPaletteEntry(p, grey, i, i, i, i, i);
    for (int i = 0; i < 6; ++i)
      GetPixelsAddress(p, grey)->data[i] = static_cast<uint8_t>(levels[i]);
    ImageHandle rule = RuleImageFromPixels(p, grey);
    ImageHandle white = MakeFilled(p, 6, 1, 0xffffffff);
    SetBlendMode(p, BlendMode::kAlpha, 255);
    ASSERT_TRUE(DrawImageThroughRule(p, 0, 0, white, rule, c.border, c.range, true));
    std::vector<uint32_t> got;
    for (uint32_t v : Pixels(p, kBackBuffer)) got.push_back(v & 0xff);
    EXPECT_EQ(got, c.want) << "border " << c.border << " range " << c.range;
  }
}

TEST(RenderDrawTest, RuleIsStretchedAndInvalidRuleDrawsNothing) {
  Platform p;
  ResizeBackBuffer(p, 4, 2);
  // A 2x1 rule from a 32-bit buffer: its blue byte is the level (dark left, light right).
  PixelsHandle px = CreatePixels(p, 2, 1);
  GetPixelsAddress(p, px)->data = {0, 9, 9, 9, 255, 0, 0, 0};
  ImageHandle rule = RuleImageFromPixels(p, px);
  ReleasePixels(p, px);
  ASSERT_TRUE(GetImage(p, rule)->isRule);
  EXPECT_EQ(testing::Pixels(p, rule), (std::vector<uint32_t>{0xff000000, 0xffffffff}));
  ImageHandle img = Numbered(p, 4, 2);
  ASSERT_TRUE(DrawImageThroughRule(p, 0, 0, img, rule, 128, 1, true));
  EXPECT_EQ(Show(p), ". . 31 41\n. . 32 42\n");
  ClearScreen(p);
  ASSERT_TRUE(DrawImageThroughRule(p, -3, 1, img, rule, 128, 1, true));  // clipped
  EXPECT_EQ(Show(p), ". . . .\n41 . . .\n");
  ClearScreen(p);
  ReleaseImage(p, rule);
  EXPECT_FALSE(DrawImageThroughRule(p, 0, 0, img, rule, 0, 1, true));
  EXPECT_FALSE(DrawImageThroughRule(p, 0, 0, kNoHandle, img, 0, 1, true));
  EXPECT_EQ(Show(p), ". . . .\n. . . .\n");
}

TEST(RenderDrawTest, RotatedQuarterTurnAndScale) {
  Platform p;
  ResizeBackBuffer(p, 4, 4);
  ImageHandle img = Numbered(p, 2, 1);
  // A quarter turn clockwise puts the image's left pixel on top. The turned image spans
  // x 1.5..2.5; the pixel centre at 2.5 maps onto the source's top edge and is inside.
  ASSERT_TRUE(DrawImageRotated(p, 2, 2, 1.0, std::numbers::pi / 2, img, true));
  EXPECT_EQ(Show(p), ". . . .\n. . 11 .\n. . 21 .\n. . . .\n");
  ClearScreen(p);
  ASSERT_TRUE(DrawImageRotated(p, 2, 2, 2.0, 0.0, img, true));
  EXPECT_EQ(Show(p), ". . . .\n11 11 21 21\n11 11 21 21\n. . . .\n");
  ClearScreen(p);
  ASSERT_TRUE(DrawImageRotated(p, 0, 4, 2.0, 0.0, img, true));  // clipped at two edges
  EXPECT_EQ(Show(p), ". . . .\n. . . .\n. . . .\n21 21 . .\n");
  ClearScreen(p);
  EXPECT_TRUE(DrawImageRotated(p, 2, 2, 0.0, 0.0, img, true));
  EXPECT_TRUE(DrawImageRotated(p, 2, 2, NAN, 0.0, img, true));
  EXPECT_EQ(Show(p), ". . . .\n. . . .\n. . . .\n. . . .\n");
}

TEST(RenderDrawTest, QuadMatchesStretchAndMirrors) {
  Platform p;
  ResizeBackBuffer(p, 4, 2);
  ImageHandle img = Numbered(p, 2, 2);
  ASSERT_TRUE(DrawImageQuad(p, 0, 0, 4, 0, 4, 2, 0, 2, img, true));
  std::string quad = Show(p);
  ClearScreen(p);
  DrawImageStretched(p, 0, 0, 4, 2, img, true);
  EXPECT_EQ(quad, Show(p));
  ClearScreen(p);
  ASSERT_TRUE(DrawImageQuad(p, 4, 0, 0, 0, 0, 2, 4, 2, img, true));  // mirrored left-right
  EXPECT_EQ(Show(p), "21 21 11 11\n22 22 12 12\n");
  ClearScreen(p);
  ASSERT_TRUE(DrawImageQuad(p, -4, -2, 4, -2, 4, 2, -4, 2, img, true));  // mostly off-screen
  EXPECT_EQ(Show(p), "22 22 22 22\n22 22 22 22\n");
  ClearScreen(p);
  EXPECT_TRUE(DrawImageQuad(p, 0, 0, 0, 0, 0, 0, 0, 0, img, true));  // degenerate
  EXPECT_EQ(Show(p), ". . . .\n. . . .\n");
}

TEST(RenderDrawTest, PerspectiveQuadNarrowsTowardsTheFarSide) {
  Platform p;
  ResizeBackBuffer(p, 8, 8);
  ImageHandle img = MakeFilled(p, 4, 4, 0xffffffff);
  ASSERT_TRUE(DrawImageQuad(p, 2, 0, 6, 0, 8, 8, 0, 8, img, true));  // a trapezoid
  int topRow = 0, bottomRow = 0;
  for (int x = 0; x < 8; ++x) {
    topRow += Pixel(p, kBackBuffer, x, 0) == 0xffffffff;
    bottomRow += Pixel(p, kBackBuffer, x, 7) == 0xffffffff;
  }
  EXPECT_EQ(topRow, 4);
  EXPECT_EQ(bottomRow, 8);
}

}  // namespace
}  // namespace vesk

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/render_internal.h"
#include "render_test_util.h"

namespace vesk {
namespace {

using testing::MakeFilled;
using testing::Pixel;

TEST(RenderBlendTest, Div255RoundsToNearestOverTheWholeRange) {
  for (int x = 0; x <= 255 * 255; ++x) {
    ASSERT_EQ(Div255(x), static_cast<int>(std::lround(x / 255.0))) << x;
  }
}

// One source pixel (blue 200, green 100, red 0, alpha 128) over an opaque back buffer pixel
// (blue 10, green 20, red 30); colours mix as round((d * (255 - c) + s * c) / 255).
TEST(RenderBlendTest, ModesAlphaAndBrightness) {
  struct Case {
    BlendMode mode;
    int alpha;
    bool useAlpha;
    int br, bg, bb;
    uint32_t want;
  };
  const Case cases[] = {
      {BlendMode::kNone, 255, true, 255, 255, 255, 0xff0f3c69},    // c = 128
      {BlendMode::kNone, 0, false, 255, 255, 255, 0xff0064c8},     // plain copy
      {BlendMode::kAlpha, 255, true, 255, 255, 255, 0xff0f3c69},   // same as kNone
      {BlendMode::kAlpha, 128, true, 255, 255, 255, 0xff16283a},   // c = 64
      {BlendMode::kAlpha, 128, false, 255, 255, 255, 0xff0f3c69},  // c = 128 from the blend alpha
      {BlendMode::kAlpha, 0, true, 255, 255, 255, 0xff1e140a},     // nothing drawn
      {BlendMode::kAdd, 255, true, 255, 255, 255, 0xff1e466e},     // d + s * c / 255
      {BlendMode::kSub, 255, true, 255, 255, 255, 0xff1e0000},     // clamped at 0
      {BlendMode::kAlpha, 255, false, 255, 64, 128, 0xff001964},   // s * bright / 255
  };
  for (const Case& c : cases) {
    Platform p;
    ResizeBackBuffer(p, 1, 1);
    ImageHandle dst = MakeFilled(p, 1, 1, 0xff1e140a);
    ImageHandle src = MakeFilled(p, 1, 1, 0x800064c8);
    ASSERT_TRUE(DrawImage(p, 0, 0, dst, false));
    SetBlendMode(p, c.mode, c.alpha);
    SetDrawBrightness(p, c.br, c.bg, c.bb);
    ASSERT_TRUE(DrawImage(p, 0, 0, src, c.useAlpha));
    EXPECT_EQ(Pixel(p, kBackBuffer, 0, 0), c.want)
        << static_cast<int>(c.mode) << " alpha " << c.alpha << " useAlpha " << c.useAlpha;
  }
}

// Whole rows take a fast path; it must give exactly the per-pixel result.
TEST(RenderBlendTest, RowFastPathMatchesThePixelRule) {
  Platform p;
  ResizeBackBuffer(p, 63, 64);  // odd rows: four-pixel steps and a tail
  std::vector<uint32_t> src, dst;
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int i = 0; i < 63 * 64; ++i) {
    src.push_back(next() | (i % 256) << 24);
    dst.push_back(next() | 0xff000000u);
  }
  ImageHandle s = testing::MakeImage(p, 63, 64, src);
  ImageHandle d = testing::MakeImage(p, 63, 64, dst);
  for (BlendMode mode : {BlendMode::kNone, BlendMode::kAlpha}) {
    for (int alpha : {0, 1, 77, 128, 254, 255}) {
      for (bool useAlpha : {true, false}) {
        SetBlendMode(p, BlendMode::kNone, 255);
        DrawImage(p, 0, 0, d, false);
        SetBlendMode(p, mode, alpha);
        DrawImage(p, 0, 0, s, useAlpha);
        PixelPainter pp;
        pp.mode = mode;
        pp.alpha = alpha;
        pp.useAlpha = useAlpha;
        for (int i = 0; i < 63 * 64; ++i) {
          uint8_t want[4], from[4];
          for (int k = 0; k < 4; ++k) {
            want[k] = static_cast<uint8_t>(dst[i] >> (8 * k));
            from[k] = static_cast<uint8_t>(src[i] >> (8 * k));
          }
          pp.Paint(want, from, 255);
          const uint8_t* got = &p.backBuffer.bgra[i * 4];
          ASSERT_TRUE(std::equal(want, want + 4, got))
              << "pixel " << i << " mode " << static_cast<int>(mode) << " alpha " << alpha;
        }
      }
    }
  }
}

// Random straight-alpha colours, and a rule picture of the given size with random levels.
struct RandomPictures {
  uint32_t seed = 99;
  uint32_t Next() { return seed = seed * 1103515245u + 12345u, seed >> 8; }
  ImageHandle Picture(Platform& p, int w, int h) {
    std::vector<uint32_t> argb;
    for (int i = 0; i < w * h; ++i) argb.push_back(Next() | (Next() & 0xff) << 24);
    return testing::MakeImage(p, w, h, argb);
  }
  ImageHandle Rule(Platform& p, int w, int h) {
    PixelsHandle px = CreatePixels(p, w, h);
    for (int i = 0; i < w * h; ++i) GetPixelsAddress(p, px)->data[i * 4] = Next() & 0xff;
    const ImageHandle rule = RuleImageFromPixels(p, px);
    ReleasePixels(p, px);
    return rule;
  }
};

// The same draw through the row path (opaque back buffer) and the pixel path (a target with
// alpha whose pixels are all opaque, which blends colour the same way).
template <class Draw>
void ExpectRowPathMatchesPixelPath(Platform& p, ImageHandle other, const Draw& draw) {
  for (ImageHandle target : {kBackBuffer, other}) {
    SetDrawTarget(p, target);
    SetBlendMode(p, BlendMode::kNone, 255);
    FillRect(p, 0, 0, 99, 99, 10, 200, 30);
    draw();
  }
  SetDrawTarget(p, kBackBuffer);
  EXPECT_EQ(testing::Pixels(p, kBackBuffer), testing::Pixels(p, other));
}

// Rules of the picture's size, smaller (stretched over it) and larger (shrunk), drawn whole and
// clipped on the left.
TEST(RenderBlendTest, RuleDrawRowPathMatchesPixelPath) {
  Platform p;
  ResizeBackBuffer(p, 37, 5);
  RandomPictures random;
  const ImageHandle img = random.Picture(p, 37, 5);
  const ImageHandle other = CreateRenderTarget(p, 37, 5, true);
  for (auto [w, h] : {std::pair{37, 5}, std::pair{13, 3}, std::pair{50, 9}}) {
    const ImageHandle rule = random.Rule(p, w, h);
    for (int border : {0, 90, 200}) {
      for (bool useAlpha : {true, false}) {
        for (int x : {0, -3}) {
          SCOPED_TRACE(::testing::Message() << "rule " << w << "x" << h << " border " << border
                                            << " useAlpha " << useAlpha << " x " << x);
          ExpectRowPathMatchesPixelPath(p, other, [&] {
            SetBlendMode(p, useAlpha ? BlendMode::kAlpha : BlendMode::kNone, 160);
            ASSERT_TRUE(DrawImageThroughRule(p, x, 0, img, rule, border, 64, useAlpha));
          });
        }
      }
    }
  }
}

// Stretches up by uneven factors, down, and clipped on every side; the plain copy reuses rows
// that show the same source row, the blends do not.
TEST(RenderBlendTest, StretchRowPathMatchesPixelPath) {
  Platform p;
  ResizeBackBuffer(p, 29, 17);
  RandomPictures random;
  const ImageHandle img = random.Picture(p, 7, 5);
  const ImageHandle other = CreateRenderTarget(p, 29, 17, true);
  const int rects[][4] = {{0, 0, 29, 17}, {3, 2, 19, 15}, {-9, -6, 25, 30}, {1, 1, 5, 4}};
  for (const auto& r : rects) {
    for (bool useAlpha : {false, true}) {
      for (int alpha : {255, 100}) {
        SCOPED_TRACE(::testing::Message() << r[0] << "," << r[1] << "-" << r[2] << "," << r[3]
                                          << " useAlpha " << useAlpha << " alpha " << alpha);
        ExpectRowPathMatchesPixelPath(p, other, [&] {
          SetBlendMode(p, BlendMode::kAlpha, alpha);
          ASSERT_TRUE(DrawImageStretched(p, r[0], r[1], r[2], r[3], img, useAlpha));
        });
      }
    }
  }
}

TEST(RenderBlendTest, AlphaTargetAccumulatesCoverage) {
  Platform p;
  ImageHandle target = CreateRenderTarget(p, 1, 1, true);
  ASSERT_TRUE(SetDrawTarget(p, target));
  ImageHandle src = MakeFilled(p, 1, 1, 0x80ffffff);
  SetBlendMode(p, BlendMode::kAlpha, 255);
  DrawImage(p, 0, 0, src, true);
  EXPECT_EQ(Pixel(p, target, 0, 0), 0x80ffffffu);  // straight colour: white at half cover
  ImageHandle black = MakeFilled(p, 1, 1, 0x80000000);
  DrawImage(p, 0, 0, black, true);  // alpha 128 + 128 * 127 / 255 = 192; colour 64 / 192 white
  EXPECT_EQ(Pixel(p, target, 0, 0), 0xc0555555u);
  SetBlendMode(p, BlendMode::kNone, 0);
  DrawImage(p, 0, 0, black, false);  // an opaque draw makes the pixel opaque
  EXPECT_EQ(Pixel(p, target, 0, 0), 0xff000000u);
  ClearScreen(p);
  EXPECT_EQ(Pixel(p, target, 0, 0), 0u);
}

TEST(RenderBlendTest, GlyphTakesItsColourFromTheBrightness) {
  // A glyph pixel is grey (its value) with the halo as alpha; brightness colours it.
  Platform p;
  ResizeBackBuffer(p, 1, 1);
  ImageHandle glyph = MakeFilled(p, 1, 1, 0xffffffff);
  SetBlendMode(p, BlendMode::kAlpha, 255);
  SetDrawBrightness(p, 255, 128, 0);
  DrawImage(p, 0, 0, glyph, true);
  EXPECT_EQ(Pixel(p, kBackBuffer, 0, 0), 0xffff8000u);
  SetDrawBrightness(p, 999, -5, 0);  // clamped
  EXPECT_EQ(p.brightR, 255);
  EXPECT_EQ(p.brightG, 0);
}

TEST(RenderBlendTest, FillRectUsesBlendAlphaNotBrightness) {
  Platform p;
  ResizeBackBuffer(p, 2, 1);
  SetDrawBrightness(p, 0, 0, 0);
  SetBlendMode(p, BlendMode::kAlpha, 255);
  FillRect(p, 0, 0, 1, 1, 255, 0, 0);
  SetBlendMode(p, BlendMode::kAlpha, 51);
  FillRect(p, 1, 0, 2, 1, 255, 255, 255);
  EXPECT_EQ(Pixel(p, kBackBuffer, 0, 0), 0xffff0000u);
  EXPECT_EQ(Pixel(p, kBackBuffer, 1, 0), 0xff333333u);
}

}  // namespace
}  // namespace vesk

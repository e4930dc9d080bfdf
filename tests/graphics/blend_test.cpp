// The blend routines: exact rounding of each formula, clipping at every edge, and the vector
// kernels matching the scalar references bit for bit.
#include "graphics/blend.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "core/random.h"

namespace vesk {
namespace {

using Pixel = std::array<uint8_t, 4>;  // b, g, r, a

class BlendTest : public ::testing::Test {
 protected:
  Platform p;

  PixelsHandle Make(int w, int h, Pixel px) {
    PixelsHandle handle = CreatePixels(p, w, h);
    PixelBuffer* b = GetPixelsAddress(p, handle);
    for (size_t i = 0; i < b->data.size(); i += 4) {
      for (size_t c = 0; c < 4; ++c) b->data[i + c] = px[c];
    }
    return handle;
  }

  Pixel At(PixelsHandle h, int x, int y) {
    PixelBuffer* b = GetPixelsAddress(p, h);
    const uint8_t* d = b->data.data() + (size_t(y) * size_t(b->width) + size_t(x)) * 4;
    return {d[0], d[1], d[2], d[3]};
  }
};

struct PixelCase {
  Pixel dst, src, over, keep;
};

TEST_F(BlendTest, PerPixelRounding) {
  const PixelCase cases[] = {
      // Opaque source: s × 255 >> 8, one less than s; alpha of d kept (over) or raised (keep).
      {{10, 20, 30, 0}, {100, 1, 255, 255}, {99, 0, 254, 0}, {99, 0, 254, 255}},
      // Transparent source: over darkens d by one step, keep leaves d alone.
      {{100, 1, 255, 77}, {9, 9, 9, 0}, {99, 0, 254, 77}, {100, 1, 255, 77}},
      // Half coverage over transparent black: (d × 127 + s × 128) >> 8, alpha 128.
      {{0, 0, 0, 0}, {255, 128, 3, 128}, {127, 64, 1, 0}, {127, 64, 1, 128}},
      // d alpha already higher than a: keep leaves it.
      {{200, 100, 50, 250}, {0, 255, 10, 64}, {149, 138, 39, 250}, {149, 138, 39, 250}},
  };
  for (const PixelCase& c : cases) {
    PixelsHandle d1 = Make(1, 1, c.dst);
    PixelsHandle d2 = Make(1, 1, c.dst);
    PixelsHandle s = Make(1, 1, c.src);
    EXPECT_EQ(BlendOver(p, d1, 0, 0, s), 0);
    EXPECT_EQ(BlendOverKeepCoverage(p, d2, 0, 0, s), 0);
    EXPECT_EQ(At(d1, 0, 0), c.over);
    EXPECT_EQ(At(d2, 0, 0), c.keep);
  }
}

TEST_F(BlendTest, CopyGreyAveragesColourAndKeepsAlpha) {
  PixelsHandle d = Make(2, 1, {1, 2, 3, 44});
  PixelsHandle red = Make(1, 1, {0, 0, 255, 255});
  EXPECT_EQ(CopyGrey(p, d, 0, 0, red, 0), 0);
  EXPECT_EQ(At(d, 0, 0), (Pixel{85, 85, 85, 44}));
  EXPECT_EQ(At(d, 1, 0), (Pixel{1, 2, 3, 44}));
  EXPECT_EQ(CopyGrey(p, d, 1, 0, red, 1), 0);  // another mode changes nothing
  EXPECT_EQ(At(d, 1, 0), (Pixel{1, 2, 3, 44}));
}

TEST_F(BlendTest, ClipsAtEveryEdge) {
  // Source columns carry their index in blue, rows in green.
  PixelsHandle s = CreatePixels(p, 20, 4);
  PixelBuffer* sb = GetPixelsAddress(p, s);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 20; ++x) {
      uint8_t* px = sb->data.data() + (size_t(y) * 20 + size_t(x)) * 4;
      px[0] = uint8_t(x + 1), px[1] = uint8_t(y + 1), px[3] = 255;
    }
  }
  PixelsHandle d = Make(16, 3, {0, 0, 0, 255});
  EXPECT_EQ(BlendOver(p, d, -10, -2, s), 0);
  EXPECT_EQ(At(d, 0, 0)[0], 10);  // source column 10 (value 11) lands on x = 0, 11 × 255 >> 8
  EXPECT_EQ(At(d, 0, 0)[1], 2);   // source row 2 (value 3) on y = 0
  EXPECT_EQ(At(d, 9, 1)[0], 19);  // the last source column
  EXPECT_EQ(At(d, 10, 0)[0], 0);  // past the source's right edge: untouched
  EXPECT_EQ(At(d, 0, 2)[1], 0);   // past the source's last row: untouched

  PixelsHandle d2 = Make(16, 3, {0, 0, 0, 255});
  EXPECT_EQ(BlendOver(p, d2, 10, 1, s), 0);
  EXPECT_EQ(At(d2, 15, 2)[0], 5);  // cut at the right edge: source column 5
  EXPECT_EQ(At(d2, 9, 1)[0], 0);
  EXPECT_EQ(At(d2, 10, 0)[0], 0);
  EXPECT_EQ(BlendOver(p, d2, 16, 0, s), 0);  // fully outside: nothing, still success
}

TEST_F(BlendTest, InvalidHandlesReturnOneAndTouchNothing) {
  PixelsHandle d = Make(2, 2, {5, 6, 7, 8});
  PixelsHandle s = Make(2, 2, {200, 200, 200, 255});
  PixelsHandle palette = CreatePalettePixels(p, 2, 2);
  EXPECT_EQ(BlendOver(p, kNoHandle, 0, 0, s), 1);
  EXPECT_EQ(BlendOver(p, d, 0, 0, 99), 1);
  EXPECT_EQ(BlendOverKeepCoverage(p, d, 0, 0, palette), 1);
  EXPECT_EQ(CopyGrey(p, d, 0, 0, kNoHandle, 0), 1);
  EXPECT_EQ(CopyGrey(p, d, 0, 0, kNoHandle, 1), 1);
  EXPECT_EQ(At(d, 1, 1), (Pixel{5, 6, 7, 8}));
}

TEST(BlendKernels, VectorMatchesReferenceForEveryLengthAndValue) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  using Kernel = void (*)(uint8_t*, const uint8_t*, int);
  const std::pair<Kernel, Kernel> kernels[] = {
      {BlendOverRow, BlendOverRowReference},
      {BlendOverKeepCoverageRow, BlendOverKeepCoverageRowReference},
      {CopyGreyRow, CopyGreyRowReference},
  };
  for (int n = 0; n <= 37; ++n) {
    std::vector<uint8_t> src(size_t(n) * 4), dst(size_t(n) * 4);
    for (int round = 0; round < 50; ++round) {
      for (auto& v : src) v = uint8_t(byte(rng));
      for (auto& v : dst) v = uint8_t(byte(rng));
      // Extremes the rounding must survive: alpha 0 and 255, white over white.
      if (n > 2) src[3] = 0, src[7] = 255, src[8] = src[9] = src[10] = 255;
      for (auto [fast, reference] : kernels) {
        std::vector<uint8_t> a = dst, b = dst;
        fast(a.data(), src.data(), n);
        reference(b.data(), src.data(), n);
        ASSERT_EQ(a, b) << "length " << n;
      }
    }
  }
}

}  // namespace
}  // namespace vesk

/*
 * Tests the platform's pixel buffers. It covers handle allocation and reuse, size checks, fills,
 * clipped copies, and palette buffers that expand to BGRA when copied. At reads one pixel back as
 * 0xAARRGGBB from a buffer's B, G, R, A bytes, so each expected value reads as alpha, red, green,
 * blue.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace vesk {
namespace {

uint32_t At(Platform& p, PixelsHandle h, int x, int y) {
  const PixelBuffer* b = GetPixelsAddress(p, h);
  // Pixels are row-major, with four bytes each.
  const uint8_t* px = &b->data[(static_cast<size_t>(y) * b->width + x) * 4];
  return static_cast<uint32_t>(px[3]) << 24 | px[2] << 16 | px[1] << 8 | px[0];
}

TEST(PixelsTest, HandlesAreReusedAndCounted) {
  Platform p;
  PixelsHandle a = CreatePixels(p, 4, 4);
  PixelsHandle b = CreatePixels(p, 2, 2);
  PixelsHandle c = CreatePalettePixels(p, 3, 3);
  EXPECT_EQ(LivePixelsCount(p), 3);
  ReleasePixels(p, b);
  EXPECT_EQ(LivePixelsCount(p), 2);
  EXPECT_EQ(GetPixelsAddress(p, b), nullptr);
  PixelsHandle d = CreatePixelsNoAlpha(p, 5, 1);
  // CreatePixelsNoAlpha shares the handle pool with the other creators, so it takes the slot freed
  // from b.
  EXPECT_EQ(d, b);  // the freed slot comes back first
  ReleasePixels(p, b);
  ReleasePixels(p, b);  // a second release of the same handle changes nothing
  ReleasePixels(p, -1);
  ReleasePixels(p, 99);
  EXPECT_EQ(LivePixelsCount(p), 2);
  ReleasePixels(p, a);
  ReleasePixels(p, c);
  EXPECT_EQ(LivePixelsCount(p), 0);
}

TEST(PixelsTest, RejectsBadSizes) {
  Platform p;
  // Zero, negative and 20000-pixel sides are refused by both the BGRA and the palette creators.
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 4}, {20000, 1}, {1, 20000}}) {
    EXPECT_EQ(CreatePixels(p, w, h), kNoHandle) << w << "x" << h;
    EXPECT_EQ(CreatePalettePixels(p, w, h), kNoHandle) << w << "x" << h;
  }
  EXPECT_EQ(LivePixelsCount(p), 0);
}

TEST(PixelsTest, NewBuffersAndFill) {
  Platform p;
  PixelsHandle a = CreatePixels(p, 3, 2);
  PixelsHandle o = CreatePixelsNoAlpha(p, 3, 2);
  int w = 0, h = 0;
  ASSERT_TRUE(GetPixelsSize(p, a, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(GetPixelsAddress(p, a)->data.size(), 24u);
  EXPECT_EQ(At(p, a, 2, 1), 0u);
  // A buffer without alpha starts as opaque black, while an alpha buffer starts fully zero.
  EXPECT_EQ(At(p, o, 2, 1), 0xff000000u);
  FillPixels(p, a, 10, 20, 30, 40);
  FillPixels(p, o, 10, 20, 300, 40);  // clamped, and an opaque buffer stays opaque
  // The arguments are red, green, blue and alpha: 40, 10, 20 and 30 pack to 0x28, 0x0a, 0x14 and
  // 0x1e.
  EXPECT_EQ(At(p, a, 1, 1), 0x280a141eu);
  // Blue 300 is clamped to 0xff, and alpha 40 is replaced with 0xff.
  EXPECT_EQ(At(p, o, 1, 1), 0xff0a14ffu);
  EXPECT_FALSE(GetPixelsSize(p, 7, w, h));
}

TEST(PixelsTest, CopyClipsAtEveryEdge) {
  struct Case {
    int sx, sy, w, h, dx, dy;
    int copied;  // pixels changed in the 4x4 target
  };
  const Case cases[] = {
      {0, 0, 4, 4, 0, 0, 16}, {0, 0, 4, 4, 2, 2, 4},   {0, 0, 4, 4, -2, -3, 2},
      {2, 3, 4, 4, 0, 0, 2},  {-1, -1, 4, 4, 0, 0, 9}, {0, 0, 10, 10, 0, 0, 16},
      {0, 0, 4, 4, 4, 0, 0},  {0, 0, 4, 4, 0, -4, 0},  {0, 0, 0, 4, 0, 0, 0},
      {0, 0, -2, 4, 0, 0, 0}, {4, 0, 4, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Platform p;
    PixelsHandle src = CreatePixels(p, 4, 4);
    PixelsHandle dst = CreatePixels(p, 4, 4);
    FillPixels(p, src, 1, 2, 3, 4);
    // The copy reports success even when clipping leaves nothing to copy.
    EXPECT_TRUE(CopyPixels(p, src, c.sx, c.sy, c.w, c.h, dst, c.dx, c.dy));
    int changed = 0;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) changed += At(p, dst, x, y) != 0 ? 1 : 0;
    }
    EXPECT_EQ(changed, c.copied) << c.sx << "," << c.sy << " " << c.w << "x" << c.h << " -> "
                                 << c.dx << "," << c.dy;
  }
}

TEST(PixelsTest, CopyMovesTheRightPixels) {
  Platform p;
  PixelsHandle src = CreatePixels(p, 3, 3);
  PixelBuffer* s = GetPixelsAddress(p, src);
  // Byte i holds i, so pixel (x, y) of the 3-wide source starts at byte (3y + x) * 4.
  for (size_t i = 0; i < s->data.size(); ++i) s->data[i] = static_cast<uint8_t>(i);
  PixelsHandle dst = CreatePixelsNoAlpha(p, 2, 2);
  ASSERT_TRUE(CopyPixels(p, src, 1, 1, 2, 2, dst, 0, 0));
  // source pixel (1,1) is bytes 16..19, (2,2) is bytes 32..35; the opaque target forces alpha.
  EXPECT_EQ(At(p, dst, 0, 0), 0xff121110u);
  EXPECT_EQ(At(p, dst, 1, 1), 0xff222120u);
}

TEST(PixelsTest, PaletteBuffers) {
  Platform p;
  PixelsHandle pal = CreatePalettePixels(p, 2, 1);
  // Entry i becomes i in every component, so each index maps to a grey with alpha equal to the
  // index.
  for (int i = 0; i < 256; ++i) SetPaletteEntry(p, pal, i, i, i, i, i);
  SetPaletteEntry(p, pal, 256, 1, 1, 1, 1);  // out of range: ignored
  FillPixels(p, pal, 100, 100, 100, 101);    // nearest entry is 100
  EXPECT_EQ(GetPixelsAddress(p, pal)->data[0], 100);
  GetPixelsAddress(p, pal)->data[1] = 7;
  PixelsHandle bgra = CreatePixels(p, 2, 1);
  ASSERT_TRUE(CopyPixels(p, pal, 0, 0, 2, 1, bgra, 0, 0));
  // Index 100 expands to 100 = 0x64 in all four bytes.
  EXPECT_EQ(At(p, bgra, 0, 0), 0x64646464u);
  EXPECT_EQ(At(p, bgra, 1, 0), 0x07070707u);
  // Copying BGRA into a palette buffer is refused, and so is a copy to handle 42, which does not
  // exist.
  EXPECT_FALSE(CopyPixels(p, bgra, 0, 0, 2, 1, pal, 0, 0));
  EXPECT_FALSE(CopyPixels(p, bgra, 0, 0, 2, 1, 42, 0, 0));
}

}  // namespace
}  // namespace vesk

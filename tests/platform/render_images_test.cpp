/*
 * Drives the image side of the platform through its public calls: image and pixel-buffer handles,
 * render targets, drawing, screen capture and PNG output. Each test builds a fresh Platform and
 * reads results back through the render_test_util helpers, which turn an image's bgra bytes into
 * 0xAARRGGBB values. The tests pin down lifetime rules (release, reuse, counts). They also check
 * that the calls tried here fail when given an unknown handle or a buffer whose data disagrees
 * with its size. Finally, they cover how opaque targets, alpha blending and drawing a target onto
 * itself behave.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "render_test_util.h"

namespace vesk {
namespace {

using testing::MakeFilled;
using testing::MakeImage;
using testing::Pixel;
using testing::Pixels;

TEST(RenderImagesTest, HandlesAreReusedAndCounted) {
  Platform p;
  ImageHandle a = CreateRenderTarget(p, 2, 2, true);
  ImageHandle b = CreateRenderTarget(p, 2, 2, false);
  EXPECT_EQ(LiveImageCount(p), 2);
  ReleaseImage(p, a);
  // A second release of the same handle changes nothing: the count below is still 1, with only b
  // alive.
  ReleaseImage(p, a);
  ReleaseImage(p, kBackBuffer);  // the back buffer is not a released image
  EXPECT_EQ(LiveImageCount(p), 1);
  // The freed handle of a comes back from the next create, whatever the new size.
  EXPECT_EQ(CreateRenderTarget(p, 1, 1, true), a);
  EXPECT_EQ(CreateRenderTarget(p, 0, 1, true), kNoHandle);
  // Handle 5 names no pixel buffer, so no image is made.
  EXPECT_EQ(ImageFromPixels(p, 5), kNoHandle);
  EXPECT_EQ(RuleImageFromPixels(p, kNoHandle), kNoHandle);
  int w = 0, h = 0;
  EXPECT_TRUE(GetImageSize(p, b, w, h));
  EXPECT_EQ(w, 2);
  EXPECT_FALSE(GetImageSize(p, 9, w, h));
  ReleaseImage(p, a);
  ReleaseImage(p, b);
  EXPECT_EQ(LiveImageCount(p), 0);
  // No pixel buffer was created in this test, so this stays 0 even though render targets came and
  // went.
  EXPECT_EQ(LivePixelsCount(p), 0);
}

TEST(RenderImagesTest, DrawsWithBadHandlesFail) {
  Platform p;
  ResizeBackBuffer(p, 2, 2);
  // Handle 3 was never created; each draw call below refuses an unknown handle and returns false.
  EXPECT_FALSE(DrawImage(p, 0, 0, 3, true));
  EXPECT_FALSE(DrawImagePart(p, 0, 0, 0, 0, 1, 1, kNoHandle, true));
  EXPECT_FALSE(DrawImageStretched(p, 0, 0, 2, 2, 0, true));
  EXPECT_FALSE(DrawImageRotated(p, 0, 0, 1, 0, 0, true));
  EXPECT_FALSE(DrawImageQuad(p, 0, 0, 1, 0, 1, 1, 0, 1, 0, true));
  // A refused target leaves the draw target on the back buffer, as the next line checks.
  EXPECT_FALSE(SetDrawTarget(p, 4));
  EXPECT_EQ(p.drawTarget, kBackBuffer);
}

TEST(RenderImagesTest, OpaqueBuffersMakeOpaqueImages) {
  Platform p;
  PixelsHandle px = CreatePixelsNoAlpha(p, 1, 1);
  GetPixelsAddress(p, px)->data = {1, 2, 3, 0};  // alpha written by hand is ignored
  ImageHandle img = ImageFromPixels(p, px);
  EXPECT_FALSE(GetImage(p, img)->hasAlpha);
  // The bytes are stored in B, G, R, A order, so {1, 2, 3, 0} reads as R=3, G=2, B=1, with alpha
  // forced to 0xff.
  EXPECT_EQ(Pixel(p, img, 0, 0), 0xff030201u);
  PixelsHandle pal = CreatePalettePixels(p, 1, 1);
  SetPaletteEntry(p, pal, 0, 10, 20, 30, 40);
  // A palette entry keeps its fourth value as alpha: 10, 20, 30, 40 gives A=0x28, R=0x0a, G=0x14,
  // B=0x1e.
  EXPECT_EQ(Pixel(p, ImageFromPixels(p, pal), 0, 0), 0x280a141eu);
}

TEST(RenderImagesTest, RenderTargetsAndReleasingTheTarget) {
  Platform p;
  ResizeBackBuffer(p, 2, 1);
  ImageHandle target = CreateRenderTarget(p, 2, 1, false);
  // A target made without alpha starts out opaque black.
  EXPECT_EQ(Pixels(p, target), (std::vector<uint32_t>{0xff000000, 0xff000000}));
  ASSERT_TRUE(SetDrawTarget(p, target));
  FillRect(p, 0, 0, 1, 1, 9, 9, 9);
  EXPECT_EQ(Pixel(p, target, 0, 0), 0xff090909u);
  EXPECT_EQ(Pixel(p, kBackBuffer, 0, 0), 0xff000000u);
  // Releasing the current target sends later drawing back to the back buffer.
  ReleaseImage(p, target);
  EXPECT_EQ(p.drawTarget, kBackBuffer);
  FillRect(p, 0, 0, 1, 1, 9, 9, 9);
  EXPECT_EQ(Pixel(p, kBackBuffer, 0, 0), 0xff090909u);
}

TEST(RenderImagesTest, DrawingTheTargetOntoItselfReadsTheOldPicture) {
  Platform p;
  ResizeBackBuffer(p, 3, 1);
  ImageHandle img = MakeImage(p, 3, 1, {0xff000001, 0xff000002, 0xff000003});
  DrawImage(p, 0, 0, img, false);
  // The source is read as it was before the draw: copying left to right in place would give 1, 1,
  // 1 instead of 1, 1, 2.
  ASSERT_TRUE(DrawImage(p, 1, 0, kBackBuffer, false));
  EXPECT_EQ(Pixels(p, kBackBuffer), (std::vector<uint32_t>{0xff000001, 0xff000001, 0xff000002}));
}

TEST(RenderImagesTest, CapturesFillOutsideWithBlack) {
  Platform p;
  ResizeBackBuffer(p, 2, 2);
  DrawImage(p, 0, 0, MakeImage(p, 2, 2, {0xff000001, 0xff000002, 0xff000003, 0xff000004}), false);
  // The rectangle runs from (1,1) up to but not including (3,3), a 2x2 capture; only (1,1) lies on
  // the 2x2 screen, and the other three pixels become opaque black.
  ImageHandle cap = CaptureScreen(p, 1, 1, 3, 3);
  ASSERT_NE(cap, kNoHandle);
  EXPECT_EQ(Pixels(p, cap),
            (std::vector<uint32_t>{0xff000004, 0xff000000, 0xff000000, 0xff000000}));
  EXPECT_FALSE(GetImage(p, cap)->hasAlpha);
  // An x range from 2 to 2 is zero wide, so nothing is captured.
  EXPECT_EQ(CaptureScreen(p, 2, 2, 2, 3), kNoHandle);

  PixelsHandle px = CreatePixels(p, 2, 2);
  FillPixels(p, px, 0, 0, 0x77, 0x77);
  ASSERT_TRUE(CaptureScreenPixels(p, -1, 0, 1, 2, px));  // left column is outside: unchanged
  // The right column takes screen pixels (0,0) and (0,1), the values ending in 01 and 03, in B, G,
  // R, A byte order.
  const std::vector<uint8_t> want = {0x77, 0, 0, 0x77, 1, 0, 0, 255,
                                     0x77, 0, 0, 0x77, 3, 0, 0, 255};
  EXPECT_EQ(GetPixelsAddress(p, px)->data, want);
  EXPECT_FALSE(CaptureScreenPixels(p, 0, 0, 1, 1, kNoHandle));
}

TEST(RenderImagesTest, BackBufferIsOpaqueAndWritesAsRgb) {
  Platform p;
  ResizeBackBuffer(p, 2, 1);
  EXPECT_EQ(Pixels(p, kBackBuffer), (std::vector<uint32_t>{0xff000000, 0xff000000}));
  SetBlendMode(p, BlendMode::kAlpha, 255);
  DrawImage(p, 0, 0, MakeFilled(p, 1, 1, 0x40ffffff), true);
  // Blending white at alpha 0x40 over opaque black gives 0x40 per channel, while the back buffer's
  // alpha stays 0xff.
  EXPECT_EQ(Pixel(p, kBackBuffer, 0, 0), 0xff404040u);
  auto file = std::filesystem::temp_directory_path() / "vesk_backbuffer.png";
  std::string error;
  // A round trip through PNG must give back the same opaque pixels.
  ASSERT_TRUE(WritePng(p.backBuffer, file, error)) << error;
  ImageHandle back = LoadImageFile(p, file);
  std::filesystem::remove(file);
  ASSERT_NE(back, kNoHandle);
  EXPECT_EQ(Pixels(p, back), Pixels(p, kBackBuffer));
  EXPECT_EQ(LivePixelsCount(p), 0);  // LoadImageFile keeps no pixel buffer
  EXPECT_EQ(LoadImageFile(p, "/nonexistent.png"), kNoHandle);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Buffers and images are reachable through their public fields; one whose data no longer matches
// its size is refused instead of read or written out of bounds.
TEST(RenderImagesTest, InconsistentBuffersAndImagesAreRefused) {
  Platform p;
  ResizeBackBuffer(p, 4, 4);
  PixelsHandle px = CreatePixels(p, 2, 2);
  ImageHandle img = ImageFromPixels(p, px);
  // The 2x2 buffer now claims width 100, so its byte vector is too short for the size it states.
  GetPixelsAddress(p, px)->width = 100;
  EXPECT_EQ(ImageFromPixels(p, px), kNoHandle);
  EXPECT_EQ(RuleImageFromPixels(p, px), kNoHandle);
  PixelsHandle other = CreatePixels(p, 2, 2);
  EXPECT_FALSE(CopyPixels(p, px, 0, 0, 2, 2, other, 0, 0));
  EXPECT_FALSE(CopyPixels(p, other, 0, 0, 2, 2, px, 0, 0));
  EXPECT_FALSE(CaptureScreenPixels(p, 0, 0, 4, 4, px));
  // There is no result to check here; the call only has to return.
  FillPixels(p, px, 1, 2, 3, 4);

  GetImage(p, img)->height = 50;
  EXPECT_FALSE(DrawImage(p, 0, 0, img, true));
  // Once the back buffer's width disagrees with its data, even a well-formed source fails to draw,
  // and the fill, clear and PNG calls below run against that broken buffer.
  p.backBuffer.width = 999;
  ImageHandle good = CreateRenderTarget(p, 2, 2, false);
  EXPECT_FALSE(DrawImage(p, 0, 0, good, true));
  EXPECT_FALSE(DrawImageRotated(p, 0, 0, 1.0, 0.5, good, true));
  EXPECT_EQ(CaptureScreen(p, 0, 0, 2, 2), kNoHandle);
  FillRect(p, 0, 0, 999, 4, 1, 1, 1);
  ClearScreen(p);
  std::string error;
  EXPECT_FALSE(WritePng(p.backBuffer, "/tmp/vesk_inconsistent.png", error));
}

}  // namespace
}  // namespace vesk

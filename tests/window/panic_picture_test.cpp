// The panic screen of quick button 16 and the bitmap files it reads: 24-bit and 8-bit palette
// pictures in both row orders, and files that must give no picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "app/input_routing.h"
#include "menus/button_actions.h"
#include "sound/sound.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

// Writes v little-endian, byte i taking bits 8i to 8i+7, as every BMP header field is stored;
// 0x00FF0000 at 58 gives the bytes 00 00 FF 00.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A 2 x 2 bitmap; `bits` 24 or 8 (with a two-colour palette); negative height stores top-down.
std::vector<uint8_t> Bitmap(int bits, int height) {
  // Rows are padded to four bytes: a 2-pixel 24-bit row needs 6 bytes, so its stride is 8; an
  // 8-bit row needs 2, so 4. The palette is two 4-byte entries.
  const size_t palette = bits == 8 ? 2 * 4 : 0, stride = 4 + (bits == 24 ? 4 : 0);
  // The 54 bytes are the 14-byte file header plus the 40-byte info header; a 24-bit picture comes
  // to 54 + 0 + 2 x 8 = 70 bytes, all zero until filled below.
  std::vector<uint8_t> b(54 + palette + stride * 2, 0);
  b[0] = 'B';
  b[1] = 'M';
  // The pixel data offset points just past the palette; offset 14 then holds the info header size,
  // 18 the width and 22 the height, where a negative height wraps to its two's complement.
  Put32(b, 10, uint32_t(54 + palette));
  Put32(b, 14, 40);
  Put32(b, 18, 2);
  Put32(b, 22, uint32_t(height));
  // Planes at 26 must be 1, bits per pixel sit at 28, and offset 46 gives the palette's colour
  // count.
  b[26] = 1;
  b[28] = uint8_t(bits);
  Put32(b, 46, bits == 8 ? 2 : 0);
  uint8_t* px = &b[54 + palette];
  if (bits == 8) {
    // Palette entries are stored blue, green, red, reserved, so 0xFF lands in the blue byte here
    // and in the red byte for index 1.
    Put32(b, 54, 0x000000FF);  // index 0: blue
    Put32(b, 58, 0x00FF0000);  // index 1: red
    // The other three pixels stay index 0, so the 8-bit picture's right pixel is blue while the
    // 24-bit picture's is black.
    px[0] = 1;                 // first stored row, left pixel
  } else {
    // 24-bit pixels are stored blue, green, red, so byte 2 is red.
    px[2] = 0xFF;  // first stored row, left pixel red
  }
  return b;
}

uint32_t Rgb(Platform& p, PixelsHandle h, int x, int y) {
  const PixelBuffer* b = GetPixelsAddress(p, h);
  // Reads the loaded buffer as two pixels per row and four bytes per pixel, byte 2 being red.
  const uint8_t* q = &b->data[(size_t(y) * 2 + x) * 4];
  return uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
}

TEST(PanicPicture, BitmapsReadInBothRowOrders) {
  WindowGame g;
  Platform& p = g.e->platform;
  const auto path = g.dir() / "pic.bmp";
  struct Case {
    int bits, height, redRow;
  };
  // A positive height stores rows bottom-up, so the first stored row ends at y 1; a top-down
  // picture keeps it at y 0.
  for (const Case c : {Case{24, 2, 1}, Case{24, -2, 0}, Case{8, 2, 1}, Case{8, -2, 0}}) {
    const auto bytes = Bitmap(c.bits, c.height);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const PixelsHandle h = LoadBmpPixelsFile(p, path);
    ASSERT_NE(h, kNoHandle) << c.bits << " " << c.height;
    EXPECT_EQ(Rgb(p, h, 0, c.redRow), 0xFF0000u) << c.bits << " " << c.height;
    EXPECT_EQ(Rgb(p, h, 1, c.redRow), c.bits == 8 ? 0x0000FFu : 0u);
    ReleasePixels(p, h);
  }
}

TEST(PanicPicture, BrokenBitmapsGiveNoPicture) {
  WindowGame g;
  const auto path = g.dir() / "bad.bmp";
  // Each buffer breaks one thing: the pixel data is a byte short, the width is 100000, the
  // compression field at 30 is non-zero, the pixel offset runs past the file, or only "BM" is
  // present.
  auto truncated = Bitmap(24, 2);
  truncated.resize(truncated.size() - 1);
  auto huge = Bitmap(24, 2);
  Put32(huge, 18, 100000);
  auto compressed = Bitmap(8, 2);
  Put32(compressed, 30, 1);
  auto badOffset = Bitmap(24, 2);
  Put32(badOffset, 10, 0xFFFFFFF0);
  for (const auto& bytes :
       {truncated, huge, compressed, badOffset, std::vector<uint8_t>{'B', 'M'}}) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EQ(LoadBmpPixelsFile(g.e->platform, path), kNoHandle);
  }
  EXPECT_EQ(LoadBmpPixelsFile(g.e->platform, g.dir() / "missing.bmp"), kNoHandle);
}

TEST(PanicPicture, ButtonSixteenShowsThePictureAloneSilencedAndAClickLeavesIt) {
  WindowGame g;
  g.Start();
  g.e->game.gameMode = kModeScript;
  g.StartVoice();
  // No picture file exists yet, so no overlay opens and the voice keeps playing.
  ClickQuickButton(*g.e, 16);  // no PANIC.BMP: nothing happens
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayNone);
  EXPECT_TRUE(IsVoicePlaying(*g.e));

  const auto bytes = Bitmap(24, 2);
  std::ofstream(g.dir() / "panic.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ClickQuickButton(*g.e, 16);
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayPanic);
  EXPECT_FALSE(IsVoicePlaying(*g.e));
  EXPECT_EQ(LiveSoundCount(g.e->platform), 0);
  g.Compose();
  // The 24-bit bottom-up picture puts its red pixel at y 1, drawn from the screen's top-left.
  EXPECT_EQ(g.Pixel(0, 1), 0xFF0000u);
  // A press on button 1 is taken, closes the overlay and releases the picture, so nothing is left
  // drawn.
  EXPECT_TRUE(OnButtonPress(*g.e, 1));
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayNone);
  EXPECT_FALSE(g.e->window.panic.loaded());
  g.Compose();
  EXPECT_EQ(g.Pixel(0, 1), 0u);
}

}  // namespace
}  // namespace vesk::test

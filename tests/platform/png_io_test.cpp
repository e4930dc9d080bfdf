/*
 * Tests PNG reading and writing. Encode writes a PngSpec to memory with libpng, so loading can be
 * checked on palette, grey, grey-alpha, RGB and RGBA images at depths from 1 to 16 bits. These
 * include tRNS transparency and Adam7 interlacing. Loaded pixels come back as BGRA buffers and are
 * read through At as 0xAARRGGBB. WritePng is checked by writing an image and reading it back.
 * Broken input must give kNoHandle and leave no buffer behind.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <filesystem>
#include <vector>

#include "platform/platform.h"

namespace vesk {
namespace {

// A PNG made with libpng directly, so every colour type, depth and interlacing can be tried.
struct PngSpec {
  int width, height, bitDepth, colorType;
  bool interlaced;
  std::vector<std::vector<uint8_t>> rows;  // packed rows in the file's own layout
  std::vector<png_color> palette;
  std::vector<uint8_t> trnsAlpha;  // palette alphas
  // Only used when hasTrnsColor is set.
  png_color_16 trnsColor{};        // grey/RGB transparent colour
  bool hasTrnsColor = false;
};

// This is the libpng write callback. It appends each block to the vector given as the io pointer.
void Append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

std::vector<uint8_t> Encode(PngSpec& s) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here. The jump point must be set before the first libpng
  // call that can fail.
  if (setjmp(png_jmpbuf(png))) {
    ADD_FAILURE() << "test PNG encoding failed";
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PLTE is written only when palette entries are given, for the palette cases.
  if (!s.palette.empty()) {
    png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
  }
  if (!s.trnsAlpha.empty()) {
    png_set_tRNS(png, info, s.trnsAlpha.data(), static_cast<int>(s.trnsAlpha.size()), nullptr);
  }
  // A tRNS chunk holds either palette alphas or a single transparent colour, never both.
  if (s.hasTrnsColor) png_set_tRNS(png, info, nullptr, 0, &s.trnsColor);
  // The header chunks must be written before the rows. png_write_image runs the interlace passes
  // itself when interlacing is set.
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (auto& r : s.rows) rows.push_back(r.data());
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

uint32_t At(Platform& p, PixelsHandle h, int x, int y) {
  const PixelBuffer* b = GetPixelsAddress(p, h);
  const uint8_t* px = &b->data[(static_cast<size_t>(y) * b->width + x) * 4];
  return static_cast<uint32_t>(px[3]) << 24 | px[2] << 16 | px[1] << 8 | px[0];
}

PixelsHandle Load(Platform& p, PngSpec s) {
  std::vector<uint8_t> bytes = Encode(s);
  return LoadPixelsMemory(p, bytes.data(), bytes.size());
}

TEST(PngTest, PaletteWithTransparencyAndLowDepth) {
  Platform p;
  // 2-bit indices 00, 01, 10 and 11 select entries 0 to 3. trnsAlpha covers only entries 0 and 1,
  // so entries 2 and 3 stay opaque.
  PngSpec s{4, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {{0b00011011}}, {}, {}, {}, false};
  s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
  s.trnsAlpha = {0, 128};
  PixelsHandle h = Load(p, s);
  ASSERT_NE(h, kNoHandle);
  EXPECT_TRUE(GetPixelsAddress(p, h)->hasAlpha);
  EXPECT_EQ(At(p, h, 0, 0), 0x00ff0000u);
  EXPECT_EQ(At(p, h, 1, 0), 0x8000ff00u);
  EXPECT_EQ(At(p, h, 2, 0), 0xff0000ffu);
  EXPECT_EQ(At(p, h, 3, 0), 0xff090807u);
}

TEST(PngTest, GreyOneBitAndGreyAlphaSixteenBit) {
  Platform p;
  PixelsHandle g1 =
      Load(p, {3, 1, 1, PNG_COLOR_TYPE_GRAY, false, {{0b10100000}}, {}, {}, {}, false});
  ASSERT_NE(g1, kNoHandle);
  EXPECT_FALSE(GetPixelsAddress(p, g1)->hasAlpha);
  EXPECT_EQ(At(p, g1, 0, 0), 0xffffffffu);
  EXPECT_EQ(At(p, g1, 1, 0), 0xff000000u);
  EXPECT_EQ(At(p, g1, 2, 0), 0xffffffffu);
  // 16-bit samples are scaled with rounding (v / 257): 0x12ff -> 0x13, 0x80ff -> 0x80.
  PixelsHandle ga = Load(
      p,
      {1, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, false, {{0x12, 0xff, 0x80, 0xff}}, {}, {}, {}, false});
  ASSERT_NE(ga, kNoHandle);
  EXPECT_EQ(At(p, ga, 0, 0), 0x80131313u);
}

TEST(PngTest, RgbSixteenBitWithTransparentColour) {
  Platform p;
  PngSpec s{2,     1,
            16,    PNG_COLOR_TYPE_RGB,
            false, {{0x10, 0, 0x20, 0, 0x30, 0, 0xff, 0xff, 0, 0, 0, 0}},
            {},    {},
            {},    true};
  // Green and blue stay 0, so the transparent colour is (0xffff, 0, 0), which exactly matches the
  // second pixel.
  s.trnsColor.red = 0xffff;
  PixelsHandle h = Load(p, s);
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(At(p, h, 0, 0), 0xff102030u);
  // The second pixel matches the tRNS colour, so its alpha is 0.
  EXPECT_EQ(At(p, h, 1, 0), 0x00ff0000u);
}

TEST(PngTest, InterlacedRgbaMatchesItsPixels) {
  Platform p;
  PngSpec s{9, 9, 8, PNG_COLOR_TYPE_RGB_ALPHA, true, {}, {}, {}, {}, false};
  for (int y = 0; y < 9; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < 9; ++x) {
      // Pixel (x, y) has red x * 20, green y * 20, blue x + y and alpha 200 + x, so a misplaced
      // interlaced pixel shows up as a wrong value.
      row.insert(row.end(), {uint8_t(x * 20), uint8_t(y * 20), uint8_t(x + y), uint8_t(200 + x)});
    }
    s.rows.push_back(row);
  }
  PixelsHandle h = Load(p, s);
  ASSERT_NE(h, kNoHandle);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      uint32_t want = uint32_t(200 + x) << 24 | uint32_t(x * 20) << 16 | uint32_t(y * 20) << 8 |
                      uint32_t(x + y);
      ASSERT_EQ(At(p, h, x, y), want) << x << "," << y;
    }
  }
}

TEST(PngTest, WriteAndReadBack) {
  Platform p;
  Image img;
  img.width = 3;
  img.height = 2;
  for (int i = 0; i < 6; ++i) {
    // The bytes are B, G, R, A, so pixel i is blue i, green 2i, red 3i and alpha 40i.
    img.bgra.insert(img.bgra.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(i * 3), uint8_t(i * 40)});
  }
  auto file = std::filesystem::temp_directory_path() / "vesk_png_roundtrip.png";
  std::string error;
  ASSERT_TRUE(WritePng(img, file, error)) << error;
  PixelsHandle h = LoadPixelsFile(p, file);
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(GetPixelsAddress(p, h)->data, img.bgra);
  // An opaque image is written as RGB and reads back with alpha 255.
  img.hasAlpha = false;
  ASSERT_TRUE(WritePng(img, file, error)) << error;
  PixelsHandle o = LoadPixelsFile(p, file);
  ASSERT_NE(o, kNoHandle);
  EXPECT_FALSE(GetPixelsAddress(p, o)->hasAlpha);
  // Pixel (2, 1) is i = 5: red 15, green 10 and blue 5, with alpha 255 because the file was
  // written without alpha.
  EXPECT_EQ(At(p, o, 2, 1), 0xff0f0a05u);
  std::filesystem::remove(file);
}

TEST(PngTest, WriteFailsCleanly) {
  Image empty;
  std::string error;
  // An image with no pixels is refused and an error is set.
  EXPECT_FALSE(WritePng(empty, "/tmp/vesk_never.png", error));
  EXPECT_FALSE(error.empty());
  Image img;
  img.width = img.height = 1;
  img.bgra = {1, 2, 3, 4};
  error.clear();
  EXPECT_FALSE(WritePng(img, "/nonexistent-dir/x.png", error));
  // The error names the file that could not be written.
  EXPECT_NE(error.find("x.png"), std::string::npos);
}

TEST(PngTest, BrokenDataGivesNoHandle) {
  Platform p;
  PngSpec s{8, 8, 8, PNG_COLOR_TYPE_RGB, false, {}, {}, {}, {}, false};
  s.rows.assign(8, std::vector<uint8_t>(24, 0x55));
  std::vector<uint8_t> good = Encode(s);
  ASSERT_NE(LoadPixelsMemory(p, good.data(), good.size()), kNoHandle);

  std::vector<std::vector<uint8_t>> broken;
  broken.push_back({});                                 // nothing
  broken.push_back({good.begin(), good.begin() + 8});   // signature only
  broken.push_back({good.begin(), good.begin() + 40});  // cut inside the header
  broken.push_back({good.begin(), good.end() - 30});    // cut inside the data
  std::vector<uint8_t> badHeader = good;
  badHeader[17] = 0x01;  // width 65544, beyond the size limit, with a valid chunk CRC
  // IHDR data starts at byte 16 after the 8-byte signature, the length and the type, so byte 17 =
  // 0x01 adds 65536 to width 8. The CRC covers the type and the 13 data bytes from offset 12. It
  // is stored big-endian at 29.
  uint32_t crc = static_cast<uint32_t>(crc32(0, &badHeader[12], 17));
  for (int i = 0; i < 4; ++i) badHeader[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  broken.push_back(badHeader);
  std::vector<uint8_t> badData = good;
  // Flipping the bits of the compressed image data breaks the chunk CRC and the zlib stream, while
  // the last 20 bytes stay as they were.
  for (size_t i = 45; i < good.size() - 20; ++i) badData[i] ^= 0xa5;  // scrambled image data
  broken.push_back(badData);
  std::vector<uint8_t> notPng(good.size(), 0);
  broken.push_back(notPng);
  for (size_t i = 0; i < broken.size(); ++i) {
    EXPECT_EQ(LoadPixelsMemory(p, broken[i].data(), broken[i].size()), kNoHandle) << "case " << i;
  }
  // Only the good image loaded at the start is still live, so the failed loads left no buffer
  // allocated.
  EXPECT_EQ(LivePixelsCount(p), 1);
  EXPECT_EQ(LoadPixelsFile(p, "/nonexistent/none.png"), kNoHandle);
}

}  // namespace
}  // namespace vesk

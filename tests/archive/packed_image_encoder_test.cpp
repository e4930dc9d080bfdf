/*
 * Checks EncodePackedImage against the decoder. Every generated or installed picture must decode
 * back to the same pixels under each stage choice and parse mode, and pictures that repeat must
 * pack small. The encoder's run-length and delta helpers must also be undone by the decoder's
 * stages. Generated pictures come from fixed formulas and a fixed seed, so every run tests the
 * same bytes.
 */
#include "archive/packed_image_encoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "archive/packed_image.h"
#include "platform/platform.h"

namespace vesk {
namespace {
namespace fs = std::filesystem;

struct Picture {
  std::string what;
  int width;
  int height;
  std::vector<uint8_t> bgra;
};

// The pixel function returns one 32-bit value whose low byte is written first, so 0xFF336699
// becomes the bytes 0x99 0x66 0x33 0xFF: blue, green, red, alpha.
Picture Generate(std::string what, int w, int h, uint32_t (*pixel)(int x, int y, std::mt19937&)) {
  std::mt19937 rng(12345);
  Picture p{std::move(what), w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t v = pixel(x, y, rng);
      for (int c = 0; c < 4; ++c) p.bgra[(size_t(y) * w + x) * 4 + c] = uint8_t(v >> (8 * c));
    }
  }
  return p;
}

// Worst cases and shapes that stress each stage: noise defeats every stage, flat colour makes
// the longest runs and matches, odd widths break the pixel stride from row to row.
std::vector<Picture> GeneratedPictures() {
  return {
      Generate("noise", 37, 23, [](int, int, std::mt19937& r) { return uint32_t(r()); }),
      Generate("flat", 64, 64, [](int, int, std::mt19937&) { return 0xFF336699u; }),
      Generate("flat screen", 1280, 720, [](int, int, std::mt19937&) { return 0x80FFFFFFu; }),
      Generate("1x1", 1, 1, [](int, int, std::mt19937&) { return 0x12345678u; }),
      Generate("odd width 3", 3, 5,
               [](int x, int y, std::mt19937&) { return uint32_t(x * 7 + y); }),
      Generate(
          "odd width 13", 13, 7,
          [](int x, int y, std::mt19937& r) { return (x + y) % 3 ? 0xFF000000u : uint32_t(r()); }),
      Generate(
          "gradient", 256, 64,
          [](int x, int y, std::mt19937&) { return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y); }),
      Generate("sprite", 200, 150,
               [](int x, int y, std::mt19937& r) {
                 bool inside = (x - 100) * (x - 100) + (y - 75) * (y - 75) < 60 * 60;
                 return inside ? 0xFF000000u | (uint32_t(r()) & 0x0F0F0F) | 0x406080u : 0u;
               }),
      // Large enough for the delta stage to run behind the LZ stage over several blocks.
      Generate("large gradient with noise", 331, 240,
               [](int x, int y, std::mt19937& r) {
                 return 0xFF000000u | uint32_t(x * 3 + (r() & 3)) << 16 | uint32_t(y) << 8 |
                        uint32_t(x ^ y);
               }),
      Generate("stripes", 99, 40,
               [](int x, int, std::mt19937&) { return x % 6 < 3 ? 0xFFFF0000u : 0xFF0000FFu; }),
  };
}

void ExpectRoundTrip(const Picture& p, const PackOptions& options, size_t* packedSize = nullptr) {
  auto packed = EncodePackedImage(p.bgra, p.width, p.height, options);
  DecodedImage back;
  std::string error;
  ASSERT_TRUE(DecodePackedImageBytes(packed, back, error)) << p.what << ": " << error;
  EXPECT_EQ(back.width, p.width) << p.what;
  EXPECT_EQ(back.height, p.height) << p.what;
  // Comparing with == inside EXPECT_TRUE makes a failure print only the picture and stage choice,
  // not two large byte vectors.
  EXPECT_TRUE(back.bgra == p.bgra) << p.what << " stages " << options.stages;
  if (packedSize) *packedSize = packed.size();
}

TEST(PackedImageEncoder, GeneratedPicturesRoundTripWithEveryStageChoice) {
  for (const Picture& p : GeneratedPictures()) {
    // Each picture is packed with five stage values and with both parse modes; the second
    // PackOptions field is the optimal parse, and false is the fast one.
    for (int stages : {-1, 0, 0x40, 0x80, 0xC0}) {
      for (bool optimal : {true, false}) ExpectRoundTrip(p, {stages, optimal});
    }
  }
}

TEST(PackedImageEncoder, CompressesWhatRepeats) {
  for (const Picture& p : GeneratedPictures()) {
    size_t size = 0;
    ExpectRoundTrip(p, {}, &size);
    if (p.what == "flat screen") {
      // The flat screen is 1280 x 720 x 4 = 3,686,400 bytes and must pack under 400.
      EXPECT_LT(size, 400u);
    } else if (p.what == "stripes") {
      // The stripes are 99 x 40 x 4 = 15,840 bytes, so they must pack under 792.
      EXPECT_LT(size, p.bgra.size() / 20);
    } else if (p.what == "noise") {
      // The noise is 37 x 23 x 4 = 3,404 bytes and may grow to at most 3,506 plus 16.
      EXPECT_LT(size, p.bgra.size() * 103 / 100 + 16);  // literal runs keep the overhead small
    }
  }
}

TEST(PackedImageEncoder, InverseStagesUndoTheDecoderStages) {
  std::vector<uint8_t> data;
  // Every seventh byte breaks a plateau that changes every 300 bytes, giving long runs with lone
  // bytes inside them.
  for (int i = 0; i < 5000; ++i) data.push_back(uint8_t(i % 7 == 0 ? i : (i / 300) * 3));
  std::vector<uint8_t> out;
  std::string error;
  auto runs = EncodeRunLengthStage(data);
  ASSERT_TRUE(DecodeRunLengthStage(runs, data.size(), out, error)) << error;
  EXPECT_EQ(out, data);
  auto deltas = EncodeDeltaStage(data);
  // ApplyDeltaStage is the decoder's step; applied to the encoder's deltas it must give back the
  // data.
  ApplyDeltaStage(deltas);
  EXPECT_EQ(deltas, data);
}

// PNG files shipped by the icon theme and the desktop artwork the deps script installs.
std::vector<fs::path> RealPictures() {
  std::vector<fs::path> files;
  for (const char* dir : {"/usr/share/icons/Adwaita/512x512", "/usr/share/desktop-base"}) {
    std::error_code ec;
    // The error_code overloads make a missing folder yield no files instead of throwing.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".png" && it->is_regular_file()) files.push_back(it->path());
    }
  }
  // Sorting keeps the stage choice each file receives the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PackedImageEncoder, RealPicturesRoundTrip) {
  const auto files = RealPictures();
  if (files.empty()) GTEST_SKIP() << "no PNG pictures installed (adwaita-icon-theme, desktop-base)";
  Platform platform;
  uint64_t pngBytes = 0;
  uint64_t packedBytes = 0;
  int pictures = 0;
  for (const fs::path& file : files) {
    PixelsHandle h = LoadPixelsFile(platform, file);
    const PixelBuffer* b = GetPixelsAddress(platform, h);
    ASSERT_NE(b, nullptr) << file;
    // Every tenth picture as the tool packs it by default; the others cycle through the stage
    // choices with the fast parse, which keeps the run short.
    const int stages[] = {0, kStageRunLength, kStageDelta, kStageRunLength | kStageDelta};
    // Pictures 0, 10, 20 and so on use the defaults. The rest take stages[pictures % 4] with the
    // fast parse, so all four stage sets occur across the files.
    const PackOptions options =
        pictures % 10 == 0 ? PackOptions{} : PackOptions{stages[pictures % 4], false};
    size_t size = 0;
    ExpectRoundTrip({file.string(), b->width, b->height, b->data}, options, &size);
    // The totals in the printed line set the PNG files' sizes against the packed sizes.
    pngBytes += fs::file_size(file);
    packedBytes += size;
    ++pictures;
    ReleasePixels(platform, h);
  }
  std::printf("%d pictures round-tripped: PNG %llu bytes, packed %llu bytes\n", pictures,
              (unsigned long long)pngBytes, (unsigned long long)packedBytes);
}

}  // namespace
}  // namespace vesk

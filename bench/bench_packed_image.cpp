// Packed pictures against PNG: decoding a 1280x720 picture with our decoder and with libpng
// (its simplified API straight to blue-green-red-alpha), encoding speed of both parses, and the
// packed size of real art next to its PNG size. The summary after the table gives the ratios.
//
// The art is the desktop artwork and icon theme the deps script installs; VESK_BENCH_PICTURE
// names another PNG for the decode benchmark.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/packed_image.h"
#include "archive/packed_image_encoder.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Fixture {
  std::string source;
  std::vector<uint8_t> bgra;    // kWidth x kHeight
  std::vector<uint8_t> png;     // the same picture as PNG (libpng's default settings)
  std::vector<uint8_t> packed;  // the same picture packed
};

bool LoadPng(const fs::path& file, vesk::PixelBuffer& out) {
  vesk::Platform p;
  vesk::PixelBuffer* b = vesk::GetPixelsAddress(p, vesk::LoadPixelsFile(p, file));
  if (!b) return false;
  out = *b;
  return true;
}

fs::path PictureFile() {
  if (const char* env = std::getenv("VESK_BENCH_PICTURE")) return env;
  return "/usr/share/desktop-base/softwaves-theme/grub/grub-16x9.png";
}

// The top-left 1280x720 of the picture (repeated when it is smaller).
std::vector<uint8_t> Crop(const vesk::PixelBuffer& b) {
  std::vector<uint8_t> out(size_t(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const size_t from = (size_t(y % b.height) * b.width + x % b.width) * 4;
      std::copy_n(&b.data[from], 4, &out[(size_t(y) * kWidth + x) * 4]);
    }
  }
  return out;
}

const Fixture& TheFixture() {
  static const Fixture fixture = [] {
    Fixture f;
    vesk::PixelBuffer b;
    f.source = PictureFile().string();
    if (!LoadPng(PictureFile(), b)) {
      std::fprintf(stderr,
                   "bench: cannot read %s (install desktop-base or set VESK_BENCH_PICTURE)\n",
                   f.source.c_str());
      std::exit(1);
    }
    f.bgra = Crop(b);
    vesk::Image img{kWidth, kHeight, false, true, f.bgra};
    const fs::path tmp = fs::temp_directory_path() / "vesk-bench.png";
    std::string error;
    if (!vesk::WritePng(img, tmp, error) || !vesk::ReadWholeFile(tmp, f.png)) std::exit(1);
    fs::remove(tmp);
    f.packed = vesk::EncodePackedImage(f.bgra, kWidth, kHeight, {});
    return f;
  }();
  return fixture;
}

void BM_DecodePacked(benchmark::State& state) {
  const Fixture& f = TheFixture();
  for (auto _ : state) {
    vesk::DecodedImage image;
    std::string error;
    if (!vesk::DecodePackedImageBytes(f.packed, image, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(image.bgra.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_DecodePacked)->Unit(benchmark::kMillisecond);

void BM_DecodePngLibpng(benchmark::State& state) {
  const Fixture& f = TheFixture();
  std::vector<uint8_t> out(size_t(kWidth) * kHeight * 4);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, f.png.data(), f.png.size())) {
      state.SkipWithError("libpng refused the picture");
      break;
    }
    image.format = PNG_FORMAT_BGRA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_DecodePngLibpng)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
  const Fixture& f = TheFixture();
  const bool optimal = state.range(0) != 0;
  for (auto _ : state) {
    auto packed = vesk::EncodePackedImage(f.bgra, kWidth, kHeight, {-1, optimal});
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetLabel(optimal ? "optimal parse" : "fast (greedy)");
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_Encode)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each benchmark's CPU time per iteration for the summary (the machine may be shared).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) seconds[r.benchmark_name()] = r.GetAdjustedCPUTime() / 1e3;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

// Packed size and encode time over every installed art PNG, next to the PNG files' size.
void ArtSummary() {
  uint64_t pngBytes = 0, packedBytes = 0, rawBytes = 0;
  int count = 0;
  double seconds = 0;
  for (const char* dir : {"/usr/share/desktop-base", "/usr/share/icons/Adwaita/512x512"}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      vesk::PixelBuffer b;
      if (it->path().extension() != ".png" || !LoadPng(it->path(), b)) continue;
      const auto start = std::chrono::steady_clock::now();
      const auto packed = vesk::EncodePackedImage(b.data, b.width, b.height, {});
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      pngBytes += fs::file_size(it->path());
      packedBytes += packed.size();
      rawBytes += b.data.size();
      ++count;
    }
  }
  if (count == 0) return;
  std::printf(
      "art set: %d PNG files, PNG %.2f MB, packed %.2f MB = %.2fx the PNG size; "
      "encoding %.2f MB of pixels took %.1f s (%.1f MB/s)\n",
      count, pngBytes / 1e6, packedBytes / 1e6, double(packedBytes) / double(pngBytes),
      rawBytes / 1e6, seconds, rawBytes / 1e6 / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const Fixture& f = TheFixture();
  std::printf("\npicture: %s, 1280x720: PNG %zu bytes, packed %zu bytes (%.2fx), stages 0x%02X\n",
              f.source.c_str(), f.png.size(), f.packed.size(),
              double(f.packed.size()) / double(f.png.size()), f.packed[2]);
  auto& s = reporter.seconds;
  if (s.count("BM_DecodePacked") && s.count("BM_DecodePngLibpng")) {
    std::printf("decode: packed is %.2fx as fast as libpng\n",
                s["BM_DecodePngLibpng"] / s["BM_DecodePacked"]);
  }
  ArtSummary();
  benchmark::Shutdown();
  return 0;
}

// Glyph atlas rebuild against its peers: FreeType rasterising the same characters alone (the
// floor for one thread) and reading the cached font-set file back (what a normal start costs).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "text/atlas_build.h"
#include "text/font_faces.h"
#include "text/fontset_file.h"
#include "text/glyph_raster.h"

namespace vesk {
namespace {

// Times three ways of getting a font's glyphs at one size: RenderAtlas rebuilding the whole atlas
// on one or two threads, a GlyphRaster rendering every slot's code point in turn, and
// ReadFontSetFile loading a font-set file written once before timing. JobFor builds the AtlasJob
// all three start from; when MapFaceName finds no face, job.face keeps its default.
AtlasJob JobFor(int size, int threads) {
  AtlasJob job;
  if (auto face = MapFaceName(kMinchoFace)) job.face = *face;
  job.fontSize = size;
  job.threads = threads;
  return job;
}

void BM_RebuildAtlas(benchmark::State& state) {
  // range(0) is the font size and range(1) the thread count, taken from the Args pairs below.
  AtlasJob job = JobFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  GlyphAtlas atlas;
  std::string error;
  for (auto _ : state) {
    if (!RenderAtlas(job, atlas, error)) state.SkipWithError(error.c_str());
  }
}
// Real time is measured so that work spread over two threads shows up as a shorter wall-clock
// time.
BENCHMARK(BM_RebuildAtlas)
    ->Args({24, 1})
    ->Args({24, 2})
    ->Args({32, 1})
    ->Args({32, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FreeTypeOnly(benchmark::State& state) {
  AtlasJob job = JobFor(static_cast<int>(state.range(0)), 1);
  GlyphRaster raster;
  std::string error;
  if (!raster.Open(job.face.file, job.face.index, error)) state.SkipWithError(error.c_str());
  raster.SetPixelSize(EmPixelsForSize(job.fontSize), false);
  std::vector<char32_t> cps = SlotCodePoints();
  GlyphBitmap bmp;
  for (auto _ : state) {
    for (char32_t cp : cps) {
      // Zero entries in the slot list are skipped, so only real characters are rendered.
      if (cp) benchmark::DoNotOptimize(raster.Render(cp, bmp));
    }
  }
}
BENCHMARK(BM_FreeTypeOnly)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFontSetFile(benchmark::State& state) {
  GlyphAtlas atlas;
  // The atlas is only reset to this size before being written, and each iteration reads that same
  // file back into it.
  ResetAtlas(atlas, static_cast<int>(state.range(0)));
  std::filesystem::path file = std::filesystem::temp_directory_path() / "vesk_bench_fontset.vsk";
  std::string error;
  if (!WriteFontSetFile(file, atlas, kMinchoFace, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ReadFontSetFile(file, kMinchoFace, atlas));
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReadFontSetFile)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();

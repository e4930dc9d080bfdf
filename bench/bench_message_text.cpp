// The message text's per-frame cost: revealing a full page (four lines of 45 full-width
// characters, all fading in at once) against its peer, drawing the same glyph images with plain
// image draws (the renderer's floor); and laying such a page out.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/engine.h"
#include "platform/sjis.h"
#include "text/atlas_build.h"
#include "text/font_faces.h"
#include "text/font_setup.h"
#include "text/message_internal.h"
#include "text/message_text.h"

namespace vesk {
namespace {

// An engine with a real size-24 atlas and the demo's style-0 window metrics.
std::unique_ptr<Engine> PageEngine() {
  auto e = std::make_unique<Engine>();
  e->platform.backend = MakeHeadlessBackend();
  PlatformInit(e->platform);
  SetVideoMode(e->platform, 1280, 720, 32, 60);
  SetDrawTarget(e->platform, kBackBuffer);
  AtlasJob job;
  if (auto face = MapFaceName(kGothicFace)) job.face = *face;
  job.fontSize = 24;
  job.threads = 2;
  std::string error;
  RenderAtlas(job, e->fonts.atlas, error);
  MakeSharedGlyphImages(*e);
  const std::pair<int, int> cells[] = {{kCellWindowX, 50},      {kCellWindowY, 500},
                                       {kCellTextOriginX, 40},  {kCellTextOriginY, 32},
                                       {kCellCharsPerLine, 45}, {kCellLinesPerPage, 4},
                                       {kCellGlyphWidth, 24},   {kCellLineHeight, 34}};
  for (auto [cell, v] : cells) e->vars.scene[static_cast<size_t>(cell)] = v;
  e->message.textSpeed = 100;
  return e;
}

std::string PageLine() {
  return Utf8ToSjis(
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした");
}

void ShowPage(Engine& e) {
  ClearMessage(e);
  for (int i = 0; i < 4; ++i) ShowTextLine(e, PageLine(), 0xFFFFFF);
  // Let every glyph start fading: the frame that costs the most.
  for (MessageItem& it : e.message.items) it.countdown = 128;
}

void BM_RevealFullPage(benchmark::State& state) {
  auto e = PageEngine();
  ShowPage(*e);
  for (auto _ : state) {
    for (MessageItem& it : e->message.items) it.countdown = 128;
    e->message.step = 1;
    DrawMessageText(*e, 255);
  }
  state.counters["glyphs"] = static_cast<double>(e->message.items.size());
}
BENCHMARK(BM_RevealFullPage)->Unit(benchmark::kMicrosecond);

void BM_DrawGlyphImagesOnly(benchmark::State& state) {
  auto e = PageEngine();
  ShowPage(*e);
  for (auto _ : state) {
    SetBlendMode(e->platform, BlendMode::kAlpha, 128);
    for (const MessageItem& it : e->message.items) {
      DrawImage(e->platform, 90 + it.x, 532 + it.y, it.image, true);
    }
  }
}
BENCHMARK(BM_DrawGlyphImagesOnly)->Unit(benchmark::kMicrosecond);

void BM_LayOutFullPage(benchmark::State& state) {
  auto e = PageEngine();
  for (auto _ : state) ShowPage(*e);
}
BENCHMARK(BM_LayOutFullPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();

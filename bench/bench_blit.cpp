// Full-screen drawing: our renderer's alpha blit, 2x stretch and rule-masked draw (one transition
// frame) against pixman doing the same work, with memcpy of the frame as the physical limit.
// Items are pixels, so the rates compare directly. (pixman works on premultiplied colour, ours on
// straight colour; the work per pixel is the same kind: one multiply-add per channel.)
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A picture with every alpha level and varied colour, like a character sprite's edges.
std::vector<uint8_t> TestPicture() {
  std::vector<uint8_t> bgra(static_cast<size_t>(kWidth) * kHeight * 4);
  for (size_t i = 0; i < bgra.size(); i += 4) {
    bgra[i] = static_cast<uint8_t>(i * 7);
    bgra[i + 1] = static_cast<uint8_t>(i * 13);
    bgra[i + 2] = static_cast<uint8_t>(i * 3);
    bgra[i + 3] = static_cast<uint8_t>(i / 4);
  }
  return bgra;
}

void BM_VeskAlphaBlit(benchmark::State& state) {
  vesk::Platform p;
  vesk::ResizeBackBuffer(p, kWidth, kHeight);
  vesk::PixelsHandle px = vesk::CreatePixels(p, kWidth, kHeight);
  vesk::GetPixelsAddress(p, px)->data = TestPicture();
  vesk::ImageHandle img = vesk::ImageFromPixels(p, px);
  vesk::SetBlendMode(p, vesk::BlendMode::kAlpha, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vesk::DrawImage(p, 0, 0, img, true);
    benchmark::DoNotOptimize(p.backBuffer.bgra.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_VeskAlphaBlit)->Arg(255)->Arg(128)->Unit(benchmark::kMillisecond);

// A background zoomed 2x to the full screen (nearest sampling in both).
void BM_VeskStretch(benchmark::State& state) {
  vesk::Platform p;
  vesk::ResizeBackBuffer(p, kWidth, kHeight);
  vesk::ImageHandle img = vesk::CreateRenderTarget(p, kWidth / 2, kHeight / 2, false);
  vesk::SetBlendMode(p, vesk::BlendMode::kNone, 255);
  for (auto _ : state) {
    vesk::DrawImageStretched(p, 0, 0, kWidth, kHeight, img, false);
    benchmark::DoNotOptimize(p.backBuffer.bgra.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_VeskStretch)->Unit(benchmark::kMillisecond);

void BM_PixmanStretch(benchmark::State& state) {
  std::vector<uint8_t> src(static_cast<size_t>(kWidth / 2) * (kHeight / 2) * 4, 0x80);
  std::vector<uint8_t> dst(static_cast<size_t>(kWidth) * kHeight * 4);
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth / 2, kHeight / 2,
                                               reinterpret_cast<uint32_t*>(src.data()), kWidth * 2);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight,
                                               reinterpret_cast<uint32_t*>(dst.data()), kWidth * 4);
  pixman_transform_t half;
  pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(s, &half);
  pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PixmanStretch)->Unit(benchmark::kMillisecond);

// One frame of a soft-edged wipe: the captured frame drawn through a full-screen rule.
void BM_VeskRuleDraw(benchmark::State& state) {
  vesk::Platform p;
  vesk::ResizeBackBuffer(p, kWidth, kHeight);
  vesk::PixelsHandle px = vesk::CreatePixels(p, kWidth, kHeight);
  vesk::GetPixelsAddress(p, px)->data = TestPicture();
  vesk::ImageHandle frame = vesk::ImageFromPixels(p, px);
  vesk::ImageHandle rule = vesk::RuleImageFromPixels(p, px);
  vesk::SetBlendMode(p, vesk::BlendMode::kAlpha, 255);
  for (auto _ : state) {
    vesk::DrawImageThroughRule(p, 0, 0, frame, rule, 100, 64, false);
    benchmark::DoNotOptimize(p.backBuffer.bgra.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_VeskRuleDraw)->Unit(benchmark::kMillisecond);

void BM_PixmanOver(benchmark::State& state) {
  std::vector<uint8_t> src = TestPicture();
  std::vector<uint8_t> dst(src.size(), 0xff);
  for (size_t i = 0; i < src.size(); i += 4) {  // premultiply, as pixman expects
    for (int c = 0; c < 3; ++c) src[i + c] = static_cast<uint8_t>(src[i + c] * src[i + 3] / 255);
  }
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
                                               reinterpret_cast<uint32_t*>(src.data()), kWidth * 4);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight,
                                               reinterpret_cast<uint32_t*>(dst.data()), kWidth * 4);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PixmanOver)->Unit(benchmark::kMillisecond);

// The rule draw's peer: the opaque frame OVER the target through an a8 mask holding the rule's
// coverage at the same border and range (worked out once here; ours works it out every frame).
void BM_PixmanRuleOver(benchmark::State& state) {
  std::vector<uint8_t> src = TestPicture();
  std::vector<uint8_t> dst(src.size(), 0xff);
  std::vector<uint8_t> cover(static_cast<size_t>(kWidth) * kHeight);
  for (size_t i = 0; i < cover.size(); ++i) {
    const int level = src[i * 4];  // the rule level, as the rule picture made from it holds
    cover[i] = static_cast<uint8_t>(level <= 100 ? 0 : std::min(255, (level - 100) * 255 / 64));
  }
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight,
                                               reinterpret_cast<uint32_t*>(src.data()), kWidth * 4);
  pixman_image_t* m = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                               reinterpret_cast<uint32_t*>(cover.data()), kWidth);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight,
                                               reinterpret_cast<uint32_t*>(dst.data()), kWidth * 4);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(m);
  pixman_image_unref(d);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PixmanRuleOver)->Unit(benchmark::kMillisecond);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint8_t> src = TestPicture();
  std::vector<uint8_t> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

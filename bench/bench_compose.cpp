// One busy 1280x720 frame: a background with two set parts, five sprite-set characters (body and
// two parts each, one at half alpha), three objects, a translucent overlay and a cross-fade half
// way, drawn by ComposeFrame. Peers: pixman compositing the same layers at the same places, and
// memcpy of as many bytes as the layers hold (the physical floor for touching each layer once).
// Also one frame of a rule wipe through a half-size rule picture, against pixman's masked OVER.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/compose_frame.h"
#include "app/dispatch_tables.h"
#include "core/engine.h"
#include "graphics/compose.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "graphics/transitions.h"

namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;

// Where one layer lands: its picture (straight colour), position and whole-layer alpha.
struct Layer {
  vesk::Image picture;
  int x, y;
  int alpha;
};

vesk::Image Picture(int w, int h, bool round, uint32_t seed) {
  vesk::Image img;
  img.width = w;
  img.height = h;
  img.bgra.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.bgra[(size_t(y) * size_t(w) + size_t(x)) * 4];
      const int dx = 2 * x - w, dy = 2 * y - h;
      const double r = double(dx) * dx / (double(w) * w) + double(dy) * dy / (double(h) * h);
      p[0] = uint8_t(x * 3 + seed);
      p[1] = uint8_t(y + seed * 7);
      p[2] = uint8_t(x ^ y);
      p[3] = !round ? 255 : r < 0.9 ? 255 : r < 1 ? uint8_t((1 - r) * 2550) : 0;
    }
  }
  return img;
}

// The scene as layers, back to front, and the sprite-set and background-set definitions that
// put the engine's scene in the same places.
struct Scene {
  std::vector<std::pair<std::string, vesk::Image>> files;
  std::vector<Layer> layers;
};

Scene BuildScene() {
  Scene s;
  auto add = [&](const std::string& name, vesk::Image img) { s.files.emplace_back(name, img); };
  add("BG", Picture(kW, kH, false, 1));
  add("BGP1", Picture(300, 200, true, 2));
  add("BGP2", Picture(160, 300, true, 3));
  add("BODY", Picture(300, 600, true, 4));
  add("FACE", Picture(120, 70, true, 5));
  add("ARM", Picture(80, 200, true, 6));
  add("OBJ", Picture(96, 96, true, 7));
  return s;
}

class ComposeScene {
 public:
  ComposeScene() {
    std::string pattern = (fs::temp_directory_path() / "vesk-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::create_directories(dir_ / "vq_pg");
    std::string error;
    for (const auto& [name, img] : scene_.files)
      vesk::WritePng(img, dir_ / "vq_pg" / (name + ".png"), error);
    e_.gameDir = dir_;
    e_.reports.quiet = true;
    e_.sys.screenWidth = kW;
    e_.sys.screenHeight = kH;
    vesk::ResizeBackBuffer(e_.platform, kW, kH);
    e_.archives.pictures[0].folderPrefix = "vq_pg\\";
    e_.archives.pictures[0].exists = true;
    vesk::FillDispatchTables(e_);
    vesk::FillLayoutDefaults(e_);
    e_.startup.sets.backgroundAliases = {"#ROOM", "BG", "BGP1,800,100", "BGP2,100,300"};
    e_.startup.sets.spriteAliases = {"#CH", "BODY", "FACE,90,100", "ARM,200,300"};
    vesk::SetBackground(e_, "#ROOM", vesk::kNoEffect);
    vesk::SetCharacterCount(e_, 5);
    for (int q = 0; q < 5; ++q) vesk::SetCharacterName(e_, q, "#CH");
    vesk::SetCharacters(e_, vesk::kNoEffect);
    e_.vars.scene[vesk::kCellCharacterAlpha + 1] = 128 * 256;
    for (int k = 0; k < 3; ++k) vesk::SetObject(e_, k, "OBJ", 200 + 400 * k, 40);
    vesk::SetOverlay(e_, "S0008", vesk::kNoEffect);
    vesk::ComposeFrame(e_);
    vesk::StartTransition(e_, 3);  // slow cross-fade: 4 steps of progress a frame
  }
  ~ComposeScene() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Frame() {
    e_.effects.transition.progress = 128;  // keep the cross-fade half way
    vesk::ComposeFrame(e_);
  }
  const uint8_t* Pixels() { return e_.platform.backBuffer.bgra.data(); }

  // The same layers in the engine's placement, for the peers.
  std::vector<Layer> Layers() const {
    std::vector<Layer> out;
    auto pic = [&](const char* name) {
      for (const auto& [n, img] : scene_.files)
        if (n == name) return img;
      return vesk::Image{};
    };
    out.push_back({pic("BG"), 0, 0, 255});
    out.push_back({pic("BGP1"), 800, 100, 255});
    out.push_back({pic("BGP2"), 100, 300, 255});
    for (int q = 0; q < 5; ++q) {
      const vesk::SpriteSlot& slot = e_.graphics.sprites[size_t(q)];
      const int alpha = q == 1 ? 128 : 255;
      out.push_back({pic("BODY"), slot.left, slot.top, alpha});
      out.push_back({pic("FACE"), slot.left + 90, slot.top + 100, alpha});
      out.push_back({pic("ARM"), slot.left + 200, slot.top + 300, alpha});
    }
    for (int k = 0; k < 3; ++k) out.push_back({pic("OBJ"), 200 + 400 * k, 40, 255});
    vesk::Image overlay;
    overlay.width = kW;
    overlay.height = kH;
    overlay.bgra.assign(size_t(kW) * kH * 4, 0);
    for (size_t i = 0; i < overlay.bgra.size(); i += 4) overlay.bgra[i + 3] = 128;
    out.push_back({overlay, 0, 0, 255});
    out.push_back({pic("BG"), 0, 0, 128});  // the captured frame of the cross-fade
    return out;
  }

 private:
  Scene scene_ = BuildScene();
  fs::path dir_;
  vesk::Engine e_;
};

size_t LayerBytes(const std::vector<Layer>& layers) {
  size_t bytes = 0;
  for (const Layer& l : layers) bytes += l.picture.bgra.size();
  return bytes;
}

void BM_ComposeFrame(benchmark::State& state) {
  ComposeScene scene;
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.Pixels());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LayerBytes(scene.Layers())));
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);

// pixman: premultiplied sources, OVER each layer with a solid mask where the layer is
// translucent; the background with SRC.
void BM_PixmanComposeLayers(benchmark::State& state) {
  ComposeScene scene;
  std::vector<Layer> layers = scene.Layers();
  std::vector<pixman_image_t*> images;
  for (Layer& l : layers) {
    auto& px = l.picture.bgra;
    for (size_t i = 0; i < px.size(); i += 4) {
      for (int c = 0; c < 3; ++c) px[i + c] = uint8_t(px[i + c] * px[i + 3] / 255);
    }
    images.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, l.picture.width, l.picture.height,
                                              reinterpret_cast<uint32_t*>(px.data()),
                                              l.picture.width * 4));
  }
  std::vector<uint8_t> dst(size_t(kW) * kH * 4);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH,
                                               reinterpret_cast<uint32_t*>(dst.data()), kW * 4);
  std::vector<pixman_image_t*> masks;
  for (const Layer& l : layers) {
    const pixman_color_t grey{0, 0, 0, uint16_t(l.alpha * 257)};
    masks.push_back(l.alpha == 255 ? nullptr : pixman_image_create_solid_fill(&grey));
  }
  for (auto _ : state) {
    for (size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      pixman_image_composite32(i == 0 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, images[i], masks[i], d, 0,
                               0, 0, 0, l.x, l.y, l.picture.width, l.picture.height);
    }
    benchmark::DoNotOptimize(dst.data());
  }
  for (pixman_image_t* m : masks)
    if (m) pixman_image_unref(m);
  for (pixman_image_t* img : images) pixman_image_unref(img);
  pixman_image_unref(d);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LayerBytes(layers)));
}
BENCHMARK(BM_PixmanComposeLayers)->Unit(benchmark::kMillisecond);

// One frame of a soft-edged wipe whose rule picture is half the screen size, stretched over
// the 1280x720 captured frame (the usual case: rule pictures are made smaller than the screen).
constexpr int kRuleBorder = 100, kRuleRange = 64;

vesk::Image RulePicture() {
  vesk::Image rule = Picture(kW / 2, kH / 2, false, 9);
  for (size_t i = 0; i < rule.bgra.size(); i += 4) rule.bgra[i] = uint8_t(i / 4 * 37 / 640);
  return rule;
}

void BM_RuleWipeScaledRule(benchmark::State& state) {
  vesk::Platform p;
  vesk::ResizeBackBuffer(p, kW, kH);
  auto image = [&](const vesk::Image& img, bool rule) {
    vesk::PixelsHandle px = vesk::CreatePixels(p, img.width, img.height);
    vesk::GetPixelsAddress(p, px)->data = img.bgra;
    return rule ? vesk::RuleImageFromPixels(p, px) : vesk::ImageFromPixels(p, px);
  };
  const vesk::ImageHandle frame = image(Picture(kW, kH, false, 1), false);
  const vesk::ImageHandle rule = image(RulePicture(), true);
  vesk::SetBlendMode(p, vesk::BlendMode::kAlpha, 255);
  for (auto _ : state) {
    vesk::DrawImageThroughRule(p, 0, 0, frame, rule, kRuleBorder, kRuleRange, false);
    benchmark::DoNotOptimize(p.backBuffer.bgra.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_RuleWipeScaledRule)->Unit(benchmark::kMillisecond);

// pixman: the opaque frame OVER the screen through an a8 mask of the rule's coverage, scaled 2x
// by a transform with nearest sampling.
void BM_PixmanRuleWipeScaledRule(benchmark::State& state) {
  vesk::Image frame = Picture(kW, kH, false, 1);
  const vesk::Image rule = RulePicture();
  std::vector<uint8_t> cover(size_t(rule.width) * rule.height);
  for (size_t i = 0; i < cover.size(); ++i) {
    const int level = rule.bgra[i * 4];
    cover[i] =
        uint8_t(level <= kRuleBorder ? 0 : std::min(255, (level - kRuleBorder) * 255 / kRuleRange));
  }
  std::vector<uint8_t> dst(size_t(kW) * kH * 4, 0xff);
  pixman_image_t* s = pixman_image_create_bits(
      PIXMAN_x8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(frame.bgra.data()), kW * 4);
  pixman_image_t* m = pixman_image_create_bits(
      PIXMAN_a8, rule.width, rule.height, reinterpret_cast<uint32_t*>(cover.data()), rule.width);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH,
                                               reinterpret_cast<uint32_t*>(dst.data()), kW * 4);
  pixman_transform_t half;
  pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(m, &half);
  pixman_image_set_filter(m, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, m, d, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(m);
  pixman_image_unref(d);
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_PixmanRuleWipeScaledRule)->Unit(benchmark::kMillisecond);

void BM_MemcpyLayerBytes(benchmark::State& state) {
  ComposeScene scene;
  const size_t bytes = LayerBytes(scene.Layers());
  std::vector<uint8_t> src(bytes, 1), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyLayerBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

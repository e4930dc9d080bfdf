// A game folder with procedurally drawn pictures in "vq_pg", an engine on the fake platform with
// its dispatch tables filled, and helpers to read composed pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/test_engine.h"
#include "core/engine.h"

namespace vesk::test {

// 0xAARRGGBB for the pixel at (x, y).
using PixelFn = std::function<uint32_t(int x, int y)>;

class GraphicsGame {
 public:
  explicit GraphicsGame(int width = 640, int height = 480);
  ~GraphicsGame();
  GraphicsGame(const GraphicsGame&) = delete;
  GraphicsGame& operator=(const GraphicsGame&) = delete;

  void AddPicture(const std::string& name, int w, int h, const PixelFn& pixel);
  void AddSolid(const std::string& name, int w, int h, uint32_t argb) {
    AddPicture(name, w, h, [argb](int, int) { return argb; });
  }
  // The back buffer's pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const;
  // Composes one frame into the back buffer.
  void Compose();
  const std::filesystem::path& dir() const { return dir_; }

  FakeClock clock;
  std::unique_ptr<Engine> e;

 private:
  std::filesystem::path dir_;
};

}  // namespace vesk::test

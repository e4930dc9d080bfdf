/*
 * Creates a temporary game folder and a test engine on the fake platform. Pictures are written as
 * PNG files into the folder's vq_pg directory, so the engine loads them the same way it loads game
 * pictures. The destructor removes the folder.
 */
#include "graphics/graphics_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/compose_frame.h"
#include "app/dispatch_tables.h"
#include "graphics/compose.h"
#include "graphics/layers.h"

namespace vesk::test {
namespace fs = std::filesystem;

GraphicsGame::GraphicsGame(int width, int height) {
  std::string pattern = (fs::temp_directory_path() / "vesk-graphics-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs the string's writable buffer.
  dir_ = mkdtemp(pattern.data());
  fs::create_directories(dir_ / "vq_pg");
  e = MakeTestEngine(clock);
  e->gameDir = dir_;
  e->reports.quiet = true;
  e->sys.screenWidth = width;
  e->sys.screenHeight = height;
  ResizeBackBuffer(e->platform, width, height);
  // Pictures come from the plain "vq_pg" folder; a game without scripts opens no containers.
  e->archives.pictures[0].folderPrefix = "vq_pg\\";
  e->archives.pictures[0].exists = true;
  FillDispatchTables(*e);
  FillLayoutDefaults(*e);
}

GraphicsGame::~GraphicsGame() {
  // The engine is destroyed before the folder is removed. The error_code overload keeps a failed
  // removal from throwing in the destructor.
  e.reset();
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void GraphicsGame::AddPicture(const std::string& name, int w, int h, const PixelFn& pixel) {
  Image img;
  img.width = w;
  img.height = h;
  img.bgra.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      // Pixels are stored row by row, 4 bytes each. A 0xAARRGGBB value is split into B, G, R, A
      // bytes, so 0xFF00FF00 becomes 00 FF 00 FF.
      uint8_t* p = &img.bgra[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4];
      p[0] = static_cast<uint8_t>(c);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c >> 16);
      p[3] = static_cast<uint8_t>(c >> 24);
    }
  }
  std::string error;
  ASSERT_TRUE(WritePng(img, dir_ / "vq_pg" / (name + ".png"), error)) << error;
}

uint32_t GraphicsGame::Pixel(int x, int y) const {
  const Image* back = GetImage(e->platform, kBackBuffer);
  const uint8_t* p = &back->bgra[(static_cast<size_t>(y) * static_cast<size_t>(back->width) +
                                  static_cast<size_t>(x)) *
                                 4];
  // Rebuilds 0xRRGGBB from bytes 2, 1 and 0, dropping the alpha byte.
  return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

void GraphicsGame::Compose() {
  ComposeFrame(*e);
}

}  // namespace vesk::test

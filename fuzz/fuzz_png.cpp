// libFuzzer target: PNG bytes from outside go through the decoder and, when they decode, through
// image creation and a scaled draw, so a bad header cannot turn into an out-of-bounds access.
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::Platform p;
  vesk::ResizeBackBuffer(p, 64, 48);
  vesk::PixelsHandle px = vesk::LoadPixelsMemory(p, data, size);
  if (px == vesk::kNoHandle) return 0;
  vesk::ImageHandle img = vesk::ImageFromPixels(p, px);
  vesk::SetBlendMode(p, vesk::BlendMode::kAlpha, 200);
  vesk::DrawImageStretched(p, -3, -2, 70, 50, img, true);
  vesk::ReleaseImage(p, img);
  vesk::ReleasePixels(p, px);
  return 0;
}

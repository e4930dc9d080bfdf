// libFuzzer target: JPEG bytes of a picture-sequence frame go through the decoder and, when they
// decode, become a drawable frame and a rule image and are drawn through each other, stretched,
// as a sequence frame and a wipe would use them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/picture_sequence.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::Platform p;
  vesk::ResizeBackBuffer(p, 64, 48);
  std::string error;
  vesk::PixelsHandle px = vesk::DecodeJpegPixels(p, std::span<const uint8_t>(data, size), error);
  if (px == vesk::kNoHandle) return 0;
  vesk::ImageHandle frame = vesk::ImageFromPixels(p, px);
  vesk::ImageHandle rule = vesk::RuleImageFromPixels(p, px);
  vesk::DrawImageStretched(p, 0, 0, 64, 48, frame, false);
  vesk::DrawImageThroughRule(p, -5, -3, frame, rule, 100, 64, false);
  vesk::ReleaseImage(p, rule);
  vesk::ReleaseImage(p, frame);
  vesk::ReleasePixels(p, px);
  return 0;
}

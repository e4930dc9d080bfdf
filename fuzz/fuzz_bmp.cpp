// Windows bitmap reader: any file given as a "BMP" picture. A decoded picture must have the size
// its header claims and stay inside the picture limits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bmp_io.h"
#include "platform/picture_limits.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::Platform p;
  const std::vector<uint8_t> bytes(data, data + size);
  const vesk::PixelsHandle h = vesk::LoadBmpPixelsMemory(p, bytes);
  const vesk::PixelBuffer* b = vesk::GetPixelsAddress(p, h);
  if (h == vesk::kNoHandle) return 0;
  if (!b || !vesk::ValidPictureSize(b->width, b->height) ||
      b->data.size() != size_t(b->width) * size_t(b->height) * 4) {
    __builtin_trap();
  }
  return 0;
}

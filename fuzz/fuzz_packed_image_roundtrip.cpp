// Encoder against decoder: any bytes as pixels (the first byte sets the width) must come back
// exactly, whichever stages and parse the next byte chooses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/packed_image.h"
#include "archive/packed_image_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = data[0] % 64 + 1;
  const int choice = data[1];
  const size_t pixels = (size - 2) / 4;
  const int height = int(pixels / size_t(width));
  std::vector<uint8_t> bgra(data + 2, data + 2 + size_t(width) * height * 4);
  const int stages[] = {-1, 0, 0x40, 0x80, 0xC0};
  vesk::PackOptions options{stages[choice % 5], (choice & 0x80) != 0};
  const auto packed = vesk::EncodePackedImage(bgra, width, height, options);
  vesk::DecodedImage back;
  std::string error;
  if (!vesk::DecodePackedImageBytes(packed, back, error) || back.bgra != bgra) __builtin_trap();
  return 0;
}

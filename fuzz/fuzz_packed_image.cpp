// Packed-picture decoder: any bytes as a whole entry (header and stream).
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/packed_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::DecodedImage image;
  std::string error;
  if (vesk::DecodePackedImageBytes({data, size}, image, error) &&
      image.bgra.size() != size_t(image.width) * image.height * 4) {
    __builtin_trap();  // success must always mean a whole picture
  }
  return 0;
}

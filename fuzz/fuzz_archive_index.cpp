// Container index reader: the first byte picks the family, the rest is the container file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "archive/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto family = vesk::ArchiveFamily(data[0] % 7);
  vesk::ArchiveIndex index;
  std::vector<std::string> problems;
  std::span<const uint8_t> file(data + 1, size - 1);
  if (!vesk::ParseArchiveBytes(family, file, index, problems)) return 0;
  for (int i = 0; i < index.count; ++i) {
    // Every accepted entry lies inside the file.
    if (uint64_t(index.offsets[size_t(i)]) + index.sizes[size_t(i)] > file.size()) __builtin_trap();
    vesk::FindInIndex(index, index.names[size_t(i)], 1);
  }
  return 0;
}

// The bitmap reader over bytes already in memory (LoadBmpPixelsFile reads the file first).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace vesk {

PixelsHandle LoadBmpPixelsMemory(Platform& p, const std::vector<uint8_t>& bytes);

}  // namespace vesk

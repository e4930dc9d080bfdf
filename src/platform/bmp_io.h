// The bitmap reader over bytes already in memory (LoadBmpPixelsFile reads the file first), and
// the 32-bit bitmap writer of the set previews.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk {

PixelsHandle LoadBmpPixelsMemory(Platform& p, const std::vector<uint8_t>& bytes);

// The image as an uncompressed 32-bit bottom-up bitmap, alpha kept in the fourth byte.
std::vector<uint8_t> EncodeBmp32(const Image& img);

// Writes EncodeBmp32 of the image to `file` (replacing it); false with a message on failure.
bool WriteBmp(const Image& img, const std::filesystem::path& file, std::string& error);

}  // namespace vesk

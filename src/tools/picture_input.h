// Reading PNG and JPEG files into 32-bit blue-green-red-alpha pixels, for the picture tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

struct PictureData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;
};

// Tells PNG from JPEG by the file's first bytes. False with a message for anything else or a
// damaged file.
bool ReadPictureFile(const std::filesystem::path& file, PictureData& out, std::string& error);

}  // namespace vesk

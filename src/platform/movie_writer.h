// Writing short movies made by code: MPEG-1 with MP2 sound (".mpg") or Theora with Vorbis sound
// (".ogv"), through FFmpeg's encoders. The tests and the demo game make their movies with it, so
// no recorded movie is kept in the repository.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vesk {

struct MovieRecipe {
  int width = 64;
  int height = 48;
  int framesPerSecond = 30;  // MPEG-1 takes only the standard rates (24, 25, 30, 50, 60)
  int frameCount = 10;
  // Paints picture `index` into `bgra` (width x height x 4, blue-green-red-alpha).
  std::function<void(int index, std::vector<uint8_t>& bgra)> drawFrame;
  double toneHz = 0;  // a steady sine over the whole movie; 0: no sound stream
  int toneAmplitude = 8000;
};

// Writes the movie; the container and codecs follow the extension (".ogv" Theora, else MPEG-1).
// False with `error` set when an encoder is missing or the file cannot be written.
bool WriteMovie(const std::filesystem::path& file, const MovieRecipe& recipe, std::string& error);

}  // namespace vesk

// Movie files as a game's movie container hands them to the player. No recorded movie is kept in
// the repository, so two small movies (Theora with Vorbis sound, MPEG-1 with MP2 sound) are made
// at start and each input damages one of them: byte 0 picks the movie, byte 1 how much of it is
// kept, then every three bytes (offset high, offset low, value) overwrite one byte, offsets taken
// modulo the kept length. Open must refuse what it cannot decode with a reason, and every picture
// it gives has the size it announced.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/movie_decoder.h"
#include "platform/movie_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> gMovies[2];

fs::path TempPath(const char* extension) {
  return fs::temp_directory_path() / ("vesk-fuzz-movie-" + std::to_string(::getpid()) + extension);
}

std::vector<uint8_t> MakeMovie(const char* extension, double toneHz) {
  vesk::MovieRecipe recipe;
  recipe.width = 32;
  recipe.height = 24;
  recipe.frameCount = 4;
  recipe.toneHz = toneHz;
  recipe.drawFrame = [](int index, std::vector<uint8_t>& bgra) {
    for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = uint8_t(i * 7 + size_t(index) * 40);
  };
  const fs::path file = TempPath(extension);
  std::string error;
  std::vector<uint8_t> bytes;
  if (!vesk::WriteMovie(file, recipe, error) || !vesk::ReadWholeFile(file, bytes)) {
    std::fprintf(stderr, "fuzz_movie: cannot make the %s movie: %s\n", extension, error.c_str());
    std::abort();
  }
  fs::remove(file);
  return bytes;
}

std::vector<uint8_t> Damaged(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& base = gMovies[data[0] & 1];
  std::vector<uint8_t> out(base.begin(), base.begin() + long(base.size() * (data[1] + 1) / 256));
  if (out.empty()) return out;
  for (size_t i = 2; i + 3 <= size; i += 3) {
    out[(size_t(data[i]) << 8 | data[i + 1]) % out.size()] = data[i + 2];
  }
  return out;
}

void Decode(const fs::path& file) {
  std::string error;
  auto movie = vesk::MovieDecoder::Open(file, error);
  if (!movie) {
    if (error.empty()) __builtin_trap();
    return;
  }
  const size_t pictureBytes = size_t(movie->Width()) * size_t(movie->Height()) * 4;
  std::deque<vesk::MovieFrame> frames;
  std::vector<int16_t> sound;
  // A few hundred packets reach every decoding path; a longer movie only repeats them.
  for (int packet = 0; packet < 300 && movie->DecodeMore(frames, sound); ++packet) {
    for (const vesk::MovieFrame& f : frames) {
      if (f.bgra.size() != pictureBytes) __builtin_trap();
    }
    frames.clear();
    if (sound.size() % 2 != 0) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gMovies[0] = MakeMovie(".ogv", 440);
  gMovies[1] = MakeMovie(".mpg", 440);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::vector<uint8_t> movie = Damaged(data, size);
  const fs::path file = TempPath(data[0] & 1 ? ".mpg" : ".ogv");
  std::string error;
  if (!vesk::WriteFileAtomically(file, movie.data(), movie.size(), error)) return 0;
  Decode(file);
  fs::remove(file);
  return 0;
}

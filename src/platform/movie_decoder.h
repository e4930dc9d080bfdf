// Reading movie files: MPEG-1/2 (".mpg") and Ogg Theora (".ogv") pictures decoded and converted
// to blue-green-red-alpha, their sound to the mixer's 44100 Hz stereo 16-bit. Only these
// containers and codecs are accepted, so a movie file cannot reach the rest of FFmpeg's parsers.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

// One decoded picture, shown from startMs until the next one (times from the movie's start).
struct MovieFrame {
  int64_t startMs = 0;
  int64_t endMs = 0;
  std::vector<uint8_t> bgra;  // width x height x 4, alpha 255
};

class MovieDecoder {
 public:
  // Opens `file`; nullptr with `error` set when it is not a movie we can decode.
  static std::unique_ptr<MovieDecoder> Open(const std::filesystem::path& file, std::string& error);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int Width() const;
  int Height() const;
  bool HasSound() const;

  // Reads one packet and appends what it decodes to `frames` and `sound` (interleaved stereo).
  // False once the file is exhausted and the decoders are drained.
  bool DecodeMore(std::deque<MovieFrame>& frames, std::vector<int16_t>& sound);

  // Damage met while decoding (the first problem and how many followed); empty when none.
  std::string Problems() const;

 private:
  struct Impl;
  explicit MovieDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace vesk

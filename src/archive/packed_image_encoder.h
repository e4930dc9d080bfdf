// The encoder of packed pictures (the `vesk image encode` tool): it tries the delta and
// run-length stages in every combination, keeps the one whose LZ stream is smallest, and codes
// that with an optimal parse.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vesk {

struct PackOptions {
  int stages = -1;  // -1: choose per picture; else kStageRunLength | kStageDelta
  bool optimal = true;
  std::function<void(int percent)> progress = nullptr;  // 0-100 now and then, as LzOptions
};

// Encodes width x height blue-green-red-alpha pixels into a whole packed-picture entry.
// Width and height must each fit 16 bits.
std::vector<uint8_t> EncodePackedImage(std::span<const uint8_t> bgra, int width, int height,
                                       const PackOptions& options);

// The inverse stages, exposed for tests.
std::vector<uint8_t> EncodeDeltaStage(std::span<const uint8_t> data);
std::vector<uint8_t> EncodeRunLengthStage(std::span<const uint8_t> data);

}  // namespace vesk

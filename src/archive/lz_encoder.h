// The encoder for the LZ stage of packed pictures: hash-chain match search over the 16 KiB
// window, and either a greedy parse (fast, used to compare stage choices) or an optimal parse
// that picks the cheapest sequence of literals, literal runs and matches by dynamic programming.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vesk {

struct LzOptions {
  bool optimal = true;
  int chainDepth = 48;  // candidates tried per position
  // Told the share of the parse done, 0-100, now and then (the optimal parse of a large
  // picture takes seconds).
  std::function<void(int percent)> progress = nullptr;
};

std::vector<uint8_t> EncodeLzStage(std::span<const uint8_t> data, const LzOptions& options);

}  // namespace vesk

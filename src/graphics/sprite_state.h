// Character state that script commands set directly and the composer reads: the free-placement
// alpha and zoom of the 40 character slots and the BRING mode.
#pragma once

#include <array>

namespace vesk {

struct Engine;

inline constexpr int kSpriteSlotCount = 40;

struct SpriteSlotSettings {
  std::array<int, kSpriteSlotCount> alpha;   // 0-255
  std::array<int, kSpriteSlotCount> zoom{};  // TRANS_SPR percent, BRING 8.8 scale; 0 unscaled
  int bringMode = 1;                         // 0 FAST, 1 normal, 2 SLOW (stored, nothing reads it)
  SpriteSlotSettings() { alpha.fill(255); }
};

}  // namespace vesk

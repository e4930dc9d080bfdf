// Character state that script commands set directly and the composer reads: the free-placement
// alpha and zoom of the 40 character slots and the BRING mode.
#pragma once

#include <array>

namespace vesk {

struct Engine;

inline constexpr int kSpriteSlotCount = 40;

// BRING writes its zoom as an 8.8 scale (256 = 1:1, 256 + 64 per step) where ZOOM_SPR and the
// composer use percent; the scale is converted on the way in. Each BRING step is exactly 25%.
inline constexpr int ZoomPercentFromScale(int scale) {
  return scale * 100 / 256;
}

struct SpriteSlotSettings {
  std::array<int, kSpriteSlotCount> alpha;   // 0-255
  std::array<int, kSpriteSlotCount> zoom{};  // percent (ZOOM_SPR); 0 unscaled
  int bringMode = 1;                         // 0 FAST, 1 normal, 2 SLOW (stored, nothing reads it)
  SpriteSlotSettings() { alpha.fill(255); }
};

}  // namespace vesk

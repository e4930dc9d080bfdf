// Character and shake state that script commands set directly and the composer reads: the
// free-placement alpha and zoom of the 40 character slots, the BRING mode, and the screen shake.
#pragma once

#include <array>

namespace vesk {

struct Engine;

inline constexpr int kSpriteSlotCount = 40;

struct SpriteSlotSettings {
  std::array<int, kSpriteSlotCount> alpha;  // 0-255
  std::array<int, kSpriteSlotCount> zoom{};  // TRANS_SPR percent, BRING 8.8 scale; 0 unscaled
  int bringMode = 1;                          // 0 FAST, 1 normal, 2 SLOW (stored, nothing reads it)
  SpriteSlotSettings() { alpha.fill(255); }
};

// 1 horizontal, 2 vertical, 3 both, 4 background only; 0 none.
struct ShakeState {
  int kind = 0;
  int amplitude = 0;
  int stepsLeft = 0;
  int stepsTotal = 0;
  int frameCounter = 0;
};

// SHAKE type, amplitude, time: amplitude 0 means 10, time 0 means 80; the step count is
// time / 10 (time / 20 while skipping), at least 2. The script waits until the shake ends.
void StartShake(Engine& e, int type, int amplitude, int time);

}  // namespace vesk

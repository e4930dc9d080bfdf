/*
 * Turns the time since the last present into a wait that fills out one refresh period.
 */
#include "platform/sdl/present_pace.h"

namespace vesk {

uint32_t PresentDelayMs(uint64_t elapsedTicks, uint64_t ticksPerSecond, int refreshHz) {
  const uint64_t hz = refreshHz > 0 ? static_cast<uint64_t>(refreshHz) : 60;
  const uint64_t period = ticksPerSecond / hz;
  if (elapsedTicks >= period * 9 / 10) return 0;
  // At 1000000 ticks per second and 60 Hz, the period is 16666, so an elapsed 5000 gives 12 ms.
  return static_cast<uint32_t>(((period - elapsedTicks) * 1000 + ticksPerSecond / 2) /
                               ticksPerSecond);
}

}  // namespace vesk

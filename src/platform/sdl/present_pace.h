// Keeping presents at most one per display refresh when the driver's vertical-blank wait does not
// hold them back (vsync forced off, a minimised window): the frame loop counts on that pace.
#pragma once

#include <cstdint>

namespace vesk {

// Milliseconds to wait before a present that comes `elapsedTicks` after the previous one (ticks of
// `ticksPerSecond`) on a display of `refreshHz` (0 or less: unknown, taken as 60). Presents that
// come at least nine tenths of a refresh apart were held by the driver and wait no more.
uint32_t PresentDelayMs(uint64_t elapsedTicks, uint64_t ticksPerSecond, int refreshHz);

}  // namespace vesk

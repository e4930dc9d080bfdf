// How the frame loop paces itself for the display's refresh rate. Chosen at start and again
// after every screen-mode change, since a new display mode may run at another rate.
#pragma once

namespace vesk {

struct Engine;

// The pacing mode for a display refresh rate (rates below 20 Hz count as 20).
int PacingModeForRate(int refreshHz);
void ChoosePacingMode(Engine& e);

}  // namespace vesk

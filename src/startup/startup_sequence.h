// The start-up sequence: brings up the platform and every subsystem in order, then loads the
// start script. False after a fatal problem (already shown to the player).
#pragma once

namespace vesk {

struct Engine;

bool RunStartupSequence(Engine& e);

}  // namespace vesk

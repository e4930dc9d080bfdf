// The start-up sequence: brings up the platform and every subsystem in a fixed order, reads the
// definition scripts, loads the start script and leaves the engine in script mode. Each step is
// traced into the start-up log when the registry asks for it.
#pragma once

namespace vesk {

struct Engine;

// False when the game cannot run: the platform did not start, or a fatal problem was shown to
// the player (quitRequested is then set).
bool RunStartupSequence(Engine& e);

}  // namespace vesk

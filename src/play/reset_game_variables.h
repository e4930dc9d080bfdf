// The new-game reset: playthrough variables to zero, then the scene cells every new game starts
// from (text colours, message-window geometry, append containers, script choice mirrors).
// Run at start-up and by the script commands GAMEINIT and TITLEMODE.
#pragma once

namespace vesk {

struct Engine;

void ResetGameVariables(Engine& e);

}  // namespace vesk

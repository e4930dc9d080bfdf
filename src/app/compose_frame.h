// ComposeFrame: draws one whole frame into the back buffer in the engine's fixed order, calling
// each subsystem's drawing directly: a full-screen animation, else the scene by game mode (layers,
// message window, click-wait icon, choices), the screen of the overlay, the dialog and side menu,
// the transition, the letterbox and the developer strip.
#pragma once

namespace vesk {

struct Engine;

void ComposeFrame(Engine& e);

}  // namespace vesk

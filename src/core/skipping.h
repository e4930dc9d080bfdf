// Skipping on or off. The keyboard, the quick buttons, the settings and a choice all switch it,
// so it sits at the bottom of the engine.
#pragma once

namespace vesk {

struct Engine;

// Switches skipping on or off, keeping the skip cell (S8) in step; fromCtrl: held Ctrl started
// it, so releasing Ctrl ends it.
void SetSkipping(Engine& e, bool on, bool fromCtrl);

}  // namespace vesk

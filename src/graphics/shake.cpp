/*
 * Sets up SHAKE's state and marks an effect busy.
 */
#include "app/engine.h"
#include "graphics/sprite_state.h"

namespace vesk {

void StartShake(Engine& e, int type, int amplitude, int time) {
  ShakeState& s = e.shake;
  s.kind = type + 1;
  s.amplitude = amplitude & 0xFF;
  if (s.amplitude == 0) s.amplitude = 10;
  int duration = time & 0xFF;
  if (duration == 0) duration = 80;
  // A duration of 80 gives 8 steps, or 4 while skipping; there are always at least 2.
  int steps = duration / (e.game.skipMode ? 20 : 10);
  if (steps < 2) steps = 2;
  s.stepsLeft = steps;
  s.stepsTotal = steps;
  s.frameCounter = 0;
  e.game.effectBusy = 1;
}

}  // namespace vesk

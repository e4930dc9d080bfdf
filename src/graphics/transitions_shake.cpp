// Screen shake: offsets that decay step by step, three frames a step.
#include <algorithm>

#include "core/engine.h"
#include "graphics/picture_sequence.h"
#include "graphics/rules.h"
#include "graphics/script_movie.h"
#include "graphics/transitions.h"

namespace vesk {

// Kind is stored one above the argument, so 0 means no shake. A zero amplitude becomes 10 and a
// zero duration becomes 80, at one step per 10, halved while skipping and never below 2: duration
// 80 gives 8 steps, or 4 when skipping. effectBusy stays 1 until UpdateShake counts the steps out.
void StartShake(Engine& e, int kind, int amplitude, int duration) {
  ShakeState& s = e.effects.shake;
  s.kind = (kind & 0xFF) + 1;
  s.held = false;
  s.amplitude = amplitude & 0xFF;
  if (s.amplitude == 0) s.amplitude = 10;
  int time = duration & 0xFF;
  if (time == 0) time = 80;
  int steps = time / 10;
  if (e.game.skipMode != 0) steps /= 2;
  s.steps = s.stepsLeft = std::max(steps, 2);
  s.frameCounter = 0;
  e.game.effectBusy = 1;
}

namespace {

// (r mod 2A) − A for a fresh random r: a jitter in [−A, A).
int Jitter(Engine& e, int a) {
  return NextRandom(e.random) % (2 * a) - a;
}

}  // namespace

void UpdateShake(Engine& e) {
  ShakeState& s = e.effects.shake;
  s.sx = s.sy = s.bx = s.by = 0;
  if (s.kind == 0 || (s.steps <= 0 && !s.held)) return;
  const int a = std::max(s.amplitude, 1);
  const int n = s.stepsLeft;
  // The offset flips sign with the parity of stepsLeft and shrinks with it: amplitude 10 over 8
  // steps gives +10 at 8 left, then -8 at 7 left.
  const int decayed = s.steps > 0 ? (n % 2 == 1 ? -1 : 1) * (a * n / s.steps) : 0;
  switch (s.kind) {
    case 1:
      s.sx = decayed;
      break;
    case 2:
      s.sy = decayed;
      break;
    case 3:
      s.sx = Jitter(e, a) * n / s.steps;
      s.sy = Jitter(e, a) * n / s.steps;
      break;
    case 4:
      s.bx = Jitter(e, a);
      s.by = Jitter(e, a);
      break;
    default:
      break;
  }
  if (s.held) return;
  if (s.stepsLeft > 0) {
    // The counter runs 0, 1, 2 before a step goes, so each step lasts three calls.
    if (s.frameCounter >= 2) {
      s.frameCounter = 0;
      --s.stepsLeft;
    } else {
      ++s.frameCounter;
    }
  }
  if (s.stepsLeft <= 0) {
    s.kind = 0;
    e.game.effectBusy = 0;
  }
}

void ReleaseEffects(Engine& e) {
  EndTransition(e, false);
  LoadRulePicture(e, "");
  StopSequence(e, e.effects.backgroundSequence);
  StopSequence(e, e.effects.fullScreenSequence);
}

}  // namespace vesk

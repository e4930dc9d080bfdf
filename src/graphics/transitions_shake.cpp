// Screen shake (offsets that decay step by step, three frames a step), waiting for effects, and
// the effects' entries in the shell's hooks.
#include <algorithm>

#include "app/engine.h"
#include "app/main_loop.h"
#include "graphics/picture_sequence.h"
#include "graphics/rules.h"
#include "graphics/script_movie.h"
#include "graphics/transitions.h"
#include "script/commands/command_routes.h"

namespace vesk {

void StartShake(Engine& e, int kind, int amplitude, int duration) {
  ShakeState& s = e.effects.shake;
  s.kind = (kind & 0xFF) + 1;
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
  if (s.kind == 0 || s.steps <= 0) return;
  const int a = std::max(s.amplitude, 1);
  const int n = s.stepsLeft;
  const int decayed = (n % 2 == 1 ? -1 : 1) * (a * n / s.steps);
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
  if (s.stepsLeft > 0) {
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

void WaitForEffect(Engine& e) {
  while (e.game.effectBusy != 0 && !e.sys.quitRequested) {
    if (!PumpMessages(e.platform)) e.sys.quitRequested = 1;
    RunBlockingFrame(e);
  }
}

void ReleaseEffects(Engine& e) {
  EndTransition(e, false);
  LoadRulePicture(e, "");
  StopSequence(e, e.effects.backgroundSequence);
  StopSequence(e, e.effects.fullScreenSequence);
}

void InstallEffects(Engine& e) {
  EngineHooks& h = e.hooks;
  h.endTransitionByClick = [](Engine& en) { EndTransition(en, true); };
  h.interruptibleEffectWaiting = [](Engine& en) {
    return en.effects.scroll.running && en.effects.scroll.interrupted == 0;
  };
  h.markEffectInterrupted = [](Engine& en) { en.effects.scroll.interrupted = 4; };
  h.reloadFadeMask = ReloadFadeMask;
  h.scrollFinished = [](Engine& en) { return !en.effects.scroll.running; };
  h.drawTransition = DrawTransition;
  h.drawBackgroundAnimation = DrawBackgroundSequence;
  InstallMovies(e);
  // A transition that starts ends the script's steps for this frame so its first frame shows.
  e.routes.startTransition = [](Engine& en, int effect) {
    if (StartTransition(en, effect)) en.game.yieldRequest = 1;
  };
  InstallEffectRoutes(e);
}

}  // namespace vesk

#include "core/skipping.h"

#include "core/engine.h"

namespace vesk {

void SetSkipping(Engine& e, bool on, bool fromCtrl) {
  e.game.skipMode = on ? 1 : 0;
  e.game.skipFromCtrl = on && fromCtrl ? 1 : 0;
  e.game.skipRequested = on ? 1 : 0;
  e.vars.scene[kCellSkipping] = on ? 1 : 0;
}

void SuspendSkipping(Engine& e) {
  e.game.skipMode = 0;
  e.vars.scene[kCellSkipping] = 0;
}

void ResumeRequestedSkipping(Engine& e) {
  if (e.game.skipRequested == 0) return;
  e.game.skipMode = 1;
  e.vars.scene[kCellSkipping] = 1;
}

}  // namespace vesk

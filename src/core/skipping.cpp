#include "core/skipping.h"

#include "core/engine.h"

namespace vesk {

void SetSkipping(Engine& e, bool on, bool fromCtrl) {
  e.game.skipMode = on ? 1 : 0;
  e.game.skipFromCtrl = on && fromCtrl ? 1 : 0;
  e.vars.scene[kCellSkipping] = on ? 1 : 0;
}

}  // namespace vesk

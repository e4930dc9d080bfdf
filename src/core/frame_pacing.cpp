#include "core/frame_pacing.h"

#include "core/engine.h"

namespace vesk {

int PacingModeForRate(int refreshHz) {
  int hz = refreshHz < 20 ? 20 : refreshHz;
  if (hz >= 120) return 0;
  if (hz >= 61) return 1;
  if (hz >= 59) return 2;
  if (hz >= 29) return 3;
  if (hz >= 24) return 4;
  return 5;
}

void ChoosePacingMode(Engine& e) {
  e.sys.pacingMode = PacingModeForRate(GetDisplayRefreshRate(e.platform));
}

}  // namespace vesk

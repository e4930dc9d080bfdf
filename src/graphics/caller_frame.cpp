/*
 * Ends a frame that its caller drew: sound update, then framesBehind measured from frameStartMs,
 * then the present, so the count is taken before FlipScreen's own time.
 */
#include "graphics/caller_frame.h"

#include "core/engine.h"
#include "sound/sound.h"

namespace vesk {

int BlockingFramesBehind(Engine& e) {
  const int64_t elapsed = GetTimeMs(e.platform) - e.sys.frameStartMs;
  int behind = elapsed < kFrameMs ? 0 : static_cast<int>(elapsed / kFrameMs);
  if (behind > 8) behind = 0;
  e.sys.framesBehind = behind;
  return behind;
}

int FinishCallerFrame(Engine& e) {
  UpdateSound(e);
  const int behind = BlockingFramesBehind(e);
  FlipScreen(e.platform);
  return behind;
}

}  // namespace vesk

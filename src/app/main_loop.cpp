#include "app/main_loop.h"

#include "app/compose_frame.h"
#include "app/frame_tick.h"
#include "app/input_routing.h"
#include "core/engine.h"
#include "core/frame_pacing.h"
#include "graphics/caller_frame.h"
#include "sound/sound.h"

namespace vesk {

namespace {

int64_t ElapsedMs(Engine& e) {
  return GetTimeMs(e.platform) - e.sys.frameStartMs;
}

// The catch-up count after a doubled or tripled tick (pacing modes 3 and 4).
int FramesBehindAfterExtraTicks(int64_t elapsed) {
  int64_t behind = elapsed / kFrameMs;
  if (behind > 0) --behind;
  return behind > 20 ? 0 : static_cast<int>(behind);
}

void PaceFrame(Engine& e) {
  SystemState& s = e.sys;
  switch (s.pacingMode) {
    case 0:
    case 5: {
      FlipScreen(e.platform);
      int64_t elapsed = ElapsedMs(e);
      // The original sleeps for the elapsed time itself, not the rest of the 16 ms; kept, since
      // games were tuned against it.
      if (elapsed > 1 && elapsed < kFrameMs) SleepMs(e.platform, static_cast<int>(elapsed));
      if (elapsed > kFrameMs) {
        s.framesBehind += static_cast<int>(elapsed / kFrameMs);
        if (s.framesBehind > 20) s.framesBehind = 0;
      }
      break;
    }
    case 1:
    case 2:
      FlipScreen(e.platform);
      break;
    case 3:
    case 4:
      s.framesBehind = 0;
      RunFrameTick(e);
      if (s.pacingMode == 4 && s.frameCounter % 4 == 3) RunFrameTick(e);
      s.framesBehind = FramesBehindAfterExtraTicks(ElapsedMs(e));
      FlipScreen(e.platform);
      break;
    default:
      break;
  }
}

}  // namespace

bool RunFramePass(Engine& e) {
  SystemState& s = e.sys;
  s.frameStartMs = GetTimeMs(e.platform);
  RunFrameTick(e);
  if (!PumpMessages(e.platform)) return false;
  int64_t behind = ElapsedMs(e) / kFrameMs;
  s.framesBehind = behind > 10 ? 0 : static_cast<int>(behind);
  PaceFrame(e);
  ++s.frameCounter;
  return true;
}

void RunFrameLoop(Engine& e, const FrameHook& beforeFrame) {
  while (e.sys.quitRequested == 0) {
    if (e.options.maxFrames > 0 && e.platform.presentedFrames >= e.options.maxFrames) break;
    if (beforeFrame) beforeFrame(e);
    if (!RunFramePass(e)) break;
  }
}

int RunBlockingFrame(Engine& e) {
  e.sys.frameStartMs = GetTimeMs(e.platform);
  // A move can last a minute: window events are taken here too, so input stays current and a
  // closed window ends the wait (the waiting loops stop once quitRequested is set).
  if (!PumpMessages(e.platform)) e.sys.quitRequested = 1;
  PollInput(e);
  UpdateSound(e);
  ComposeFrame(e);
  int behind = BlockingFramesBehind(e);
  FlipScreen(e.platform);
  return behind;
}

}  // namespace vesk

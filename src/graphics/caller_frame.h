// The end of a frame that a waiting loop drew itself (picture scrolls, gallery effects): the
// sound update, the frames-behind count and the present.
#pragma once

namespace vesk {

struct Engine;

// framesBehind from frameStartMs by the waiting loops' rule: 0 under 16 ms, else elapsed / 16,
// and 0 again above 8 frames.
int BlockingFramesBehind(Engine& e);

// For code that draws its own frames after setting frameStartMs itself: sound update, the rule
// above, present. Returns framesBehind.
int FinishCallerFrame(Engine& e);

}  // namespace vesk

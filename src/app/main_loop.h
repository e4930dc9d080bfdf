// The entry point and the fixed-rate frame loop: one logical frame per 16 ms, paced by the
// display's refresh rate, with the catch-up count animations use after a slow frame.
#pragma once

#include <cstdint>
#include <functional>

namespace vesk {

struct Engine;

// Runs a game from start to shutdown; the result is the process exit status: 0, or 1 when an
// exception stopped the engine (it is shown as a blocking message and the shutdown still runs).
// Work done before each frame of the loop, such as the random player of a soak run.
using FrameHook = std::function<void(Engine&)>;

int EngineMain(Engine& e, const FrameHook& beforeFrame = {});

// One pass of the frame loop; false when the loop must end.
bool RunFramePass(Engine& e);
void RunFrameLoop(Engine& e, const FrameHook& beforeFrame = {});

// For code that waits inside its own loop (blocking sprite moves): one whole frame. Subsystems
// reach it through Engine::runBlockingFrame.
int RunBlockingFrame(Engine& e);

// Writes back what must survive and closes the platform.
void ShutdownEngine(Engine& e);

}  // namespace vesk

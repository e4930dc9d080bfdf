// `vesk play --dev`: a developer overlay over the game picture (F9) showing where the scenario
// stands and the watched variables, and a pause (F11) with single steps (F10). Without --dev
// none of it exists and the keys do nothing; while the overlay is hidden the game picture is
// exactly what the game draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vesk {

struct Engine;

struct DeveloperOverlay {
  bool shown = false;
  bool paused = false;
  bool stepRequested = false;
  std::vector<int> watched;  // variable numbers from --watch, shown before the WATCH slots
  std::vector<std::string> drawnLines;  // what the picture holds, to rebuild it on a change only
  ImageHandle image = kNoHandle;
};

// Makes e.devOverlay with the variables named in `watchList` ("V1,G58,E3"); false with the
// offending name in `error` when one is not a variable.
bool EnableDeveloperOverlay(Engine& e, std::string_view watchList, std::string& error);

// The keys of the overlay (F9, F11, F10); each is false, doing nothing, without --dev.
bool ToggleDeveloperOverlay(Engine& e);
bool ToggleDeveloperPause(Engine& e);
bool RequestDeveloperStep(Engine& e);  // one scenario step while paused

// How the scenario may step this frame.
enum class DeveloperGate { kRun, kOneStep, kHold };
DeveloperGate TakeDeveloperGate(Engine& e);

// The overlay's lines: script and source line of the scenario, the call stack, the game mode and
// overlay screen, then the watched variables.
std::vector<std::string> DeveloperOverlayLines(Engine& e);

// Draws the overlay over the composed picture while it is shown.
void DrawDeveloperOverlay(Engine& e);

}  // namespace vesk

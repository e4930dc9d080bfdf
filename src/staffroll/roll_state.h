// What the staff roll keeps while it runs: the roll lines scrolling up, the two backgrounds it
// cross-fades between, and how far the roll has moved since the script was last stepped.
#pragma once

#include <vector>

#include "window/window_state.h"

namespace vesk {

// One line of the roll: its rendered text, where it is and how opaque. An empty picture is a
// blank line (or a slot not used yet).
struct RollLine {
  WindowPicture picture;
  int x = 0;
  int y = 0;
  int alpha = 0;
};

struct RollBackdrop {
  WindowPicture picture;
  int alpha = 0;
};

struct RollState {
  int centreX = 0;
  int lineHeight = 0;
  int lineInterval = 0;  // progress needed before the script is stepped again
  int slotCount = 0;
  int nextSlot = 0;
  int progress = 0;
  int fast = 0;
  int ending = 0;  // frames of the final fade so far; 0 while the roll runs
  int paused = 0;
  std::vector<RollLine> lines;
  RollBackdrop backdrops[2];
  int current = 0;  // which backdrop the roll fades towards
};

}  // namespace vesk

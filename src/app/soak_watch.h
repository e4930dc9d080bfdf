// The soak check of a random-input run: live pixel buffers, images and sounds and the resident
// memory, sampled while the game runs. After a warm-up, a handle count above the warm-up's peak
// plus a margin is a leak, and so is, in a run of 100000 frames or more, resident memory still
// climbing by more than 64 MiB in the second half of the run.
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

struct Engine;

struct HandleCounts {
  int pixels = 0;
  int images = 0;
  int sounds = 0;
};

struct SoakWatch {
  int64_t frames = 0;        // the run's length (--frames)
  int64_t warmUpFrames = 0;  // a tenth of the run, at least 2000 frames
  HandleCounts warmUpPeak;
  HandleCounts peak;  // after warm-up
  int64_t residentAtWarmUp = 0;
  int64_t residentAtHalf = 0;
  int64_t residentPeak = 0;  // in the second half of the run
  std::string failure;       // the first leak seen; empty while none
};

SoakWatch StartSoakWatch(int64_t frames);
// Called before each frame; samples every 250 frames.
void SampleSoak(SoakWatch& w, Engine& e);
// One line with the figures, for the terminal.
std::string SoakSummary(const SoakWatch& w);
// Resident memory of this process in bytes (0 when it cannot be read).
int64_t ResidentBytes();

}  // namespace vesk

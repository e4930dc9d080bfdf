// What the save subsystem keeps between calls: whether the global data was read (only then is it
// written back at shutdown), the screen capture a save without a thumbnail picture uses, the
// global bit set that has no other owner yet, the slot labels and the guards of the rotating saves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "saves/save_format.h"

namespace vesk {

struct SaveState {
  // Set by reading the global data (or starting it fresh on purpose); a start-up that never got
  // that far must not overwrite the player's file with empty marks at shutdown.
  bool globalDataReady = false;
  GlobalExtraBits extraBits{};
  PixelsHandle capture = kNoHandle;  // CaptureSaveScreen; lives until the next capture
  std::array<std::string, kSlotCount + 1> slotLabels;  // by slot number; 0 unused
  std::array<bool, kSlotCount + 1> slotUsed{};
  int savePage = 0;  // the pages last used on the save screen for saving and loading
  int loadPage = 0;
  // The record count (UnimplementedLog::execution) when a slot was loaded: the step that follows
  // a load never starts an automatic save.
  int64_t loadedAtRecord = -1;
  // Headless crash test: the run ends at once after this many file steps (0 = never).
  int abortAfterFileSteps = 0;
  int fileSteps = 0;
};

}  // namespace vesk

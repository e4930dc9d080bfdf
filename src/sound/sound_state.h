// The sound channels' run-time record, the sound definitions read from the system definition
// file, and where the sound settings live in the settings slots (bank G) and scene cells (S).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "system/system_definition.h"

namespace vesk {

enum SoundCategory : int {
  kCategoryMaster = 0,
  kCategoryMusic = 1,
  kCategoryVoice = 2,
  kCategoryEffect = 3,
  kCategoryLoopEffect = 4,
  kCategorySystemEffect = 5,
  kCategoryBackgroundVoice = 6,
};

// Settings slots (bank G) of the sound settings.
enum SoundSlot : int {
  kSlotCharacterVoiceLevel = 10,  // 10..41
  kSlotVoiceSpeed = 43,
  kSlotVoiceSpeed2 = 44,
  kSlotFilterMuteBits = 45,
  kSlotMuteAll = 53,
  kSlotSoundInBackground = 57,
  kSlotSkipSecondVoiceArchive = 59,
  kSlotKnobLevel = 71,  // 71..80
  kSlotKnobMuteBits = 81,
  kSlotVolumeLevel = 90,  // 90..94
  kSlotMuteMusic = 95,
  kSlotMuteVoice = 96,
  kSlotMuteEffect = 97,
  kSlotMuteFifth = 98,
};

// Scene cells (bank S) sound reads or owns.
enum SoundCell : int {
  kCellLoopDuck = 2,      // 0..10: loop effects quieter by tenths while a voice plays
  kCellNamesChanged = 6,  // the player changed a name: voices "NAME" + "X" are preferred
  kCellMusicOnce = 17,    // music plays once (the staff roll)
  kCellCurrentMusic = 808,
  kCellRequestedMusic = 851,
};

// From the system definition file: knobs, their defaults and the voice filters.
struct SoundDefinitions {
  std::array<int, 7> knobOf{0, 1, 2, 3, 4, 5, 6};  // knob index 0..9 per category
  std::array<int, 10> knobDefault{255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  std::array<VoiceFilter, kVoiceFilterCount> filters;  // "FLTnn" of the system definition
  int filterPrefixMatch = 0;
};

struct SoundState {
  SoundDefinitions defs;
  SoundHandle voiceHandle = kNoHandle;
  int voiceFactor = 256;
  SoundHandle effectHandle = kNoHandle;
  SoundHandle musicHandle = kNoHandle;
  std::array<SoundHandle, 2> bgVoiceHandle{kNoHandle, kNoHandle};
  int bgVoiceFactor = 256;
  std::array<SoundHandle, 8> loopHandle{kNoHandle, kNoHandle, kNoHandle, kNoHandle,
                                        kNoHandle, kNoHandle, kNoHandle, kNoHandle};
  std::array<int, 8> loopLevel{};  // 65536 = full
  std::array<int, 8> loopStep{};
  int crossFadeChannel = 0;
  std::array<SoundHandle, 4> systemHandle{kNoHandle, kNoHandle, kNoHandle, kNoHandle};
  int systemNext = 0;
  std::array<SoundHandle, 8> multiHandle{kNoHandle, kNoHandle, kNoHandle, kNoHandle,
                                         kNoHandle, kNoHandle, kNoHandle, kNoHandle};
  std::array<std::string, 8> multiName;
  int soundEnabled = 1;
  int musicFadeCounter = 0;
  int musicFadeStep = 0;
  int voiceSuppressed = 0;
  int soundReady = 0;
  std::string currentLoopName;
  std::string currentBgVoiceText;
};

}  // namespace vesk

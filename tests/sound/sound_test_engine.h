// A headless engine for sound tests: full classic levels, sound ready, output captured, and a
// step that runs one frame of the sound update and the mixer.
#pragma once

#include <memory>

#include "core/engine.h"
#include "platform/mixer.h"
#include "sound/sound.h"

namespace vesk::test {

inline std::unique_ptr<Engine> MakeSoundEngine() {
  auto e = std::make_unique<Engine>();
  e->platform.backend = MakeHeadlessBackend();
  PlatformInit(e->platform);
  StartAudioCapture(e->platform);
  for (int i = 0; i < 5; ++i) e->vars.settings[kSlotVolumeLevel + i] = 255;
  for (int i = 0; i < 32; ++i) e->vars.settings[kSlotCharacterVoiceLevel + i] = 255;
  e->reports.quiet = true;
  InitSound(*e);
  return e;
}

// One frame: the per-frame sound update, then the frame's share of mixed sound.
inline void RunSoundFrame(Engine& e) {
  UpdateSound(e);
  FlipScreen(e.platform);
}

inline const std::vector<int16_t>& Captured(Engine& e) {
  return PlatformMixer(e.platform).captured;
}

}  // namespace vesk::test

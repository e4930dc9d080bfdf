#include "sound/sound_release.h"

#include "core/engine.h"

namespace vesk {
namespace {

// Frees `h` when it holds a sound that no longer plays; true when it did.
bool FreeWhenFinished(Engine& e, SoundHandle& h) {
  if (h == kNoHandle || IsSoundPlaying(e.platform, h)) return false;
  ReleaseSound(e.platform, h);
  h = kNoHandle;
  return true;
}

}  // namespace

void ReleaseFinishedSounds(Engine& e) {
  SoundState& s = e.sound;
  FreeWhenFinished(e, s.effectHandle);
  for (SoundHandle& h : s.systemHandle) FreeWhenFinished(e, h);
  for (size_t i = 0; i < s.multiHandle.size(); ++i) {
    if (FreeWhenFinished(e, s.multiHandle[i])) s.multiName[i].clear();
  }
}

}  // namespace vesk

// Sound and movie operations. The mixer and the movie decoder arrive with the sound and movie
// subsystems; until then nothing loads, which every caller already handles as a missing file
// (handle -1), so games run silently instead of failing.
#include "platform/platform.h"

namespace vesk {

SoundHandle LoadSound(Platform&, std::string_view, int, int) {
  return kNoHandle;
}
void ReleaseSound(Platform&, SoundHandle) {}
void PlaySoundHandle(Platform&, SoundHandle, PlayMode, bool) {}
void StopSoundHandle(Platform&, SoundHandle) {}
bool IsSoundPlaying(Platform&, SoundHandle) {
  return false;
}
void SetSoundVolume(Platform&, int, SoundHandle) {}
void SetSoundLoopStartMs(Platform&, int, SoundHandle) {}
void SetNextSoundLengthFactor(Platform&, double) {}

int MoviePlay(Platform&, const std::filesystem::path&, bool) {
  return -1;
}
void MoviePause(Platform&) {}
bool MovieIsPlaying(Platform&) {
  return false;
}
void SetMovieVolume(Platform&, int) {}

}  // namespace vesk

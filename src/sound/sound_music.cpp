// Music: the WADY stream when "vq_bgm.vsk" is the music source, else Ogg files on the music
// channel; fades, and the pause and resume around the music room.
#include <cstdio>

#include "archive/archives.h"
#include "core/engine.h"
#include "platform/sound_stream.h"
#include "sound/sound.h"
#include "sound/sound_levels.h"
#include "sound/sound_rules.h"
#include "sound/wady_stream.h"

namespace vesk {
namespace {

bool Streamed(const Engine& e) {
  return e.archives.musicSource == 1;
}

void FreeMusicChannel(Engine& e) {
  if (e.sound.musicHandle != kNoHandle) ReleaseSound(e.platform, e.sound.musicHandle);
  e.sound.musicHandle = kNoHandle;
  FreeAuxiliarySound(e);
}

void StartMusicFile(Engine& e, int n) {
  SoundState& s = e.sound;
  SetNextSoundLengthFactor(e.platform, 1.0);
  char name[32];
  std::snprintf(name, sizeof name, "vq_ogmBGM%02d.OGG", n);
  // Streamed: a long track is never decoded whole, nor on the frame thread.
  const SoundHandle h = OpenSoundStream(e.platform, name);
  if (h == kNoHandle) return;
  s.musicHandle = h;
  // Tracks above 32 have no configured loop start and loop from their beginning.
  const int loopMs = n >= 1 && n <= 32 ? e.settings.musicLoopStartMs[n - 1] : 0;
  SetSoundLoopStartMs(e.platform, loopMs, h);
  SetSoundVolume(e.platform, Scaled(e, CategoryLevel(e, kCategoryMusic)), h);
  const bool once = e.vars.scene[kCellMusicOnce] != 0;
  PlaySoundHandle(e.platform, h, once ? PlayMode::kBackground : PlayMode::kLoop, true);
  s.musicFadeCounter = 0;
}

}  // namespace

void PlayMusic(Engine& e, int n) {
  int32_t& current = e.vars.scene[kCellCurrentMusic];
  e.vars.scene[kCellRequestedMusic] = n;
  if (!e.sound.soundReady) return;
  if (n == 0) {
    if (Streamed(e))
      StopMusicStream(e);
    else
      FreeMusicChannel(e);
    current = 0;
    return;
  }
  if (n == current) return;
  if (Streamed(e)) {
    StopMusicStream(e);
    current = n;
    if (!Refused(e, kCategoryMusic, false, false)) OpenMusicStream(e, n);
    return;
  }
  FreeMusicChannel(e);
  current = n;
  if (!Refused(e, kCategoryMusic, false, true)) StartMusicFile(e, n);
}

void FadeOutMusic(Engine& e, int step) {
  SoundState& s = e.sound;
  e.vars.scene[kCellCurrentMusic] = 0;
  if (Streamed(e)) return FadeMusicStream(e, step);
  if (s.musicHandle != kNoHandle && step != 0) {
    s.musicFadeCounter = 3000;
    s.musicFadeStep = step;
  }
}

void PauseForMusicRoom(Engine& e) {
  if (!e.music.active) return;
  if (e.music.state == 1) PauseMusicStream(e);
  StopLoopsKeepingName(e);
}

void ResumeAfterMusicRoom(Engine& e) {
  if (e.music.state == 0) {
    PlayMusic(e, e.vars.scene[kCellRequestedMusic]);
  } else if (e.music.state == 2) {
    ResumeMusicStream(e);
  }
  if (!e.sound.currentLoopName.empty()) PlayLoopEffect(e, e.sound.currentLoopName, 0);
}

}  // namespace vesk

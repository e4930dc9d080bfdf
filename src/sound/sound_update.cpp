// The per-frame sound update, the volumes re-sent every frame, the reactions to settings
// changes, start-up and the hooks the shell calls.
#include <system_error>

#include "archive/assets.h"
#include "core/engine.h"
#include "platform/files.h"
#include "sound/sound.h"
#include "sound/sound_levels.h"
#include "sound/sound_rules.h"
#include "sound/wady_stream.h"

namespace vesk {
namespace {

constexpr int kFull = 65536;

// Follows the window's active state; coming back, the master level climbs one step a millisecond.
void FollowActivity(Engine& e) {
  SoundState& s = e.sound;
  if (e.vars.settings[kSlotSoundInBackground] != 0) {
    s.soundEnabled = 1;
    return;
  }
  const int active = IsWindowActive(e.platform) ? 1 : 0;
  if (active == s.soundEnabled) return;
  s.soundEnabled = active;
  if (!active) return ApplyVolumes(e);
  const int master = CategoryLevel(e, kCategoryMaster);
  for (int i = 0; i < master; ++i) {
    SetCategoryLevel(e, kCategoryMaster, i);
    SleepMs(e.platform, 1);
    ApplyVolumes(e);
  }
  SetCategoryLevel(e, kCategoryMaster, master);
}

// True while the non-streamed music fades (the rest of the frame's update waits for it).
bool FadeMusicChannel(Engine& e) {
  SoundState& s = e.sound;
  if (s.musicFadeCounter == 0) return false;
  s.musicFadeCounter -= s.musicFadeStep;
  if (s.musicFadeCounter > 0) {
    const int level = CategoryLevel(e, kCategoryMusic) * s.musicFadeCounter / 3000;
    if (s.musicHandle != kNoHandle) SetSoundVolume(e.platform, Scaled(e, level), s.musicHandle);
    return true;
  }
  s.musicFadeCounter = 0;
  PlayMusic(e, 0);
  return false;
}

void DuckBackgroundVoices(Engine& e) {
  SoundState& s = e.sound;
  const bool inUse = s.bgVoiceHandle[0] != kNoHandle || s.bgVoiceHandle[1] != kNoHandle;
  if (!inUse || s.voiceHandle == kNoHandle) return;
  const int volume = IsSoundPlaying(e.platform, s.voiceHandle)
                         ? 0
                         : FactorVolume(e, kCategoryBackgroundVoice, s.bgVoiceFactor);
  for (SoundHandle h : s.bgVoiceHandle) {
    if (h != kNoHandle) SetSoundVolume(e.platform, volume, h);
  }
}

void StepLoopFades(Engine& e) {
  SoundState& s = e.sound;
  for (int c = 0; c < 8; ++c) {
    if (s.loopStep[c] == 0) continue;
    s.loopLevel[c] += s.loopStep[c];
    if (s.loopStep[c] < 0 && s.loopLevel[c] < 1) {
      s.loopStep[c] = s.loopLevel[c] = 0;
      if (s.loopHandle[c] != kNoHandle) ReleaseSound(e.platform, s.loopHandle[c]);
      s.loopHandle[c] = kNoHandle;
      if (c == 0) s.currentLoopName.clear();
    } else if (s.loopStep[c] > 0 && s.loopLevel[c] >= kFull) {
      s.loopStep[c] = 0;
      s.loopLevel[c] = kFull;
    }
  }
}

void ReapMultiSlots(Engine& e) {
  SoundState& s = e.sound;
  for (int i = 0; i < 8; ++i) {
    if (s.multiHandle[i] == kNoHandle || IsSoundPlaying(e.platform, s.multiHandle[i])) continue;
    ReleaseSound(e.platform, s.multiHandle[i]);
    s.multiHandle[i] = kNoHandle;
    s.multiName[i].clear();
  }
}

// Music from files under a mute change: muting silences a playing track but keeps it as
// CurrentMusic, so lifting the mute starts it again; a track that has played once to its end
// stays finished either way.
void ApplyFileMusicMute(Engine& e, bool muted) {
  SoundState& s = e.sound;
  const int current = e.vars.scene[kCellCurrentMusic];
  if (muted) {
    if (s.musicHandle != kNoHandle && IsSoundPlaying(e.platform, s.musicHandle)) {
      ReleaseSound(e.platform, s.musicHandle);
      s.musicHandle = kNoHandle;
    }
    return;
  }
  if (current == 0 || s.musicHandle != kNoHandle) return;
  e.vars.scene[kCellCurrentMusic] = 0;
  PlayMusic(e, current);
}

// The music part of ApplyMuteChanges, shared by both schemes. The changes after it apply
// whatever the music is: a game without a music stream open (Ogg music, or no music now) still
// mutes and unmutes its loops and background voices.
void ApplyMusicMute(Engine& e, bool muted) {
  if (!e.music.active) return ApplyFileMusicMute(e, muted);
  if (muted && e.music.state == 1) PauseMusicStream(e);
  if (!muted) ResumeMusicStream(e);
}

// Lifting the mute starts the remembered loop again; a loop that still plays is left alone, so
// moving a slider does not restart the ambience.
void ApplyLoopMute(Engine& e, bool muted) {
  SoundState& s = e.sound;
  if (muted) return StopLoopsKeepingName(e);
  const int channel = s.crossFadeChannel == 1 ? 1 : 0;
  if (!s.currentLoopName.empty() && s.loopHandle[channel] == kNoHandle) {
    PlayLoopEffect(e, s.currentLoopName, 0);
  }
}

void ApplyKnobMutes(Engine& e) {
  if (KnobMuted(e, kCategoryMaster)) {
    if (e.music.active && e.music.state == 1) PauseMusicStream(e);
    StopLoopsKeepingName(e);
    PlayBackgroundVoices(e, "");
    return;
  }
  ApplyMusicMute(e, KnobMuted(e, kCategoryMusic));
  ApplyLoopMute(e, KnobMuted(e, kCategoryLoopEffect));
  if (KnobMuted(e, kCategoryBackgroundVoice)) {
    PlayBackgroundVoices(e, "");
  } else if (!e.sound.currentBgVoiceText.empty()) {
    PlayBackgroundVoices(e, e.sound.currentBgVoiceText);
  }
  if (KnobMuted(e, kCategoryVoice)) FadeOutVoice(e);
  if (KnobMuted(e, kCategoryEffect)) FadeOutEffect(e);
}

// First run: a group of levels that is all zero takes its defaults.
template <size_t N, typename Fill>
void FillWhenAllZero(Engine& e, int firstSlot, Fill fill) {
  for (size_t i = 0; i < N; ++i) {
    if (e.vars.settings[firstSlot + i] != 0) return;
  }
  for (size_t i = 0; i < N; ++i) e.vars.settings[firstSlot + i] = fill(int(i));
}

}  // namespace

void FillFirstRunLevels(Engine& e) {
  FillWhenAllZero<5>(e, kSlotVolumeLevel, [&](int i) { return e.settings.defaultVolumeLevel[i]; });
  FillWhenAllZero<32>(e, kSlotCharacterVoiceLevel, [&](int i) {
    const int filterDefault = e.sound.defs.filters[i].level;
    return filterDefault != 0 ? filterDefault : e.settings.defaultCharacterVoiceLevel[i];
  });
  FillWhenAllZero<10>(e, kSlotKnobLevel, [&](int i) {
    const int d = e.sound.defs.knobDefault[i];
    return d == 0 ? 255 : d;
  });
}

void UpdateSound(Engine& e) {
  if (!e.sound.soundReady) return;
  FollowActivity(e);
  if (FadeMusicChannel(e)) return;
  DuckBackgroundVoices(e);
  StepLoopFades(e);
  ApplyVolumes(e);
  ReapMultiSlots(e);
  ServiceMusicStream(e);
}

void ApplyVolumes(Engine& e) {
  SoundState& s = e.sound;
  if (e.archives.musicSource == 1) {
    ApplyMusicStreamVolume(e);
  } else if (s.musicHandle != kNoHandle) {
    SetSoundVolume(e.platform, Scaled(e, CategoryLevel(e, kCategoryMusic)), s.musicHandle);
  }
  if (s.voiceHandle != kNoHandle) {
    SetSoundVolume(e.platform, FactorVolume(e, kCategoryVoice, s.voiceFactor), s.voiceHandle);
  }
  if (s.effectHandle != kNoHandle) {
    SetSoundVolume(e.platform, Scaled(e, CategoryLevel(e, kCategoryEffect)), s.effectHandle);
  }
  if (s.voiceHandle == kNoHandle) {
    for (SoundHandle h : s.bgVoiceHandle) {
      if (h != kNoHandle) {
        SetSoundVolume(e.platform, FactorVolume(e, kCategoryBackgroundVoice, s.bgVoiceFactor), h);
      }
    }
  }
  int d = CategoryLevel(e, kCategoryLoopEffect);
  const int duck = e.vars.scene[kCellLoopDuck];
  if (duck > 0 && duck <= 10 && IsVoicePlaying(e)) d = (10 - duck) * d / 10;
  for (int c = 0; c < 8; ++c) {
    if (s.loopHandle[c] == kNoHandle) continue;
    SetSoundVolume(e.platform, int(int64_t(Scaled(e, d)) * s.loopLevel[c] / kFull),
                   s.loopHandle[c]);
  }
}

void ApplyMuteChanges(Engine& e) {
  if (KnobScheme(e)) return ApplyKnobMutes(e);
  const auto& g = e.vars.settings;
  if (g[kSlotMuteAll] != 0) {
    if (e.music.active && e.music.state == 1) PauseMusicStream(e);
    StopLoopsKeepingName(e);
    return;
  }
  ApplyMusicMute(e, g[kSlotMuteMusic] != 0);
  const int loopFlag = e.settings.systemSoundsOnFifth != 0 ? kSlotMuteEffect : kSlotMuteFifth;
  ApplyLoopMute(e, g[loopFlag] != 0);
}

bool InitSound(Engine& e) {
  SoundDefinitions defs = e.sound.defs;
  e.sound = SoundState();
  e.sound.defs = defs;
  e.vars.scene[kCellCurrentMusic] = 0;
  e.platform.readSoundFile = [&e](std::string_view path, std::vector<uint8_t>& out) {
    const std::filesystem::path plain{std::string(path)};
    if (plain.is_absolute()) return ReadWholeFile(plain, out);
    return ReadPlatformFile(e, path, out);
  };
  e.sound.soundReady = CreateMusicDevice(e) ? 1 : 0;
  return e.sound.soundReady != 0;
}

void StopPlaySounds(Engine& e) {
  SoundState& s = e.sound;
  for (SoundHandle* h : {&s.voiceHandle, &s.effectHandle}) {
    if (*h != kNoHandle) ReleaseSound(e.platform, *h);
    *h = kNoHandle;
  }
  StopLoopEffect(e, 255);
  s.musicFadeCounter = 0;
  e.music.fadeCounter = 0;
  PlayMusic(e, 0);
  PlayBackgroundVoices(e, "");
  s.currentBgVoiceText.clear();
}

void FreeAuxiliarySound(Engine& e) {
  if (e.assets.extractedSoundPath.empty()) return;
  std::error_code ec;
  std::filesystem::remove(e.assets.extractedSoundPath, ec);
  e.assets.extractedSoundPath.clear();
}

void ResumeSound(Engine& e) {
  ApplyVolumes(e);
}

}  // namespace vesk

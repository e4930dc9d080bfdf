// The voice channel and the two background-voice channels.
#include <string>

#include "core/engine.h"
#include "script/sync_events.h"
#include "sound/sound.h"
#include "sound/sound_levels.h"
#include "sound/sound_rules.h"

namespace vesk {
namespace {

// A fade-and-free lasts 33 steps of 1 ms; the mixer carries it out over the same time.
constexpr int kFadeAndFreeMs = 33;

// Sets every open background-voice channel to one volume; it silences them while a voice starts
// and restores them when the voice fades out.
void SetBackgroundVoiceVolumes(Engine& e, int volume) {
  for (SoundHandle h : e.sound.bgVoiceHandle) {
    if (h != kNoHandle) SetSoundVolume(e.platform, volume, h);
  }
}

// Loads and starts one part of a background-voice text; false when the file is missing.
bool StartBackgroundVoice(Engine& e, int channel, std::string_view part, bool loop) {
  // A filtered-out part counts as started, so when the first half of a two-part text is filtered,
  // the second half still starts.
  if (IsFilteredOut(e, part)) return true;
  // Both background channels share this one factor, so the second part's factor replaces the
  // first's.
  e.sound.bgVoiceFactor = VoiceVolumeFactor(e, part);
  const SoundHandle h = LoadVoice(e, part);
  if (h == kNoHandle) {
    ReportMissingVoice(e, part);
    return false;
  }
  e.sound.bgVoiceHandle[channel] = h;
  // Starts silent while a foreground voice exists; DuckBackgroundVoices and FadeOutVoice raise it
  // later.
  const int volume = e.sound.voiceHandle != kNoHandle
                         ? 0
                         : FactorVolume(e, kCategoryBackgroundVoice, e.sound.bgVoiceFactor);
  SetSoundVolume(e.platform, volume, h);
  PlaySoundHandle(e.platform, h, loop ? PlayMode::kLoop : PlayMode::kBackground, true);
  return true;
}

}  // namespace

// The fade starts from the scaled level and the platform releases the handle at its end; callers
// still clear their own copy of the handle.
void FadeAndFree(Engine& e, int handle, int level) {
  if (handle == kNoHandle) return;
  FadeOutAndReleaseSound(e.platform, handle, Scaled(e, level), kFadeAndFreeMs);
}

int PlayVoice(Engine& e, std::string_view name) {
  SoundState& s = e.sound;
  // Events timed on the old voice must not fire on the new one's clock, whatever starts it.
  ClearSyncEvents(e);
  // Returns 1 when skipped or there is nothing to play, 0 when started and -1 when the file is
  // missing. A filtered or refused voice leaves the old voice playing.
  if (IsFilteredOut(e, name) || Refused(e, kCategoryVoice, false, true)) return 1;
  s.voiceFactor = VoiceVolumeFactor(e, name);
  if (s.voiceHandle != kNoHandle) {
    ReleaseSound(e.platform, s.voiceHandle);
    s.voiceHandle = kNoHandle;
  }
  // An empty name only stops the current voice.
  if (name.empty()) return 1;
  SoundHandle h = kNoHandle;
  // With changed names the "X" variant is tried first, and the plain name is the fallback.
  if (e.vars.scene[kCellNamesChanged] != 0) h = LoadVoice(e, std::string(name) + "X");
  if (h == kNoHandle) {
    h = LoadVoice(e, name);
    // While voices are suppressed nothing plays, and a missing file goes unreported.
    if (s.voiceSuppressed) return 1;
    if (h == kNoHandle) {
      ReportMissingVoice(e, name);
      return -1;
    }
  }
  SetBackgroundVoiceVolumes(e, 0);
  s.voiceHandle = h;
  SetSoundVolume(e.platform, FactorVolume(e, kCategoryVoice, s.voiceFactor), h);
  PlaySoundHandle(e.platform, h, PlayMode::kBackground, true);
  return 0;
}

void FadeOutVoice(Engine& e) {
  SoundState& s = e.sound;
  ClearSyncEvents(e);
  if (s.voiceHandle == kNoHandle) return;
  FadeAndFree(e, s.voiceHandle, CategoryLevel(e, kCategoryVoice) * s.voiceFactor / 256);
  s.voiceHandle = kNoHandle;
  SetBackgroundVoiceVolumes(e, FactorVolume(e, kCategoryBackgroundVoice, s.bgVoiceFactor));
}

bool IsVoicePlaying(Engine& e) {
  return e.sound.voiceHandle != kNoHandle && IsSoundPlaying(e.platform, e.sound.voiceHandle);
}

void PlayBackgroundVoices(Engine& e, std::string_view text) {
  SoundState& s = e.sound;
  for (SoundHandle& h : s.bgVoiceHandle) {
    if (h != kNoHandle) ReleaseSound(e.platform, h);
    h = kNoHandle;
  }
  // An empty text or "OFF" only stops both channels.
  if (text.empty() || text == "OFF") return;
  if (Refused(e, kCategoryBackgroundVoice, false, true)) return;
  // A dot splits the text into two looping parts: "A.B" plays A on channel 0 and B on channel 1,
  // and B starts only when A was found or filtered out.
  const size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    if (StartBackgroundVoice(e, 0, text.substr(0, dot), true)) {
      StartBackgroundVoice(e, 1, text.substr(dot + 1), true);
    }
    return;
  }
  // A single part loops, except on the settings overlay, where it plays once.
  StartBackgroundVoice(e, 0, text, e.game.overlayScreen != kOverlaySettings);
}

}  // namespace vesk

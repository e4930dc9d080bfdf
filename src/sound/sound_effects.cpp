// The one-shot effect channel, the four-slot system-sound ring and the eight multi slots.
#include <cstdio>
#include <string>

#include "core/engine.h"
#include "platform/sjis_chars.h"
#include "sound/sound.h"
#include "sound/sound_levels.h"
#include "sound/sound_rules.h"

namespace vesk {

// The refusal checks run before the old handle is freed, so a refused effect leaves the current
// one playing. An accepted call always frees it, and an empty name then only stops it.
void PlayEffect(Engine& e, std::string_view name) {
  SoundState& s = e.sound;
  if (IsFilteredOut(e, name) || Refused(e, kCategoryEffect, true, true)) return;
  if (s.effectHandle != kNoHandle) {
    ReleaseSound(e.platform, s.effectHandle);
    s.effectHandle = kNoHandle;
  }
  if (name.empty()) return;
  const SoundHandle h = LoadEffect(e, name);
  // A missing file leaves effectHandle at kNoHandle.
  if (h == kNoHandle) return ReportMissingEffect(e, name);
  s.effectHandle = h;
  // The effect level is scaled by master: a level of 200 with master 128 gives 200 * 128 / 256 =
  // 100.
  SetSoundVolume(e.platform, Scaled(e, CategoryLevel(e, kCategoryEffect)), h);
  PlaySoundHandle(e.platform, h, PlayMode::kBackground, true);
}

// Cuts the effect at once, with no fade. The volume goes to 0 before the release.
void StopEffectNow(Engine& e) {
  SoundState& s = e.sound;
  if (s.effectHandle == kNoHandle) return;
  SetSoundVolume(e.platform, 0, s.effectHandle);
  ReleaseSound(e.platform, s.effectHandle);
  s.effectHandle = kNoHandle;
}

void FadeOutEffect(Engine& e) {
  SoundState& s = e.sound;
  if (s.effectHandle == kNoHandle) return;
  // FadeAndFree takes the handle, so the channel is free for a new effect straight away while the
  // old one fades.
  FadeAndFree(e, s.effectHandle, CategoryLevel(e, kCategoryEffect));
  s.effectHandle = kNoHandle;
}

bool IsEffectPlaying(Engine& e) {
  return e.sound.effectHandle != kNoHandle && IsSoundPlaying(e.platform, e.sound.effectHandle);
}

// System sounds rotate through four slots, so up to four can overlap. The number picks the file,
// so 5 gives "SSE05".
void PlaySystemEffect(Engine& e, int number) {
  SoundState& s = e.sound;
  if (Refused(e, kCategorySystemEffect, false, true)) return;
  SoundHandle& slot = s.systemHandle[s.systemNext];
  // The slot's previous sound is released even if the new load then fails.
  if (slot != kNoHandle) ReleaseSound(e.platform, slot);
  char name[16];
  std::snprintf(name, sizeof name, "SSE%02d", number);
  slot = LoadEffect(e, name);
  // A failed load does not advance the ring, so the next system sound reuses this slot.
  if (slot == kNoHandle) return;
  SetSoundVolume(e.platform, Scaled(e, CategoryLevel(e, kCategorySystemEffect)), slot);
  PlaySoundHandle(e.platform, slot, PlayMode::kBackground, true);
  // The ring wraps from 3 back to 0.
  s.systemNext = (s.systemNext + 1) % 4;
}

void PlayMulti(Engine& e, std::string_view name) {
  SoundState& s = e.sound;
  // "OFF" releases every occupied multi slot and clears its name.
  if (name == "OFF") {
    for (int i = 0; i < 8; ++i) {
      if (s.multiHandle[i] == kNoHandle) continue;
      ReleaseSound(e.platform, s.multiHandle[i]);
      s.multiHandle[i] = kNoHandle;
      s.multiName[i].clear();
    }
    return;
  }
  SoundHandle h = LoadVoice(e, name);
  // A name is tried as a voice first and only then as an effect. That outcome picks the refusal
  // rule and the volume formula below.
  const bool effect = h == kNoHandle;
  if (effect) h = LoadEffect(e, name);
  if (h == kNoHandle) return ReportMissingEffect(e, name);
  const bool refused = effect ? Refused(e, kCategoryEffect, true, true)
                              : IsFilteredOut(e, name) || Refused(e, kCategoryVoice, false, true);
  // A refused sound is released after loading, so no slot is taken.
  if (refused) return ReleaseSound(e.platform, h);
  int slot = 0;
  while (slot < 8 && s.multiHandle[slot] != kNoHandle) ++slot;
  // When all eight slots are busy, slot 0 is released and reused whatever its age.
  if (slot == 8) {
    slot = 0;
    ReleaseSound(e.platform, s.multiHandle[0]);
  }
  s.multiHandle[slot] = h;
  s.multiName[slot] = UpperShiftJis(name);
  const int volume =
      effect ? Scaled(e, CategoryLevel(e, kCategoryEffect))
             : Scaled(e, VoiceVolumeFactor(e, name) * CategoryLevel(e, kCategoryVoice) / 256);
  SetSoundVolume(e.platform, volume, h);
  PlaySoundHandle(e.platform, h, PlayMode::kBackground, true);
}

}  // namespace vesk

// The eight looping-effect channels: plain starts, fade-ins and fade-outs counted in frames of
// 60 ms steps, and cross-fades that alternate channels 0 and 1.
#include <string>

#include "core/engine.h"
#include "sound/sound.h"
#include "sound/sound_levels.h"
#include "sound/sound_rules.h"

namespace vesk {
namespace {

// loopLevel and loopStep count in units where 65536 is full volume.
constexpr int kFull = 65536;

int FadeSteps(int time) {
  // A time of 0 means 2000 ms, giving 33 steps, and 600 gives 10. Times under 60 give 0 steps,
  // which the callers treat as an instant change.
  return (time == 0 ? 2000 : time) / 60;
}

bool LoopRefused(const Engine& e, std::string_view name) {
  return IsFilteredOut(e, name) || Refused(e, kCategoryLoopEffect, true, true);
}

void FreeLoop(Engine& e, int ch) {
  SoundHandle& h = e.sound.loopHandle[ch];
  if (h == kNoHandle) return;
  // The old sound fades out through FadeAndFree rather than being cut. Level and step are left for
  // the caller to reset.
  FadeAndFree(e, h, CategoryLevel(e, kCategoryLoopEffect));
  h = kNoHandle;
}

}  // namespace

void PlayLoopEffect(Engine& e, std::string_view name, int ch) {
  SoundState& s = e.sound;
  if (ch < 0 || ch > 7) return;
  // The name becomes empty before it is recorded, so a stop also clears the remembered name.
  if (name == "0") name = {};  // the script's way of stopping a channel
  const bool settingsShown = e.game.overlayScreen == kOverlaySettings;
  // Recorded before the refusal check, so a refused loop is still remembered. While the settings
  // screen is open it is not recorded, so closing replays the name from before.
  if (ch == 0 && !settingsShown) s.currentLoopName = std::string(name);
  if (LoopRefused(e, name)) return;
  // After a cross-fade has moved to channel 1, requests for channel 0 go to channel 1.
  if (ch == 0 && s.crossFadeChannel == 1) ch = 1;
  if (name.empty()) return StopLoopEffect(e, ch);
  // The factor is taken before the old sound is freed.
  const int factor = VoiceVolumeFactor(e, name);
  FreeLoop(e, ch);
  const SoundHandle h = LoadEffect(e, name);
  if (h == kNoHandle) return ReportMissingEffect(e, name);
  s.loopHandle[ch] = h;
  s.loopLevel[ch] = kFull;
  s.loopStep[ch] = 0;
  SetSoundVolume(e.platform, FactorVolume(e, kCategoryLoopEffect, factor), h);
  // While the settings screen is shown the sound starts in background mode rather than loop mode.
  PlaySoundHandle(e.platform, h, settingsShown ? PlayMode::kBackground : PlayMode::kLoop, true);
}

void FadeInLoopEffect(Engine& e, std::string_view name, int ch, int time) {
  SoundState& s = e.sound;
  if (ch < 0 || ch > 7 || LoopRefused(e, name)) return;
  FreeLoop(e, ch);
  const SoundHandle h = LoadEffect(e, name);
  if (h == kNoHandle) return ReportMissingEffect(e, name);
  s.loopHandle[ch] = h;
  s.loopLevel[ch] = 0;
  const int steps = FadeSteps(time);
  // For example, 600 ms gives 10 steps and a step of 6553, which reaches full in about ten
  // updates. Zero steps jumps to full.
  s.loopStep[ch] = steps != 0 ? kFull / steps : kFull;
  SetSoundVolume(e.platform, 0, h);
  PlaySoundHandle(e.platform, h, PlayMode::kLoop, true);
  // Unlike PlayLoopEffect, channel 0's name is recorded only after a successful load.
  if (ch == 0) s.currentLoopName = std::string(name);
}

void FadeOutLoopEffect(Engine& e, int ch, int time) {
  SoundState& s = e.sound;
  if (ch < 0 || ch > 7) return;
  const int first = ch == 0 ? 0 : ch;
  // Channel 0 fades all eight channels; any other channel fades only itself.
  const int last = ch == 0 ? 7 : ch;
  for (int c = first; c <= last; ++c) {
    if (s.loopHandle[c] == kNoHandle) {
      s.loopLevel[c] = s.loopStep[c] = 0;
      continue;
    }
    const int steps = FadeSteps(time);
    if (steps != 0) {
      // The step is a share of the current level: level 65536 over 10 steps gives -6553.
      s.loopStep[c] = -s.loopLevel[c] / steps;
    } else {
      s.loopLevel[c] = 0;
    }
    // A level too low to give a non-zero step drops to 0 at once.
    if (s.loopStep[c] == 0) s.loopLevel[c] = 0;
  }
}

void CrossFadeLoopEffect(Engine& e, std::string_view name, int time) {
  SoundState& s = e.sound;
  const bool refused =
      IsFilteredOut(e, name) ||
      (KnobScheme(e) ? CategoryRefused(e, kCategoryLoopEffect)
                     : e.vars.settings[kSlotMuteFifth] != 0 || e.vars.settings[kSlotMuteAll] != 0);
  if (refused) return;
  const int old = s.crossFadeChannel;
  const int now = 1 - old;
  s.crossFadeChannel = now;
  // Anything left on the incoming channel is released with no fade.
  if (s.loopHandle[now] != kNoHandle) {
    ReleaseSound(e.platform, s.loopHandle[now]);
    s.loopHandle[now] = kNoHandle;
  }
  const SoundHandle h = LoadEffect(e, name);
  if (h == kNoHandle) return ReportMissingEffect(e, name);
  s.loopHandle[now] = h;
  s.loopLevel[now] = 0;
  const int steps = FadeSteps(time);
  if (steps != 0) {
    s.loopStep[now] = kFull / steps;
    s.loopStep[old] = -kFull / steps;
    // The outgoing channel starts its fade from full, whatever its level was.
    s.loopLevel[old] = kFull;
  } else {
    s.loopStep[now] = kFull;
    s.loopStep[old] = -kFull;
  }
  SetSoundVolume(e.platform, 0, h);
  PlaySoundHandle(e.platform, h, PlayMode::kLoop, true);
}

void StopLoopEffect(Engine& e, int ch) {
  SoundState& s = e.sound;
  for (int c = 0; c < 8; ++c) {
    // 255 selects every channel that holds a handle; any other value selects only that channel.
    if (ch == 255 ? s.loopHandle[c] == kNoHandle : c != ch) continue;
    FreeLoop(e, c);
    s.loopLevel[c] = s.loopStep[c] = 0;
  }
  // The remembered channel-0 name is cleared in every case.
  s.currentLoopName.clear();
}

void StopLoopsKeepingName(Engine& e) {
  // Stops all loops but keeps currentLoopName, which StopLoopEffect would clear.
  const std::string name = e.sound.currentLoopName;
  StopLoopEffect(e, 255);
  e.sound.currentLoopName = name;
}

}  // namespace vesk

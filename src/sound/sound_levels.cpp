/*
 * Maps each sound category to the settings slot that holds its level and decides which sounds are
 * refused. Two schemes exist, chosen by knobMode: the classic five levels with mute flags, and the
 * knob scheme with a knob per category and a bitmask of knob mutes. CategoryLevel and
 * SetCategoryLevel reach the same slot through ClassicSlot or KnobIndex, and Scaled multiplies any
 * level by the master level over 256. VoiceVolumeFactor and IsFilteredOut look at a sound's file
 * name, and 256 is the neutral factor. All state is read from e.vars.settings, e.settings and
 * e.sound.defs.
 */
#include "sound/sound_levels.h"

#include "core/engine.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace {

// The slot number is used as an index without a range check.
int Slot(const Engine& e, int slot) {
  return e.vars.settings[slot];
}

// The classic slot of a category: the fifth level is shared by background voices and either
// loop effects or, with SystemSoundsOnFifth, system sounds.
int ClassicSlot(const Engine& e, int category) {
  // The flag swaps levels 3 and 4. Without it, loop effects share level 4 with background voices
  // and system effects use 3. With it, system effects take 4 and loop effects take 3.
  const bool fifthSystem = e.settings.systemSoundsOnFifth != 0;
  switch (category) {
    case kCategoryMaster:
      return 0;
    case kCategoryMusic:
      return 1;
    case kCategoryVoice:
      return 2;
    case kCategoryEffect:
      return 3;
    case kCategoryBackgroundVoice:
      return 4;
    case kCategoryLoopEffect:
      return fifthSystem ? 3 : 4;
    default:
      // Reached by system effects.
      return fifthSystem ? 4 : 3;  // system effects
  }
}

int KnobIndex(const Engine& e, int category) {
  const int k = e.sound.defs.knobOf[category];
  // A knob number outside 0..9 falls back to knob 0.
  return k >= 0 && k < 10 ? k : 0;
}

int ClassicMuteSlot(int category) {
  switch (category) {
    case kCategoryMusic:
      return kSlotMuteMusic;
    case kCategoryVoice:
    case kCategoryBackgroundVoice:
      return kSlotMuteVoice;
    case kCategoryEffect:
      return kSlotMuteEffect;
    case kCategorySystemEffect:
      return kSlotMuteFifth;
    default:
      // These categories are refused only through kSlotMuteAll.
      return -1;  // master and loop effects have no classic flag of their own
  }
}

}  // namespace

bool KnobScheme(const Engine& e) {
  return e.settings.knobMode != 0;
}

int CategoryLevel(const Engine& e, int category) {
  // An out-of-range category gets level 0, which Scaled turns into silence.
  if (category < 0 || category > 6) return 0;
  if (KnobScheme(e)) return Slot(e, kSlotKnobLevel + KnobIndex(e, category));
  return Slot(e, kSlotVolumeLevel + ClassicSlot(e, category));
}

void SetCategoryLevel(Engine& e, int category, int level) {
  if (category < 0 || category > 6) return;
  if (KnobScheme(e)) {
    e.vars.settings[kSlotKnobLevel + KnobIndex(e, category)] = level;
  } else {
    e.vars.settings[kSlotVolumeLevel + ClassicSlot(e, category)] = level;
  }
}

int Scaled(const Engine& e, int level) {
  // Every volume is 0 while sound is disabled or the panic overlay is up.
  if (e.sound.soundEnabled == 0 || e.game.overlayScreen == kOverlayPanic) return 0;
  return level * CategoryLevel(e, kCategoryMaster) / 256;
}

bool KnobMuted(const Engine& e, int category) {
  // Bit k of kSlotKnobMuteBits mutes knob k, so a value of 4 mutes knob 2.
  return (Slot(e, kSlotKnobMuteBits) >> KnobIndex(e, category)) & 1;
}

bool CategoryRefused(const Engine& e, int category) {
  // Under knobs, a mute on the master's knob refuses every category.
  if (KnobScheme(e)) return KnobMuted(e, kCategoryMaster) || KnobMuted(e, category);
  if (Slot(e, kSlotMuteAll) != 0) return true;
  const int flag = ClassicMuteSlot(category);
  return flag >= 0 && Slot(e, flag) != 0;
}

int VoiceVolumeFactor(const Engine& e, std::string_view name) {
  const std::string upper = UpperShiftJis(name);
  for (int n = 0; n < 16; ++n) {
    const std::string& prefix = e.settings.voicePrefix[n];
    // The prefix list ends at its first empty entry.
    if (prefix.empty()) break;
    if (FindShiftJis(upper, prefix) != std::string::npos) {
      const int factor =
          e.settings.voicePrefixFactor[n] == 0 ? 256 : e.settings.voicePrefixFactor[n];
      // A stored factor of 0 counts as 256. With factor 256 and character level 255 the result is
      // 256, and with level 128 it is 128.
      return factor * Slot(e, kSlotCharacterVoiceLevel + n) / 255;
    }
  }
  for (int k = 0; k < 32; ++k) {
    const VoiceFilter& f = e.sound.defs.filters[k];
    if (FindShiftJis(upper, f.pattern) == std::string::npos) continue;
    // Only the first filter whose pattern is found counts. A filter with screenX -1 borrows its
    // level index from screenY, and an index outside 0..31 gives the neutral 256.
    const int slot = f.screenX == -1 ? f.screenY : k;
    return slot >= 0 && slot < 32 ? Slot(e, kSlotCharacterVoiceLevel + slot) : 256;
  }
  return 256;
}

bool IsFilteredOut(const Engine& e, std::string_view name) {
  const uint32_t bits = uint32_t(Slot(e, kSlotFilterMuteBits));
  for (int k = 0; k < 32; ++k) {
    if (!((bits >> k) & 1)) continue;
    const std::string& pattern = e.sound.defs.filters[k].pattern;
    if (pattern.empty()) continue;
    const size_t at = FindShiftJis(name, pattern);
    // Only filters whose mute bit is set, with a non-empty pattern, can refuse. With
    // filterPrefixMatch the pattern must start the name, otherwise it may appear anywhere. The
    // name is not upper-cased here, unlike in VoiceVolumeFactor.
    if (e.sound.defs.filterPrefixMatch != 0 ? at == 0 : at != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace vesk

// A click on the settings screen: the action of every control number.
#include <algorithm>
#include <string>
#include <vector>

#include "core/engine.h"
#include "dialog/dialog.h"
#include "savescreen/save_screen.h"
#include "screenmode/screen_mode.h"
#include "settings/settings.h"
#include "settings/settings_internal.h"
#include "settings/settings_slots.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr int kClickSound = 1;
// Set into inputLock after a window-mode change; DrawSettings lowers it by one per frame.
constexpr int kScreenModeLock = 10;

// Returns a reference so callers can read and change settings slot n in place.
int& Slot(Engine& e, int n) {
  return e.vars.settings[size_t(n)];
}

void Toggle(Engine& e, int slot) {
  Slot(e, slot) = Slot(e, slot) != 0 ? 0 : 1;
}

void SetSlotBit(Engine& e, int slot, int bit, bool on) {
  // For example, bit 3 gives mask 8.
  const int32_t mask = int32_t(1) << bit;
  Slot(e, slot) = on ? (Slot(e, slot) | mask) : (Slot(e, slot) & ~mask);
}

bool BitSet(Engine& e, int slot, int bit) {
  return (Slot(e, slot) >> bit & 1) != 0;
}

bool ClickSounds(int n) {
  // Everything up to 86 clicks except the voice test (28) and the two close buttons (64, 65), and
  // so does the block 164-269.
  return (n <= 86 && n != 28 && n != 64 && n != 65) || (n >= 164 && n <= 269);
}

const std::string& FilterPattern(const Engine& e, int k) {
  return e.systemDefinition.filters[size_t(k)].pattern;
}

// The next name of the "VOL_TEST_CV" list, in turn.
void PlayNextTestVoice(Engine& e) {
  const std::vector<std::string>& names = e.systemDefinition.soundTests[kTestVoice].names;
  if (names.empty()) return;
  SettingsState& s = e.settingsScreen;
  // The stored position is taken modulo the list size, so it stays valid even if the list is
  // shorter than before. With 3 names the voices play 0, 1, 2, 0, ...
  PlayVoice(e, names[size_t(s.voiceTestNext) % names.size()]);
  s.voiceTestNext = int((size_t(s.voiceTestNext) + 1) % names.size());
}

void VoiceTest(Engine& e) {
  if (!e.systemDefinition.soundTests[kTestVoice].names.empty()) return PlayNextTestVoice(e);
  const std::string& pattern = FilterPattern(e, 0);
  // Without a test list, filter 0's pattern plus "_TEST" is played, or "CV_TEST" when that pattern
  // is empty.
  PlayVoice(e, pattern.empty() ? "CV_TEST" : pattern + "_TEST");
}

// The same mute change on filter k and on every filter that borrows slot k.
void SetFilterMuted(Engine& e, int k, bool muted) {
  SetSlotBit(e, kSlotFilterMuteBits, k, muted);
  for (int f = 0; f < kVoiceFilterCount; ++f) {
    const VoiceFilter& filter = e.systemDefinition.filters[size_t(f)];
    // A filter with screenX −1 has no control of its own; its screenY names the filter slot it
    // follows.
    if (filter.defined && filter.screenX == -1 && filter.screenY == k) {
      SetSlotBit(e, kSlotFilterMuteBits, f, muted);
    }
  }
}

void FilterButton(Engine& e, int n) {
  // Controls 164-227 come in pairs, one pair per filter. For example, 171 gives filter (171 − 164)
  // / 2 = 3, and because it is odd it mutes.
  const int k = (n - 164) / 2;
  const bool odd = (n - 164) % 2 == 1;
  if (odd) return SetFilterMuted(e, k, true);
  // When the odd partner exists the even button always unmutes; a lone even button toggles the
  // mute instead.
  if (ControlPresent(e, n + 1)) return SetFilterMuted(e, k, false);
  SetFilterMuted(e, k, !BitSet(e, kSlotFilterMuteBits, k));
}

// Knob mute buttons: the even one stands for muted, the odd one for heard.
void KnobMuteButton(Engine& e, int n) {
  // For example, 255 gives knob 2 and, being odd, marks it heard.
  const int k = (n - 250) / 2;
  const bool odd = (n - 250) % 2 == 1;
  if (odd) {
    SetSlotBit(e, kSlotKnobMuteBits, k, false);
  } else {
    // An even button with an odd partner always mutes; a lone even button toggles.
    SetSlotBit(e, kSlotKnobMuteBits, k,
               ControlPresent(e, n + 1) || !BitSet(e, kSlotKnobMuteBits, k));
  }
  ApplyMuteChanges(e);
}

void StepKnob(Engine& e, int k, int delta) {
  const int slot = kSlotKnobLevel + k;
  // Keeps the level within 0..255; for example, 250 + 16 gives 255. Volumes are then reapplied at
  // once.
  Slot(e, slot) = std::clamp(Slot(e, slot) + delta, 0, 255);
  ApplyVolumes(e);
}

void SetWindowMode(Engine& e, int mode) {
  SetScreenMode(e, mode);
  e.settingsScreen.inputLock = kScreenModeLock;
}

void SwitchPage(Engine& e) {
  SettingsState& s = e.settingsScreen;
  // Flips between 0 (main page) and 1 (voice page). Hover is cleared to 0, which means no control,
  // because hover holds the control number + 1.
  s.voicePage = 1 - s.voicePage;
  s.hover = 0;
}

void Preset(Engine& e) {
  Slot(e, kGPlainWindowColor) = 1;
  Slot(e, kGInstantEffects) = 1;
  Slot(e, kGSkipAfterChoice) = 1;
  Slot(e, kGSkipMode) = 1;
  Slot(e, kGTextSpeed) = 255;
  // The plain window colour slot changes the message window's look, so the image is rebuilt just
  // as control 83 does.
  RemakeWindowImage(e);
}

// Closes keeping the changes, then opens the screen or dialog the control leads to.
void CloseThen(Engine& e, int n) {
  // The settings screen closes first, keeping its changes, before the next screen or dialog opens.
  // Control 70, like any number other than 69, opens the save screen in load mode.
  CloseSettings(e, false);
  if (n == 67) return OpenDialog(e, kTitleDialog);
  if (n == 68) return OpenDialog(e, kQuitDialog);
  OpenSaveScreen(e, n == 69 ? kSaveMode : kLoadMode, false);
}

void Slider(Engine& e, int n, int part) {
  const ElementRect& r = ControlRect(e, n);
  const int slot = SliderSlot(n);
  // Plus and minus parts step by 16; a body press maps the pointer x across the control's
  // rectangle.
  const int value = SliderValue(Slot(e, slot), part, e.sys.pointerX, r.left, r.right, KnobWidth(e));
  SetSliderValue(e, n, value);
}

// A group of buttons that stores which of them was clicked: first stores 0, the next 1, ...
struct ButtonGroup {
  int first, last, slot;
};
constexpr ButtonGroup kButtonGroups[] = {
    {3, 4, kGFastText},           {5, 6, kGInstantEffects},
    {7, 8, kGKeepVoiceOnAdvance}, {9, 10, kGSmallImageCache},
    {11, 13, kGSkipMode},         {14, 18, kGRightClickAction},
    {48, 51, kGScriptChoice},     {52, 55, kGScriptChoice + 1},
    {56, 59, kGScriptChoice + 2}, {60, 63, kGScriptChoice + 3},
    {73, 74, kGReadTextColor},    {75, 76, kGSkipAfterChoice},
    {77, 78, kGWheelUpAction},    {79, 80, kSlotSoundInBackground},
    {90, 94, kGTextSpeed},        {95, 99, kGAutoSpeed},
    {228, 229, kGCursorToChoice}, {231, 232, kGGameChoice2},
    {233, 236, kGMovieType},
};

bool RunGroupButton(Engine& e, int n) {
  for (const ButtonGroup& g : kButtonGroups) {
    if (n < g.first || n > g.last) continue;
    // The groups don't overlap, so the first match is the only one.
    Slot(e, g.slot) = n - g.first;
    return true;
  }
  return false;
}

// The toggles: the four classic mutes and the sixteen game toggle bits.
bool RunToggle(Engine& e, int n) {
  if (n >= 19 && n <= 22) {
    // Controls 19-22 toggle four consecutive mute slots starting at kSlotMuteMusic.
    Toggle(e, kSlotMuteMusic + n - 19);
    ApplyMuteChanges(e);
    return true;
  }
  if (n < 32 || n > 47) return false;
  // Control 32 + b flips bit b of the game toggle bits.
  SetSlotBit(e, kGGameToggleBits, n - 32, !BitSet(e, kGGameToggleBits, n - 32));
  return true;
}

void RunSingleControl(Engine& e, int n) {
  switch (n) {
    case 28:
      return VoiceTest(e);
    case 30:
      return OpenFontChooser(e);
    case 31:
      return Toggle(e, kGGameToggle);
    case 64:
    case 65:
      // 64 closes keeping the changes; 65 closes and cancels them.
      return CloseSettings(e, n == 65);
    case 66:
      return ResetSettingsToDefaults(e);
    case 67:
    case 68:
    case 69:
    case 70:
      return CloseThen(e, n);
    case 72:
      return Toggle(e, kSlotSkipSecondVoiceArchive);
    case 83:
      Toggle(e, kGPlainWindowColor);
      return RemakeWindowImage(e);
    case 87:
      return PlayEffect(e, "SE_TEST");
    case 88:
      return PlayLoopEffect(e, "LPSE_TEST", 0);
    case kPageSwitch:
      return SwitchPage(e);
    case 230:
      Toggle(e, kSlotMuteAll);
      return ApplyMuteChanges(e);
    case 237:
      // Control 237 sets the window opacity straight to 0.
      Slot(e, kGWindowOpacity) = 0;
      return;
    case 275:
      return Preset(e);
    // Numbers with no action, including 271, 272 and 274 when their test lists are empty, do
    // nothing.
    default:
      return;
  }
}

// Controls 132..299 that are not sliders.
void RunUpperControl(Engine& e, int n) {
  const SystemDefinition& d = e.systemDefinition;
  // Controls 132-163 each play filter (n − 132)'s test voice, if that filter has a pattern.
  if (n >= 132 && n <= 163) {
    const std::string& pattern = FilterPattern(e, n - 132);
    if (!pattern.empty()) PlayVoice(e, pattern + "_TEST");
  } else if (n >= 164 && n <= 227) {
    FilterButton(e, n);
  } else if (n >= 250 && n <= 269) {
    KnobMuteButton(e, n);
  } else if (n == 270) {
    PlayNextTestVoice(e);
  } else if (n == 271 && !d.soundTests[kTestEffect].names.empty()) {
    PlayEffect(e, d.soundTests[kTestEffect].names[0]);
  } else if (n == 272 && !d.soundTests[kTestLoopEffect].names.empty()) {
    PlayLoopEffect(e, d.soundTests[kTestLoopEffect].names[0], 0);
  } else if (n == 273) {
    PlaySystemEffect(e, kClickSound);
  } else if (n == 274 && !d.soundTests[kTestBgVoice].names.empty()) {
    PlayBackgroundVoices(e, d.soundTests[kTestBgVoice].names[0]);
  } else if (n >= 280 && n <= 299) {
    // Knob k is n % 10; 280-289 raise it by 16 and 290-299 lower it. For example, 293 lowers knob
    // 3.
    StepKnob(e, n % 10, n < 290 ? 16 : -16);
  } else {
    RunSingleControl(e, n);
  }
}

}  // namespace

void RunControl(Engine& e, int n, int part) {
  // The click sound plays before the action, so it also comes before any close or screen change
  // the control causes.
  if (ClickSounds(n)) PlaySystemEffect(e, kClickSound);
  // Sliders are checked first, so a slider number never reaches the button or toggle handlers.
  // Controls 0-2 then set the window mode directly.
  if (SliderSlot(n) >= 0) return Slider(e, n, part);
  if (n <= 2) return SetWindowMode(e, n);
  if (RunGroupButton(e, n) || RunToggle(e, n)) return;
  RunUpperControl(e, n);
}

}  // namespace vesk

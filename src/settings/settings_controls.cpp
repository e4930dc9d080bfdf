// The controls' geometry: which are present on which page, the minus and plus buttons of the
// controls in mode 2, the hit test in scan order, and slider values.
#include <algorithm>

#include "core/engine.h"
#include "settings/settings.h"
#include "settings/settings_internal.h"
#include "settings/settings_slots.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr int kStep = 16;

bool IsCharacterControl(int n) {
  return n >= kFirstCharacterControl && n <= kLastCharacterControl;
}

// With a page switch the character controls live on the voice page and the rest on the main page.
bool OnCurrentPage(const Engine& e, int n) {
  // Without a page switch every control is on the single page. With one, only character controls
  // belong on the voice page.
  if (!ControlPresent(e, kPageSwitch)) return true;
  return IsCharacterControl(n) == (e.settingsScreen.voicePage == 1);
}

// The character level k and every voice filter that borrows slot k's level.
void SetCharacterLevel(Engine& e, int k, int value) {
  e.vars.settings[size_t(kSlotCharacterVoiceLevel + k)] = value;
  for (size_t f = 0; f < e.systemDefinition.filters.size(); ++f) {
    const VoiceFilter& filter = e.systemDefinition.filters[f];
    if (filter.defined && filter.screenX == -1 && filter.screenY == k) {
      // The borrowing filter f gets its own level slot set to the same value.
      e.vars.settings[kSlotCharacterVoiceLevel + f] = value;
    }
  }
}

}  // namespace

bool ControlPresent(const Engine& e, int n) {
  // Numbers outside 0..kElementCount read as absent, so callers can test a partner n + 1 without
  // checking the range first.
  return n >= 0 && n < kElementCount && e.settingsScreen.mode[size_t(n)] != 0;
}

const ElementRect& ControlRect(const Engine& e, int n) {
  return e.settings.elements[size_t(n)];
}

// The minus and plus buttons sit at fixed offsets from the control's top-left corner and share one
// size.
ElementRect StepButtonRect(const Engine& e, int n, int part) {
  const EngineSettings& s = e.settings;
  const Point16 at = part == kPartMinus ? s.stepMinusOffset : s.stepPlusOffset;
  const ElementRect& c = ControlRect(e, n);
  ElementRect r{c.left + at.x, c.top + at.y, 0, 0, true};
  r.right = r.left + s.stepButtonWidth;
  r.bottom = r.top + s.stepButtonHeight;
  return r;
}

// Right and bottom edges are excluded.
bool Inside(const ElementRect& r, int x, int y) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// The lowest-numbered matching control wins. On the voice page the scan starts at the first
// character control, so the page switch is tested separately first. part reports whether the body
// or a step button was hit.
int ControlAt(const Engine& e, int x, int y, int& part) {
  part = kPartBody;
  const bool voicePage = e.settingsScreen.voicePage == 1;
  if (voicePage && ControlPresent(e, kPageSwitch) && Inside(ControlRect(e, kPageSwitch), x, y)) {
    return kPageSwitch;
  }
  for (int n = voicePage ? kFirstCharacterControl : 0; n < kElementCount; ++n) {
    if (!ControlPresent(e, n) || !OnCurrentPage(e, n)) continue;
    if (Inside(ControlRect(e, n), x, y)) return n;
    if (e.settingsScreen.mode[size_t(n)] != 2) continue;
    for (int p : {kPartMinus, kPartPlus}) {
      if (!Inside(StepButtonRect(e, n, p), x, y)) continue;
      part = p;
      return n;
    }
  }
  return -1;
}

int KnobWidth(const Engine& e) {
  // Bar sliders have no knob, so the whole width is travel.
  return e.systemDefinition.barSliders != 0 ? 0 : e.settingsScreen.knob.width;
}

int SliderValue(int value, int part, int x, int left, int right, int knobWidth) {
  if (part == kPartPlus) return std::min(value + kStep, 255);
  if (part == kPartMinus) return std::max(value - kStep, 0);
  // The knob centre tracks the pointer. For example, with left 100, right 356 and a 16-wide knob,
  // travel is 240; x below 108 gives 0, x from 348 on gives 255, and x 228 gives (228 − 100 − 8) ×
  // 255 / 240 = 127.
  if (x < left + knobWidth / 2) return 0;
  if (x >= right - knobWidth / 2) return 255;
  const int travel = right - left - knobWidth;
  return travel > 0 ? (x - left - knobWidth / 2) * 255 / travel : 255;
}

int SliderSlot(int n) {
  if (n >= 23 && n <= 27) return kSlotVolumeLevel + n - 23;
  // The three colour sliders count downward from the red slot: 84 is red, 85 the slot below, 86
  // the one below that.
  if (n >= 84 && n <= 86) return kGWindowColorRed - (n - 84);
  if (n >= 100 && n <= 131) return kSlotCharacterVoiceLevel + n - 100;
  if (n >= 240 && n <= 249) return kSlotKnobLevel + n - 240;
  switch (n) {
    case 29:
      return kGWindowOpacity;
    case 71:
      return kGAutoSpeed;
    case 81:
      return kGTextSpeed;
    case 238:
      return kSlotVoiceSpeed;
    case 239:
      return kSlotVoiceSpeed2;
    default:
      // -1 marks a control that is not a slider; RunControl relies on this to route it elsewhere.
      return -1;
  }
}

void SetSliderValue(Engine& e, int n, int value) {
  const int slot = SliderSlot(n);
  if (slot < 0) return;
  // Character levels go through SetCharacterLevel so that borrowing filters follow them.
  if (n >= 100 && n <= 131) {
    SetCharacterLevel(e, n - 100, value);
  } else {
    e.vars.settings[size_t(slot)] = value;
  }
  // Only volume-type sliders reapply volumes, and only the colour sliders rebuild the window
  // image.
  if ((n >= 23 && n <= 27) || (n >= 100 && n <= 131) || (n >= 240 && n <= 249)) ApplyVolumes(e);
  if (n >= 84 && n <= 86) RemakeWindowImage(e);
}

const SettingsPage& CurrentPage(const Engine& e) {
  const SettingsState& s = e.settingsScreen;
  return s.voicePage == 1 ? s.voice : s.main;
}

}  // namespace vesk

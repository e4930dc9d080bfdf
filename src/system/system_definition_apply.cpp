// What the system definition changes beyond its own record: the settings-screen controls it
// places, the speed defaults, the knob and voice-filter levels and the side-menu switch.
#include "core/engine.h"
#include "system/system_definition.h"

namespace vesk {
namespace {

// The rectangle is built from a corner and a size, and it counts as defined only when all four
// edges are positive. At(10, 20, 30, 40) gives {10, 20, 40, 60, true}, while any control at x 0 is
// undefined.
ElementRect At(int x, int y, int w, int h) {
  ElementRect r{x, y, x + w, y + h, false};
  r.defined = r.left > 0 && r.top > 0 && r.right > 0 && r.bottom > 0;
  return r;
}

// Converts corner form to size form, so (10,20)-(40,60) goes through At as width 30 and height 40.
ElementRect FromRect(const DefRect& d) {
  return At(d.x1, d.y1, d.x2 - d.x1, d.y2 - d.y1);
}

// Control numbers outside the element table are silently dropped. This lets the computed numbers
// below run past its end.
void SetControl(Engine& e, int control, const ElementRect& rect) {
  if (control >= 0 && control < kElementCount) {
    e.settings.elements[static_cast<size_t>(control)] = rect;
  }
}

// Text speed uses controls 90-94 and auto speed 95-99; button i goes to firstControl + i.
void PlaceSpeedButtons(Engine& e, const SpeedButtons& s, int firstControl, int& optionDefault) {
  if (!s.defined) return;
  optionDefault = s.defaultStep;
  for (size_t i = 0; i < s.positions.size(); ++i) {
    SetControl(e, firstControl + static_cast<int>(i),
               At(s.positions[i].x, s.positions[i].y, s.size.w, s.size.h));
  }
}

void PlaceFilterControls(Engine& e, const SystemDefinition& d) {
  const bool placed = d.filterButtonsDefined && d.filterVolumeDefined && d.filterTestDefined;
  for (int nn = 0; nn < kVoiceFilterCount; ++nn) {
    const VoiceFilter& f = d.filters[static_cast<size_t>(nn)];
    if (!f.defined) continue;
    e.settings.defaultCharacterVoiceLevel[static_cast<size_t>(nn)] = f.level;
    // A defined filter's level is always copied. It gets controls only when all three FILTER_
    // layout keys were given and its screen x is not -1.
    if (!placed || f.screenX == -1) continue;
    const DefSize& b = d.filterButtonSize;
    // Filter nn gets buttons 164 + 2nn and 165 + 2nn, volume 100 + nn and test 132 + nn. Filter 3
    // thus uses 170, 171, 103 and 135, each offset from (screenX, screenY).
    SetControl(e, 164 + 2 * nn,
               At(f.screenX + d.filterButtonEven.x, f.screenY + d.filterButtonEven.y, b.w, b.h));
    SetControl(e, 165 + 2 * nn,
               At(f.screenX + d.filterButtonOdd.x, f.screenY + d.filterButtonOdd.y, b.w, b.h));
    SetControl(e, 100 + nn,
               At(f.screenX + d.filterVolumeOffset.x, f.screenY + d.filterVolumeOffset.y,
                  d.filterVolumeSize.w, d.filterVolumeSize.h));
    SetControl(e, 132 + nn,
               At(f.screenX + d.filterTestOffset.x, f.screenY + d.filterTestOffset.y,
                  d.filterTestSize.w, d.filterTestSize.h));
  }
}

void PlaceKnob(Engine& e, const SystemDefinition& d, int k) {
  const VolumeKnob& knob = d.knobs[static_cast<size_t>(k)];
  // A knob whose slider is at (0,0) was never set and places nothing.
  if (knob.slider.x == 0 && knob.slider.y == 0) return;
  SetControl(e, 240 + k, At(knob.slider.x, knob.slider.y, d.knobBarSize.w, d.knobBarSize.h));
  // With its own button size a knob gets mute and heard buttons. Otherwise it gets only a mute
  // button of the shared mute size. Knob 2 uses controls 242, 254 and 255.
  if (knob.buttons.w != 0) {
    SetControl(e, 250 + 2 * k, At(knob.mute.x, knob.mute.y, knob.buttons.w, knob.buttons.h));
    SetControl(e, 251 + 2 * k, At(knob.heard.x, knob.heard.y, knob.buttons.w, knob.buttons.h));
  } else {
    SetControl(e, 250 + 2 * k, At(knob.mute.x, knob.mute.y, d.knobMuteSize.w, d.knobMuteSize.h));
  }
  // The plus and minus buttons, 280 + k and 290 + k, exist only when a shared button size was
  // given. They are offset from the knob's slider.
  if (d.knobButtonSize.w != 0 || d.knobButtonSize.h != 0) {
    const DefSize& s = d.knobButtonSize;
    SetControl(
        e, 280 + k,
        At(knob.slider.x + d.knobPlusOffset.x, knob.slider.y + d.knobPlusOffset.y, s.w, s.h));
    SetControl(
        e, 290 + k,
        At(knob.slider.x + d.knobMinusOffset.x, knob.slider.y + d.knobMinusOffset.y, s.w, s.h));
  }
}

// The knob scheme replaces the classic mute buttons, sliders and tests.
void PlaceKnobControls(Engine& e, const SystemDefinition& d) {
  for (int k = 0; k < kKnobCount; ++k) PlaceKnob(e, d, k);
  // Sound test i goes to control 270 + i, and only when its position is not (0,0).
  for (int i = 0; i < static_cast<int>(d.soundTests.size()); ++i) {
    const DefPoint& p = d.soundTests[static_cast<size_t>(i)].position;
    if (p.x != 0 || p.y != 0) {
      SetControl(e, 270 + i, At(p.x, p.y, d.soundTestSize.w, d.soundTestSize.h));
    }
  }
  // These controls are reset to a default ElementRect after the knobs are placed.
  for (int control : {19, 20, 21, 22, 230, 23, 24, 25, 26, 27, 28, 87, 88}) {
    SetControl(e, control, ElementRect{});
  }
}

// The sound model reads the knob and filter definitions at every volume change; its first-run
// fill (FillFirstRunLevels) takes the knob and filter defaults from here.
void ShareSoundDefinitions(Engine& e, const SystemDefinition& d) {
  SoundDefinitions& s = e.sound.defs;
  s.filters = d.filters;
  s.filterPrefixMatch = d.filterPrefixMatch;
  // The filters are always shared. Knob mapping and defaults are copied only in knob mode.
  if (e.settings.knobMode == 0) return;
  for (size_t c = 0; c < s.knobOf.size(); ++c) s.knobOf[c] = d.knobOf[c];
  for (size_t k = 0; k < s.knobDefault.size() && k < d.knobs.size(); ++k) {
    s.knobDefault[k] = d.knobs[k].defaultLevel;
  }
}

}  // namespace

void ApplySystemDefinition(Engine& e) {
  const SystemDefinition& d = e.systemDefinition;
  PlaceSpeedButtons(e, d.textSpeed, 90, e.settings.optionDefaults.textSpeed);
  PlaceSpeedButtons(e, d.autoSpeed, 95, e.settings.optionDefaults.autoSpeed);
  // An all-zero rectangle keeps the save screen's existing delete button.
  if (d.saveDeleteRect.x1 || d.saveDeleteRect.y1 || d.saveDeleteRect.x2 || d.saveDeleteRect.y2) {
    e.settings.saveScreen.deleteButton = FromRect(d.saveDeleteRect);
  }
  if (d.secondSettingsPage) SetControl(e, 89, FromRect(d.filterPage));
  PlaceFilterControls(e, d);
  ShareSoundDefinitions(e, d);
  // The knob controls come after the filter controls, so their resets of the classic controls are
  // what remain.
  if (e.settings.knobMode != 0) PlaceKnobControls(e, d);
  // The side menu is on exactly when SIDE_MENU gave a nonzero x1.
  e.game.sideMenuEnabled = d.sideMenu.x1 != 0 ? 1 : 0;
}

}  // namespace vesk

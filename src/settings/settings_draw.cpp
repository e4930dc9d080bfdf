// Drawing the settings screen: the page picture, the hover highlight, every control's "on" look
// cut from the "on" picture, the sliders' knobs or bars, the text sample and the hover pictures.
#include <algorithm>

#include "core/engine.h"
#include "settings/settings.h"
#include "settings/settings_internal.h"
#include "settings/settings_slots.h"
#include "sound/sound_state.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

int Slot(const Engine& e, int n) {
  return e.vars.settings[size_t(n)];
}

// Copies the same rectangle from the picture to the screen, so "on" and hover pictures must be
// laid out like the page. An unloaded picture or an empty rectangle draws nothing.
void DrawPart(Engine& e, const WindowPicture& pic, const ElementRect& r, int alpha) {
  if (!pic.loaded() || r.right <= r.left || r.bottom <= r.top) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, alpha);
  DrawImagePart(e.platform, r.left + e.sys.pictureOffsetX, r.top + e.sys.pictureOffsetY, r.left,
                r.top, r.right - r.left, r.bottom - r.top, pic.image, true);
}

// Control n in its "on" look, when it is present.
void On(Engine& e, int n) {
  if (!ControlPresent(e, n)) return;
  DrawPart(e, CurrentPage(e).on, ControlRect(e, n), 255);
}

// Button first + value of a choice of `count` buttons; a value out of range lights none.
void OnChoice(Engine& e, int first, int count, int value) {
  if (value >= 0 && value < count) On(e, first + value);
}

void DrawSlider(Engine& e, int n) {
  if (!ControlPresent(e, n)) return;
  const ElementRect& r = ControlRect(e, n);
  const int value = Slot(e, SliderSlot(n));
  const int step = e.systemDefinition.barSliders;
  if (step == 0) {
    // The knob moves over the width minus the knob. For example, width 256, knob 16 and value 255
    // place it at 255 × 240 / 256 = 239.
    const int x = r.left + value * (r.right - r.left - KnobWidth(e)) / 256;
    return DrawWindowPicture(e, e.settingsScreen.knob, x, r.top, 255);
  }
  // The bar width is rounded down to a multiple of step. For example, width 200, step 10, value
  // 128 gives 128 × 200 / 256 = 100. Any nonzero value shows at least 1 pixel, so value 1 draws 1
  // rather than 0.
  int width = step * (value * (r.right - r.left) / 256 / step);
  if (value != 0 && width < 1) width = 1;
  DrawPart(e, CurrentPage(e).on, ElementRect{r.left, r.top, r.left + width, r.bottom, true}, 255);
}

void DrawHoverHighlight(Engine& e) {
  const SettingsState& s = e.settingsScreen;
  // hover holds the control number + 1, so 0 means nothing hovered.
  const int n = s.hover - 1;
  // Controls with their own hover picture get no highlight here; DrawHoverPicture draws them.
  if (n < 0 || e.systemDefinition.controlHoverPicture[size_t(n)] != 0) return;
  const SettingsPage& page = CurrentPage(e);
  if (page.hover.loaded()) return DrawPart(e, page.hover, ControlRect(e, n), 255);
  // Without a hover picture the "on" look is drawn at alpha 128 as the highlight.
  DrawPart(e, page.on, ControlRect(e, n), 128);
}

// The hovered minus or plus button of a control in mode 2.
void DrawHoveredStep(Engine& e) {
  const SettingsState& s = e.settingsScreen;
  const int n = s.hover - 1;
  if (n < 0 || s.mode[size_t(n)] != 2 || s.hoverPart == kPartBody) return;
  DrawPart(e, CurrentPage(e).on, StepButtonRect(e, n, s.hoverPart), 255);
}

void DrawFilterButtons(Engine& e) {
  const int reverse = e.systemDefinition.filterReverse;
  for (int k = 0; k < kVoiceFilterCount; ++k) {
    const int even = 164 + 2 * k;
    const bool muted = (Slot(e, kSlotFilterMuteBits) >> k & 1) != 0;
    if (ControlPresent(e, even + 1)) {
      // With a pair, the odd button lights when muted and the even one when heard, matching
      // FilterButton.
      On(e, muted ? even + 1 : even);
    } else if (muted == (reverse != 0)) {
      On(e, even);
    }
  }
}

void DrawCharacterControls(Engine& e) {
  for (int n = 100; n <= 131; ++n) DrawSlider(e, n);
  DrawFilterButtons(e);
}

void DrawMutes(Engine& e) {
  if (e.settings.knobMode != 0) {
    for (int k = 0; k < kKnobCount; ++k) {
      const bool muted = (Slot(e, kSlotKnobMuteBits) >> k & 1) != 0;
      // In knob mode the even button lights when muted and the odd one when heard.
      On(e, muted ? 250 + 2 * k : 251 + 2 * k);
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      // The classic mutes light when their slot equals the game's chosen shown value.
      if (Slot(e, kSlotMuteMusic + i) == e.settings.muteShownValue) On(e, 19 + i);
    }
  }
  if (Slot(e, kSlotMuteAll) == e.settings.muteShownValue) On(e, 230);
}

void DrawToggles(Engine& e) {
  const SettingsState& s = e.settingsScreen;
  const int hovered = s.hover - 1;
  const bool hoverShown =
      hovered >= 0 && e.systemDefinition.controlHoverPicture[size_t(hovered)] == 0;
  // A hovered toggle with no hover picture of its own is drawn lit as a preview of pressing it.
  if (Slot(e, kGGameToggle) != 0 || (hoverShown && hovered == 31)) On(e, 31);
  const bool reverse = e.systemDefinition.filterReverse != 0;
  for (int b = 0; b < 16; ++b) {
    const bool set = (Slot(e, kGGameToggleBits) >> b & 1) != 0;
    // With reverse 0 a bit lights while it is clear.
    if (set == reverse || (hoverShown && hovered == 32 + b)) On(e, 32 + b);
  }
  // Control 72 lights while its slot is 0.
  if (Slot(e, kSlotSkipSecondVoiceArchive) == 0 || (hoverShown && hovered == 72)) On(e, 72);
}

void DrawChoices(Engine& e) {
  // The window-mode buttons read the current screen mode rather than a settings slot.
  OnChoice(e, 0, 3, e.game.screenMode);
  const int twoWay[] = {kGFastText, kGInstantEffects, kGKeepVoiceOnAdvance, kGSmallImageCache};
  for (int i = 0; i < 4; ++i) OnChoice(e, 3 + 2 * i, 2, Slot(e, twoWay[i]));
  OnChoice(e, 11, 3, Slot(e, kGSkipMode));
  OnChoice(e, 14, 5, Slot(e, kGRightClickAction));
  OnChoice(e, 228, 2, Slot(e, kGCursorToChoice));
  OnChoice(e, 231, 2, Slot(e, kGGameChoice2));
  OnChoice(e, 233, 4, Slot(e, kGMovieType));
  for (int i = 0; i < 4; ++i) OnChoice(e, 48 + 4 * i, 4, Slot(e, kGScriptChoice + i));
  OnChoice(e, 73, 2, Slot(e, kGReadTextColor));
  OnChoice(e, 75, 2, Slot(e, kGSkipAfterChoice));
  OnChoice(e, 77, 2, Slot(e, kGWheelUpAction));
  OnChoice(e, 79, 2, Slot(e, kSlotSoundInBackground));
}

void DrawVolumeSliders(Engine& e) {
  // Knob mode uses the ten knob sliders 240-249; otherwise the five classic volume sliders 23-27
  // are drawn.
  if (e.settings.knobMode != 0) {
    for (int n = 240; n <= 249; ++n) DrawSlider(e, n);
  } else {
    for (int n = 23; n <= 27; ++n) DrawSlider(e, n);
  }
}

// The five-step buttons when the game has them, else the slider.
void DrawSpeed(Engine& e, int firstButton, int slot, int slider) {
  if (ControlPresent(e, firstButton)) return OnChoice(e, firstButton, 5, Slot(e, slot));
  DrawSlider(e, slider);
}

void DrawSample(Engine& e) {
  const SettingsState& s = e.settingsScreen;
  const int type = e.systemDefinition.sampleType;
  // The sample appears only if there is a sample-frame control or the sample type is nonzero.
  if (!ControlPresent(e, kSampleFrame) && type == 0) return;
  const ElementRect r = ControlPresent(e, kSampleFrame)
                            ? ControlRect(e, kSampleFrame)
                            : ElementRect{e.settings.messageStyles[0].windowX,
                                          e.settings.messageStyles[0].windowY, 0, 0, true};
  const WindowPicture& frame = e.window.frame;
  const int w = ControlPresent(e, kSampleFrame) ? r.right - r.left : frame.width;
  const int h = ControlPresent(e, kSampleFrame) ? r.bottom - r.top : frame.height;
  if (frame.loaded()) {
    // The window frame is drawn at the current opacity setting and clipped to whichever is
    // smaller, the area or the frame picture.
    SetBlendMode(e.platform, BlendMode::kAlpha, Slot(e, kGWindowOpacity));
    DrawImagePart(e.platform, r.left + e.sys.pictureOffsetX, r.top + e.sys.pictureOffsetY, 0, 0,
                  std::min(w, frame.width), std::min(h, frame.height), frame.image, true);
  }
  // Type 1 shows only the frame at opacity; other types add the sample frame and text pictures.
  if (type == 1) return;
  DrawWindowPicture(e, s.sampleFrame, r.left, r.top, 255);
  DrawWindowPicture(e, s.sampleText, r.left, r.top, 255);
}

void DrawHoverPicture(Engine& e) {
  const int n = e.settingsScreen.hover - 1;
  if (n < 0) return;
  const int picture = e.systemDefinition.controlHoverPicture[size_t(n)];
  // Hover picture numbers start at 1; 0 or a number past the loaded pictures draws nothing.
  if (picture < 1 || picture > kSettingsHoverPictures) return;
  const DefPoint at = e.systemDefinition.controlHoverOffset[size_t(n)];
  const ElementRect& r = ControlRect(e, n);
  DrawWindowPicture(e, e.settingsScreen.hoverPictures[size_t(picture - 1)], r.left + at.x,
                    r.top + at.y, 255);
}

void DrawMainPage(Engine& e) {
  DrawChoices(e);
  DrawMutes(e);
  DrawToggles(e);
  DrawVolumeSliders(e);
  // Character controls are drawn here only when there is no page switch; otherwise they appear
  // only on the voice page.
  if (!ControlPresent(e, kPageSwitch)) DrawCharacterControls(e);
  DrawSlider(e, 29);
  DrawSlider(e, 238);
  DrawSlider(e, 239);
  DrawSpeed(e, 95, kGAutoSpeed, 71);
  DrawSpeed(e, 90, kGTextSpeed, 81);
  OnChoice(e, 83, 2, Slot(e, kGPlainWindowColor));
  // The colour sliders are drawn only when the plain-colour control 83 exists.
  if (ControlPresent(e, 83)) {
    for (int n = 84; n <= 86; ++n) DrawSlider(e, n);
  }
  DrawSample(e);
}

}  // namespace

void DrawSettings(Engine& e) {
  if (e.game.overlayScreen != kOverlaySettings) return;
  // The lock is lowered before anything else, so it counts down on every frame, including while
  // the font chooser is open.
  if (e.settingsScreen.inputLock > 0) --e.settingsScreen.inputLock;
  if (e.settingsScreen.fonts.open) {
    // With the font chooser open, only the main page's plain picture and the chooser are drawn.
    DrawWindowPicture(e, e.settingsScreen.main.normal, 0, 0, 255);
    return DrawFontChooser(e);
  }
  DrawWindowPicture(e, CurrentPage(e).normal, 0, 0, 255);
  DrawHoverHighlight(e);
  DrawHoveredStep(e);
  if (e.settingsScreen.voicePage == 1) {
    DrawCharacterControls(e);
  } else {
    DrawMainPage(e);
  }
  // Hover pictures go last, so they sit on top of every control.
  DrawHoverPicture(e);
}

}  // namespace vesk

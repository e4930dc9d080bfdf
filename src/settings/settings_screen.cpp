// The settings screen's input: hover and drag, clicks of either button, the release that ends a
// drag, the input lock after a window-mode change, and its slot in the screen table.
#include "core/engine.h"
#include "settings/settings.h"
#include "settings/settings_internal.h"
#include "sound/sound.h"

namespace vesk {
namespace {

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr int kCancelSound = 2;
constexpr int kCancelButton = 65;

bool IsOpen(const Engine& e) {
  return e.game.overlayScreen == kOverlaySettings;
}

// The voice page goes back to the main page; the main page closes, cancelling only when the
// screen offers a cancel button.
void RightClick(Engine& e) {
  SettingsState& s = e.settingsScreen;
  if (s.voicePage == 1) {
    PlaySystemEffect(e, kCancelSound);
    s.voicePage = 0;
    s.hover = 0;
    return;
  }
  CloseSettings(e, ControlPresent(e, kCancelButton));
}

}  // namespace

void HoverSettings(Engine& e) {
  SettingsState& s = e.settingsScreen;
  if (!IsOpen(e) || s.inputLock > 0) return;
  if (s.fonts.open) return HoverFontChooser(e);
  int part = kPartBody;
  const int n = ControlAt(e, e.sys.pointerX, e.sys.pointerY, part);
  s.hover = n + 1;
  s.hoverPart = part;
  if (!s.dragging || n < 0 || part != kPartBody || SliderSlot(n) < 0) return;
  const ElementRect& r = ControlRect(e, n);
  const int value = e.vars.settings[size_t(SliderSlot(n))];
  const int dragged = SliderValue(value, kPartBody, e.sys.pointerX, r.left, r.right, KnobWidth(e));
  if (dragged != value) SetSliderValue(e, n, dragged);
}

bool ClickSettings(Engine& e, int buttons) {
  SettingsState& s = e.settingsScreen;
  if (!IsOpen(e)) return false;
  if (s.fonts.open) {
    PressFontChooser(e, buttons);
    return true;
  }
  if (buttons & kRightButton) {
    RightClick(e);
    return true;
  }
  if ((buttons & kLeftButton) == 0 || s.inputLock > 0) return true;
  HoverSettings(e);
  s.dragging = true;
  if (s.hover != 0) RunControl(e, s.hover - 1, s.hoverPart);
  return true;
}

bool ReleaseSettings(Engine& e, int) {
  e.settingsScreen.dragging = false;
  return IsOpen(e);
}

ScreenRoutes SettingsScreen() {
  ScreenRoutes r;
  r.press = ClickSettings;
  r.release = ReleaseSettings;
  r.move = HoverSettings;
  r.update = HoverSettings;
  r.draw = DrawSettings;
  r.close = [](Engine& e) { CloseSettings(e, false); };
  return r;
}

}  // namespace vesk

// A script game with a settings screen of plain colours on the 640 x 480 screen: the normal page
// dark blue, the "on" page green, a red 8 x 20 knob; each test lays its own controls out.
#pragma once

#include "dialog/dialog_game.h"
#include "platform/registry.h"
#include "settings/settings.h"
#include "startup/engine_settings.h"

namespace vesk::test {

inline constexpr uint32_t kNormalColour = 0x000040u, kOnColour = 0x00C000u, kKnobColour = 0xFF0000u;

class SettingsGame : public DialogGame {
 public:
  SettingsGame() {
    Solid("sys_cfg1", 640, 480, 0xFF000000u | kNormalColour);
    Solid("sys_cfg2", 640, 480, 0xFF000000u | kOnColour);
    Solid("sys_cfg3", 8, 20, 0xFF000000u | kKnobColour);
  }

  // Control n at (x, y), w x h; laid out before the screen opens.
  void Control(int n, int x, int y, int w = 20, int h = 20) {
    e->settings.elements[size_t(n)] = ElementRect{x, y, x + w, y + h, true};
  }
  // Clicks the middle of control n, wherever the screen mode puts the game picture.
  void ClickControl(int n, int buttons = 1) {
    const ElementRect& r = e->settings.elements[size_t(n)];
    Click((r.left + r.right) / 2 + e->sys.pictureOffsetX,
          (r.top + r.bottom) / 2 + e->sys.pictureOffsetY, buttons);
  }
  int32_t& G(int n) { return e->vars.settings[size_t(n)]; }
  int Registry(const char* name) {
    return ReadRegistryInt(e->registry, GameRegistryKey(e->settings), name, -1);
  }
  bool Open() const { return e->game.overlayScreen == kOverlaySettings; }
  // A story waiting at a click, with the settings screen opened over it.
  void OpenOverStory() {
    StartStory();
    OpenSettings(*e);
    Frame();
  }
};

}  // namespace vesk::test

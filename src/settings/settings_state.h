// The state of the settings screen while it is open: the slots as they were when it opened (for
// a cancel), the page, what the pointer is over, the drag and the input lock, the control modes
// worked out on opening and the pictures it draws from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "startup/engine_settings.h"
#include "window/window_state.h"

namespace vesk {

inline constexpr int kSettingsSlotCount = 100;
inline constexpr int kSettingsHoverPictures = 10;

// What part of a control the pointer is over.
enum ControlPart : int { kPartBody = 0, kPartMinus = 1, kPartPlus = 2 };

// The pictures of one page: normal, "on" and hovered whole screens.
struct SettingsPage {
  WindowPicture normal;
  WindowPicture on;
  WindowPicture hover;
};

// The font chooser over the settings screen: the installed faces in pages of 48, the face and
// boldness chosen, and what the chooser puts back when it is left without applying.
struct FontChooser {
  bool open = false;
  std::vector<std::string> names;  // Shift-JIS, faces that draw Japanese first
  int page = 0;
  int hovered = -1;  // a name's index on the page, or one of the header cells
  int chosen = -1;   // index into `names`
  int bold = 0;
  int openedBold = 0;
  int openedAdj = 0;
  int x = 0, y = 0, columns = 0, rows = 0;
  WindowPicture picture;
};

struct SettingsState {
  std::array<int32_t, kSettingsSlotCount> snapshot{};
  int snapshotScreenMode = 0;
  int voicePage = 0;  // 0 main page, 1 voice page
  int hover = 0;      // control number + 1, 0 = none
  int hoverPart = kPartBody;
  bool dragging = false;
  int inputLock = 0;      // frames in which clicks are ignored
  int voiceTestNext = 0;  // the next name of the voice-test list
  // 0 absent, 1 present, 2 present with minus and plus buttons.
  std::array<uint8_t, kElementCount> mode{};
  SettingsPage main;
  SettingsPage voice;  // "sys_pv1", "sys_pv2", "sys_pv4"
  WindowPicture knob;  // "sys_cfg3"
  WindowPicture sampleFrame;
  WindowPicture sampleText;
  std::array<WindowPicture, kSettingsHoverPictures> hoverPictures;
  FontChooser fonts;
};

}  // namespace vesk

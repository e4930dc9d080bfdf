// What the message window's quick buttons do, which the keyboard shortcuts and the system menus
// share. Screens of parts not built yet are reached through the pending table; while an entry is
// empty the action is counted in the UnimplementedLog under the name of what reached it (the
// button, the key or the menu item), so `vesk play --report-unimplemented` lists it.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

enum WindowButtonAction : int {
  kActionSkip = 1,
  kActionHideWindow = 2,
  kActionBacklog = 3,
  kActionAuto = 4,
  kActionQuickSave = 5,
  kActionQuickLoad = 6,
  kActionSaveScreen = 7,
  kActionLoadScreen = 8,
  kActionSettings = 9,
  kActionReplayVoice = 10,
  kActionPanic = 16,
};

// A click on quick button k (or its shortcut, named by `origin`; empty = "quick button k"):
// ignored outside the playing screens, else system sound 9 and the action.
void ClickQuickButton(Engine& e, int button, std::string_view origin = {});
// A left press over the hovered quick button clicks it; true when one was clicked.
bool PressQuickButtons(Engine& e, int buttons);
// The action alone, as the menus perform it.
void RunButtonAction(Engine& e, int action, std::string_view origin);

}  // namespace vesk

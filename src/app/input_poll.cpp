// PollInput: reads this frame's input and hands the first changed event to its owner.
#include <filesystem>
#include <string>
#include <vector>

#include "app/input_routing.h"
#include "app/window_menu.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "platform/sjis.h"
#include "play/play_state.h"
#include "screenmode/screen_mode.h"
#include "script/interpreter.h"

namespace vesk {
namespace {

// Dropping a file on the window starts the script named by the file's base name.
bool TakeDroppedScript(Engine& e) {
  if (GetDroppedFileCount(e.platform) == 0) return false;
  // Dropped paths arrive as UTF-8; script names are Shift-JIS.
  std::string name = Utf8ToSjis(std::filesystem::path(TakeDroppedFile(e.platform)).stem().string());
  // A name no readable script has leaves the running game as it is: resetting first would drop
  // its call stack, and its next RETURN would stop the game.
  std::vector<std::string> strings;
  if (!name.empty() && ReadScriptStrings(e, name.substr(0, name.find(':')), strings)) {
    ResetPlayState(e);
    e.game.gameMode = kModeScript;
    ClearCallStack(e);
    LoadScript(e, name, false);
    FillLayoutDefaults(e);
  }
  ClearDroppedFiles(e.platform);
  return true;
}

// The player resized the window frame: follow, or snap back, as the resize policy says.
void WatchWindowScale(Engine& e) {
  double observed = GetWindowScale(e.platform);
  if (observed == e.sys.windowScale) return;
  if (e.game.screenMode == kScreenMaximised) SetScreenMode(e, kScreenWindow);
  int policy = e.settings.windowResizePolicy;
  bool follow = policy == 0 || (policy == 2 && observed >= 1.0);
  if (!follow) {
    SetWindowScale(e.platform, e.sys.windowScale, -1.0);
    return;
  }
  e.sys.windowScale = observed;
  if (observed != 1.0 && !e.game.standardSizeItemShown && MenuBarEnabled(e)) {
    AddMenuItem(e.platform, "", kMenuStandardSize);
    e.game.standardSizeItemShown = 1;
  }
}

void ReadPointer(Engine& e) {
  SystemState& s = e.sys;
  int x = 0, y = 0;
  GetPointerPosition(e.platform, x, y);
  bool moved = x != s.rawPointerX || y != s.rawPointerY;
  if (!moved && s.frameCounter % 8 != 0) return;
  s.rawPointerX = x;
  s.rawPointerY = y;
  s.pointerX = x - s.pictureOffsetX;
  s.pointerY = y - s.pictureOffsetY;
  OnPointerMove(e);
}

bool ReadButtons(Engine& e) {
  SystemState& s = e.sys;
  int now = GetMouseButtons(e.platform);
  e.vars.scene[kCellMouseButtons] = now;
  s.previousMouseButtons = s.mouseButtons;
  s.mouseButtons = now;
  int pressed = now & ~s.previousMouseButtons;
  int released = ~now & s.previousMouseButtons;
  if (pressed && OnButtonPress(e, pressed)) return true;
  return released && OnButtonRelease(e, released);
}

// Key changes against the previous frame's table; the first handled change ends the scan.
bool ReadKeys(Engine& e) {
  GameState& g = e.game;
  int current = 1 - g.keyTableIndex;
  std::array<uint8_t, 256> states{};
  GetAllKeyStates(e.platform, states);
  uint8_t* now = g.keyTables[current];
  const uint8_t* before = g.keyTables[g.keyTableIndex];
  for (int k = 0; k < 256; ++k) now[k] = states[k] ? 1 : 0;
  g.keyTableIndex = current;
  e.sys.shiftHeld = (now[kKeyLeftShift] || now[kKeyRightShift]) ? 1 : 0;
  e.sys.ctrlHeld = (now[kKeyLeftCtrl] || now[kKeyRightCtrl]) ? 1 : 0;
  for (int k = 0; k < 256; ++k) {
    if (now[k] == before[k]) continue;
    if (now[k] ? OnKeyPress(e, k) : OnKeyRelease(e, k)) return true;
  }
  return false;
}

}  // namespace

bool PollInput(Engine& e) {
  if (TakeDroppedScript(e)) return true;
  e.game.windowActive = IsWindowActive(e.platform) ? 1 : 0;
  if (!e.game.windowActive) return false;
  if (e.game.screenMode == 0 && !e.game.sideMenuEnabled && TakeMenuChoice(e)) return true;
  WatchWindowScale(e);
  ReadPointer(e);
  if (ReadButtons(e)) return true;
  e.sys.wheelNotches = GetWheelNotches(e.platform);
  if (e.sys.wheelNotches != 0 && OnWheel(e)) return true;
  return ReadKeys(e);
}

}  // namespace vesk

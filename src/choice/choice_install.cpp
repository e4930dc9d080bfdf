// Plugs the choices into the shell: the interpreter's hand-over routes, the input routes of game
// modes 2 (menu) and 3 (click map), and the composer's drawing entries.
#include "app/engine.h"
#include "choice/choice.h"

namespace vesk {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// A left press decides, a right press (and Escape, which sends one) cancels.
bool PressChoice(Engine& e, int buttons) {
  DecideChoice(e, (buttons & kLeftButton) != 0, (buttons & kRightButton) != 0);
  return true;
}

// A click map without a picture of its own is drawn over the scene and the message window.
bool DrawSceneClickMap(Engine& e) {
  if (e.game.gameMode != kModeClickMap || e.choice.kind != ChoiceKind::kClickMap) return false;
  if (e.choice.map.base != kNoHandle) return false;
  DrawClickMap(e);
  return true;
}

ScreenRoutes ChoiceRoutes() {
  ScreenRoutes r;
  r.press = PressChoice;
  r.move = UpdateChoiceHover;
  r.update = UpdateChoice;
  r.close = CloseChoice;
  return r;
}

}  // namespace

void InstallChoices(Engine& e) {
  e.routes.openChoiceMenu = ShowSelect;
  e.routes.openClickMap = ShowClickMap;
  e.hooks.mode[kModeChoice] = ChoiceRoutes();
  e.hooks.mode[kModeClickMap] = ChoiceRoutes();
  e.hooks.mode[kModeClickMap].draw = DrawClickMap;
  e.hooks.drawChoiceMenu = DrawSelect;
  e.hooks.drawSceneClickMap = DrawSceneClickMap;
}

}  // namespace vesk

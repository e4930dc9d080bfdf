// The choices as screens of game modes 2 (menu) and 3 (click map): what a press does, and the
// click map drawn over the scene.
#include "choice/choice.h"
#include "core/engine.h"

namespace vesk {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// A left press decides, a right press (and Escape, which sends one) cancels.
bool PressChoice(Engine& e, int buttons) {
  DecideChoice(e, (buttons & kLeftButton) != 0, (buttons & kRightButton) != 0);
  return true;
}

}  // namespace

bool DrawSceneClickMap(Engine& e) {
  if (e.game.gameMode != kModeClickMap || e.choice.kind != ChoiceKind::kClickMap) return false;
  if (e.choice.map.base != kNoHandle) return false;
  DrawClickMap(e);
  return true;
}

ScreenRoutes ChoiceScreen() {
  ScreenRoutes r;
  r.press = PressChoice;
  r.move = UpdateChoiceHover;
  r.update = UpdateChoice;
  r.close = CloseChoice;
  return r;
}

ScreenRoutes ClickMapScreen() {
  ScreenRoutes r = ChoiceScreen();
  r.draw = DrawClickMap;
  return r;
}

}  // namespace vesk

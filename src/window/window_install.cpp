// Plugs the message window into the shell's hooks and the script commands' routes.
#include <string>

#include "app/engine.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Only the left button (bit 0) counts, and the pointer must still be on the hovered button. The
// press counts as handled even when ClickQuickButton refuses the click.
bool PressButtons(Engine& e, int buttons) {
  const int k = e.game.hoveredQuickButton;
  if ((buttons & 1) == 0 || k < 1 || k > kQuickButtonCount) return false;
  if (!QuickButtonContains(e, k, e.sys.pointerX, e.sys.pointerY)) return false;
  ClickQuickButton(e, k);
  return true;
}

void InstallHooks(EngineHooks& h) {
  h.loadWindowParts = LoadWindowParts;
  h.fadeWindowIn = OpenWindow;
  h.setWindowStyle = SetWindowStyle;
  h.clearFace = ClearFace;
  h.windowButtonAction = ClickQuickButton;
  h.refreshButtonHover = UpdateQuickButtonHover;
  // Pointer moves and the hover refresh hook both run the same hover update.
  h.windowButtons.move = UpdateQuickButtonHover;
  h.windowButtons.press = PressButtons;
  h.drawMessageWindow = DrawMessageWindow;
  h.drawClickWaitIcon = DrawClickIcon;
  h.setSpeaker = SetSpeakerPlate;
  h.namePlateAtPageClear = NamePlateAtPageClear;
  h.hideKeptNamePlate = HideKeptNamePlate;
  h.faceWidth = FaceWidth;
  // Adapts the hook's std::string to SetFace's string_view parameter.
  h.setFace = [](Engine& e, const std::string& name, int effect) { SetFace(e, name, effect); };
  h.overlay[kOverlayPanic].draw = DrawPanic;
  h.overlay[kOverlayPanic].close = ClosePanic;
}

}  // namespace

// Hooks first, then the script command routes, which add closing, CHG_TW and clearing the name
// plate.
void InstallMessageWindow(Engine& e) {
  InstallHooks(e.hooks);
  CommandRoutes& r = e.routes;
  r.openWindow = OpenWindow;
  r.closeWindow = CloseWindow;
  r.changeWindow = ChangeWindow;
  r.setFace = SetFace;
  r.clearNamePlate = ClearNamePlate;
}

}  // namespace vesk

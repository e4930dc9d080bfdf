// Keyboard shortcuts.
#include "app/engine.h"
#include "app/input_routing.h"
#include "app/window_menu.h"

namespace vesk {
namespace {

bool KeyDisabled(const Engine& e, int n) {
  return e.settings.shortcutKeyDisabled[n] != 0;
}
bool InStory(const Engine& e) {
  return e.vars.scene[kCellPlayKind] != 0;
}

void ButtonAction(Engine& e, int action) {
  if (e.hooks.windowButtonAction) e.hooks.windowButtonAction(e, action);
}

void ShowHiddenWindow(Engine& e) {
  UpdateMenuEnabling(e, 0);
  if (e.hooks.fadeWindowIn) e.hooks.fadeWindowIn(e, 500);
  e.game.overlayScreen = kOverlayNone;
}

bool ScrollWindowBacklog(Engine& e, int notches) {
  e.sys.wheelNotches = notches;
  auto wheel = e.hooks.overlay[kOverlayBacklogWindow].wheel;
  if (wheel) wheel(e);
  return true;
}

bool OnPageUp(Engine& e) {
  if (e.game.overlayScreen == kOverlayBacklogWindow) return ScrollWindowBacklog(e, 2);
  int mode = e.game.gameMode;
  if (mode >= kModeScript && mode <= kModeClickMap && e.hooks.openWindowBacklog) {
    e.hooks.openWindowBacklog(e);
  }
  return true;
}

bool OnSpace(Engine& e) {
  if (e.game.overlayScreen == kOverlayWindowHidden) {
    ShowHiddenWindow(e);
  } else if (e.vars.scene[kCellWindowShown] != 0) {
    ButtonAction(e, kActionHideWindow);
  }
  return true;
}

bool OnCtrlPress(Engine& e) {
  if (e.hooks.stopVoice) e.hooks.stopVoice(e);
  SetSkipping(e, true, true);
  return true;
}

// A button action that needs the key enabled (`disable` < 0: always enabled) and a story.
bool StoryAction(Engine& e, int disable, bool storyOk, int action) {
  if ((disable >= 0 && KeyDisabled(e, disable)) || !storyOk) return false;
  ButtonAction(e, action);
  return true;
}

bool OnArrow(Engine& e, int notches) {
  if (KeyDisabled(e, 4) || !InStory(e)) return false;
  e.sys.wheelNotches = notches;
  OnWheel(e);
  return true;
}

bool OnPageDown(Engine& e) {
  if (e.game.overlayScreen == kOverlayBacklogWindow) ScrollWindowBacklog(e, -2);
  return true;
}

}  // namespace

void SetSkipping(Engine& e, bool on, bool fromCtrl) {
  e.game.skipMode = on ? 1 : 0;
  e.game.skipFromCtrl = on && fromCtrl ? 1 : 0;
  e.vars.scene[kCellSkipping] = on ? 1 : 0;
}

bool OnKeyPress(Engine& e, int key) {
  if (e.game.confirmOpen == 1 || e.game.sideMenuState == 3) return true;
  bool story = InStory(e);
  switch (key) {
    case kKeyEscape:
      OnButtonPress(e, 2);
      return true;
    case kKeyBackspace:
      return StoryAction(e, -1, story, kActionBacklog);
    case kKeyW:
      if (KeyDisabled(e, 0)) return false;
      if (e.hooks.setScreenMode) e.hooks.setScreenMode(e, e.game.screenMode == 2 ? 0 : 2);
      return true;
    case kKeyR:
      return StoryAction(e, 3, story, kActionReplayVoice);
    case kKeyEnter:
    case kKeyPadEnter:
      OnButtonPress(e, 1);
      return true;
    case kKeyLeftCtrl:
    case kKeyRightCtrl:
      return OnCtrlPress(e);
    case kKeyA:
      return StoryAction(e, 2, story, kActionAuto);
    case kKeyS:
      return StoryAction(e, 1, e.vars.scene[kCellPlayKind] == 1, kActionQuickSave);
    case kKeyL:
      return StoryAction(e, 1, true, kActionQuickLoad);
    case kKeySpace:
      return story && OnSpace(e);
    case kKeyUp:
      return OnArrow(e, 2);
    case kKeyDown:
      return OnArrow(e, -2);
    case kKeyPageUp:
      return !KeyDisabled(e, 5) && story && OnPageUp(e);
    case kKeyPageDown:
      return !KeyDisabled(e, 5) && story && OnPageDown(e);
    case kKeyF5:
      return AskHook(e, e.hooks.developerReloadKey);
    default:
      return false;
  }
}

bool OnKeyRelease(Engine& e, int key) {
  if (key != kKeyLeftCtrl && key != kKeyRightCtrl) return false;
  SetSkipping(e, false, false);
  return true;
}

}  // namespace vesk

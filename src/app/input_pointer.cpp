// Mouse buttons, pointer moves and the wheel.
#include "app/engine.h"
#include "app/input_routing.h"
#include "app/window_menu.h"

namespace vesk {
namespace {

bool Press(Engine& e, const ScreenRoutes& r, int b) {
  return r.press && r.press(e, b);
}
bool Release(Engine& e, const ScreenRoutes& r, int b) {
  return r.release && r.release(e, b);
}
void Move(Engine& e, const ScreenRoutes& r) {
  if (r.move) r.move(e);
}
bool Wheel(Engine& e, const ScreenRoutes& r) {
  return r.wheel && r.wheel(e);
}

bool InModes1To5(const Engine& e) {
  return e.game.gameMode >= 1 && e.game.gameMode <= 5;
}

bool PointerInsideScreen(const Engine& e) {
  const SystemState& s = e.sys;
  return s.pointerX >= 0 && s.pointerY >= 0 && s.pointerX < s.screenWidth &&
         s.pointerY < s.screenHeight;
}

void StopVoiceOnAdvance(Engine& e) {
  if (e.vars.settings[kSlotKeepVoiceOnAdvance] == 0) CallHook(e, e.hooks.stopVoice);
}

// A click on a click wait: show the rest of a message still being drawn, else end the wait.
void AdvanceClickWait(Engine& e) {
  if (AskHook(e, e.hooks.textBeingDrawn)) {
    CallHook(e, e.hooks.finishTextDisplay);
  } else {
    CallHook(e, e.hooks.clearMessage);
    e.game.waitKind = 0;
  }
}

bool PressOverlay(Engine& e, int b) {
  GameState& g = e.game;
  switch (g.overlayScreen) {
    case kOverlayWindowHidden:
      UpdateMenuEnabling(e, 0);
      if (e.hooks.fadeWindowIn) e.hooks.fadeWindowIn(e, 500);
      g.overlayScreen = kOverlayNone;
      return true;
    case kOverlayBacklogFull:
    case kOverlayBacklogWindow:
    case kOverlaySettings:
    case kOverlaySaveLoad:
    case kOverlayTitleHook:
      Press(e, e.hooks.overlay[g.overlayScreen], b);
      return true;
    case kOverlayPanic:
      g.overlayScreen = kOverlayNone;
      CallHook(e, e.hooks.resumeSound);
      CallHook(e, e.hooks.overlay[kOverlayPanic].close);
      return true;
    default:
      return false;
  }
}

// Step 10 of the press routing for script mode; false lets the press reach the waits.
bool PressScriptMode(Engine& e, int b, bool& stop) {
  CallHook(e, e.hooks.finishTextAnimation);
  stop = true;
  if (!PointerInsideScreen(e)) return false;
  if (e.game.skipMode) {
    SetSkipping(e, false, false);
    return true;
  }
  if (e.game.autoMode) {
    e.game.autoMode = 0;
    return true;
  }
  if (Press(e, e.hooks.windowButtons, b)) return true;
  stop = false;
  return false;
}

bool PressWaits(Engine& e, int b) {
  if ((b & 1) == 0) return false;
  switch (e.game.waitKind) {
    case 0:
      CallHook(e, e.hooks.finishTextDisplay);
      return true;
    case 1:
      AdvanceClickWait(e);
      return true;
    case 2:
    case 3:
    case 4:
    case 5:
      e.game.waitKind = 0;
      return true;
    case 7:
      return true;
    default:
      return false;
  }
}

bool PressByMode(Engine& e, int b, bool& stop) {
  int mode = e.game.gameMode;
  stop = true;
  switch (mode) {
    case kModeScript:
      return PressScriptMode(e, b, stop);
    case kModeChoice:
      if (!Press(e, e.hooks.windowButtons, b)) Press(e, e.hooks.mode[mode], b);
      return true;
    case kModeClickMap:
      if (!e.game.clickMapAllowsButtons || !Press(e, e.hooks.windowButtons, b)) {
        Press(e, e.hooks.mode[mode], b);
      }
      return true;
    case kModeBattle:
    case kModeViewer:
    case kModeStaffRoll:
    case kModeFlowChart:
      Press(e, e.hooks.mode[mode], b);
      return true;
    default:
      stop = false;
      return false;
  }
}

// Steps 8 and 9: a running picture, movie, transition or emotion animation takes the press.
bool PressEffects(Engine& e, int b, bool& stop) {
  GameState& g = e.game;
  stop = true;
  if (g.effectBusy == 1) {
    if (e.vars.scene[kCellNoInterrupt] != 1) CallHook(e, e.hooks.endScriptPicture);
    return false;
  }
  if (g.effectBusy == 2) {
    CallHook(e, e.hooks.endTransitionByClick);
    return true;
  }
  if (g.emotionBlocking == 2 && (b & 1)) {
    CallHook(e, e.hooks.fastForwardEmotion);
    return true;
  }
  stop = false;
  return false;
}

}  // namespace

bool OnButtonPress(Engine& e, int b) {
  GameState& g = e.game;
  if (InModes1To5(e) && !g.choiceDisablesSideMenu && Press(e, e.hooks.sideMenu, b)) return true;
  if (e.sys.pointerY < 0) return false;
  if (g.confirmOpen) return Press(e, e.hooks.confirmDialog, b), true;
  if (g.sideMenuState == 3) return Press(e, e.hooks.sideMenu, b), true;
  if (e.vars.scene[kCellNoInterrupt] != 1 && AskHook(e, e.hooks.interruptibleEffectWaiting)) {
    CallHook(e, e.hooks.markEffectInterrupted);
    return false;
  }
  if (e.vars.scene[kCellClickLock] == 0) g.pausedMs = 0;
  if (b & 1) StopVoiceOnAdvance(e);
  if (g.clickState == 1) g.clickState = 2;
  if (PressOverlay(e, b)) return true;
  if (e.vars.scene[kCellForcedAuto] != 0) return false;
  bool stop = false;
  bool handled = PressEffects(e, b, stop);
  if (stop) return handled;
  handled = PressByMode(e, b, stop);
  if (stop) return handled;
  return PressWaits(e, b);
}

bool OnButtonRelease(Engine& e, int b) {
  const GameState& g = e.game;
  if (Release(e, e.hooks.sideMenu, b)) return true;
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlaySettings:
    case kOverlayTitleHook:
      Release(e, e.hooks.overlay[g.overlayScreen], b);
      return true;
    default:
      break;
  }
  switch (g.gameMode) {
    case kModeScript:
      return Release(e, e.hooks.windowButtons, b);
    case kModeBattle:
      return Release(e, e.hooks.mode[kModeBattle], b);
    case kModeViewer:
      Release(e, e.hooks.mode[kModeViewer], b);
      return false;
    case kModeFlowChart:
      Release(e, e.hooks.mode[kModeFlowChart], b);
      return true;
    default:
      return false;
  }
}

void OnPointerMove(Engine& e) {
  const GameState& g = e.game;
  if (g.confirmOpen) return Move(e, e.hooks.confirmDialog);
  if (g.sideMenuState == 3) return Move(e, e.hooks.sideMenu);
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlayTitleHook:
      return Move(e, e.hooks.overlay[g.overlayScreen]);
    case kOverlaySettings:
    case kOverlaySaveLoad:
      Move(e, e.hooks.sideMenu);
      return Move(e, e.hooks.overlay[g.overlayScreen]);
    default:
      break;
  }
  if (InModes1To5(e)) Move(e, e.hooks.sideMenu);
  switch (g.gameMode) {
    case kModeScript:
      return Move(e, e.hooks.windowButtons);
    case kModeChoice:
      Move(e, e.hooks.windowButtons);
      return Move(e, e.hooks.mode[kModeChoice]);
    case kModeClickMap:
      Move(e, e.hooks.mode[kModeClickMap]);
      if (g.clickMapAllowsButtons) Move(e, e.hooks.windowButtons);
      return;
    case kModeBattle:
    case kModeViewer:
    case kModeFlowChart:
      return Move(e, e.hooks.mode[g.gameMode]);
    default:
      return;
  }
}

namespace {

// Step 4 of the wheel routing: modes 1-3 with the pointer over the game screen.
bool WheelOverStory(Engine& e) {
  GameState& g = e.game;
  if (e.sys.wheelNotches < 0) {
    StopVoiceOnAdvance(e);
    if (g.waitKind == 1) AdvanceClickWait(e);
    if (g.waitKind == 2) g.waitKind = 0;
    return true;
  }
  if (AskHook(e, e.hooks.textBeingDrawn)) return false;
  CallHook(e, e.hooks.finishTextDisplay);
  bool inWindow = e.vars.settings[kSlotWheelUpAction] == 0;
  CallHook(e, inWindow ? e.hooks.openWindowBacklog : e.hooks.openFullBacklog);
  return true;
}

}  // namespace

bool OnWheel(Engine& e) {
  GameState& g = e.game;
  if (g.sideMenuState == 3 || g.scriptPictureShown) return false;
  if (g.confirmOpen) return true;
  if (g.gameMode == kModeViewer) return Wheel(e, e.hooks.mode[kModeViewer]), true;
  int playKind = e.vars.scene[kCellPlayKind];
  if (playKind == 0 || (playKind == 2 && g.effectBusy != 0)) return false;
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlayBacklogWindow:
    case kOverlayTitleHook:
      Wheel(e, e.hooks.overlay[g.overlayScreen]);
      return true;
    case kOverlayWindowHidden:
    case kOverlaySettings:
    case kOverlaySaveLoad:
      return false;
    default:
      break;
  }
  if (g.gameMode >= kModeScript && g.gameMode <= kModeClickMap && PointerInsideScreen(e)) {
    if (WheelOverStory(e)) return true;
  }
  if (g.gameMode == kModeBattle) return Wheel(e, e.hooks.mode[kModeBattle]), true;
  return false;
}

}  // namespace vesk

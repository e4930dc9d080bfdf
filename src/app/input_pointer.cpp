// Mouse buttons, pointer moves and the wheel.
#include "app/input_routing.h"
#include "backlog/backlog.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "graphics/script_movie.h"
#include "graphics/transitions.h"
#include "graphics/transitions_scroll.h"
#include "menus/button_actions.h"
#include "sound/sound.h"
#include "symbols/symbols.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// These are the modes in which the side menu sees presses and moves.
bool InModes1To5(const Engine& e) {
  return e.game.gameMode >= 1 && e.game.gameMode <= 5;
}

bool PointerInsideScreen(const Engine& e) {
  const SystemState& s = e.sys;
  return s.pointerX >= 0 && s.pointerY >= 0 && s.pointerX < s.screenWidth &&
         s.pointerY < s.screenHeight;
}

void StopVoiceOnAdvance(Engine& e) {
  if (e.vars.settings[kSlotKeepVoiceOnAdvance] == 0) FadeOutVoice(e);
}

// A click on a click wait: show the rest of a message still being drawn, else end the wait.
void AdvanceClickWait(Engine& e) {
  if (TextBeingDrawn(e)) {
    FinishTextDisplay(e);
  } else {
    ClearMessage(e);
    e.game.waitKind = 0;
  }
}

// A true result ends the press routing. The hidden-window overlay reopens the window and the panic
// overlay closes and resumes sound, both using up the press; any overlay not listed falls through.
bool PressOverlay(Engine& e, int b) {
  GameState& g = e.game;
  switch (g.overlayScreen) {
    case kOverlayWindowHidden:
      UpdateMenuEnabling(e, 0);
      OpenWindow(e, 500);
      g.overlayScreen = kOverlayNone;
      return true;
    case kOverlayBacklogFull:
    case kOverlayBacklogWindow:
    case kOverlaySettings:
    case kOverlaySaveLoad:
    case kOverlayTitleHook:
      ScreenPress(e, e.screens.overlay[g.overlayScreen], b);
      return true;
    case kOverlayPanic:
      g.overlayScreen = kOverlayNone;
      ResumeSound(e);
      ScreenClose(e, e.screens.overlay[kOverlayPanic]);
      return true;
    default:
      return false;
  }
}

// Step 10 of the press routing for script mode; false lets the press reach the waits.
bool PressScriptMode(Engine& e, int b, bool& stop) {
  // Reveal effects are finished on every press, even one outside the screen, which then ends the
  // routing unhandled. A press that only stops skipping or auto mode is used up by that.
  FinishTextAnimation(e);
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
  if (PressQuickButtons(e, b)) return true;
  stop = false;
  return false;
}

bool PressWaits(Engine& e, int b) {
  // Only presses with bit 1 set act on waits. Kind 0 completes a message still being drawn, kinds
  // 2 to 5 end their wait at once, and kind 7 swallows the press while the scroll goes on.
  if ((b & 1) == 0) return false;
  switch (e.game.waitKind) {
    case 0:
      FinishTextDisplay(e);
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
  // stop tells the caller to return the result; only an unknown mode lets the routing go on to the
  // waits.
  stop = true;
  switch (mode) {
    case kModeScript:
      return PressScriptMode(e, b, stop);
    case kModeChoice:
      // In choice mode the quick buttons get first pick; click maps give it to them only when
      // clickMapAllowsButtons is set.
      if (!PressQuickButtons(e, b)) ScreenPress(e, e.screens.mode[mode], b);
      return true;
    case kModeClickMap:
      if (!e.game.clickMapAllowsButtons || !PressQuickButtons(e, b)) {
        ScreenPress(e, e.screens.mode[mode], b);
      }
      return true;
    case kModeBattle:
    case kModeViewer:
    case kModeStaffRoll:
    case kModeFlowChart:
      ScreenPress(e, e.screens.mode[mode], b);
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
  // A busy picture ends unless the no-interrupt cell is 1, but either way the press stops here and
  // answers false.
  if (g.effectBusy == 1) {
    if (e.vars.scene[kCellNoInterrupt] != 1) EndScriptPicture(e);
    return false;
  }
  if (g.effectBusy == 2) {
    EndTransition(e, true);
    return true;
  }
  // A bit-1 press completes an emotion animation in blocking state 2 at once.
  if (g.emotionBlocking == 2 && (b & 1)) {
    CompleteSymbols(e);
    return true;
  }
  stop = false;
  return false;
}

}  // namespace

// The order matters: side menu, exclusive dialogs, interruptible effects, overlays, effects, mode,
// then waits. Example: a bit-1 click in script mode on a complete message with waitKind 1 passes
// PressEffects and PressScriptMode with stop false. It then reaches PressWaits, where
// AdvanceClickWait clears the message and sets waitKind 0.
bool OnButtonPress(Engine& e, int b) {
  GameState& g = e.game;
  if (InModes1To5(e) && !g.choiceDisablesSideMenu && ScreenPress(e, e.screens.sideMenu, b))
    return true;
  // A pointer above the game area goes no further than the side menu.
  if (e.sys.pointerY < 0) return false;
  if (g.confirmOpen) return ScreenPress(e, e.screens.dialog, b), true;
  if (g.sideMenuState == 3) return ScreenPress(e, e.screens.sideMenu, b), true;
  // The interrupted effect is only marked; the press is used for nothing else.
  if (e.vars.scene[kCellNoInterrupt] != 1 && InterruptibleEffectWaiting(e)) {
    MarkEffectInterrupted(e);
    return false;
  }
  // Any press cuts a timed pause short unless the click-lock cell is set; otherwise RunFrameTick
  // counts pausedMs down.
  if (e.vars.scene[kCellClickLock] == 0) g.pausedMs = 0;
  if (b & 1) StopVoiceOnAdvance(e);
  if (g.clickState == 1) g.clickState = 2;
  if (PressOverlay(e, b)) return true;
  // With forced auto set, only the steps above can use a press.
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
  // The side menu sees every release first, whatever mode or overlay is current.
  if (ScreenRelease(e, e.screens.sideMenu, b)) return true;
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlaySettings:
    case kOverlayTitleHook:
      ScreenRelease(e, e.screens.overlay[g.overlayScreen], b);
      return true;
    default:
      break;
  }
  switch (g.gameMode) {
    case kModeScript:
      return false;  // the quick buttons act on the press
    case kModeBattle:
      return ScreenRelease(e, e.screens.mode[kModeBattle], b);
    case kModeViewer:
      // The viewer receives the release, but it still counts as unhandled.
      ScreenRelease(e, e.screens.mode[kModeViewer], b);
      return false;
    case kModeFlowChart:
      ScreenRelease(e, e.screens.mode[kModeFlowChart], b);
      return true;
    default:
      return false;
  }
}

void OnPointerMove(Engine& e) {
  const GameState& g = e.game;
  // An open confirmation box or side-menu state 3 takes every move. The settings and save/load
  // overlays let the side menu update before their own route runs.
  if (g.confirmOpen) return ScreenMove(e, e.screens.dialog);
  if (g.sideMenuState == 3) return ScreenMove(e, e.screens.sideMenu);
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlayTitleHook:
      return ScreenMove(e, e.screens.overlay[g.overlayScreen]);
    case kOverlaySettings:
    case kOverlaySaveLoad:
      ScreenMove(e, e.screens.sideMenu);
      return ScreenMove(e, e.screens.overlay[g.overlayScreen]);
    default:
      break;
  }
  // In modes 1 to 5 the side menu tracks hover before the mode's own move route.
  if (InModes1To5(e)) ScreenMove(e, e.screens.sideMenu);
  switch (g.gameMode) {
    case kModeScript:
      return UpdateQuickButtonHover(e);
    case kModeChoice:
      UpdateQuickButtonHover(e);
      return ScreenMove(e, e.screens.mode[kModeChoice]);
    case kModeClickMap:
      ScreenMove(e, e.screens.mode[kModeClickMap]);
      if (g.clickMapAllowsButtons) UpdateQuickButtonHover(e);
      return;
    case kModeBattle:
    case kModeViewer:
    case kModeFlowChart:
      return ScreenMove(e, e.screens.mode[g.gameMode]);
    default:
      return;
  }
}

namespace {

// Step 4 of the wheel routing: modes 1-3 with the pointer over the game screen.
bool WheelOverStory(Engine& e) {
  GameState& g = e.game;
  // Turning down (negative notches) acts like a click on a click wait. Turning up opens a backlog,
  // but not while text is still being drawn.
  if (e.sys.wheelNotches < 0) {
    StopVoiceOnAdvance(e);
    if (g.waitKind == 1) AdvanceClickWait(e);
    if (g.waitKind == 2) g.waitKind = 0;
    return true;
  }
  if (TextBeingDrawn(e)) return false;
  FinishTextDisplay(e);
  // A setting of zero picks the page backlog; any other value picks the list backlog.
  if (e.vars.settings[kSlotWheelUpAction] == 0) {
    OpenPageBacklog(e);
  } else {
    OpenListBacklog(e);
  }
  return true;
}

}  // namespace

bool OnWheel(Engine& e) {
  GameState& g = e.game;
  // Side-menu state 3 or a shown script picture refuses the wheel, while an open confirmation box
  // swallows it.
  if (g.sideMenuState == 3 || g.scriptPictureShown) return false;
  if (g.confirmOpen) return true;
  if (g.gameMode == kModeViewer) return ScreenWheel(e, e.screens.mode[kModeViewer]), true;
  int playKind = e.vars.scene[kCellPlayKind];
  // Outside a story (play kind 0), or in play kind 2 while an effect is busy, the wheel is not
  // handled.
  if (playKind == 0 || (playKind == 2 && g.effectBusy != 0)) return false;
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlayBacklogWindow:
    case kOverlayTitleHook:
      ScreenWheel(e, e.screens.overlay[g.overlayScreen]);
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
  if (g.gameMode == kModeBattle) return ScreenWheel(e, e.screens.mode[kModeBattle]), true;
  return false;
}

}  // namespace vesk

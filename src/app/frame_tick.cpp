#include "app/frame_tick.h"

#include "app/engine.h"
#include "app/input_routing.h"
#include "app/main_loop.h"

namespace vesk {
namespace {

void ClearMessage(Engine& e) {
  CallHook(e, e.hooks.clearMessage);
}

// Auto mode on a click wait: count down once the message is complete, hold while the voice
// still speaks, then end the wait.
void RunAutoMode(Engine& e) {
  GameState& g = e.game;
  if (!g.autoMode || AskHook(e, e.hooks.textBeingDrawn)) return;
  if (g.autoCountdown > 0) {
    --g.autoCountdown;
    if (g.autoCountdown == 0 && AskHook(e, e.hooks.voicePlaying)) g.autoCountdown = 1;
  }
  if (g.autoCountdown == 0) {
    if (g.waitKind == 1) ClearMessage(e);
    g.waitKind = 0;
  }
}

void RunScriptMode(Engine& e) {
  GameState& g = e.game;
  if (g.skipMode) {
    if (g.waitKind == 1) ClearMessage(e);
    if (g.waitKind == 1 || g.waitKind == 2) g.waitKind = 0;
  }
  bool voice = AskHook(e, e.hooks.voicePlaying);
  bool effect = AskHook(e, e.hooks.effectPlaying);
  switch (g.waitKind) {
    case 0:
      RunScript(e);
      break;
    case 1:
    case 2:
      RunAutoMode(e);
      break;
    case 3:
      if (!voice) g.waitKind = 0;
      break;
    case 4:
      if (!effect) g.waitKind = 0;
      break;
    case 5:
      if (!voice && !effect) g.waitKind = 0;
      break;
    case 7:
      if (!e.hooks.scrollFinished || e.hooks.scrollFinished(e)) g.waitKind = 0;
      break;
    default:
      break;
  }
  CallHook(e, e.hooks.updateDeveloperOverlay);
  CallHook(e, e.hooks.updateEmotions);
}

void RunModeWork(Engine& e) {
  switch (e.game.gameMode) {
    case kModeScript:
      RunScriptMode(e);
      break;
    case kModeChoice:
      CallHook(e, e.hooks.updateEmotions);
      CallHook(e, e.hooks.mode[kModeChoice].update);
      break;
    case kModeClickMap:
      CallHook(e, e.hooks.mode[kModeClickMap].update);
      break;
    case kModeBattle:
      CallHook(e, e.hooks.updateEmotions);
      CallHook(e, e.hooks.mode[kModeBattle].update);
      break;
    case kModeViewer:
      CallHook(e, e.hooks.mode[kModeViewer].update);
      break;
    case kModeStaffRoll:
      if (e.sys.rollStepRequest && e.hooks.step) e.hooks.step(e, 0);
      CallHook(e, e.hooks.mode[kModeStaffRoll].update);
      break;
    default:
      break;
  }
}

void RunOverlayOrMode(Engine& e) {
  GameState& g = e.game;
  if (g.overlayScreen == 0 && g.previousOverlayScreen != 0) CallHook(e, e.hooks.refreshButtonHover);
  g.previousOverlayScreen = g.overlayScreen;
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlaySettings:
    case kOverlayTitleHook:
      CallHook(e, e.hooks.overlay[g.overlayScreen].update);
      break;
    case kOverlayNone:
    case kOverlayPanic:
      RunModeWork(e);
      break;
    default:
      break;
  }
}

}  // namespace

void RunFrameTick(Engine& e) {
  GameState& g = e.game;
  CallHook(e, e.hooks.updateSound);
  CallHook(e, e.hooks.runScriptEvents);
  if (!PollInput(e)) {
    if (g.pausedMs != 0) {
      g.pausedMs -= kFrameMs + kFrameMs * e.sys.framesBehind;
      if (g.pausedMs < 0) g.pausedMs = 0;
    } else if (g.effectBusy == 0 && g.confirmOpen == 0 && g.sideMenuState != 3) {
      RunOverlayOrMode(e);
    }
  }
  CallHook(e, e.hooks.composeFrame);
}

void RunScript(Engine& e) {
  GameState& g = e.game;
  int32_t& extraCell = e.vars.scene[kCellExtraSteps];
  if (!e.hooks.step) return;
  for (;;) {
    int r = e.hooks.step(e, 0);
    if (g.extraSteps > 0) {
      --g.extraSteps;
      g.yieldRequest = 0;
      continue;
    }
    if (extraCell > 0) {
      --extraCell;
      g.yieldRequest = 0;
      continue;
    }
    if (g.yieldRequest) {
      g.yieldRequest = 0;
      g.extraSteps = 0;
      return;
    }
    if (g.effectBusy != 0 || r == 1) return;
    if (GetTimeMs(e.platform) - e.sys.frameStartMs > kScriptBudgetMs) return;
  }
}

}  // namespace vesk

#include "app/frame_tick.h"

#include "app/compose_frame.h"
#include "app/input_routing.h"
#include "app/main_loop.h"
#include "commands/sync_commands.h"
#include "core/engine.h"
#include "devtools/dev_overlay.h"
#include "devtools/live_reload.h"
#include "graphics/transitions_scroll.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "symbols/symbols.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Auto mode on a click wait: count down once the message is complete, hold while the voice
// still speaks, then end the wait.
void RunAutoMode(Engine& e) {
  GameState& g = e.game;
  if (!g.autoMode || TextBeingDrawn(e)) return;
  if (g.autoCountdown > 0) {
    --g.autoCountdown;
    if (g.autoCountdown == 0 && IsVoicePlaying(e)) g.autoCountdown = 1;
  }
  if (g.autoCountdown == 0) {
    if (g.waitKind == 1) ClearMessage(e);
    g.waitKind = 0;
  }
}

// Under --dev the F11 pause holds the scenario; F10 lets exactly one record run.
void RunScriptUnlessPaused(Engine& e) {
  switch (TakeDeveloperGate(e)) {
    case DeveloperGate::kRun:
      RunScript(e);
      break;
    case DeveloperGate::kOneStep:
      Step(e, 0);
      e.game.yieldRequest = 0;
      break;
    case DeveloperGate::kHold:
      break;
  }
}

void RunScriptMode(Engine& e) {
  GameState& g = e.game;
  if (g.skipMode) {
    if (g.waitKind == 1) ClearMessage(e);
    if (g.waitKind == 1 || g.waitKind == 2) g.waitKind = 0;
  }
  bool voice = IsVoicePlaying(e);
  bool effect = IsEffectPlaying(e);
  switch (g.waitKind) {
    case 0:
      RunScriptUnlessPaused(e);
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
      if (ScrollFinished(e)) g.waitKind = 0;
      break;
    default:
      break;
  }
  PollLiveReload(e);
  UpdateSymbols(e);
}

void RunModeWork(Engine& e) {
  switch (e.game.gameMode) {
    case kModeScript:
      RunScriptMode(e);
      break;
    case kModeChoice:
      UpdateSymbols(e);
      ScreenUpdate(e, e.screens.mode[kModeChoice]);
      break;
    case kModeClickMap:
      ScreenUpdate(e, e.screens.mode[kModeClickMap]);
      break;
    case kModeBattle:
      UpdateSymbols(e);
      ScreenUpdate(e, e.screens.mode[kModeBattle]);
      break;
    case kModeViewer:
      ScreenUpdate(e, e.screens.mode[kModeViewer]);
      break;
    case kModeStaffRoll:
      if (e.sys.rollStepRequest) Step(e, 0);
      ScreenUpdate(e, e.screens.mode[kModeStaffRoll]);
      break;
    default:
      break;
  }
}

void RunOverlayOrMode(Engine& e) {
  GameState& g = e.game;
  if (g.overlayScreen == 0 && g.previousOverlayScreen != 0) UpdateQuickButtonHover(e);
  g.previousOverlayScreen = g.overlayScreen;
  switch (g.overlayScreen) {
    case kOverlayBacklogFull:
    case kOverlaySettings:
    case kOverlayTitleHook:
      ScreenUpdate(e, e.screens.overlay[g.overlayScreen]);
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
  UpdateSound(e);
  RunSyncEvents(e);
  if (!PollInput(e)) {
    if (g.pausedMs != 0) {
      g.pausedMs -= kFrameMs + kFrameMs * e.sys.framesBehind;
      if (g.pausedMs < 0) g.pausedMs = 0;
    } else if (g.effectBusy == 0 && g.confirmOpen == 0 && g.sideMenuState != 3) {
      RunOverlayOrMode(e);
    }
  }
  ComposeFrame(e);
}

void RunScript(Engine& e) {
  GameState& g = e.game;
  int32_t& extraCell = e.vars.scene[kCellExtraSteps];
  int extraTaken = 0;
  for (;;) {
    int r = Step(e, 0);
    // Extra steps run past a yield and the time budget, but only so many in one frame: a script
    // that keeps granting itself more (S29 set again inside a loop) still lets the frame end,
    // so input, drawing and closing the window go on.
    if (g.extraSteps > 0 || extraCell > 0) {
      if (++extraTaken > kExtraStepLimit) return;
      if (g.extraSteps > 0) {
        --g.extraSteps;
      } else {
        --extraCell;
      }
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

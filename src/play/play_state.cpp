#include "play/play_state.h"

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/rules.h"
#include "sound/sound.h"
#include "symbols/symbols.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

void CloseOverlay(Engine& e) {
  GameState& g = e.game;
  switch (g.overlayScreen) {
    case kOverlayWindowHidden:
      g.overlayScreen = kOverlayNone;
      break;
    case kOverlayBacklogFull:
    case kOverlayBacklogWindow:
    case kOverlaySettings:
    case kOverlaySaveLoad:
    case kOverlayTitleHook:
      ScreenClose(e, e.screens.overlay[g.overlayScreen]);
      break;
    default:
      break;
  }
}

// Everything on screen and in the speakers that belongs to the scene being left.
void ClearScene(Engine& e) {
  ResetScene(e);
  EndSymbol(e, -1);
  e.game.extraSteps = 0;
  ClearFace(e);
  StopPlaySounds(e);
  e.game.choiceDisablesSideMenu = 0;
  for (int cell : {kCellNegativeFilter, kCellColourFilter, kCellForcedAuto, kCellWindowShown}) {
    e.vars.scene[cell] = 0;
  }
  SetWindowStyle(e, 0);
}

void CloseModeScreen(Engine& e) {
  GameState& g = e.game;
  int mode = g.gameMode;
  switch (mode) {
    case kModeChoice:
    case kModeClickMap:
    case kModeBattle:
    case kModeViewer:
    case kModeStaffRoll:
    case kModeFlowChart:
      ScreenClose(e, e.screens.mode[mode]);
      break;
    default:
      break;
  }
  if (mode >= kModeChoice && mode <= 6) g.gameMode = kModeScript;
}

}  // namespace

void ResetPlayState(Engine& e) {
  ScreenClose(e, e.screens.sideMenu);
  SetWindowStyle(e, 0);
  CloseOverlay(e);
  ClearScene(e);
  // A recollection interrupted from outside (title, load, a dropped script) is dropped, not
  // returned from: whoever called this goes on with its own script, not the viewer's.
  if (e.vars.scene[kCellPlayKind] == 2) {
    DeleteMenuItem(e.platform, kMenuEndRecollection);
    e.flowChart.replaying = false;
    e.vars.scene[kCellPlayKind] = 0;
  }
  CloseModeScreen(e);
  e.game.waitKind = 0;
  ClearMessage(e);
}

void RefreshPresentation(Engine& e, bool reload) {
  if (!reload) {
    // Only the picture cache goes: the shown characters and background parts keep drawing from
    // the body, part and background-part caches.
    EmptyPictureCache(e);
  } else {
    DropPictureCaches(e);
    // Every subsystem reloads its own pictures from here on, so buffers still held are stale.
    for (size_t h = 0; h < e.platform.pixels.size(); ++h) {
      ReleasePixels(e.platform, static_cast<PixelsHandle>(h));
    }
    LoadWindowParts(e);
    ReloadFadeMask(e);
  }
  FreeAuxiliarySound(e);
}

}  // namespace vesk

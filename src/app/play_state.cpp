/*
 * Leaves the game in a plain script state and refreshes its pictures, mostly through hooks the
 * Engine holds. ResetPlayState closes popups and resets the window style, then closes any overlay,
 * clears the scene, ends a recollection, closes the mode screen, clears the wait and clears the
 * message, in that order. RefreshPresentation drops the picture cache; on reload it also releases
 * every pixel buffer and rebuilds the window parts, the developer pixels and the fade mask.
 */
#include "app/play_state.h"

#include "app/engine.h"

namespace vesk {
namespace {

void SetWindowStyle(Engine& e, int style) {
  if (e.hooks.setWindowStyle) e.hooks.setWindowStyle(e, style);
}

// The hidden-window overlay is closed by clearing the field here. The other listed overlays call
// the close hook stored at their own index in hooks.overlay, and any other value is left alone.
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
      CallHook(e, e.hooks.overlay[g.overlayScreen].close);
      break;
    default:
      break;
  }
}

// Everything on screen and in the speakers that belongs to the scene being left.
void ClearScene(Engine& e) {
  CallHook(e, e.hooks.resetScene);
  CallHook(e, e.hooks.clearEmotions);
  e.game.extraSteps = 0;
  CallHook(e, e.hooks.clearFace);
  CallHook(e, e.hooks.stopPlaySounds);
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
      CallHook(e, e.hooks.mode[mode].close);
      break;
    default:
      break;
  }
  // Each mode in this range returns to script mode, including one with no close hook listed above.
  if (mode >= kModeChoice && mode <= 6) g.gameMode = kModeScript;
}

}  // namespace

void ResetPlayState(Engine& e) {
  CallHook(e, e.hooks.closePopups);
  SetWindowStyle(e, 0);
  CloseOverlay(e);
  ClearScene(e);
  // The recollection is ended and its cell cleared together, so a later reset does not end it a
  // second time.
  if (e.vars.scene[kCellPlayKind] == 2) {
    CallHook(e, e.hooks.endRecollection);
    e.vars.scene[kCellPlayKind] = 0;
  }
  CloseModeScreen(e);
  e.game.waitKind = 0;
  CallHook(e, e.hooks.clearMessage);
}

void RefreshPresentation(Engine& e, bool reload) {
  CallHook(e, e.hooks.dropPictureCache);
  if (reload) {
    // Every subsystem reloads its own pictures from here on, so buffers still held are stale.
    for (size_t h = 0; h < e.platform.pixels.size(); ++h) {
      ReleasePixels(e.platform, static_cast<PixelsHandle>(h));
    }
    CallHook(e, e.hooks.loadWindowParts);
    CallHook(e, e.hooks.recreateDeveloperPixels);
    CallHook(e, e.hooks.reloadFadeMask);
  }
  CallHook(e, e.hooks.freeAuxiliarySound);
}

}  // namespace vesk

#include "app/compose_frame.h"

#include "choice/choice.h"
#include "core/engine.h"
#include "devtools/dev_overlay.h"
#include "devtools/live_reload.h"
#include "graphics/compose.h"
#include "graphics/script_movie.h"
#include "graphics/transitions.h"
#include "screenmode/screenshot.h"
#include "symbols/symbols.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Overlay level 2 and objects at level 3 are above the message window and below the menus.
void DrawAboveWindow(Engine& e) {
  if (DrawSceneClickMap(e)) return;
  DrawClickIcon(e);
  DrawObjects(e, 3);
  DrawOverlay(e, 2);
  if (e.game.overlayScreen == kOverlayBacklogWindow) return;
  if (e.game.gameMode == kModeChoice) DrawSelect(e);
}

void DrawScene(Engine& e) {
  UpdateShake(e);
  DrawBackgroundLayer(e);
  DrawObjects(e, 1);
  DrawSymbols(e, 0);
  DrawCharacterLayer(e);
  DrawSymbols(e, 1);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawOverlay(e, 0);
  DrawObjects(e, 2);
  if (e.game.overlayScreen == kOverlayBacklogFull) return;
  DrawMessageWindow(e);
  DrawAboveWindow(e);
}

// Modes that draw only their own screen; the rest draw the scene.
bool DrawsOwnScreen(int mode) {
  return mode == kModeClickMap || mode == kModeBattle || mode == kModeViewer ||
         mode == kModeStaffRoll || mode == kModeFlowChart || mode == 10;
}

// Steps 3 to 8; false when the frame goes straight to the letterbox.
bool DrawContent(Engine& e) {
  const ScreenTable& t = e.screens;
  const int overlay = e.game.overlayScreen, mode = e.game.gameMode;
  if (overlay == kOverlayPanic) {
    ScreenDraw(e, t.overlay[kOverlayPanic]);
    return false;
  }
  if (mode == 8) return false;
  // A click map with its own picture is a mode screen; one over the scene (the map that lets the
  // message-window buttons work) draws in DrawScene.
  const bool ownClickMap = mode == kModeClickMap && t.mode[kModeClickMap].draw != nullptr &&
                           e.game.clickMapAllowsButtons == 0;
  if (DrawsOwnScreen(mode) && (mode != kModeClickMap || ownClickMap)) {
    if (mode >= 0 && mode < 10) ScreenDraw(e, t.mode[mode]);
  } else {
    DrawScene(e);
  }
  if (overlay > kOverlayWindowHidden && overlay < kOverlayPanic) ScreenDraw(e, t.overlay[overlay]);
  if (e.game.confirmOpen != 0) ScreenDraw(e, t.dialog);
  ScreenDraw(e, t.sideMenu);
  DrawTransition(e);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  FinishMovie(e);
  return true;
}

}  // namespace

void ComposeFrame(Engine& e) {
  Platform& p = e.platform;
  ClearScreen(p);
  SetBlendMode(p, BlendMode::kNone, 255);
  SetDrawBrightness(p, 255, 255, 255);
  if (!DrawFullScreenAnimation(e)) DrawContent(e);
  SetBlendMode(p, BlendMode::kNone, 255);
  DrawLetterbox(e);
  TakeRequestedScreenshot(e);  // the game's own picture, before anything is drawn over it
  DrawLiveReloadStrip(e);
  DrawDeveloperOverlay(e);
  DrawScreenshotNotice(e);
  e.sys.framesBehind = 0;
}

}  // namespace vesk

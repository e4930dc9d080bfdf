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

// `clearOwed`: the frame has not been cleared yet. Most scenes start with an opaque background
// over the whole screen, which leaves nothing of a clear to see, so the clear waits until the
// shake of this frame is known and happens only when the background leaves some pixel alone.
void DrawScene(Engine& e, bool clearOwed) {
  UpdateShake(e);
  if (clearOwed && !BackgroundCoversTarget(e)) ClearScreen(e.platform);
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

// The frame's first drawing is the scene (not the panic screen, a mode's own screen or nothing).
bool DrawsScene(const Engine& e) {
  const int overlay = e.game.overlayScreen, mode = e.game.gameMode;
  if (overlay == kOverlayPanic || mode == 8) return false;
  // A click map with its own picture is a mode screen; one over the scene (the map that lets the
  // message-window buttons work) draws in DrawScene.
  const bool ownClickMap = mode == kModeClickMap && e.screens.mode[kModeClickMap].draw != nullptr &&
                           e.game.clickMapAllowsButtons == 0;
  return !(DrawsOwnScreen(mode) && (mode != kModeClickMap || ownClickMap));
}

// A movie or frame sequence may draw over the whole screen in place of the content.
bool FullScreenAnimationMayDraw(const Engine& e) {
  const ScriptMovie& m = e.effects.movie;
  return (m.open && !m.finished) || e.effects.fullScreenSequence.active;
}

// Steps 3 to 8; false when the frame goes straight to the letterbox.
bool DrawContent(Engine& e, bool clearOwed) {
  const ScreenTable& t = e.screens;
  const int overlay = e.game.overlayScreen, mode = e.game.gameMode;
  if (overlay == kOverlayPanic) {
    ScreenDraw(e, t.overlay[kOverlayPanic]);
    return false;
  }
  if (mode == 8) return false;
  if (DrawsScene(e)) {
    DrawScene(e, clearOwed);
  } else if (mode >= 0 && mode < 10) {
    ScreenDraw(e, t.mode[mode]);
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
  const bool sceneFirst = !FullScreenAnimationMayDraw(e) && DrawsScene(e);
  if (!sceneFirst) ClearScreen(p);
  SetBlendMode(p, BlendMode::kNone, 255);
  SetDrawBrightness(p, 255, 255, 255);
  if (!DrawFullScreenAnimation(e)) DrawContent(e, sceneFirst);
  SetBlendMode(p, BlendMode::kNone, 255);
  DrawLetterbox(e);
  TakeRequestedScreenshot(e);  // the game's own picture, before anything is drawn over it
  DrawLiveReloadStrip(e);
  DrawDeveloperOverlay(e);
  DrawScreenshotNotice(e);
  e.sys.framesBehind = 0;
}

}  // namespace vesk

// The fixed order of one frame: full-screen pictures, the scene by game mode, the screens drawn
// over it, the transition, and the letterbox.
#include "graphics/compose.h"
#include "graphics/transitions.h"

#include "app/engine.h"
#include "graphics/scene_cells.h"

namespace vesk {
namespace {

void Draw(Engine& e, void (*draw)(Engine&)) {
  if (draw != nullptr) draw(e);
}

bool Drew(Engine& e, bool (*draw)(Engine&)) {
  return draw != nullptr && draw(e);
}

// Overlay level 2 and objects at level 3 are above the message window and below the menus.
void DrawAboveWindow(Engine& e) {
  if (Drew(e, e.hooks.drawSceneClickMap)) return;
  Draw(e, e.hooks.drawClickWaitIcon);
  DrawObjects(e, 3);
  DrawOverlay(e, 2);
  if (e.game.overlayScreen == kOverlayBacklogWindow) return;
  if (e.game.gameMode == kModeChoice) Draw(e, e.hooks.drawChoiceMenu);
}

void DrawScene(Engine& e) {
  UpdateShake(e);
  DrawBackgroundLayer(e);
  DrawObjects(e, 1);
  if (e.hooks.drawEmotions != nullptr) e.hooks.drawEmotions(e, 0);
  DrawCharacterLayer(e);
  if (e.hooks.drawEmotions != nullptr) e.hooks.drawEmotions(e, 1);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawOverlay(e, 0);
  DrawObjects(e, 2);
  if (e.game.overlayScreen == kOverlayBacklogFull) return;
  Draw(e, e.hooks.drawMessageWindow);
  DrawAboveWindow(e);
}

// Modes that draw only their own screen; the rest draw the scene.
bool DrawsOwnScreen(int mode) {
  return mode == kModeClickMap || mode == kModeBattle || mode == kModeViewer ||
         mode == kModeStaffRoll || mode == kModeFlowChart || mode == 10;
}

// Steps 3 to 8; false when the frame goes straight to the letterbox.
bool DrawContent(Engine& e) {
  EngineHooks& h = e.hooks;
  const int overlay = e.game.overlayScreen, mode = e.game.gameMode;
  if (overlay == kOverlayPanic) {
    Draw(e, h.overlay[kOverlayPanic].draw);
    return false;
  }
  if (mode == 8) return false;
  // A click map with its own picture is a mode screen; one over the scene (the map that lets the
  // message-window buttons work) draws in DrawScene.
  const bool ownClickMap = mode == kModeClickMap && h.mode[kModeClickMap].draw != nullptr &&
                           e.game.clickMapAllowsButtons == 0;
  if (DrawsOwnScreen(mode) && (mode != kModeClickMap || ownClickMap)) {
    if (mode >= 0 && mode < 10) Draw(e, h.mode[mode].draw);
  } else {
    DrawScene(e);
  }
  if (overlay > kOverlayWindowHidden && overlay < kOverlayPanic) Draw(e, h.overlay[overlay].draw);
  if (e.game.confirmOpen != 0) Draw(e, h.confirmDialog.draw);
  Draw(e, h.sideMenu.draw);
  Draw(e, h.drawTransition);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  Draw(e, h.finishMovie);
  return true;
}

}  // namespace

void DrawLetterbox(Engine& e) {
  const int flags = e.graphics.letterbox;
  if (flags == 0) return;
  const Image* back = GetImage(e.platform, kBackBuffer);
  if (back == nullptr) return;
  const int fw = back->width, fh = back->height;
  const int ox = e.sys.pictureOffsetX, oy = e.sys.pictureOffsetY;
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  if ((flags & kLetterboxSides) != 0) {
    FillRect(e.platform, 0, 0, ox, fh, 0, 0, 0);
    FillRect(e.platform, fw - ox, 0, fw, fh, 0, 0, 0);
  }
  if ((flags & kLetterboxTopBottom) != 0) {
    FillRect(e.platform, 0, fh - oy, fw, fh, 0, 0, 0);
    const bool menuAtTop = e.hooks.sideMenuAtTop != nullptr && e.hooks.sideMenuAtTop(e);
    if (!menuAtTop) FillRect(e.platform, 0, 0, fw, oy, 0, 0, 0);
  }
}

void ComposeFrame(Engine& e) {
  Platform& p = e.platform;
  ClearScreen(p);
  SetBlendMode(p, BlendMode::kNone, 255);
  SetDrawBrightness(p, 255, 255, 255);
  if (!Drew(e, e.hooks.drawFullScreenAnimation)) DrawContent(e);
  SetBlendMode(p, BlendMode::kNone, 255);
  DrawLetterbox(e);
  e.sys.framesBehind = 0;
}

}  // namespace vesk

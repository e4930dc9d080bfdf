// The script commands that the effects carry out (MASK, MFADE, MAKE_MASK, SCROLL, BG_ANIM),
// connected to their operations. A scroll leaves its end view as the background picture.
#include "app/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_sequence.h"
#include "graphics/rules.h"
#include "graphics/transitions.h"
#include "graphics/transitions_scroll.h"

namespace vesk {
namespace {

// The background shows `endView` (owned from now on) and keeps its name, so a reloaded game
// shows the named picture again.
void ShowScrollEndView(Engine& e, PixelsHandle endView) {
  BackgroundLayer& bg = e.graphics.background;
  ReleaseImage(e.platform, bg.image);
  ReleasePixels(e.platform, bg.solidPixels);
  bg.parts.clear();
  bg.solidPixels = endView;
  bg.pixels = endView;
  bg.image = ImageFromPixels(e.platform, endView);
}

}  // namespace

void InstallEffectRoutes(Engine& e) {
  CommandRoutes& r = e.routes;
  r.loadRulePicture = LoadRulePicture;
  r.startRuleFade = StartRuleFade;
  r.buildRule = BuildRule;
  r.scrollPicture = [](Engine& en, Name picture, int mode, int speed) {
    const PixelsHandle endView = ScrollPicture(en, picture, mode, speed);
    if (endView != kNoHandle) ShowScrollEndView(en, endView);
  };
  // BG_ANIM starts its transition itself once the sequence is in place; the loop flag changes
  // nothing (a background sequence always loops).
  r.startBackgroundSequence = [](Engine& en, Name name, int) {
    StartBackgroundSequence(en, name, kNoEffect);
  };
}

}  // namespace vesk

// SCROLL: a scroll leaves its end view as the background picture.
#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/transitions_scroll.h"

namespace vesk {
namespace {

// The background shows `endView` (owned from now on) and keeps its name, so a reloaded game
// shows the named picture again.
void ShowScrollEndView(Engine& e, PixelsHandle endView) {
  BackgroundLayer& bg = e.graphics.background;
  ReleaseImage(e.platform, bg.image);
  ReleasePixels(e.platform, bg.pixels);
  bg.parts.clear();
  bg.pixels = endView;
  bg.image = ImageFromPixels(e.platform, endView);
}

}  // namespace

void ScrollBackground(Engine& e, std::string_view picture, int direction, int speed) {
  const PixelsHandle endView = ScrollPicture(e, picture, direction, speed);
  if (endView != kNoHandle) ShowScrollEndView(e, endView);
}

}  // namespace vesk

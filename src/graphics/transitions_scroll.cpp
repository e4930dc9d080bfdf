// The picture scroll of SCROLL. Saving is suspended while it runs, since the scene it leaves
// behind does not exist yet.
#include "graphics/transitions_scroll.h"

#include <algorithm>
#include <string>

#include "core/engine.h"
#include "graphics/caller_frame.h"
#include "graphics/picture_cache.h"
#include "startup/gallery_list.h"

namespace vesk {

namespace {

struct ScrollPath {
  int x = 0, y = 0;    // where the picture starts
  int dx = 0, dy = 0;  // unit direction of travel
  int distance = 0;
  int endX = 0, endY = 0;  // top-left of the end view inside the picture
};

ScrollPath PathFor(int direction, int w, int h, int screenW, int screenH) {
  ScrollPath s;
  switch (direction) {
    case 0:
      s.y = screenH - h, s.dy = 1, s.distance = h - screenH;
      break;
    case 1:
      s.x = screenW - w, s.dx = 1, s.distance = w - screenW;
      break;
    case 2:
      s.dy = -1, s.distance = h - screenH, s.endY = h - screenH;
      break;
    default:
      s.dx = -1, s.distance = w - screenW, s.endX = w - screenW;
      break;
  }
  s.distance = std::max(s.distance, 0);
  s.endX = std::max(s.endX, 0);
  s.endY = std::max(s.endY, 0);
  return s;
}

bool StopRequested(Engine& e) {
  if (!PumpMessages(e.platform)) e.sys.quitRequested = 1;
  return e.sys.quitRequested || GetMouseButtons(e.platform) != 0 ||
         e.effects.scroll.interrupted != 0;
}

void RunScroll(Engine& e, ImageHandle image, const ScrollPath& path, int pixelsPerFrame) {
  Platform& p = e.platform;
  for (int moved = 0; moved < path.distance && !StopRequested(e);) {
    moved = std::min(moved + pixelsPerFrame, path.distance);
    e.sys.frameStartMs = GetTimeMs(p);
    ClearScreen(p);
    SetBlendMode(p, BlendMode::kAlpha, 255);
    DrawImage(p, e.sys.pictureOffsetX + path.x + path.dx * moved,
              e.sys.pictureOffsetY + path.y + path.dy * moved, image, false);
    FinishCallerFrame(e);
  }
}

}  // namespace

PixelsHandle ScrollPicture(Engine& e, std::string_view name, int direction, int speed) {
  MarkPictureSeen(e, name);
  Platform& p = e.platform;
  // Through the picture cache like every layer picture, so the colour filters apply and a
  // missing picture is reported. The cache keeps the buffer.
  const PictureRef ref = LookupPicture(e, name);
  if (ref.pixels == kNoHandle) return kNoHandle;
  const PixelsHandle pixels = ref.pixels;
  const int w = ref.width, h = ref.height;
  const int screenW = e.sys.screenWidth;
  const int screenH = e.sys.screenHeight;
  const ScrollPath path = PathFor(std::clamp(direction, 0, 3), w, h, screenW, screenH);
  PixelsHandle endView = CreatePixels(p, screenW, screenH);
  CopyPixels(p, pixels, path.endX, path.endY, screenW, screenH, endView, 0, 0);
  ImageHandle image = ImageFromPixels(p, pixels);

  const int savingWas = e.game.savingDisabled;
  e.game.savingDisabled = 1;
  e.effects.scroll = {true, 0};
  RunScroll(e, image, path, 1 << std::clamp(speed, 0, 5));
  e.effects.scroll = {};
  e.game.savingDisabled = savingWas;
  ReleaseImage(p, image);
  return endView;
}

bool InterruptibleEffectWaiting(Engine& e) {
  return e.effects.scroll.running && e.effects.scroll.interrupted == 0;
}

void MarkEffectInterrupted(Engine& e) {
  e.effects.scroll.interrupted = 4;
}

bool ScrollFinished(Engine& e) {
  return !e.effects.scroll.running;
}

}  // namespace vesk

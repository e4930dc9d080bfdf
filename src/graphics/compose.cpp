// The letterbox: black bars outside the game screen.
#include "graphics/compose.h"

#include "core/engine.h"
#include "graphics/scene_cells.h"

namespace vesk {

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
    // The top bar of the system menus stands in the upper bar while it is open.
    if (e.systemMenu.kind != kTopBar) FillRect(e.platform, 0, 0, fw, oy, 0, 0, 0);
  }
}

}  // namespace vesk

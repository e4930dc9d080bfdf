// The click-wait icon: an animation of n cells side by side in "sys_clickw", shown once the
// message is complete while the script waits for a click.
#include <algorithm>

#include "core/engine.h"
#include "text/message_text.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

int CellCount(const Engine& e) {
  return e.settings.clickIconCells > 0 ? e.settings.clickIconCells : 1;
}

bool IconWanted(Engine& e) {
  const GameState& g = e.game;
  return g.gameMode == kModeScript && g.overlayScreen == kOverlayNone && g.waitKind == 1 &&
         g.skipMode == 0 && !TextBeingDrawn(e);
}

}  // namespace

int AdvanceClickIcon(Engine& e) {
  WindowState& w = e.window;
  const int n = CellCount(e);
  // Forwards and back runs 0..n-1..1, so the first and last cells are not shown twice.
  const bool pingPong = e.settings.clickIconPingPong != 0 && n > 1;
  const int period = pingPong ? 2 * n - 2 : n;
  const int perCell = std::max(1, e.settings.clickIconFramesPerCell);
  if (w.clickIconPhase >= period) w.clickIconPhase = 0;
  const int cell = w.clickIconPhase < n ? w.clickIconPhase : period - w.clickIconPhase;
  if (++w.clickIconCounter >= perCell) {
    w.clickIconCounter = 0;
    w.clickIconPhase = (w.clickIconPhase + 1) % period;
  }
  return cell;
}

void DrawClickIcon(Engine& e) {
  if (!IconWanted(e)) {
    e.window.clickIconCounter = 0;  // each wait starts the animation from its first cell
    e.window.clickIconPhase = 0;
    return;
  }
  const int cell = AdvanceClickIcon(e);
  const WindowPicture& icon = e.window.clickIcon;
  if (!icon.loaded()) return;
  const auto& s = e.vars.scene;
  int x = s[wc::kWindowX], y = s[wc::kWindowY];
  if (e.window.style == 0) {
    x += e.settings.clickIconOffset.x;
    y += e.settings.clickIconOffset.y;
  } else {
    x += s[wc::kClickIconX];
    y += s[wc::kClickIconY];
  }
  const int w = icon.width / CellCount(e);
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImagePart(e.platform, x + e.sys.pictureOffsetX, y + e.sys.pictureOffsetY, cell * w, 0, w,
                icon.height, icon.image, true);
}

}  // namespace vesk

// Blinds and iris: the captured frame is drawn in strips, 32-pixel columns or 24-pixel rows that
// narrow one after another, or the area outside (inside) a circle that grows (shrinks).
#include "graphics/transitions_shapes.h"

#include <algorithm>

#include "core/engine.h"
#include "graphics/transitions.h"

namespace vesk {

namespace {

int Speed(Engine& e) {
  return std::clamp(e.vars.scene[kCellTransitionSpeed], 0, 4);
}

// Blind offset d for progress p at the current speed.
int BlindOffset(Engine& e, int p) {
  switch (Speed(e)) {
    case 1:
      return p * 3;
    case 2:
      return p / 2;
    case 3:
      return p / 3;
    case 4:
      return p / 4;
    default:
      return p;
  }
}

int IrisRadius(Engine& e, int p) {
  static constexpr int kFactor[] = {20, 40, 10, 5, 3};
  return p * kFactor[Speed(e)];
}

bool Columns(int effect) {
  return effect == 11 || effect == 13;
}

void DrawBlinds(Engine& e, const TransitionState& t) {
  Platform& p = e.platform;
  const int w = e.sys.screenWidth;
  const int h = e.sys.screenHeight;
  const int ox = e.sys.pictureOffsetX;
  const int oy = e.sys.pictureOffsetY;
  const int d = BlindOffset(e, t.progress);
  if (Columns(t.effect)) {
    for (int i = 0; i < w / 32; ++i) {
      const int width = std::min(32, 32 - d + i);
      if (width <= 0) continue;
      const int x = t.effect == 11 ? 32 * i : w - width - 32 * i;
      DrawImagePart(p, ox + x, oy, x, 0, width, h, t.captured, false);
    }
    return;
  }
  for (int i = 0; i < h / 24; ++i) {
    const int height = std::min(24, 24 - d + i);
    if (height <= 0) continue;
    const int y = t.effect == 12 ? 24 * i : h - height - 24 * i;
    DrawImagePart(p, ox, oy + y, 0, y, w, height, t.captured, false);
  }
}

void DrawRow(Engine& e, const TransitionState& t, int y, int x1, int x2) {
  if (x2 <= x1 || y < 0 || y >= e.sys.screenHeight) return;
  DrawImagePart(e.platform, e.sys.pictureOffsetX + x1, e.sys.pictureOffsetY + y, x1, y, x2 - x1, 1,
                t.captured, false);
}

void DrawIris(Engine& e, const TransitionState& t) {
  const int w = e.sys.screenWidth;
  const int h = e.sys.screenHeight;
  const int cx = w / 2;
  const int cy = h / 2;
  const bool opening = t.effect == 17;
  const int r = opening ? IrisRadius(e, t.progress) : 3 * w / 5 - IrisRadius(e, t.progress);
  const std::vector<int> half = IrisHalfWidths(r, cx, cy, !opening);
  const int top = cy - r;
  if (opening) {
    const int ox = e.sys.pictureOffsetX;
    const int oy = e.sys.pictureOffsetY;
    if (top > 0) DrawImagePart(e.platform, ox, oy, 0, 0, w, std::min(top, h), t.captured, false);
    const int below = cy + r + 1;
    if (below < h) {
      DrawImagePart(e.platform, ox, oy + std::max(below, 0), 0, std::max(below, 0), w,
                    h - std::max(below, 0), t.captured, false);
    }
  }
  for (size_t i = 0; i < half.size(); ++i) {
    const int y = top + int(i);
    const int hw = half[i];
    if (hw < 0) {
      if (opening) DrawRow(e, t, y, 0, w);  // a row inside the band the trace never reached
      continue;
    }
    if (opening) {
      DrawRow(e, t, y, 0, cx - hw);
      DrawRow(e, t, y, cx + hw, w);
    } else {
      DrawRow(e, t, y, cx - hw, cx + hw);
    }
  }
}

}  // namespace

std::vector<int> IrisHalfWidths(int r, int cx, int cy, bool widest) {
  if (r < 0) return {};
  std::vector<int> half(size_t(2 * r + 1), -1);
  const int top = cy - r;
  auto mark = [&](int row, int hw) {
    int& slot = half[size_t(row - top)];
    slot = slot < 0 ? hw : (widest ? std::max(slot, hw) : std::min(slot, hw));
  };
  int x = r;
  int y = 0;
  int err = r;
  while (y <= x) {
    if (y <= cy) {
      mark(cy - y, std::min(x, cx));
      mark(cy + y, std::min(x, cx));
    }
    if (x <= cy) {
      mark(cy - x, std::min(y, cx));
      mark(cy + x, std::min(y, cx));
    }
    err -= 2 * y - 1;  // with y before the step
    ++y;
    if (err < 0) {
      err += 2 * (x - 1);
      --x;
    }
  }
  return half;
}

bool ShapeFinished(Engine& e, const TransitionState& t) {
  const int w = e.sys.screenWidth;
  if (t.effect == 17) return IrisRadius(e, t.progress) > 3 * w / 5;
  if (t.effect == 18) return 3 * w / 5 - IrisRadius(e, t.progress) < 0;
  const int d = BlindOffset(e, t.progress);
  // Rows finish against the width as well: the row blinds keep the script waiting a little
  // after the last row has gone, as the timing of existing scenes expects.
  return Columns(t.effect) ? d > w / 32 + 32 : d > w / 24 + 24;
}

void DrawShape(Engine& e, const TransitionState& t) {
  if (t.effect == 17 || t.effect == 18) {
    DrawIris(e, t);
  } else {
    DrawBlinds(e, t);
  }
}

}  // namespace vesk

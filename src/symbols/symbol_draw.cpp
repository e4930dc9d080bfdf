// Drawing the slots: sub-layers, then the main frame, scaled and turned in the picture's plane or,
// with an out-of-plane angle, projected onto a quad with a simple perspective.
#include <cmath>

#include "core/engine.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

constexpr double kPi = 3.1415927;  // angles are 256ths of a turn: a unit is pi / 128

double Radians(int angle) {
  return angle * kPi / 128;
}

// Frame n (1-based) with a drawable image, loading it first when the slot loads on demand.
SymbolFrame* Frame(Engine& e, SymbolSlot& s, int n) {
  if (n < 1 || n > static_cast<int>(s.frames.size())) return nullptr;
  SymbolFrame& f = s.frames[static_cast<size_t>(n - 1)];
  if (s.onDemand) LoadSymbolFrame(e, f);
  return f.image != kNoHandle ? &f : nullptr;
}

// Centred on (cx, cy); scaled (thousandths) and turned when either differs from plain.
void DrawCentred(Engine& e, const SymbolFrame& f, int cx, int cy, int scale, int angle) {
  if (scale != 1000 || angle != 0) {
    DrawImageRotated(e.platform, cx, cy, scale / 1000.0, Radians(angle), f.image, true);
  } else {
    DrawImage(e.platform, cx - f.width / 2, cy - f.height / 2, f.image, true);
  }
}

void DrawSubLayers(Engine& e, SymbolSlot& s, int ox, int oy) {
  for (const SymbolSubLayer& l : s.subLayers) {
    const SymbolFrame* f = l.frame != 0 ? Frame(e, s, l.frame) : nullptr;
    if (f == nullptr) continue;
    SetBlendMode(e.platform, BlendMode::kAlpha, l.alpha);
    if (s.absolute) {
      DrawImage(e.platform, l.x + ox, l.y + oy, f->image, true);
    } else {
      DrawCentred(e, *f, l.x + ox + s.anchorX, l.y + oy + s.anchorY, l.scale, l.angle);
    }
  }
}

// With load on demand only the frame on show keeps its picture.
void SwapShownFrame(Engine& e, SymbolSlot& s) {
  if (!s.onDemand || s.frame == s.loadedFrame) return;
  if (s.loadedFrame >= 1 && s.loadedFrame <= static_cast<int>(s.frames.size())) {
    FreeSymbolFrame(e, s.frames[static_cast<size_t>(s.loadedFrame - 1)]);
  }
  s.loadedFrame = s.frame;
}

void DrawTurned(Engine& e, const SymbolSlot& s, const SymbolFrame& f, int cx, int cy) {
  if (s.scale <= 0) return;
  const SymbolQuad q = ProjectSymbolQuad(f.width, f.height, s, cx, cy);
  const auto& c = q.corners;
  if (q.fromBehind && f.backImage != kNoHandle) {
    // The back picture reads the right way round: its corners swap with the mirrored axis.
    const int o[4] = {q.upsideDown ? 3 : 1, q.upsideDown ? 2 : 0, q.upsideDown ? 1 : 3,
                      q.upsideDown ? 0 : 2};
    DrawImageQuad(e.platform, c[o[0]][0], c[o[0]][1], c[o[1]][0], c[o[1]][1], c[o[2]][0],
                  c[o[2]][1], c[o[3]][0], c[o[3]][1], f.backImage, true);
    return;
  }
  DrawImageQuad(e.platform, c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1], c[3][0], c[3][1],
                f.image, true);
}

void DrawSlot(Engine& e, SymbolSlot& s) {
  const int ox = e.sys.pictureOffsetX + e.effects.shake.sx;
  const int oy = e.sys.pictureOffsetY + e.effects.shake.sy;
  DrawSubLayers(e, s, ox, oy);
  if (s.frame == 0) return;
  SwapShownFrame(e, s);
  const SymbolFrame* f = Frame(e, s, s.frame);
  if (f == nullptr) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, s.alpha);
  const int cx = ox + s.x + s.anchorX, cy = oy + s.y + s.anchorY;
  if (s.angleY != 0 || s.angleX != 0) {
    DrawTurned(e, s, *f, cx, cy);
  } else {
    DrawCentred(e, *f, cx, cy, s.scale, s.angle);
  }
}

}  // namespace

SymbolQuad ProjectSymbolQuad(int width, int height, const SymbolSlot& s, int cx, int cy) {
  const double hw = width * double(s.scale) / 2000, hh = height * double(s.scale) / 2000;
  const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  const double c = std::cos(Radians(s.angle)), sn = std::sin(Radians(s.angle));
  const double cy1 = std::cos(Radians(s.angleY)), sy1 = std::sin(Radians(s.angleY));
  const double cx1 = std::cos(Radians(s.angleX)), sx1 = std::sin(Radians(s.angleX));
  SymbolQuad q;
  double projected[4][2];
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] * c - corners[i][1] * sn;
    const double y = corners[i][0] * sn + corners[i][1] * c;
    // About the first axis (x, depth), then the second (y, depth).
    const double x2 = x * cy1, z2 = x * sy1;
    const double y3 = y * cx1 - z2 * sx1, z3 = y * sx1 + z2 * cx1;
    const double d = s.distance;
    const double k = d != 0 ? (d + z3) / d : 1.0;  // a distance of 0 draws without perspective
    projected[i][0] = k * x2;
    projected[i][1] = k * y3;
    q.corners[i][0] = cx + static_cast<int>(std::lround(projected[i][0]));
    q.corners[i][1] = cy + static_cast<int>(std::lround(projected[i][1]));
  }
  const double ax = projected[1][0] - projected[0][0], ay = projected[1][1] - projected[0][1];
  const double bx = projected[3][0] - projected[0][0], by = projected[3][1] - projected[0][1];
  q.fromBehind = ax * by - ay * bx < 0;
  q.upsideDown = cx1 < 0;
  return q;
}

void DrawSymbols(Engine& e, int layer) {
  for (SymbolSlot& s : e.symbols.slots) {
    if (s.state != 0 && s.layer == layer) DrawSlot(e, s);
  }
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

}  // namespace vesk

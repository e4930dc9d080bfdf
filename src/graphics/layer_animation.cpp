// Animations that a command runs to completion itself (IN_SPR/OUT_SPR/MOV_SPR, OBJ_IN/OBJ_OUT/
// OBJ_MOV), one blocking frame at a time, and the background zoom that the composer advances.
#include <algorithm>

#include "core/engine.h"
#include "graphics/blend.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/pixel_buffers.h"
#include "graphics/scene_cells.h"
#include "script/interpreter_cells.h"

namespace vesk {
namespace {

// IN_SPR and OBJ_IN pass 0, OUT_SPR and OBJ_OUT pass 1, and MOV_SPR and OBJ_MOV pass 2.
enum AnimationKind : int { kIn = 0, kOut = 1, kMove = 2 };

// One frame per 16 time units, or per 64 in skip mode or with instant effects. For example, time
// 500 gives 31 frames, or 7 when fast. A time below the divisor gives 0 frames, and the animation
// jumps straight to its end.
int AnimationFrames(Engine& e, int time) {
  const bool fast = e.game.skipMode != 0 || e.vars.settings[kSlotInstantEffects] != 0;
  return time / (fast ? 64 : 16);
}

// The frame index i runs from 0 to frames-1. With 4 frames, fading in gives 63, 127, 191, 255 and
// fading out gives 255, 191, 127, 63. A move keeps full alpha.
int StepAlpha(int kind, int i, int frames) {
  if (kind == kIn) return (i + 1) * 255 / frames;
  if (kind == kOut) return (frames - i) * 255 / frames;
  return 255;
}

// Per-frame step, computed in floating point and truncated toward zero.
int StepOf(int target, int start, int frames) {
  // For example, from 2560 to 0 over 3 frames the step is -853.33, truncated to -853. Truncated
  // steps can fall short of the target, which is why the callers assign the exact target after the
  // loop.
  return static_cast<int>(static_cast<double>(target - start) / frames);
}

// Body and parts in one picture, so the animation's alpha applies to the whole figure. Parts keep
// their coverage where the body is transparent (a hand reaching past the outline), which a plain
// composite would lose with the body's alpha.
void ComposeFigure(Engine& e, SpriteSlot& slot) {
  // A body alone needs no composed figure, and neither does a slot whose body did not load.
  if (slot.partCount <= 1 || slot.cache[0] < 0) return;
  const ImageCacheEntry& body = e.graphics.bodies[static_cast<size_t>(slot.cache[0])];
  // The composition works on a copy, so the cached body pixels stay unchanged.
  slot.composedPixels = ClonePixels(e, body.pixels, true);
  for (int k = 1; k < slot.partCount; ++k) {
    if (slot.cache[k] < 0) continue;
    const ImageCacheEntry& part = e.graphics.parts[static_cast<size_t>(slot.cache[k])];
    BlendOverKeepCoverage(e.platform, slot.composedPixels, slot.partX[k], slot.partY[k],
                          part.pixels);
  }
  slot.composedImage = ImageFromPixels(e.platform, slot.composedPixels);
}

void FreeFigure(Engine& e, SpriteSlot& slot) {
  ReleaseImage(e.platform, slot.composedImage);
  ReleasePixels(e.platform, slot.composedPixels);
  slot.composedImage = kNoHandle;
  slot.composedPixels = kNoHandle;
}

}  // namespace

void AnimateCharacter(Engine& e, int kind, int slotIndex, int time, int dx, int dy) {
  // Displacement and alpha cells are fixed point x256, while dx and dy arrive in pixels.
  if (slotIndex < 0 || slotIndex >= kLayoutSlots || kind < kIn || kind > kMove) return;
  auto& s = e.vars.scene;
  int& x = s[kCellDisplacementX + slotIndex];
  int& y = s[kCellDisplacementY + slotIndex];
  int& alpha = s[kCellCharacterAlpha + slotIndex];
  // IN starts at (dx, dy) and ends at 0. OUT and MOVE go from the current displacement to (dx,
  // dy).
  const int targetX = kind == kIn ? 0 : dx * 256;
  const int targetY = kind == kIn ? 0 : dy * 256;
  if (kind == kIn) {
    x = dx * 256;
    y = dy * 256;
  }
  const int frames = AnimationFrames(e, time);
  SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(slotIndex)];
  if (frames > 0) {
    // The figure is composed only when frames will actually be drawn. FreeFigure runs in every
    // case.
    ComposeFigure(e, slot);
    const int startX = x, startY = y;
    const int stepX = StepOf(targetX, startX, frames), stepY = StepOf(targetY, startY, frames);
    // A quit request stops the loop early. A non-zero result from ShellBlockingFrame advances i by
    // more than one, skipping steps.
    for (int i = 0; i < frames && e.sys.quitRequested == 0;) {
      x = startX + i * stepX;
      y = startY + i * stepY;
      // Character alpha is kept x256, unlike object alpha.
      alpha = StepAlpha(kind, i, frames) * 256;
      i += ShellBlockingFrame(e) + 1;
    }
  }
  // After the loop, with no frames or after a quit, the slot lands exactly on its target.
  x = targetX;
  y = targetY;
  alpha = kind == kOut ? 0 : 255 * 256;
  FreeFigure(e, slot);
}

void AnimateObject(Engine& e, int kind, int slot, int time, int x, int y) {
  if (slot < 0 || slot >= kObjectCount || kind < kIn || kind > kMove) return;
  // Points at this object's block of kObjectRecordCells scene cells.
  int* record = &e.vars.scene[kCellObjects + slot * kObjectRecordCells];
  int targetX = x, targetY = y;
  // For IN, the stored position is the destination and (x, y) the starting point. For OUT and
  // MOVE, (x, y) is the destination.
  if (kind == kIn) {
    targetX = record[kObjX];
    targetY = record[kObjY];
    record[kObjX] = x;
    record[kObjY] = y;
  }
  const int frames = AnimationFrames(e, time);
  const int startX = record[kObjX], startY = record[kObjY];
  // With no frames the steps stay zero, so StepOf never divides by zero.
  const int stepX = frames > 0 ? StepOf(targetX, startX, frames) : 0;
  const int stepY = frames > 0 ? StepOf(targetY, startY, frames) : 0;
  for (int i = 0; i < frames && e.sys.quitRequested == 0;) {
    record[kObjX] = startX + i * stepX;
    record[kObjY] = startY + i * stepY;
    // Object alpha is a plain 0..255.
    record[kObjAlpha] = StepAlpha(kind, i, frames);
    i += ShellBlockingFrame(e) + 1;
  }
  record[kObjX] = targetX;
  record[kObjY] = targetY;
  record[kObjAlpha] = kind == kOut ? 0 : 255;
}

bool BackgroundZoomRunning(Engine& e) {
  return e.vars.scene[kCellZoomFramesLeft] != 0;
}

void SetBackgroundZoom(Engine& e, int zoom, int time, int centreX, int centreY) {
  auto& s = e.vars.scene;
  int& mode = s[kCellBackgroundMode];
  // Zoom 0 cancels: a zoomed background enters the cancelling mode, the running zoom stops and the
  // zoom cache pixels are released.
  if (zoom == 0) {
    if (mode != kBgPlain) mode = kBgZoomCancelling;
    s[kCellZoomFramesLeft] = 0;
    for (ZoomCacheEntry& z : e.graphics.background.zoomCache) {
      ReleasePixels(e.platform, z.pixels);
      z = ZoomCacheEntry{};
    }
    // The zoomed picture stays on screen until the next background command replaces it, so its
    // drawable image is kept; only the pixels it was made from go with the cache.
    BackgroundLayer& bg = e.graphics.background;
    // zoomPixels aliases a zoom cache entry's pixels, already released above, so only the handle
    // is cleared.
    bg.zoomPixels = kNoHandle;
    if (mode == kBgPlain) {
      ReleaseImage(e.platform, bg.zoomImage);
      bg.zoomImage = kNoHandle;
    }
    return;
  }
  // With no time and no zoomable background yet, the centre and zoom are only recorded and the
  // mode set to requested. The next SetBackground then builds the zoomable picture, keeping this
  // non-zero centre.
  if (time == 0 && mode != kBgZoomable) {
    s[kCellZoomCentreX] = s[kCellZoomTargetX] = centreX * 256;
    s[kCellZoomCentreY] = s[kCellZoomTargetY] = centreY * 256;
    s[kCellZoom] = zoom * 256;
    mode = kBgZoomRequested;
    return;
  }
  // A centre of (0, 0) on a zoomable background keeps the current centre.
  if (centreX == 0 && centreY == 0 && mode == kBgZoomable) {
    centreX = s[kCellZoomCentreX] / 256;
    centreY = s[kCellZoomCentreY] / 256;
  }
  // A zoom still running is finished at once at its target, and the new zoom starts from there.
  if (s[kCellZoomFramesLeft] != 0) {
    s[kCellZoomFramesLeft] = 0;
    s[kCellZoomCentreX] = s[kCellZoomTargetX];
    s[kCellZoomCentreY] = s[kCellZoomTargetY];
    s[kCellZoom] = e.graphics.zoomTarget;
  }
  s[kCellZoomTargetX] = centreX * 256;
  s[kCellZoomTargetY] = centreY * 256;
  // Values are x256. For example, zooming from 256 to 512 over time 160 gives 10 frames of step
  // 25. The change is animated only with more than one frame and skip mode off; otherwise it
  // jumps.
  const int frames = time / 16;
  if (frames > 1 && e.game.skipMode == 0) {
    s[kCellZoomStepX] = (s[kCellZoomTargetX] - s[kCellZoomCentreX]) / frames;
    s[kCellZoomStepY] = (s[kCellZoomTargetY] - s[kCellZoomCentreY]) / frames;
    s[kCellZoomStep] = (zoom * 256 - s[kCellZoom]) / frames;
    s[kCellZoomFramesLeft] = frames;
    e.graphics.zoomTarget = zoom * 256;
  } else {
    s[kCellZoomCentreX] = s[kCellZoomTargetX];
    s[kCellZoomCentreY] = s[kCellZoomTargetY];
    s[kCellZoom] = zoom * 256;
  }
}

}  // namespace vesk

// The scene layers of a frame: shake, background (plain, set parts or zoomable), characters,
// objects and the overlay.
#include "core/engine.h"
#include "core/random.h"
#include "graphics/compose.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/picture_sequence.h"
#include "graphics/scene_cells.h"
#include "script/report_script_error.h"

namespace vesk {
namespace {

// Bit value 2 of this settings slot stops DeveloperHidesSlot from hiding the marked slot.
constexpr int kSlotDeveloperMarks = 42;
// Ages stamped on cache entries: bodies and parts when drawn, and kRetriedAge after a retry
// rebuilt an entry; an age of 0 marks a free entry.
constexpr int kBodyDrawnAge = 4;
constexpr int kPartDrawnAge = 8;
constexpr int kRetriedAge = 9;

// Every layer draws from the picture offset moved by the shake; the plain background adds its own
// bx, by on top.
int OriginX(const Engine& e) {
  return e.sys.pictureOffsetX + e.effects.shake.sx;
}
int OriginY(const Engine& e) {
  return e.sys.pictureOffsetY + e.effects.shake.sy;
}

void Report(Engine& e, const char* prefix, const std::string& name) {
  ReportScriptError(e, ScriptErrorKind::kRun, std::string(prefix) + name);
}

// "描画リトライ:" (draw retry): the image is made again from a fresh lookup and drawn once more.
template <size_t N>
void DrawRetried(Engine& e, ImageCache<N>& cache, int index, int x, int y) {
  // A draw that works, or an entry with no name, ends here; otherwise the failure is reported, a
  // failed lookup gives up without drawing, and a failed second draw is not reported again.
  ImageCacheEntry& entry = cache[static_cast<size_t>(index)];
  if (DrawImage(e.platform, x, y, entry.image, true) || entry.name.empty()) return;
  Report(e, "\x95\x60\x89\xe6\x83\x8a\x83\x67\x83\x89\x83\x43:", entry.name);
  const PictureRef ref = LookupPicture(e, entry.name);
  if (ref.pixels == kNoHandle) return;
  AdoptPicture(e, entry, ref);
  entry.age = kRetriedAge;
  DrawImage(e.platform, x, y, entry.image, true);
}

void AdvanceZoom(Engine& e) {
  auto& s = e.vars.scene;
  // The cells are fixed point, value × 256; each frame adds the steps, and on the last frame the
  // centre is set to its target so rounding in the steps cannot leave it off, while the zoom keeps
  // its summed value.
  if (s[kCellZoomFramesLeft] <= 0) return;
  s[kCellZoomCentreX] += s[kCellZoomStepX];
  s[kCellZoomCentreY] += s[kCellZoomStepY];
  s[kCellZoom] += s[kCellZoomStep];
  if (--s[kCellZoomFramesLeft] == 0) {
    s[kCellZoomCentreX] = s[kCellZoomTargetX];
    s[kCellZoomCentreY] = s[kCellZoomTargetY];
  }
}

void DrawZoomable(Engine& e) {
  AdvanceZoom(e);
  const auto& s = e.vars.scene;
  // z is per mille and the picture point (cx, cy) lands at the screen centre: with z 1000, cx 400,
  // w 800 and hw 400 the left edge is x0 − 400 + 400 = x0 and the right x0 + 800; with z 2000 the
  // left is x0 − 400.
  const int z = s[kCellZoom] / 256, cx = s[kCellZoomCentreX] / 256, cy = s[kCellZoomCentreY] / 256;
  const int w = s[kCellZoomWidth], h = s[kCellZoomHeight];
  const int hw = e.sys.screenWidth / 2, hh = e.sys.screenHeight / 2;
  const int x0 = OriginX(e), y0 = OriginY(e);
  DrawImageStretched(e.platform, x0 - cx * z / 1000 + hw, y0 - cy * z / 1000 + hh,
                     x0 + (w - cx) * z / 1000 + hw, y0 + (h - cy) * z / 1000 + hh,
                     e.graphics.background.zoomImage, false);
}

void DrawPlainBackground(Engine& e) {
  BackgroundLayer& bg = e.graphics.background;
  const int x = OriginX(e) + e.effects.shake.bx, y = OriginY(e) + e.effects.shake.by;
  // A background without an image draws and reports nothing; its parts are drawn even when the
  // base picture failed.
  if (bg.image != kNoHandle && !DrawImage(e.platform, x, y, bg.image, false)) {
    Report(e, "\x95\x60\x89\xe6\x83\x47\x83\x89\x81\x5b:", bg.name);  // "描画エラー:"
  }
  for (const BackgroundPart& part : bg.parts) {
    if (part.cacheIndex >= 0)
      DrawRetried(e, e.graphics.bgParts, part.cacheIndex, x + part.x, y + part.y);
  }
}

bool DeveloperHidesSlot(const Engine& e, int slot) {
  const int marked = e.graphics.markedDeveloperSlot;
  // With the marks bit clear, the marked slot (stored as slot + 3) is hidden for the first 8 of
  // every 32 frames, so it blinks.
  return marked == slot + 3 && (e.sys.frameCounter / 8) % 4 == 0 &&
         (e.vars.settings[kSlotDeveloperMarks] & 2) == 0;
}

void DrawLayoutSlot(Engine& e, int q) {
  SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(q)];
  if (slot.partCount == 0 || slot.cache[0] < 0 || DeveloperHidesSlot(e, q)) return;
  const auto& s = e.vars.scene;
  // Displacements are × 256 fixed point, so the shift drops the fraction; the alpha cell is
  // divided by 256 the same way.
  const int x = OriginX(e) + slot.left + (s[kCellDisplacementX + q] >> 8);
  const int y = OriginY(e) + slot.top + (s[kCellDisplacementY + q] >> 8);
  SetBlendMode(e.platform, BlendMode::kAlpha, s[kCellCharacterAlpha + q] / 256);
  // The composed picture replaces body and parts, and their cache ages are not refreshed on this
  // path.
  if (slot.composedImage != kNoHandle) {
    DrawImage(e.platform, x, y, slot.composedImage, true);
    return;
  }
  ImageCacheEntry& body = e.graphics.bodies[static_cast<size_t>(slot.cache[0])];
  body.age = kBodyDrawnAge;
  // Parts are drawn only over a body that drew.
  if (!DrawImage(e.platform, x, y, body.image, true)) return;
  for (int k = 1; k < slot.partCount; ++k) {
    if (slot.cache[k] < 0) continue;
    e.graphics.parts[static_cast<size_t>(slot.cache[k])].age = kPartDrawnAge;
    DrawRetried(e, e.graphics.parts, slot.cache[k], x + slot.partX[k], y + slot.partY[k]);
  }
}

void DrawFreeSlot(Engine& e, int index) {
  SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(index)];
  if (slot.partCount == 0 || slot.cache[0] < 0) return;
  ImageCacheEntry& body = e.graphics.bodies[static_cast<size_t>(slot.cache[0])];
  body.age = kBodyDrawnAge;
  SetBlendMode(e.platform, BlendMode::kAlpha, e.sprites.alpha[static_cast<size_t>(index)]);
  const int zoom = e.sprites.zoom[static_cast<size_t>(index)];
  // Zoom 0 draws unscaled at the offset; any other value is a percentage around the centre: width
  // 200 at zoom 50 gives w 100 starting at centreX − 50.
  if (zoom == 0) {
    DrawImage(e.platform, OriginX(e) + slot.left + slot.xOffset,
              OriginY(e) + slot.top + slot.yOffset, body.image, true);
    return;
  }
  const int w = slot.width * zoom / 100, h = slot.height * zoom / 100;
  const int x = OriginX(e) + slot.centreX - w / 2, y = OriginY(e) + slot.centreY - h / 2;
  DrawImageStretched(e.platform, x, y, x + w, y + h, body.image, true);
}

// DrawBackgroundLayer takes its plain-picture branch (the same choice as its switch).
bool DrawsPlainBackground(const Engine& e) {
  const int mode = e.vars.scene[kCellBackgroundMode];
  // Mirrors the switch in DrawBackgroundLayer, so BackgroundCoversTarget answers for the branch
  // that will actually draw.
  if (mode == kBgZoomCancelling) return e.graphics.background.zoomImage == kNoHandle;
  return mode != kBgZoomable && mode != kBgMovie && mode != kBgFrameAnimation;
}

// The plain background is drawn as a copy (no blend, full brightness, alpha ignored); a copy
// onto the opaque back buffer replaces every pixel it covers.
bool DrawsAsCopy(const Platform& p) {
  return p.drawTarget == kBackBuffer && !p.backBuffer.hasAlpha && p.blendMode == BlendMode::kNone &&
         p.brightR == 255 && p.brightG == 255 && p.brightB == 255;
}

}  // namespace

bool BackgroundCoversTarget(Engine& e) {
  const BackgroundLayer& bg = e.graphics.background;
  // A back buffer drawn onto itself never counts, nor does a picture or target whose pixel data
  // does not match its size.
  if (!DrawsPlainBackground(e) || !DrawsAsCopy(e.platform) || bg.image == kBackBuffer) return false;
  const Image* img = GetImage(e.platform, bg.image);
  const Image& target = e.platform.backBuffer;
  if (img == nullptr || img->bgra.size() != size_t(img->width) * size_t(img->height) * 4 ||
      target.bgra.size() != size_t(target.width) * size_t(target.height) * 4) {
    return false;
  }
  // 64-bit so adding the sizes cannot overflow; with x −10, width 820 and target 800, x + width =
  // 810 ≥ 800, so that side is covered.
  const int64_t x = int64_t{OriginX(e)} + e.effects.shake.bx;
  const int64_t y = int64_t{OriginY(e)} + e.effects.shake.by;
  return x <= 0 && y <= 0 && x + img->width >= target.width && y + img->height >= target.height;
}

void DrawBackgroundLayer(Engine& e) {
  switch (e.vars.scene[kCellBackgroundMode]) {
    case kBgZoomable:
      DrawZoomable(e);
      break;
    case kBgZoomCancelling:  // a zoom cancelled before any was built shows the plain picture
      if (e.graphics.background.zoomImage != kNoHandle) {
        DrawZoomable(e);
      } else {
        DrawPlainBackground(e);
      }
      break;
    case kBgMovie:
    case kBgFrameAnimation:
      DrawBackgroundSequence(e);
      break;
    default:
      DrawPlainBackground(e);
      break;
  }
  // An overlay at level 1 is drawn here, over the background just drawn.
  DrawOverlay(e, 1);
}

void DrawCharacterLayer(Engine& e) {
  const int count = e.graphics.characterCount;
  if (count > 0) {
    // A positive count draws the layout slots in DrawOrder's sequence for the draw pattern; −1
    // draws every free slot up to kSpriteSlotCount in index order; any other value draws no
    // character.
    for (int q : DrawOrder(count, e.vars.scene[kCellDrawPattern])) DrawLayoutSlot(e, q);
  } else if (count == -1) {
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) DrawFreeSlot(e, slot);
  }
  // Leaves blending as a plain copy at full alpha, the mode DrawsAsCopy checks for.
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

void DrawObjects(Engine& e, int level) {
  for (int k = 0; k < kObjectCount; ++k) {
    // Each object has kObjectRecordCells scene cells starting at kCellObjects + k ×
    // kObjectRecordCells.
    const int* record = &e.vars.scene[kCellObjects + k * kObjectRecordCells];
    const ObjectLayer& obj = e.graphics.objects[static_cast<size_t>(k)];
    if (record[kObjLevel] != level || obj.image == kNoHandle) continue;
    SetBlendMode(e.platform, BlendMode::kAlpha, record[kObjAlpha]);
    DrawImage(e.platform, OriginX(e) + record[kObjX], OriginY(e) + record[kObjY], obj.image, true);
  }
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

void DrawOverlay(Engine& e, int level) {
  const OverlayLayer& ov = e.graphics.overlay;
  if (ov.image == kNoHandle || e.vars.scene[kCellOverlayLevel] != level) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImage(e.platform, OriginX(e), OriginY(e), ov.image, true);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

}  // namespace vesk

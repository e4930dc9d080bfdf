// The gallery's full-screen view of one slot: its seen pictures one per click, each shown by its
// mark: stretched to the screen (the first growing out of the slot), scrolled by the pointer,
// at 1:1 or fitted to the width and zoomed by the wheel.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "archive/assets.h"
#include "core/engine.h"
#include "extras/viewer_internal.h"
#include "graphics/blend.h"
#include "graphics/set_lines.h"
#include "startup/gallery_list.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// The grow animation counts frames from 0 up to 16. DrawGrowing interpolates by a/16,
// UpdateGalleryView stops counting at 16, and DrawGalleryView draws the growing picture only while
// the count is below 16.
constexpr int kGrowFrames = 16;
constexpr size_t kBackgroundSetLines = 7;
// This caps each Nudge call at 500 one-unit moves of the centre. A centre far out of place takes
// several frames to settle.
constexpr int kNudgeSteps = 500;

// A background set "#NAME": its base picture with the part lines composited on.
PixelsHandle LoadBackgroundSet(Engine& e, std::string_view name) {
  // The set's first line names the base picture and any later lines are parts. A lookup failure or
  // an empty result gives kNoHandle.
  std::vector<SetLine> lines;
  if (!FindSetLines(e.startup.sets.backgroundAliases, name, kBackgroundSetLines, lines) ||
      lines.empty()) {
    return kNoHandle;
  }
  // Without the base the whole set fails. A part that fails to load is skipped, and the rest are
  // still blended.
  const PixelsHandle base = LoadImage(e, lines.front().name);
  if (base == kNoHandle) return kNoHandle;
  for (size_t i = 1; i < lines.size(); ++i) {
    const PixelsHandle part = LoadImage(e, lines[i].name);
    if (part == kNoHandle) continue;
    // Each part is blended at its line's x, y onto the base and released at once. Only the base
    // handle is returned to the caller.
    BlendOver(e.platform, base, lines[i].x, lines[i].y, part);
    ReleasePixels(e.platform, part);
  }
  return base;
}

// The old picture is released before loading. A failed load then leaves the view with no picture,
// and DrawStretched draws nothing over the black fill.
void LoadViewPicture(Engine& e, const std::string& name) {
  WindowPicture& pic = e.viewer.view.picture;
  ReleaseWindowPicture(e, pic);
  // A leading '#' selects a composited background set; any other name is a single image.
  const PixelsHandle pixels = name[0] == '#' ? LoadBackgroundSet(e, name) : LoadImage(e, name);
  if (pixels == kNoHandle) return;
  AdoptWindowPixels(e, pic, pixels);
}

// When the page's thumbnail comes first in a slot line, field 0 is the thumbnail and pictures
// start at field 1.
size_t FirstPictureField(const Engine& e) {
  const ViewPage* page = CurrentViewPage(e);
  return page && page->ThumbnailFirst() ? 1 : 0;
}

bool Scrolls(PictureMark m) {
  return m == PictureMark::kUp || m == PictureMark::kDown || m == PictureMark::kRight ||
         m == PictureMark::kLeft;
}

// The first scrolling picture starts at the edge it scrolls from, with the pointer put on the
// side the view moves toward.
void PlaceScroll(Engine& e) {
  // Each scroll mark sets a starting offset and pointer spot. Up starts with the picture's bottom
  // at the screen's bottom, down and right start at offset 0, and left (and the default case)
  // starts with the right edge at the screen's right. The pointer is put 50 pixels off centre,
  // which ScrollSpeed maps to 4 pixels a frame.
  GalleryView& v = e.viewer.view;
  const int w = e.sys.screenWidth, h = e.sys.screenHeight;
  int px = w / 2, py = h / 2;
  switch (v.mark) {
    case PictureMark::kUp:
      v.offsetY = h - v.picture.height;
      py -= 50;
      break;
    case PictureMark::kDown:
      py += 50;
      break;
    case PictureMark::kRight:
      px += 50;
      break;
    default:
      v.offsetX = w - v.picture.width;
      px -= 50;
      break;
  }
  // Set once, so later scrolling pictures in this opening keep the current offsets and pointer.
  v.scrollPlaced = true;
  // Pointer positions are in window coordinates, so the picture area's offset is added.
  SetMousePos(e.platform, px + e.sys.pictureOffsetX, py + e.sys.pictureOffsetY);
}

// Scroll marks start moving at once but are placed only the first time. kActual forces a 1:1 zoom
// for every picture. Centring, and kFit's fitted zoom, happen only for the first zoomable picture
// with a non-zero width. Any other mark grows out of the slot only once per opening.
void ShowByMark(Engine& e) {
  GalleryView& v = e.viewer.view;
  if (Scrolls(v.mark)) {
    v.scrollPhase = 1;
    if (!v.scrollPlaced) PlaceScroll(e);
  } else if (v.mark == PictureMark::kFit || v.mark == PictureMark::kActual) {
    if (v.mark == PictureMark::kActual) v.zoom = 1000;
    if (!v.zoomPlaced && v.picture.width > 0) {
      // Zoom is in thousandths. For example, a screen 800 wide and a picture 1600 wide give
      // 800*1000/1600 = 500, which is half size. The width test above keeps this from dividing by
      // zero.
      if (v.mark == PictureMark::kFit) v.zoom = e.sys.screenWidth * 1000 / v.picture.width;
      v.centreX = v.picture.width / 2;
      v.centreY = v.picture.height / 2;
      v.zoomPlaced = true;
    }
  } else if (!v.grown) {
    v.grown = true;
    v.frames = 0;
  }
}

// |d| < 30 stands still; further out the speed doubles every 20 pixels up to 32.
int ScrollSpeed(int d) {
  const int a = std::abs(d);
  const int speed = a < 30 ? 0 : a < 50 ? 2 : a < 70 ? 4 : a < 90 ? 8 : a < 110 ? 16 : 32;
  return d < 0 ? -speed : speed;
}

// One pixel a step toward covering the screen on one axis; a picture narrower than the screen
// stays centred.
int Nudge(int centre, int size, int zoom, int screen) {
  const int scaled = size * zoom / 1000;
  if (scaled <= screen) return size / 2;
  for (int i = 0; i < kNudgeSteps; ++i) {
    const int first = screen / 2 - centre * zoom / 1000;
    if (first > 0) {
      ++centre;
    } else if (first + scaled < screen) {
      --centre;
    } else {
      break;
    }
  }
  return centre;
}

// Coordinates are relative to the picture area; its offset is added here. With no loaded picture
// nothing is drawn.
void DrawStretched(Engine& e, int x1, int y1, int x2, int y2) {
  const WindowPicture& pic = e.viewer.view.picture;
  if (!pic.loaded()) return;
  const int ox = e.sys.pictureOffsetX, oy = e.sys.pictureOffsetY;
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawImageStretched(e.platform, x1 + ox, y1 + oy, x2 + ox, y2 + oy, pic.image, false);
}

// The page look is drawn as the backdrop, and the picture is stretched between the slot rectangle
// and the full screen. At a = 0 it covers (r.x1, r.y1, r.x1+tw, r.y1+th); at a = 16 it covers (0,
// 0, w, h); a = 8 lies halfway.
void DrawGrowing(Engine& e) {
  const ViewerState& s = e.viewer;
  const ViewerRect& r = s.layout.elements[size_t(s.view.slot)];
  const int a = s.view.frames, w = e.sys.screenWidth, h = e.sys.screenHeight;
  const int tw = s.layout.thumbWidth, th = s.layout.thumbHeight;
  if (s.pictures.normal.loaded()) {
    SetBlendMode(e.platform, BlendMode::kNone, 255);
    DrawImage(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, s.pictures.normal.image,
              false);
  }
  DrawStretched(e, (kGrowFrames - a) * r.x1 / kGrowFrames, (kGrowFrames - a) * r.y1 / kGrowFrames,
                r.x1 + tw + (w - r.x1 - tw) * a / kGrowFrames,
                r.y1 + th + (h - r.y1 - th) * a / kGrowFrames);
}

}  // namespace

void OpenGalleryView(Engine& e, int slot) {
  GalleryView& v = e.viewer.view;
  // The picture is released before the reset; otherwise the reset would drop its handle still
  // held.
  ReleaseWindowPicture(e, v.picture);
  v = GalleryView{};
  v.open = true;
  v.slot = slot;
  v.index = FirstPictureField(e);
  ShowNextPicture(e);
}

// scrollPhase is cleared so a non-scrolling picture does not move; ShowByMark sets it again for
// scroll marks.
void ShowNextPicture(Engine& e) {
  GalleryView& v = e.viewer.view;
  v.scrollPhase = 0;
  const ViewEntry* line = CurrentSlotLine(e, v.slot);
  for (;;) {
    const std::string& field = line ? line->Field(v.index) : std::string();
    // An empty field, or a missing slot line, ends the list. Without LOOP the view closes. With
    // LOOP the index rewinds, but this click shows nothing new, so the current picture stays until
    // the next click.
    if (field.empty()) {
      if (!e.viewer.layout.loop) return CloseGalleryView(e);
      v.index = FirstPictureField(e);
      return;
    }
    std::string name = field;
    v.mark = TakePictureMark(name);
    // The index advances before the seen test, so an unseen field is skipped without being read
    // again on this pass.
    ++v.index;
    if (!IsPictureSeen(e, name)) continue;
    LoadViewPicture(e, name);
    return ShowByMark(e);
  }
}

void CloseGalleryView(Engine& e) {
  GalleryView& v = e.viewer.view;
  ReleaseWindowPicture(e, v.picture);
  v.open = false;
  // The index is rewound to the slot line's first picture field.
  v.index = FirstPictureField(e);
}

void UpdateGalleryView(Engine& e) {
  GalleryView& v = e.viewer.view;
  const WindowPicture& pic = v.picture;
  if (v.grown && v.frames < kGrowFrames) ++v.frames;
  if (v.scrollPhase == 1) {
    // Offsets stay in [min(0, screen - size), 0]. For example, a picture 1200 wide on an 800
    // screen scrolls within [-400, 0], and a picture narrower than the screen stays at 0.
    v.offsetX = std::clamp(v.offsetX + v.speedX, std::min(0, e.sys.screenWidth - pic.width), 0);
    v.offsetY = std::clamp(v.offsetY + v.speedY, std::min(0, e.sys.screenHeight - pic.height), 0);
  }
  // The centre is nudged every frame, so a zoom changed by the wheel is pulled back to cover the
  // screen.
  if (v.mark == PictureMark::kFit || v.mark == PictureMark::kActual) {
    v.centreX = Nudge(v.centreX, pic.width, v.zoom, e.sys.screenWidth);
    v.centreY = Nudge(v.centreY, pic.height, v.zoom, e.sys.screenHeight);
  }
}

void GalleryViewPointerMoved(Engine& e) {
  GalleryView& v = e.viewer.view;
  // A pointer left of centre gives a positive speed, which raises offsetX and moves the picture
  // right.
  v.speedX = ScrollSpeed(e.sys.screenWidth / 2 - e.sys.pointerX);
  v.speedY = ScrollSpeed(e.sys.screenHeight / 2 - e.sys.pointerY);
}

// Toward the player (negative notches) up to 1:1, away down to the width filling the screen.
void GalleryViewWheel(Engine& e, int notches) {
  GalleryView& v = e.viewer.view;
  // Only fitted pictures zoom. A zero width is rejected before the division below.
  if (v.mark != PictureMark::kFit || v.picture.width <= 0) return;
  const int fit = e.sys.screenWidth * 1000 / v.picture.width;
  // Each notch is 100 thousandths, and negative notches zoom in. For example, with fit 500 and
  // zoom 500, two notches toward the player give 700. The bounds are [min(fit, 1000), 1000].
  v.zoom = std::clamp(v.zoom - 100 * notches, std::min(fit, 1000), 1000);
}

void DrawGalleryView(Engine& e) {
  const GalleryView& v = e.viewer.view;
  const WindowPicture& pic = v.picture;
  const int w = e.sys.screenWidth, h = e.sys.screenHeight;
  const bool zooms = v.mark == PictureMark::kFit || v.mark == PictureMark::kActual;
  // Only stretched pictures grow out of the slot. Scroll and zoom marks skip straight to the black
  // fill.
  if (v.grown && v.frames < kGrowFrames && !Scrolls(v.mark) && !zooms) return DrawGrowing(e);
  FillRect(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, e.sys.pictureOffsetX + w,
           e.sys.pictureOffsetY + h, 0, 0, 0);
  if (Scrolls(v.mark)) {
    return DrawStretched(e, v.offsetX, v.offsetY, v.offsetX + pic.width, v.offsetY + pic.height);
  }
  if (zooms) {
    // The top-left corner is placed so the centre point lands at the screen middle. For example, w
    // 800, centreX 800 and zoom 500 give x = 400 - 400 = 0.
    const int x = w / 2 - v.centreX * v.zoom / 1000, y = h / 2 - v.centreY * v.zoom / 1000;
    return DrawStretched(e, x, y, x + pic.width * v.zoom / 1000, y + pic.height * v.zoom / 1000);
  }
  // Stretched marks fill the whole screen whatever the picture's proportions.
  DrawStretched(e, 0, 0, w, h);
}

}  // namespace vesk

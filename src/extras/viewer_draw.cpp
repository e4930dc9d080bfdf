// Drawing a viewer page every frame: the page look, the completion digits, the caption, the
// music room's track picture and pulse, and the highlights that fade when the pointer leaves.
#include <algorithm>

#include "core/engine.h"
#include "extras/character_viewer.h"
#include "extras/viewer_internal.h"
#include "sound/sound_state.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// A highlight level of 16 times the alpha step of 16 gives 256, which CopyRect clamps to 255.
constexpr int kFullLevel = 16;

// The element's own rectangle copied from a full-page look to the same place.
void CopyRect(Engine& e, const WindowPicture& pic, const ViewerRect& r, int alpha) {
  if (!pic.loaded() || !r.exists() || alpha <= 0) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, std::min(alpha, 255));
  DrawImagePart(e.platform, r.x1 + e.sys.pictureOffsetX, r.y1 + e.sys.pictureOffsetY, r.x1, r.y1,
                r.x2 - r.x1, r.y2 - r.y1, pic.image, true);
}

// Pages without a hover look highlight with the selected look.
const WindowPicture& HoverLook(const ViewerPictures& p) {
  return p.hover.loaded() ? p.hover : p.selected;
}

// Digit d of the "PER_NUM" glyph picture at (x, y).
void DrawDigit(Engine& e, int d, int x, int y) {
  const WindowPicture& digits = e.viewer.pictures.digits;
  const int gw = digits.width / 10;
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImagePart(e.platform, x + e.sys.pictureOffsetX, y + e.sys.pictureOffsetY, d * gw, 0, gw,
                digits.height, digits.image, true);
}

// `value` right-aligned in `places` glyph places; leading blank places draw nothing.
void DrawNumber(Engine& e, int value, int places, int x, int y) {
  const int gw = e.viewer.pictures.digits.width / 10;
  for (int i = places - 1; i >= 0; --i) {
    DrawDigit(e, value % 10, x + i * gw, y);
    value /= 10;
    if (value == 0) break;
  }
}

// This counts the digits of n, capped at 4. For example, 99 gives 2 and 12345 gives 4.
int Places(int n) {
  int places = 1;
  while (n >= 10 && places < 4) n /= 10, ++places;
  return places;
}

void DrawCompletion(Engine& e) {
  const ViewerState& v = e.viewer;
  const ViewerLayout& l = v.layout;
  if (!v.pictures.digits.loaded() || l.perX <= 0) return;
  if (l.type != kPageGallery && l.type != kPageRecollection) return;
  // A PER_MPOS of -1 shows a percentage, such as 7 seen of 120 giving 5. Otherwise seen and total
  // are both drawn in as many places as the total has digits.
  if (l.perMX == -1) {
    return DrawNumber(e, v.totalSum ? v.seenSum * 100 / v.totalSum : 0, 3, l.perX, l.perY);
  }
  const int places = Places(v.totalSum);
  DrawNumber(e, v.seenSum, places, l.perX, l.perY);
  DrawNumber(e, v.totalSum, places, l.perMX, l.perMY);
}

// Slots fade over 16 frames and other elements over 8.
int FallStep(int element) {
  return element <= kElementLastSlot ? 1 : 2;
}

// Levels live in the viewer state and fall only when drawn, so the fade is paced by draw frames.
// The current set's button and current page's menu button are always drawn at full strength.
void DrawHighlights(Engine& e) {
  ViewerState& v = e.viewer;
  const WindowPicture& look = HoverLook(v.pictures);
  for (int code = 1; code <= kElementLastSetButton; ++code) {
    int& level = v.highlight[size_t(code)];
    const ViewerRect& r = v.layout.elements[size_t(code)];
    if (code == v.hovered) {
      level = kFullLevel;
      CopyRect(e, look, r, 255);
    } else if (level > 0) {
      if (v.layout.fadeAtOnce) {
        level = 0;
        continue;
      }
      CopyRect(e, look, r, 16 * level);
      level = std::max(0, level - FallStep(code));
    }
  }
  CopyRect(e, v.pictures.selected,
           v.layout.elements[size_t(kElementFirstSetButton + CurrentSet(e))], 255);
  CopyRect(e, look, v.layout.elements[size_t(kElementFirstMenu + v.page)], 255);
}

// The playing track's slot pulses over 64 frames; PLAY or PAUSE shows the stream's state.
void DrawMusicRoom(Engine& e) {
  ViewerState& v = e.viewer;
  const ViewerLayout& l = v.layout;
  const int current = e.vars.scene[kCellCurrentMusic];
  if (l.type == kPageMusicRoom && current >= 1 && current <= kViewSlots) {
    int t = v.pulse % 64;
    if (t > 31) t = 63 - t;
    CopyRect(e, v.pictures.selected, l.elements[size_t(current)], 8 * t);
  }
  if (e.music.state == 1) CopyRect(e, v.pictures.selected, l.elements[kElementPlay], 255);
  if (e.music.state == 2) CopyRect(e, v.pictures.selected, l.elements[kElementPause], 255);
}

// Track numbers start at 1, while the picture list is indexed from 0.
void DrawTrackPicture(Engine& e) {
  const ViewerState& v = e.viewer;
  if (v.track < 1 || v.track > int(v.pictures.tracks.size())) return;
  DrawWindowPicture(e, v.pictures.tracks[size_t(v.track - 1)], v.layout.trackX, v.layout.trackY,
                    255);
}

}  // namespace

void DrawViewer(Engine& e) {
  ViewerState& v = e.viewer;
  // The pulse counts every frame, even while the viewer is closed.
  ++v.pulse;
  if (!v.open) return;
  // The full-screen view, then the set change, then the character viewer each replace the page
  // drawing entirely.
  if (v.view.open) return DrawGalleryView(e);
  if (v.setChange > 0) return DrawSetChange(e);
  if (CharacterViewerOpen(e)) return DrawCharacterViewer(e);
  const ViewerPictures& p = v.pictures;
  if (p.normal.loaded()) {
    SetBlendMode(e.platform, BlendMode::kNone, 255);
    DrawImage(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, p.normal.image, false);
  }
  DrawCompletion(e);
  const int type = v.layout.type;
  // A CAPTION with x1 of 0 is treated as no caption.
  if ((type == kPageGallery || type == kPageRecollection) && v.layout.caption.x1 != 0) {
    DrawWindowPicture(e, p.caption, v.layout.caption.x1, v.layout.caption.y1, 255);
  }
  DrawTrackPicture(e);
  DrawHighlights(e);
  DrawMusicRoom(e);
}

}  // namespace vesk

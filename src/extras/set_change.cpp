// The set change after NEXT or PREV: for eight frames the header's page look stays still while
// the new set's thumbnails slide 8 pixels a frame (up for NEXT, down for PREV) and fade out by
// 32 a frame; then the page is built for the new set.
#include <algorithm>

#include "core/engine.h"
#include "extras/viewer_internal.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

void AddThumbnail(Engine& e, int k, const ViewEntry& line) {
  ViewerPictures& p = e.viewer.pictures;
  const ViewerLayout& l = e.viewer.layout;
  WindowPicture thumb;
  LoadPixelsOnly(e, thumb, ThumbnailOf(e, line));
  if (thumb.pixels == kNoHandle) return;
  const int state = SlotOf(e, k).state;
  if (state == kSlotLocked) BlendPicture(e, l.plate, 0, 0, {&thumb});
  if (state == kSlotPartly) BlendPicture(e, l.plate2, 0, 0, {&thumb});
  MakeImage(e, thumb);
  p.changeThumbs.push_back(thumb);
  p.changeAt.push_back(l.elements[size_t(k)]);
}

}  // namespace

void StartSetChange(Engine& e) {
  ViewerPictures& p = e.viewer.pictures;
  const ViewPage* page = CurrentViewPage(e);
  if (!page) return;
  if (const ViewEntry* looks = page->header.Find("GRA")) {
    LoadPixelsOnly(e, p.changeBase, looks->Field(0));
  }
  BlendCompletion(e, p.changeBase);
  MakeImage(e, p.changeBase);
  for (int k = kElementFirstSlot; k <= kElementLastSlot; ++k) {
    const ViewEntry* line = CurrentSlotLine(e, k);
    if (line && e.viewer.layout.elements[size_t(k)].exists()) AddThumbnail(e, k, *line);
  }
}

void DrawSetChange(Engine& e) {
  const ViewerState& v = e.viewer;
  const ViewerPictures& p = v.pictures;
  const int k = v.setChange;
  if (p.changeBase.loaded()) {
    SetBlendMode(e.platform, BlendMode::kNone, 255);
    DrawImage(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, p.changeBase.image, false);
  }
  const int alpha = std::min(255, 256 - 32 * k);
  const int dy = v.setChangeDir > 0 ? -8 * k : 8 * k;
  for (size_t i = 0; i < p.changeThumbs.size(); ++i) {
    DrawWindowPicture(e, p.changeThumbs[i], p.changeAt[i].x1, p.changeAt[i].y1 + dy, alpha);
  }
}

}  // namespace vesk

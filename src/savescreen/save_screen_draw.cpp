// Drawing the save screen over the paused game, every frame while it is open.
#include "core/engine.h"
#include "saves/saves.h"
#include "savescreen/save_screen_internal.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// Eight frames on, eight off.
bool BlinkOn(const Engine& e) {
  // Bit 3 of the frame counter flips every eight frames: counts 8 to 15 are on, 0 to 7 and 16 to
  // 23 off.
  return (e.sys.frameCounter & 8) != 0;
}

// The same rectangle of a full-screen picture, copied to where it is on the screen.
void CopyBox(Engine& e, const WindowPicture& pic, const Box& b) {
  // Source and destination use the same box coordinates and only the destination is shifted by the
  // picture offset, since the picture is laid out like the whole screen.
  if (!pic.loaded() || b.w <= 0 || b.h <= 0) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImagePart(e.platform, b.x + e.sys.pictureOffsetX, b.y + e.sys.pictureOffsetY, b.x, b.y, b.w,
                b.h, pic.image, true);
}

const WindowPicture& OnPicture(const SaveScreenPictures& p) {
  // Falls back to the highlight picture when no separate on picture was loaded.
  return p.on.loaded() ? p.on : p.highlight;
}

void DrawSlots(Engine& e) {
  const SaveScreenState& s = e.saveScreen;
  const SaveScreenLayout& l = e.settings.saveScreen;
  const SaveScreenPictures& p = s.pictures;
  // Every label position gets its slot frame, hovered or not; the label and the latest marker
  // follow only for a slot number whose file exists.
  for (int i = 0; i < int(p.labels.size()); ++i) {
    const SlotPlace at = SlotPosition(l, i);
    const bool hovered = s.hovered == kFirstSlotElement + i;
    DrawWindowPicture(e, hovered ? p.hoveredSlot : p.slot, at.x, at.y, 255);
    const int slot = SlotAt(e, i);
    // SlotAt gives 0 past the last slot, which leaves just the empty frame.
    if (slot == 0 || !e.saves.slotUsed[size_t(slot)]) continue;
    DrawWindowPicture(e, p.labels[size_t(i)], at.x, at.y, 255);
    if (slot == s.latestSlot) {
      DrawWindowPicture(e, p.latest, at.x + l.latestMarkerX, at.y + l.latestMarkerY, 255);
    }
  }
}

// The delete action shows the system definition's own rectangle steadily when it has one.
void DrawPendingAction(Engine& e) {
  const SaveScreenState& s = e.saveScreen;
  const SaveScreenLayout& l = e.settings.saveScreen;
  const WindowPicture& highlight = s.pictures.highlight;
  const DefRect& del = e.systemDefinition.saveDeleteRect;
  switch (s.action) {
    case kChooseToDelete:
      // A nonzero x1 marks the definition's rectangle as present; without it the delete button
      // blinks instead.
      if (del.x1 != 0)
        return CopyBox(e, highlight, {del.x1, del.y1, del.x2 - del.x1, del.y2 - del.y1});
      if (BlinkOn(e)) CopyBox(e, highlight, ButtonBox(l, kDeleteButton));
      return;
    case kChooseCopySource:
      return CopyBox(e, highlight, ButtonBox(l, kCopyButton));
    case kChooseMoveSource:
      return CopyBox(e, highlight, ButtonBox(l, kMoveButton));
    // Choosing a source lights the button steadily and choosing its target blinks it, so the two
    // steps look different.
    case kChooseCopyTarget:
      if (BlinkOn(e)) CopyBox(e, highlight, ButtonBox(l, kCopyButton));
      return;
    case kChooseMoveTarget:
      if (BlinkOn(e)) CopyBox(e, highlight, ButtonBox(l, kMoveButton));
      return;
    default:
      return;
  }
}

void DrawThumbnailOnScreen(Engine& e) {
  const SaveScreenLayout& l = e.settings.saveScreen;
  const WindowPicture& thumb = e.saveScreen.pictures.thumbnail;
  // Drawn on the screen only when the layout does not put the thumbnail inside each slot's label.
  if (l.thumbnailInSlot != 0 || !thumb.loaded()) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImage(e.platform, l.thumbnailX + e.sys.pictureOffsetX, l.thumbnailY + e.sys.pictureOffsetY,
            thumb.image, false);
}

}  // namespace

void DrawSaveScreen(Engine& e) {
  const SaveScreenState& s = e.saveScreen;
  if (!s.open) return;
  const SaveScreenLayout& l = e.settings.saveScreen;
  const SaveScreenPictures& p = s.pictures;
  if (p.screen.loaded()) {
    SetBlendMode(e.platform, BlendMode::kAlpha, 255);
    DrawImage(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, p.screen.image, false);
  }
  // The current page's tab is lit; tabs are counted from 1 and pages from 0.
  CopyBox(e, p.highlight, TabBox(l, s.page + 1));
  DrawSlots(e);
  if (s.hovered >= kDeleteButton && s.hovered <= kLoadModeButton) {
    CopyBox(e, OnPicture(p), ButtonBox(l, s.hovered));
  }
  // The mode button is lit only while no copy, move or delete is being chosen, and only when the
  // layout places a save-mode button.
  if (s.action == kNoAction && l.saveModeButton.left > 0) {
    CopyBox(e, p.highlight, ButtonBox(l, s.mode == kSaveMode ? kSaveModeButton : kLoadModeButton));
  }
  DrawThumbnailOnScreen(e);
  // A hovered tab other than the current one is lit with the on picture.
  if (s.hovered >= 1 && s.hovered <= SavePages(e) && s.hovered != s.page + 1) {
    CopyBox(e, OnPicture(p), TabBox(l, s.hovered));
  }
  // Drawn last so the action's highlight sits above the button hover.
  DrawPendingAction(e);
}

}  // namespace vesk

// The dialog's frame: the growing panel while it opens, the quick-save notice's fade, the panel
// with its text and buttons, and the yes blink.
#include "core/engine.h"
#include "dialog/dialog.h"
#include "dialog/dialog_internal.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kNoticeFullFrom = 8, kNoticeFullTo = 23;

// Opening frame f: the panel stretched to 2 (f + 1) / 16 of its height around its centre.
void DrawOpening(Engine& e, DialogState& d) {
  const WindowPicture& panel = d.pictures.panel;
  const int h = 2 * (d.openingFrame + 1) * d.panelH / 16;
  const int x = d.panelX + e.sys.pictureOffsetX;
  const int top = d.panelY + (d.panelH - h) / 2 + e.sys.pictureOffsetY;
  SetBlendMode(e.platform, BlendMode::kAlpha, 255);
  DrawImageStretched(e.platform, x, top, x + d.panelW, top + h, panel.image, true);
  ++d.openingFrame;
}

void DrawText(Engine& e, const DialogState& d, int alpha) {
  const WindowPicture& text = d.pictures.text;
  if (!d.pictureText) return DrawWindowPicture(e, text, d.panelX, d.panelY, alpha);
  const SystemMessages& m = e.systemMessages;
  const int x = m.pictureX - (m.pictureCentred != 0 ? text.width / 2 : 0);
  DrawWindowPicture(e, text, d.panelX + x, d.panelY + m.pictureY, alpha);
}

void DrawButton(Engine& e, const WindowPicture (&pair)[2], bool hovered, int x, int y) {
  const WindowPicture& pic = hovered && pair[1].loaded() ? pair[1] : pair[0];
  DrawWindowPicture(e, pic, x, y, 255);
}

void DrawButtons(Engine& e, const DialogState& d) {
  // The yes button is hidden in the frames of the blink whose counter has bit 2 set.
  const bool yesShown = d.blinkFrames == 0 || (d.blinkFrames & 4) == 0;
  if (HasYesButton(d) && yesShown) {
    DrawButton(e, d.pictures.yes, d.hovered == kYesButton, d.yesX, d.yesY);
  }
  if (!HasNoPlaceButton(d)) return;
  const bool ok = d.kind == kNameEntryDialog || d.kind == kCantSaveNotice;
  DrawButton(e, ok ? d.pictures.ok : d.pictures.no, d.hovered == kNoAnswerButton, d.noX, d.noY);
}

void DrawPanel(Engine& e, const DialogState& d, int alpha) {
  DrawWindowPicture(e, d.pictures.backdrop, 0, 0, alpha);
  DrawWindowPicture(e, d.pictures.panel, d.panelX, d.panelY, alpha);
  DrawText(e, d, alpha);
}

// Kind 6: in over 7 frames, shown to frame 23, then out; it closes when the alpha reaches 0.
void DrawNotice(Engine& e, DialogState& d) {
  const int a = ++d.fadeFrame;
  int alpha = a < kNoticeFullFrom ? 32 * a : (a <= kNoticeFullTo ? 255 : 1023 - 32 * a);
  if (alpha <= 0) return CloseDialog(e);
  DrawPanel(e, d, alpha > 255 ? 255 : alpha);
}

}  // namespace

void DrawDialog(Engine& e) {
  DialogState& d = e.dialog;
  if (d.kind == kNameEntryDialog) UpdateNameEntry(e);
  if (d.kind == 0) return;
  if (d.kind == kQuickSaveNotice) return DrawNotice(e, d);
  if (d.openingFrame < kOpeningFrames) return DrawOpening(e, d);
  DrawPanel(e, d, 255);
  DrawButtons(e, d);
  if (d.kind == kNameEntryDialog) DrawNameEntry(e);
  if (d.blinkFrames > 0 && --d.blinkFrames == 0) CloseDialog(e);
}

}  // namespace vesk

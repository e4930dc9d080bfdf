// The message window group, drawn by the frame composer after the characters: the frame, the
// message text, the face, the name plate and the quick buttons, faded together.
#include "core/engine.h"
#include "text/message_text.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_group.h"
#include "window/window_picture.h"

namespace vesk {

void DrawMessageWindow(Engine& e) {
  int windowAlpha = 0, textAlpha = 0;
  AdvanceWindowFade(e, windowAlpha, textAlpha);
  if (e.vars.scene[kCellWindowShown] == 0 && e.window.fade.framesLeft == 0) return;
  const WindowState& w = e.window;
  const int wx = e.vars.scene[window_cell::kWindowX], wy = e.vars.scene[window_cell::kWindowY];
  if (w.style != 1) DrawWindowPicture(e, w.frame, wx, wy, windowAlpha);
  DrawMessageText(e, textAlpha);
  SetDrawBrightness(e.platform, 255, 255, 255);  // glyphs are drawn in their colours
  DrawFace(e, windowAlpha);
  DrawNamePlate(e, textAlpha);
  // The second frame picture lies over the text, face and plate, like a glass pane.
  if (w.style == 0) DrawWindowPicture(e, w.frame2, wx, wy, windowAlpha);
  DrawQuickButtons(e, textAlpha);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

}  // namespace vesk

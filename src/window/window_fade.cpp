// Opening and closing the message window: a fade of the whole group over time / 60 frames, shown
// at once when that is under two frames or while the text is skipped.
#include "core/engine.h"
#include "window/message_window.h"
#include "window/window_cells.h"

namespace vesk {
namespace {

constexpr int kMsPerFadeFrame = 60;

int& WindowShown(Engine& e) {
  return e.vars.scene[kCellWindowShown];
}

// TW_SET switches the window without a fade, so a fade that starts from a steady window takes
// its level from whether the window is shown, not from where the last fade ended.
void SettleLevel(Engine& e) {
  WindowFade& f = e.window.fade;
  if (f.framesLeft == 0) f.level = WindowShown(e) != 0 ? kFadeFull : 0;
}

}  // namespace

void OpenWindow(Engine& e, int time) {
  WindowFade& f = e.window.fade;
  if (WindowShown(e) != 0) return;
  SettleLevel(e);
  const int frames = time / kMsPerFadeFrame;
  if (frames < 2 || e.game.skipMode != 0) {
    f = WindowFade{kFadeFull, 0, 0, kFadeFull};
    WindowShown(e) = 1;
    return;
  }
  f.step = (kFadeFull - f.level) / frames;
  f.framesLeft = frames;
  f.finalLevel = kFadeFull;
}

void CloseWindow(Engine& e, int time) {
  WindowFade& f = e.window.fade;
  if (WindowShown(e) == 0 && f.framesLeft == 0) return;
  SettleLevel(e);
  WindowShown(e) = 0;
  const int frames = time / kMsPerFadeFrame;
  if (frames < 2 || e.game.skipMode != 0) {
    f = WindowFade{};
    return;
  }
  f.step = -f.level / frames;
  f.framesLeft = frames;
  f.finalLevel = 0;
}

void AdvanceWindowFade(Engine& e, int& windowAlpha, int& textAlpha) {
  WindowFade& f = e.window.fade;
  const int opacity = e.vars.settings[window_cell::kOpacity];
  if (f.framesLeft == 0) {
    windowAlpha = opacity;
    textAlpha = 255;
    return;
  }
  f.level += f.step;
  if (--f.framesLeft == 0) {
    f.level = f.finalLevel;
    if (f.finalLevel == kFadeFull) WindowShown(e) = 1;
  }
  windowAlpha = (f.level * opacity) >> 16;
  textAlpha = f.level / 256;
}

}  // namespace vesk

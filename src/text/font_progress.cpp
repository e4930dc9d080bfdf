#include "text/font_progress.h"

#include "core/engine.h"

namespace vesk {
namespace {

// A bar across the middle of the picture: a dark frame, then the done part in light grey.
void DrawProgressBar(Engine& e, int percent) {
  Platform& p = e.platform;
  int w = p.backBuffer.width, h = p.backBuffer.height;
  if (w < 40 || h < 40) return;
  ImageHandle target = p.drawTarget;
  SetDrawTarget(p, kBackBuffer);
  SetBlendMode(p, BlendMode::kNone, 255);
  int left = w / 8, right = w - w / 8, top = h / 2 - 6, bottom = h / 2 + 6;
  FillRect(p, left - 2, top - 2, right + 2, bottom + 2, 96, 96, 96);
  FillRect(p, left, top, right, bottom, 16, 16, 16);
  FillRect(p, left, top, left + (right - left) * percent / 100, bottom, 220, 220, 220);
  FlipScreen(p);
  SetDrawTarget(p, target);
}

}  // namespace

void ShowFontSetProgress(Engine& e, Progress& terminal, int percent) {
  if (e.options.verbose) ShowProgress(terminal, percent);
  if (e.platform.open && e.platform.backend && !e.platform.backend->IsHeadless()) {
    DrawProgressBar(e, percent);
  }
}

}  // namespace vesk

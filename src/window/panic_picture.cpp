// The panic screen: "PANIC.BMP" from the game folder shown alone while every sound is stopped.
#include <filesystem>

#include "core/engine.h"
#include "platform/files.h"
#include "sound/sound.h"
#include "window/message_window.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// "PANIC.BMP" in the game folder, its name matched without regard to case.
std::filesystem::path PanicPath(const Engine& e) {
  return ResolveGamePath(e.gameDir, "PANIC.BMP").value_or(e.gameDir / "PANIC.BMP");
}

}  // namespace

void ShowPanic(Engine& e) {
  WindowPicture& panic = e.window.panic;
  AdoptWindowPixels(e, panic, LoadBmpPixelsFile(e.platform, PanicPath(e)));
  if (!panic.loaded()) return;
  StopPlaySounds(e);
  e.game.overlayScreen = kOverlayPanic;
}

void ClosePanic(Engine& e) {
  ReleaseWindowPicture(e, e.window.panic);
}

void DrawPanic(Engine& e) {
  DrawWindowPicture(e, e.window.panic, 0, 0, 255);
}

}  // namespace vesk

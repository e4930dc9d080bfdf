// EngineMain: start-up, the frame loop and the shutdown that writes back what must survive.
#include "app/engine.h"
#include "app/main_loop.h"
#include "app/window_menu.h"
#include "choice/choice.h"
#include "graphics/layers.h"
#include "graphics/script_movie.h"
#include "graphics/transitions.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "sound/sound.h"
#include "startup/engine_settings.h"
#include "startup/startup_sequence.h"
#include "text/font_setup.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr int kWindowIconId = 177;
constexpr char kInstanceMutexName[] = "VESK_EXEC";

// Shrinks the window when the game (plus room for the frame and menu) is taller than the work
// area; only the height is considered.
void FitWindowToWorkArea(Engine& e) {
  e.sys.windowScale = 1.0;
  int width = 0, height = 0, workArea = 0;
  GetDesktopSize(e.platform, width, height, workArea);
  int needed = e.sys.screenHeight + 64;
  // A desktop that reports no work area (no display yet) gives no reason to shrink.
  if (e.settings.windowResizePolicy == 0 && workArea > 0 && workArea < needed) {
    e.sys.windowScale = static_cast<double>(workArea) / needed;
    SetWindowScale(e.platform, e.sys.windowScale, -1.0);
  }
}

void ConfigureWindow(Engine& e) {
  Platform& p = e.platform;
  SetLibraryLogEnabled(p, false);
  SetArchiveExtension(p, "VSK");
  SetVideoMode(p, e.sys.screenWidth, e.sys.screenHeight, 32, 60);
  SetDrawTarget(p, kBackBuffer);
  SetWindowResizable(p, e.settings.windowResizePolicy != 1);
  SetWindowIconId(p, kWindowIconId);
  FitWindowToWorkArea(e);
  SetWindowedMode(p, true);
  SetRunWhenInactive(p, true);
  SetWindowTitle(p, e.settings.windowTitle);
}

void UpperCase(std::string& s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// Plugs the subsystems into the shell's hooks and the commands' routes. The start-up sequence
// then runs each subsystem's start-up step in its place.
void InstallSubsystems(Engine& e) {
  InstallSound(e);
  InstallGraphics(e);
  InstallEffects(e);
  InstallFonts(e);
  InstallMessageText(e);
  InstallMessageWindow(e);
  InstallChoices(e);
}

}  // namespace

int EngineMain(Engine& e) {
  UpperCase(e.game.commandLine);
  int workArea = 0;
  GetDesktopSize(e.platform, e.sys.desktopWidth, e.sys.desktopHeight, workArea);
  // A headless run is a test or a tool: it never competes with a player's running game.
  bool guarded = !e.options.headless;
  if (guarded && !AcquireInstanceLock(e.instanceLock, kInstanceMutexName)) return 0;
  if (!LoadEngineSettings(e)) {
    ReleaseInstanceLock(e.instanceLock);
    return 0;
  }
  InstallSubsystems(e);
  ConfigureWindow(e);
  BuildWindowMenu(e, true);
  if (!RunStartupSequence(e)) e.sys.quitRequested = 1;
  SetGraphicsRestoreCallback(e.platform, [&e] {
    if (e.hooks.restoreImages) e.hooks.restoreImages(e);
  });
  ChoosePacingMode(e);
  RunFrameLoop(e);
  ShutdownEngine(e);
  return 0;
}

void ShutdownEngine(Engine& e) {
  CloseScriptMovie(e);
  if (e.hooks.saveDeveloperLogs) e.hooks.saveDeveloperLogs(e);
  if (e.game.screenMode == 1) {
    if (e.hooks.setScreenMode) e.hooks.setScreenMode(e, 0);
    WriteRegistryInt(e.registry, GameRegistryKey(e.settings), "CFG_SCR", 1);
  }
  if (e.hooks.writeGlobalSaveData) e.hooks.writeGlobalSaveData(e);
  // The desktop's task bar is never hidden on this platform, so there is nothing to show again.
  PlatformEnd(e.platform);
  ReleaseInstanceLock(e.instanceLock);
}

}  // namespace vesk

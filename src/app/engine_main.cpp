// EngineMain: start-up, the frame loop and the shutdown that writes back what must survive.
#include <cstdio>

#include "app/dispatch_tables.h"
#include "app/main_loop.h"
#include "app/startup_sequence.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "graphics/script_movie.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "saves/saves.h"
#include "startup/engine_settings.h"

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

}  // namespace

int EngineMain(Engine& e) {
  UpperCase(e.game.commandLine);
  int workArea = 0;
  GetDesktopSize(e.platform, e.sys.desktopWidth, e.sys.desktopHeight, workArea);
  // A headless run is a test or a tool: it never competes with a player's running game.
  bool guarded = !e.options.headless;
  if (guarded && !AcquireInstanceLock(e.instanceLock, kInstanceMutexName)) {
    std::fprintf(stderr, "vesk: %s\n", e.instanceLock.error.c_str());
    return 0;
  }
  if (!LoadEngineSettings(e)) {
    ReleaseInstanceLock(e.instanceLock);
    return 0;
  }
  FillDispatchTables(e);
  ConfigureWindow(e);
  BuildWindowMenu(e, true);
  if (!RunStartupSequence(e)) e.sys.quitRequested = 1;
  SetGraphicsRestoreCallback(e.platform, [&e] { RestoreScene(e); });
  ChoosePacingMode(e);
  RunFrameLoop(e);
  ShutdownEngine(e);
  return 0;
}

void ShutdownEngine(Engine& e) {
  FlushRepeatedReports(e);
  CloseScriptMovie(e);
  SaveDeveloperLogs(e);
  if (e.game.screenMode == 1) {
    if (e.pending.setScreenMode) e.pending.setScreenMode(e, 0);
    WriteRegistryInt(e.registry, GameRegistryKey(e.settings), "CFG_SCR", 1);
  }
  WriteGlobalDataAtExit(e);
  // The desktop's task bar is never hidden on this platform, so there is nothing to show again.
  PlatformEnd(e.platform);
  ReleaseInstanceLock(e.instanceLock);
}

}  // namespace vesk

// EngineMain: start-up, the frame loop and the shutdown that writes back what must survive.
#include <cstdio>
#include <exception>
#include <string>

#include "app/dispatch_tables.h"
#include "app/main_loop.h"
#include "app/startup_sequence.h"
#include "archive/assets.h"
#include "battle/battle.h"
#include "core/engine.h"
#include "core/frame_pacing.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "graphics/script_movie.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "saves/saves.h"
#include "screenmode/screen_mode.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

constexpr int kWindowIconId = 177;
constexpr char kInstanceMutexName[] = "VESK_EXEC";

void ConfigureWindow(Engine& e) {
  Platform& p = e.platform;
  SetLibraryLogEnabled(p, false);
  SetArchiveExtension(p, "VSK");
  SetVideoMode(p, e.sys.screenWidth, e.sys.screenHeight, 32, 60);
  SetDrawTarget(p, kBackBuffer);
  SetWindowResizable(p, e.settings.windowResizePolicy != 1);
  SetWindowIconId(p, kWindowIconId);
  FitWindowToWorkArea(e);
  SetWindowScale(p, e.sys.windowScale, -1.0);
  SetWindowedMode(p, true);
  SetRunWhenInactive(p, true);
  SetWindowTitle(p, e.settings.windowTitle);
  const int crisp = ReadRegistryInt(e.registry, GameRegistryKey(e.settings), "INTEGER_SCALE", 0);
  SetIntegerScaling(p, e.options.integerScaling || crisp != 0);
}

void UpperCase(std::string& s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// Start-up and the frame loop, from the settings file on.
void RunEngine(Engine& e, const FrameHook& beforeFrame) {
  FillDispatchTables(e);
  ConfigureWindow(e);
  BuildWindowMenu(e, true);
  if (!RunStartupSequence(e)) e.sys.quitRequested = 1;
  SetGraphicsRestoreCallback(e.platform, [&e] {
    RestoreScene(e);
    if (e.game.gameMode == kModeBattle) MakeBattleImages(e);
  });
  ChoosePacingMode(e);
  RunFrameLoop(e, beforeFrame);
}

// The blocking message for a fault nothing else caught (on stderr in a headless run).
void ShowFatalError(Engine& e, const char* what) {
  std::string text = "vesk stopped after an internal error: ";
  text += what;
  ShowPlatformMessage(e.platform, Utf8ToSjis(text));
}

// Runs `step`; an exception escaping it is shown and turned into false.
template <class Step>
bool Guarded(Engine& e, Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& ex) {
    ShowFatalError(e, ex.what());
  } catch (...) {
    ShowFatalError(e, "unknown exception");
  }
  return false;
}

}  // namespace

int EngineMain(Engine& e, const FrameHook& beforeFrame) {
  UpperCase(e.game.commandLine);
  int workArea = 0;
  GetDesktopSize(e.platform, e.sys.desktopWidth, e.sys.desktopHeight, workArea);
  // A headless run is a test or a tool: it never competes with a player's running game.
  bool guarded = !e.options.headless;
  if (guarded && !AcquireInstanceLock(e.instanceLock, kInstanceMutexName)) {
    std::fprintf(stderr, "vesk: %s\n", e.instanceLock.error.c_str());
    return 0;
  }
  bool settingsRead = false;
  bool ran = Guarded(e, [&e, &settingsRead] { settingsRead = LoadEngineSettings(e); });
  if (ran && !settingsRead) {
    ReleaseInstanceLock(e.instanceLock);
    return 0;
  }
  // A fault that reaches this point still gets the normal shutdown, so logs, registry values and
  // global data are written and the platform is closed; the run then counts as failed.
  if (ran) ran = Guarded(e, [&e, &beforeFrame] { RunEngine(e, beforeFrame); });
  const bool shutDown = Guarded(e, [&e] { ShutdownEngine(e); });
  return ran && shutDown ? 0 : 1;
}

void ShutdownEngine(Engine& e) {
  FlushRepeatedReports(e);
  CloseScriptMovie(e);
  SaveDeveloperLogs(e);
  if (e.game.screenMode == kScreenFullScreen) {
    SetScreenMode(e, kScreenWindow);
    WriteRegistryInt(e.registry, GameRegistryKey(e.settings), "CFG_SCR", 1);
  }
  WriteGlobalDataAtExit(e);
  CloseMediaFolder(e);
  // The desktop's task bar is never hidden on this platform, so there is nothing to show again.
  PlatformEnd(e.platform);
  ReleaseInstanceLock(e.instanceLock);
}

}  // namespace vesk

// libFuzzer target: arbitrary bytes loaded as a compiled script and stepped for a bounded number
// of records. Waits, pauses and effects are released after every step so that the fuzzer reaches
// as many records as it can; no record may read or jump outside the slot's code.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/dispatch_tables.h"
#include "commands/sync_commands.h"
#include "core/engine.h"
#include "script/compiled_script.h"
#include "script/interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::CompiledScript script;
  std::string error;
  if (!vesk::ReadCompiledScript(std::span<const uint8_t>(data, size), script, error)) return 0;
  auto e = std::make_unique<vesk::Engine>();
  e->reports.quiet = true;
  e->platform.backend = vesk::MakeHeadlessBackend();
  // A small screen: screen captures (every choice and transition takes one) cost most of a run
  // at 640x480, and the commands' bounds checks hold at any size.
  e->sys.screenWidth = e->platform.window.width = 64;
  e->sys.screenHeight = e->platform.window.height = 48;
  // Commands draw and play for real, as in a game: the platform must be up.
  vesk::PlatformInit(e->platform);
  e->game.gameMode = vesk::kModeScript;
  vesk::FillDispatchTables(*e);
  vesk::FillScriptSlot(*e, 0, std::move(script), "FUZZ", 0);
  for (int i = 0; i < 2000 && e->game.gameMode != vesk::kModeStopped; ++i) {
    vesk::Step(*e, 0);
    vesk::RunSyncEvents(*e);
    e->game.waitKind = 0;
    e->game.pausedMs = 0;
    e->game.effectBusy = 0;
    e->game.yieldRequest = 0;
    if (e->game.gameMode != vesk::kModeStopped) e->game.gameMode = vesk::kModeScript;
  }
  return 0;
}

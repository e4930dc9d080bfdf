// Engine: the one object that owns all engine state. Every operation takes Engine& first, so a
// test builds a whole engine on the headless platform in a few lines and two can share a process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "app/random.h"
#include "app/report.h"
#include "app/state.h"
#include "archive/archives.h"
#include "archive/assets.h"
#include "graphics/transitions.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "script/variables.h"
#include "startup/engine_settings.h"

namespace vesk {

// How `vesk play` was asked to run: the outputs a test or a smoke run reads.
struct RunOptions {
  bool headless = false;
  int64_t maxFrames = 0;  // 0 = until the window closes
  std::string dumpVars;   // "V1-V13,S800,..."
  std::filesystem::path dumpState;
  bool seedGiven = false;
  uint32_t seed = 0;
};

struct Engine {
  std::filesystem::path gameDir;  // the game's working folder
  RunOptions options;
  Platform platform;
  SystemState sys;
  GameState game;
  VariableStore vars;
  RandomGenerator random;  // behind Q variables and every other random choice
  ReportLog reports;
  ArchiveSet archives;
  AssetState assets;
  InstanceLock instanceLock;
  EngineSettings settings;  // "_CONFIG.VSK" and the registry values read at start
  Registry registry;        // the per-user registry INI file
  EngineHooks hooks;
  EffectsState effects;  // transitions, shake, scroll, picture sequences
};

}  // namespace vesk

// `vesk play --dev SRC_DIR GAME_DIR`: while the game runs, the script sources are watched; a
// changed script is recompiled in the engine's process, the script container rebuilt, and the
// running scenario script reloaded at the line it was on, with the scene left as it is. Compile
// errors go to the terminal and to a strip at the top of the window; the old script keeps
// running. F5 reloads the running script on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "script/compiler_source.h"

namespace vesk {

struct Engine;

// Sources are looked at no more often than this: a stat per script each time.
inline constexpr int64_t kLiveReloadPollMs = 500;

struct LiveReload {
  std::filesystem::path sourceDir;
  bool started = false;          // the first poll lists the sources and keeps their state
  int64_t lastPollMs = 0;        // clock of the last look at the sources
  bool reloadRequested = false;  // F5
  ScriptCompiler compiler;
  std::map<std::filesystem::path, std::filesystem::file_time_type> stamps;
  // Each script's source lines as last compiled, by script name: how lines moved in an edit.
  std::map<std::string, std::vector<std::string>> lines;
  // What keeps scripts from being reloaded (Shift-JIS lines), by script name ("" for the
  // script list and the container); the overlay strip shows them while there are any.
  std::map<std::string, std::vector<std::string>> problems;
  ImageHandle stripImage = kNoHandle;
  bool stripDirty = false;
};

// Switches live reload on for this run: makes e.liveReload, which the frame tick polls, the
// composer draws and F5 asks to reload; without it those calls do nothing.
void EnableLiveReload(Engine& e, const std::filesystem::path& sourceDir);

// Per frame: every kLiveReloadPollMs (or at once after F5) recompiles what changed.
void PollLiveReload(Engine& e);

// F5: the next poll recompiles and reloads the running script, changed or not.
bool RequestScriptReload(Engine& e);

// Draws the problem strip over the top of the composed picture.
void DrawLiveReloadStrip(Engine& e);

}  // namespace vesk

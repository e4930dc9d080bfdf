// The developer build of a game's scripts: compile every listed script (only stale ones, or
// all) and pack the compiled files into the script container with their read-flag bases.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "script/compiler_source.h"

namespace vesk {

// Read flags are one bit per scenario line of the whole game.
inline constexpr int64_t kReadFlagBits = 65536 * 8;

struct ScriptBuildSummary {
  int compiled = 0;
  int upToDate = 0;
  int failed = 0;
  int messages = 0;
  std::vector<std::string> containerProblems;  // the container was not written when not empty
  std::vector<std::string> warnings;
};

// Called after each script with its report and CompileScript's result.
using CompileProgress = std::function<void(const std::string& name, const CompileReport&, int)>;

// Puts the list in the order of `listFile` (one script name per line, blank lines ignored).
// False with a message when a listed name has no source or a source is missing from the list:
// the order fixes every script's read flags, so nothing is added silently.
bool OrderScriptsByListFile(ScriptNameList& list, const std::filesystem::path& listFile,
                            std::string& error);

// Compiles every listed script in list order with CompileScript (mode kCompileWhenStale or
// kCompileAlways), then writes `container` with BuildScriptContainer.
ScriptBuildSummary CompileAllScripts(ScriptCompiler& c, int mode,
                                     const std::filesystem::path& container,
                                     const CompileProgress& progress);

// Writes the script container from the compiled files beside the sources, in list order, each
// script's read-flag base being the sum of the source line counts before it. False with
// problems (and no file written) when a compiled file is missing or broken.
bool BuildScriptContainer(const ScriptNameList& list, const std::filesystem::path& container,
                          std::vector<std::string>& problems, std::vector<std::string>& warnings);

}  // namespace vesk

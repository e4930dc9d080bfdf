// The script compiler: turns the lines of one Shift-JIS scenario source into a compiled script.
// The line-level pass (definitions, line kinds, automatic click waits, labels, blocks, choice
// constructs, data sections) lives here; commands are encoded through the command table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "script/compiled_script.h"

namespace vesk {

// The two fields of the engine settings file that change how sources compile.
struct CompileSettings {
  int textPauseMode = 0;    // 0 automatic click waits, 1 none, 2 an empty line after text waits
  int nameBracketMode = 0;  // 0 plain text, 1 "【name】" names the speaker, 2 the whole line does
};

struct DefinePair {
  std::string name;  // replaced at its first occurrence in each line
  std::string replacement;
};

// One diagnostic: the 0-based source line (-1 for the file as a whole) and the Shift-JIS text.
struct CompileMessage {
  int line = -1;
  std::string text;
};

struct CompileReport {
  std::filesystem::path source;
  std::vector<CompileMessage> messages;
  // Set when the compiled file would not run as written (a limit was passed, a choice reference
  // was left open): the caller must not write it.
  bool refused = false;
  bool upToDate = false;  // nothing compiled: the compiled file is newer than the source
};

// Compiles source lines (Shift-JIS, as stored on disk, line ends removed). Problems go to
// `report`; like the engine's own compiler, most of them still leave a usable result.
void CompileLines(const CompileSettings& settings, const std::vector<DefinePair>& globals,
                  std::vector<std::string> lines, CompiledScript& out, CompileReport& report);

}  // namespace vesk

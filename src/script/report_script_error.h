// The one report operation for problems found while compiling or running scripts. It shows the
// player nothing: the text goes to the engine's report log (and stderr), and every caller then
// carries on as if nothing had happened.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

enum class ScriptErrorKind {
  kCompile,  // found while turning source text into code
  kRun,      // found while executing code
};

// Records "compile: TEXT" or "script: TEXT" through Report; TEXT is Shift-JIS as given. A
// run-time report made while a record executes names its place first: "script: STORY:12: TEXT"
// (the script and its source line, from 1).
void ReportScriptError(Engine& e, ScriptErrorKind kind, std::string_view text);

}  // namespace vesk

/*
 * Formats every script problem as one report line, prefixed by its kind.
 */
#include "script/report_script_error.h"

#include <string>

#include "core/engine.h"
#include "core/report.h"

namespace vesk {

void ReportScriptError(Engine& e, ScriptErrorKind kind, std::string_view text) {
  std::string line = kind == ScriptErrorKind::kCompile ? "compile: " : "script: ";
  const InterpreterState& in = e.interp;
  // Compile reports, and reports made outside a step, never name a place.
  if (kind == ScriptErrorKind::kRun && in.reportLine > 0) {
    line += in.reportScript + ":" + std::to_string(in.reportLine) + ": ";
  }
  line += text;
  Report(e, line);
}

}  // namespace vesk

#include "script/report_script_error.h"

#include <string>

#include "core/report.h"

namespace vesk {

void ReportScriptError(Engine& e, ScriptErrorKind kind, std::string_view text) {
  std::string line = kind == ScriptErrorKind::kCompile ? "compile: " : "script: ";
  line += text;
  Report(e, line);
}

}  // namespace vesk

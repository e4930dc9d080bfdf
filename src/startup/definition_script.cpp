#include "startup/definition_script.h"

#include "app/engine.h"
#include "archive/archives.h"
#include "platform/files.h"
#include "script/compiled_script.h"
#include "script/report_script_error.h"

namespace vesk {

bool ReadDefinitionScript(Engine& e, std::string_view name, std::vector<std::string>& lines) {
  const std::string upper = ToUpperAscii(name);
  std::optional<ScriptEntry> entry = LoadScriptEntry(e, upper);
  if (!entry) {
    // "スクリプト" NAME "がない": the script is missing.
    ReportScriptError(
        e, ScriptErrorKind::kRun,
        "\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67" + upper + "\x82\xAA\x82\xC8\x82\xA2");
    return false;
  }
  CompiledScript script;
  std::string error;
  if (!ReadCompiledScript(entry->bytes, script, error)) {
    Report(e, upper + ": " + error);
    return false;
  }
  lines = std::move(script.strings);
  return true;
}

}  // namespace vesk

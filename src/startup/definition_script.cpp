#include "startup/definition_script.h"

#include "core/engine.h"
#include "script/interpreter.h"

namespace vesk {

// Forwards definition-script reading to the interpreter's string-table reader and passes its
// result through unchanged.
bool ReadDefinitionScript(Engine& e, std::string_view name, std::vector<std::string>& lines) {
  return ReadScriptStrings(e, name, lines);
}

}  // namespace vesk

#include "startup/definition_script.h"

#include "core/engine.h"
#include "script/interpreter.h"

namespace vesk {

namespace {
constexpr int kDataSlot = 1;
}  // namespace

bool ReadDefinitionScript(Engine& e, std::string_view name, std::vector<std::string>& lines) {
  if (!LoadScriptIntoSlot(e, name, kDataSlot)) return false;
  lines = e.interp.slots[kDataSlot].strings;
  return true;
}

}  // namespace vesk

// Arbitrary bytes as the lines of the definition scripts read at start-up ("_sprset", "_bgset",
// "_system", "_sys_mes"): the readers must never crash or touch memory outside their tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/engine.h"
#include "fuzz_lines.h"
#include "startup/set_definitions.h"
#include "system/system_definition.h"
#include "system/system_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  static Engine e;  // large: built once, every reader below replaces what it fills
  e.reports.quiet = true;
  e.reports.lines.clear();
  e.settings.knobMode = size % 2;
  BuildSetDefinitions(e, lines, kSpriteSets);
  BuildSetDefinitions(e, lines, kBackgroundSets);
  ExtractAliasNames(e.startup.sets.spriteAliases, "#RULE_SPR", "#RULE_SPR2");
  e.systemDefinition = SystemDefinition{};
  ApplySystemDefinitionLines(e.systemDefinition, lines);
  ApplySystemDefinition(e);
  SystemMessages messages = DefaultSystemMessages();
  ApplySystemMessageLines(messages, lines);
  return 0;
}

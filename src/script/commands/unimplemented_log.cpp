/*
 * Counts, per command name, how often a command found no subsystem operation, and formats one
 * "name count" line per entry in the map's iteration order.
 */
#include "script/commands/unimplemented_log.h"

#include "app/engine.h"

namespace vesk {

void NoteUnimplemented(Engine& e, std::string_view command) {
  auto it = e.unimplemented.counts.find(command);
  if (it == e.unimplemented.counts.end()) {
    e.unimplemented.counts.emplace(std::string(command), 1);
  } else {
    ++it->second;
  }
}

std::string FormatUnimplemented(const UnimplementedLog& log) {
  std::string out;
  for (const auto& [name, count] : log.counts) out += name + " " + std::to_string(count) + "\n";
  return out;
}

}  // namespace vesk

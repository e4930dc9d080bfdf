/*
 * Counts each command that met a missing operation at most once per interpreter execution, and
 * prints the counts as lines in name order.
 */
#include "core/unimplemented_log.h"

#include "core/engine.h"

namespace vesk {

void NoteUnimplemented(Engine& e, std::string_view command) {
  UnimplementedLog& log = e.unimplemented;
  if (log.lastNotedExecution == log.execution && log.lastNotedCommand == command) return;
  log.lastNotedExecution = log.execution;
  log.lastNotedCommand = command;
  // The map's transparent comparator lets the string_view be looked up directly; only a command
  // seen for the first time stores a copy.
  auto it = log.counts.find(command);
  if (it == log.counts.end()) {
    log.counts.emplace(std::string(command), 1);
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

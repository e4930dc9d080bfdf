// The record of routed commands whose subsystem is not part of this engine build yet: each
// command that met a missing operation, and how often. `vesk play --report-unimplemented`
// prints it at exit, so no command is ever dropped without a trace.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vesk {

struct Engine;

struct UnimplementedLog {
  std::map<std::string, long, std::less<>> counts;  // command name -> times met
  // A command that needs several missing operations counts once per execution: the interpreter
  // advances `execution` before each record (and each SYNC event) it carries out.
  uint64_t execution = 0;
  uint64_t lastNotedExecution = ~uint64_t{0};
  std::string lastNotedCommand;
};

// Counts `command` once for the current execution.
void NoteUnimplemented(Engine& e, std::string_view command);

// "NAME COUNT" lines in name order, empty when every command met was carried out.
std::string FormatUnimplemented(const UnimplementedLog& log);

}  // namespace vesk

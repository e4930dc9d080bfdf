// The `vesk` subcommands: one entry per tool, each a function taking the subcommand's own
// arguments (argv[0] is the subcommand name) and returning the process exit status. A new
// subcommand registers by adding one line to the table in tool_table.cpp; `vesk --help`,
// `vesk help NAME` and the "did you mean" suggestion all read that table.
#pragma once

#include <span>
#include <string_view>

namespace vesk {

// Exit statuses, the same for every subcommand.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the work could not be done (a bad file, a failed write)
inline constexpr int kExitUsage = 2;    // the command line itself was wrong

struct ToolEntry {
  std::string_view name;
  std::string_view summary;  // one line for `vesk --help`
  int (*run)(int argc, char** argv);
};

std::span<const ToolEntry> ToolTable();

// The tool called `name`, or nullptr.
const ToolEntry* FindTool(std::string_view name);

// The subcommand name closest to a mistyped `word` (at most two letters wrong, inserted,
// missing or swapped), with "play" among them; empty when none is that close.
std::string_view SuggestCommand(std::string_view word);

// Prints a usage error "vesk: TEXT" to stderr and returns kExitUsage.
int UsageError(std::string_view text);

}  // namespace vesk

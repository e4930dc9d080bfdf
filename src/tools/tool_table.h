// The `vesk` subcommands: one entry per tool, each a function taking the subcommand's own
// arguments (argv[0] is the subcommand name) and returning the process exit status.
#pragma once

#include <span>
#include <string_view>

namespace vesk {

struct ToolEntry {
  std::string_view name;
  std::string_view summary;  // one line for `vesk --help`
  int (*run)(int argc, char** argv);
};

std::span<const ToolEntry> ToolTable();

}  // namespace vesk

// The vesk binary: `vesk play` runs a game, the other subcommands are the authoring tools.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/play_command.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/tool_table.h"

namespace {

void PrintUsage() {
  std::printf(
      "usage: vesk [play] [OPTIONS] [GAME_DIR]\n"
      "       vesk SUBCOMMAND [ARGS]   (vesk SUBCOMMAND --help for its options)\n"
      "\n"
      "subcommands:\n"
      "  %-10s %s\n",
      "play", "run a game (the default)");
  for (const auto& tool : vesk::ToolTable()) {
    std::printf("  %-10.*s %.*s\n", static_cast<int>(tool.name.size()), tool.name.data(),
                static_cast<int>(tool.summary.size()), tool.summary.data());
  }
  std::printf("\n  --help      show this help\n  --version   show the version\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") return PrintUsage(), 0;
  if (first == "--version") return std::printf("vesk %s\n", VESK_VERSION), 0;
  if (first == "play") return vesk::RunPlayCommand(argc - 1, argv + 1, vesk::MakeSdlBackend);
  for (const auto& tool : vesk::ToolTable()) {
    if (first == tool.name) return tool.run(argc - 1, argv + 1);
  }
  // Plain `vesk [OPTIONS] [GAME_DIR]` plays too; argv[0] stands in for the subcommand name.
  return vesk::RunPlayCommand(argc, argv, vesk::MakeSdlBackend);
}

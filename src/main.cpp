// The vesk binary: `vesk play` runs a game, the other subcommands are the authoring tools.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/play_command.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/tool_table.h"

namespace {

void PrintUsage() {
  std::printf(
      "usage: vesk [play] [OPTIONS] [GAME_DIR]\n"
      "       vesk SUBCOMMAND [ARGS]   (vesk help SUBCOMMAND for its options)\n"
      "\n"
      "subcommands:\n"
      "  %-10s %s\n",
      "play", "run a game (the default)");
  for (const auto& tool : vesk::ToolTable()) {
    std::printf("  %-10.*s %.*s\n", static_cast<int>(tool.name.size()), tool.name.data(),
                static_cast<int>(tool.summary.size()), tool.summary.data());
  }
  std::printf(
      "  %-10s %s\n"
      "\n"
      "  -h, --help  show this help\n"
      "  --version   show the version\n"
      "\n"
      "exit status, the same for every subcommand:\n"
      "  0  success\n"
      "  1  failure: the work could not be done (a missing or broken file, a failed write,\n"
      "     a game that cannot start, warnings under vesk build --strict)\n"
      "  2  usage error: the command line itself was wrong\n",
      "help", "show this help, or a subcommand's (vesk help build)");
}

int RunPlay(int argc, char** argv) {
  return vesk::RunPlayCommand(argc, argv, vesk::MakeSdlBackend);
}

// `vesk help [COMMAND]`: the same text as `vesk COMMAND --help`.
int RunHelp(int argc, char** argv) {
  if (argc < 2) return PrintUsage(), vesk::kExitSuccess;
  if (argc > 2) return vesk::UsageError("help: give one command (see vesk --help)");
  const std::string_view name = argv[1];
  char help[] = "--help";
  char* helpArgs[] = {argv[1], help, nullptr};
  if (name == "play") return RunPlay(2, helpArgs);
  if (const vesk::ToolEntry* tool = vesk::FindTool(name)) return tool->run(2, helpArgs);
  return vesk::UsageError("help: no command '" + std::string(name) + "' (see vesk --help)");
}

// A word that is neither a subcommand nor an existing path was most likely a subcommand
// mistyped; a path (anything with a '/') or an existing folder is a game to play.
bool LooksLikeUnknownCommand(std::string_view word) {
  std::error_code ec;
  return !word.empty() && word[0] != '-' && word.find('/') == std::string_view::npos &&
         !std::filesystem::exists(std::string(word), ec);
}

int UnknownCommand(std::string_view word) {
  std::string text = "unknown command '" + std::string(word) + "'";
  const std::string_view guess = vesk::SuggestCommand(word);
  if (!guess.empty()) text += " (did you mean '" + std::string(guess) + "'?)";
  return vesk::UsageError(text +
                          (guess.empty() ? " and no such game folder (see vesk --help)" : ""));
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") return PrintUsage(), vesk::kExitSuccess;
  if (first == "--version") return std::printf("vesk %s\n", VESK_VERSION), vesk::kExitSuccess;
  if (first == "help") return RunHelp(argc - 1, argv + 1);
  if (first == "play") return RunPlay(argc - 1, argv + 1);
  if (const vesk::ToolEntry* tool = vesk::FindTool(first)) return tool->run(argc - 1, argv + 1);
  if (LooksLikeUnknownCommand(first)) return UnknownCommand(first);
  // Plain `vesk [OPTIONS] [GAME_DIR]` plays too; argv[0] stands in for the subcommand name.
  return RunPlay(argc, argv);
}

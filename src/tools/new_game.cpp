/*
 * Runs `vesk new`. It requires exactly one plain argument, the folder, and has WriteGameTemplate
 * write a starter game's source files into it. It then prints each file reported as written,
 * followed by the build-and-play command with the folder quoted for a shell. The exit status is 0
 * for help or success, 2 for a usage error and 1 when writing fails.
 */
#include "tools/new_game.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/game_template.h"

namespace vesk {
namespace {

void PrintHelp() {
  std::printf(
      "usage: vesk new DIR\n"
      "Writes the source tree of a new 1280x720 game into DIR (a new or empty folder): the\n"
      "settings text config.ini, the scripts _START.S, _DEF.S, _SYS_MES.S, _SYSTEM.S, _SPRSET.S,\n"
      "_BGSET.S, their order in scripts.lst, and placeholder pictures in pictures/. Then:\n"
      "  vesk build DIR -o GAME_DIR        make the game folder\n"
      "  vesk play GAME_DIR                play it\n"
      "  vesk play --dev DIR GAME_DIR      play it and pick up script changes as you save\n");
}

// The folder as a shell word, so the printed next command can be pasted as it is.
std::string ShellWord(const std::string& text) {
  // A text made only of these characters needs no quoting and is printed as it is. An empty text
  // is never plain, so it comes out as ''.
  const bool plain = !text.empty() && text.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789-_./+,:@%") == std::string::npos;
  if (plain) return text;
  std::string out = "'";
  // Inside single quotes only the quote itself is special, so each ' closes the quote, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int RunNewGameTool(int argc, char** argv) {
  std::filesystem::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
    if (arg.starts_with('-') || !dir.empty()) {
      std::fprintf(stderr, "vesk: new: unexpected argument %s (see vesk new --help)\n", argv[i]);
      return 2;
    }
    dir = arg;
  }
  if (dir.empty()) {
    std::fprintf(stderr, "vesk: new: give the folder to create (see vesk new --help)\n");
    return 2;
  }
  std::vector<std::string> written;
  std::string error;
  if (!WriteGameTemplate(dir, written, error)) {
    std::fprintf(stderr, "vesk: new: %s\n", error.c_str());
    return 1;
  }
  // Each file is printed joined to dir, in the order WriteGameTemplate listed them.
  for (const std::string& f : written) std::printf("wrote %s\n", (dir / f).string().c_str());
  std::printf("next: vesk build %s -o GAME_DIR && vesk play GAME_DIR\n",
              ShellWord(dir.string()).c_str());
  return 0;
}

}  // namespace vesk

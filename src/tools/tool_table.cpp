/*
 * Holds the table of `vesk` subcommands and the lookups over it. FindTool matches a name exactly,
 * and ToolTable exposes the whole table. SuggestCommand picks the closest name for a mistyped word
 * by an edit distance that counts a swap of neighbouring letters as one edit. UsageError is the
 * shared way tools report a bad command line.
 */
#include "tools/tool_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/build.h"
#include "tools/compile.h"
#include "tools/config.h"
#include "tools/disasm.h"
#include "tools/extract.h"
#include "tools/image.h"
#include "tools/list.h"
#include "tools/new_game.h"
#include "tools/pack.h"
#include "tools/save.h"
#include "tools/sets.h"
#include "tools/wady.h"

namespace vesk {
namespace {

// Keep alphabetical; `vesk --help` lists them in this order.
const ToolEntry kTools[] = {
    {"build", "compile a game's scripts, check them and pack vq_scr.vsk", RunBuildTool},
    {"compile", "compile one scenario script (.S) into its compiled form (.CMP)", RunCompileTool},
    {"config", "settings file _CONFIG.VSK to commented text and back", RunConfigTool},
    {"disasm", "show the records, labels and strings of a compiled script", RunDisasmTool},
    {"extract", "copy entries of a resource container out to files", RunExtractTool},
    {"image", "pack a PNG or JPEG picture, or unpack a packed picture", RunImageTool},
    {"list", "list the entries of a resource container", RunListTool},
    {"new", "write the source tree of a new game (settings, scripts, pictures)", RunNewGameTool},
    {"pack", "write a resource container from files", RunPackTool},
    {"save", "inspect a save slot or the global save data", RunSaveTool},
    {"sets", "write a preview picture of every background and sprite set alias", RunSetsTool},
    {"wady", "encode WAV as WADY music, or decode WADY music to WAV", RunWadyTool},
};

// Optimal string alignment distance: edits are insertions, deletions, substitutions and swaps
// of two neighbouring letters, which covers the usual typing slips ("biuld", "comple").
size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i letters of a and the first j letters of b; the
  // first row and column count pure insertions or deletions.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of the two previous letters costs one edit from d[i-2][j-2], so "biuld" to "build"
      // is 1, not 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::span<const ToolEntry> ToolTable() {
  return kTools;
}

const ToolEntry* FindTool(std::string_view name) {
  for (const ToolEntry& tool : kTools) {
    if (tool.name == name) return &tool;
  }
  return nullptr;
}

std::string_view SuggestCommand(std::string_view word) {
  constexpr size_t kMaxSlips = 2;
  std::string_view best;
  // Starting above the limit means only distances of 2 or less can win.
  size_t bestDistance = kMaxSlips + 1;
  auto consider = [&](std::string_view name) {
    const size_t distance = EditDistance(word, name);
    // A slip must leave most of the word: "ls" is not a misspelt "new".
    if (distance < bestDistance && distance < name.size() / 2 + 1) {
      best = name;
      bestDistance = distance;
    }
  };
  // "play" and "help" are not in the table but are still suggested; being considered first, they
  // win ties.
  consider("play");
  consider("help");
  for (const ToolEntry& tool : kTools) consider(tool.name);
  return best;
}

int UsageError(std::string_view text) {
  // %.*s prints the view by its length, since a string_view need not end in a null.
  std::fprintf(stderr, "vesk: %.*s\n", static_cast<int>(text.size()), text.data());
  return kExitUsage;
}

}  // namespace vesk

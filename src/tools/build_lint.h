// The checks `vesk build` runs over a built game: what a script names that the game does not
// hold (labels, scripts, pictures, sounds, voices, movies), expressions that cannot do what they
// say, and scripts that nothing reaches. The game still builds; these are warnings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "script/compiler_source.h"

namespace vesk {

struct LintWarning {
  std::filesystem::path file;  // the script source
  int line = 1;                // from 1
  std::string text;            // UTF-8
};

// Checks the compiled scripts beside the sources of `scripts` against the game folder `game`
// (its containers and folders as built). Warnings come in list order, then by line.
std::vector<LintWarning> LintGame(const ScriptNameList& scripts, const std::filesystem::path& game);

// Why a compiled expression cannot do what its source says, or empty when it can. `statement`
// is true for "!" lines (an assignment), false for conditions.
std::string CheckExpression(const std::vector<uint8_t>& tokens, bool statement);

}  // namespace vesk

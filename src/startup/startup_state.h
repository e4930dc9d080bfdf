// What the start-up sequence finds and keeps for the rest of the run: the start-up log, the
// folders, the append containers that were accepted, and the sprite and background sets.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "startup/set_definitions.h"
#include "startup/startup_log.h"

namespace vesk {

struct StartupState {
  StartupLog log;
  bool logWriteFailed = false;
  std::filesystem::path workingFolder;  // the game folder at start-up
  std::filesystem::path saveFolder;     // workingFolder / "save"
  std::filesystem::path exeFolder;
  std::string exeName;
  // Append container k + 1 ("vq_apnd<k+1>.vsk") exists and its header was accepted.
  std::array<bool, 9> appendAccepted{};
  SetDefinitions sets;
  // The gallery's picture names from "_VIEW" (upper-cased); a name's index is its seen-flag
  // number. galleryIndex finds the first index of each name.
  std::vector<std::string> galleryList;
  std::unordered_map<std::string, int> galleryIndex;
  // Why the game could not start, naming the file ("GAME/vq_scr.vsk: missing"); empty when it
  // started. `vesk play` prints it and exits with a failure status.
  std::string failure;
};

}  // namespace vesk

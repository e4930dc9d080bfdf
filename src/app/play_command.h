// `vesk play [GAME_DIR]`: runs a game in a window or headless, with the outputs tests read.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace vesk {

using BackendFactory = std::unique_ptr<Backend> (*)();

// argv[0] is "play". `makeWindowBackend` builds the real window backend.
int RunPlayCommand(int argc, char** argv, BackendFactory makeWindowBackend);

// The folder `vesk` runs without GAME_DIR: the current folder when it holds a game, else the
// demo game built beside the binary.
std::filesystem::path DefaultGameDir();

}  // namespace vesk

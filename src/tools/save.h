// `vesk save inspect`: what a save slot or the global data file holds, for players and authors.
#pragma once

namespace vesk {

int RunSaveTool(int argc, char** argv);

}  // namespace vesk

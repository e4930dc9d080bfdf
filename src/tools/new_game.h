// `vesk new DIR`: writes the source tree of a new game that builds and runs at once.
#pragma once

namespace vesk {

int RunNewGameTool(int argc, char** argv);

}  // namespace vesk

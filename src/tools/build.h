// `vesk build`: compiles a game's scripts and packs them into its script container.
#pragma once

namespace vesk {

int RunBuildTool(int argc, char** argv);

}  // namespace vesk

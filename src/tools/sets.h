// `vesk sets preview`: writes a preview picture of every background and sprite alias of a game's
// set definitions.
#pragma once

namespace vesk {

int RunSetsTool(int argc, char** argv);

}  // namespace vesk

// `vesk pack`: writes a resource container from files.
#pragma once

namespace vesk {

int RunPackTool(int argc, char** argv);

}  // namespace vesk

// `vesk list`: prints the entries of a resource container.
#pragma once

namespace vesk {

int RunListTool(int argc, char** argv);

}  // namespace vesk

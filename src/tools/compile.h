// `vesk compile`: compiles one scenario source into its compiled script.
#pragma once

namespace vesk {

int RunCompileTool(int argc, char** argv);

}  // namespace vesk

// `vesk image`: converts pictures to and from the packed-picture format.
#pragma once

namespace vesk {

int RunImageTool(int argc, char** argv);

}  // namespace vesk

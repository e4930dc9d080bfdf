// `vesk wady`: encodes WAV files as WADY music and decodes WADY music (a file or a container
// entry) back to WAV.
#pragma once

namespace vesk {

int RunWadyTool(int argc, char** argv);

}  // namespace vesk

// The display reset JMP, GAMECLR and MEMCLR share.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

// Releases cached pictures and sounds nothing refers to and rebuilds every picture from its kept
// pixels (RestoreScene); `command` is noted when the release is not built yet.
void ResetDisplay(Engine& e, std::string_view command);

}  // namespace vesk

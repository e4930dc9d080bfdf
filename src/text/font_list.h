// The installed font families a player can choose from, as fontconfig lists them.
#pragma once

#include <string>
#include <vector>

namespace vesk {

// Families with outlines, each once, in Shift-JIS: those that draw Japanese first, then the
// others, each group in name order. Families whose names Shift-JIS cannot hold are left out.
std::vector<std::string> ListInstalledFamilies();

}  // namespace vesk

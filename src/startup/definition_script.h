// Reading a definition script ("_sprset", "_bgset", "_system", "_sys_mes", "_MAP"): a compiled
// script whose string table holds the definition lines in source order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

// The string table of `name`. No script slot is touched, so a CALL2 side script running in slot
// 1 goes on. False (reported by the script loader) when the script is missing or its bytes do
// not form a compiled script.
bool ReadDefinitionScript(Engine& e, std::string_view name, std::vector<std::string>& lines);

}  // namespace vesk

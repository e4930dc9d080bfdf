// Reading a definition script ("_sprset", "_bgset", "_system", "_sys_mes"): a compiled script,
// loaded into script slot 1, whose string table holds the definition lines in source order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

// Loads `name` into slot 1 and copies its string table. False (reported by the script loader)
// when the script is missing or its bytes do not form a compiled script.
bool ReadDefinitionScript(Engine& e, std::string_view name, std::vector<std::string>& lines);

}  // namespace vesk

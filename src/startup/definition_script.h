// Reading a definition script ("_sprset", "_bgset", "_system", "_sys_mes"): a compiled script
// whose string table holds the definition lines in source order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

// The string table of the compiled script `name` from the script containers. False when the
// script is missing ("スクリプトNAMEがない" is reported, as for any script load) or its bytes do
// not form a compiled script (reported with the reason).
bool ReadDefinitionScript(Engine& e, std::string_view name, std::vector<std::string>& lines);

}  // namespace vesk

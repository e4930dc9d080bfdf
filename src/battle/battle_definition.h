// Reading "mapctrl", the battle definitions: the shared ":VARNOK" section and one section per
// battle (docs/battle.md). A pure function over the script's lines, so it can be tested and
// fuzzed without an engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_state.h"

namespace vesk {

// Reads the global section (the lines before the first section line when there is no
// ":VARNOK") and then the section of `battle` into `def`, which starts from its defaults. False
// when the battle has no section; the global values are read all the same.
bool ParseBattleDefinition(const std::vector<std::string>& lines, std::string_view battle,
                           BattleDefinition& def);

}  // namespace vesk

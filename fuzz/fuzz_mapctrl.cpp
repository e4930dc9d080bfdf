// The battle definition "mapctrl": any lines are read without a fault, and the lists the battle
// indexes stay within the limits it relies on (attack numbers 1..5, a combo to read from).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line names the battle; the rest are the script's lines.
  const size_t first = text.find('\n');
  const std::string battle(text.substr(0, first));
  text.remove_prefix(first == std::string_view::npos ? text.size() : first + 1);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  vesk::BattleDefinition d;
  if (!vesk::ParseBattleDefinition(lines, battle, d)) return 0;
  if (d.combo.empty() || d.combo.size() > size_t{vesk::kBattleListLimit}) __builtin_trap();
  if (d.sequence.empty() || d.sequence.size() > size_t{vesk::kBattleListLimit}) __builtin_trap();
  for (int k : d.sequence) {
    if (k < 1 || k > vesk::kBattleLevels) __builtin_trap();
  }
  if (d.leftStages.size() > size_t{vesk::kBattleStages} ||
      d.rightStages.size() > size_t{vesk::kBattleStages}) {
    __builtin_trap();
  }
  return 0;
}

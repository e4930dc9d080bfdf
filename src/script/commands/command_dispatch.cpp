/*
 * Builds, on first use, one 256-entry table that maps each opcode byte to its binding from the
 * seven handler groups; bytes no group lists stay nullptr.
 */
#include <array>

#include "script/commands/command_handlers.h"

namespace vesk {
namespace {

using Lookup = std::array<const CommandBinding*, 256>;

Lookup BuildLookup() {
  Lookup table{};
  for (auto group : {FlowCommands(), ChoiceCommands(), TextCommands(), FlagCommands(),
                     LayerCommands(), SoundCommands(), SystemCommands()}) {
    // If two groups bind the same opcode, the later group's binding replaces the earlier one.
    for (const CommandBinding& b : group) table[b.opcode] = &b;
  }
  return table;
}

}  // namespace

const CommandBinding* FindCommandBinding(uint8_t opcode) {
  static const Lookup table = BuildLookup();  // immutable once built
  return table[opcode];
}

}  // namespace vesk

/*
 * Fills the interpreter's opcode-indexed command table from the seven handler groups, so each
 * opcode leads to its binding's handler.
 */
#include "commands/command_handlers.h"
#include "core/engine.h"

namespace vesk {

void RegisterCommands(Engine& e) {
  CommandTable& table = e.interp.commandTable;
  // Clearing first leaves any opcode that no group binds as null. When two groups name the same
  // opcode, the later group wins.
  table.fill(nullptr);
  for (auto group : {FlowCommands(), ChoiceCommands(), TextCommands(), FlagCommands(),
                     LayerCommands(), SoundCommands(), SystemCommands()}) {
    for (const CommandBinding& b : group) table[b.opcode] = &b;
  }
}

}  // namespace vesk

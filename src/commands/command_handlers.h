// Script command handlers: one small function per opcode, registered in tables grouped by the
// subsystem that carries the command out. The interpreter's step looks the opcode up in the
// table RegisterCommands fills and runs its handler.
#pragma once

#include <span>

#include "script/command_binding.h"
#include "script/step_context.h"

namespace vesk {

struct Engine;

std::span<const CommandBinding> FlowCommands();
std::span<const CommandBinding> ChoiceCommands();
std::span<const CommandBinding> TextCommands();
std::span<const CommandBinding> FlagCommands();
std::span<const CommandBinding> LayerCommands();
std::span<const CommandBinding> SoundCommands();
std::span<const CommandBinding> SystemCommands();

// Fills the interpreter's command table with every group above.
void RegisterCommands(Engine& e);

}  // namespace vesk

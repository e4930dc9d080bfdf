// Script command handlers: one small function per opcode, registered in tables grouped by the
// subsystem that carries the command out. The step looks the opcode up and runs its handler.
#pragma once

#include <cstdint>
#include <span>

#include "script/step_context.h"

namespace vesk {

struct Engine;

// How a handler ends its step.
enum class Flow {
  kNext,     // the slot continues at ctx.pos; the step returns 1 only in one-record-per-frame mode
  kYield,    // the slot continues at ctx.pos; the frame's stepping ends
  kContinue, // the slot continues at ctx.pos; the frame may step again even with S10 set
  kReturn0,  // the handler placed the program counters itself; the frame may step again
  kReturn1,  // the handler placed the program counters itself; the frame's stepping ends
};

using CommandHandler = Flow (*)(Engine&, StepContext&);

struct CommandBinding {
  uint8_t opcode;
  const char* name;  // as scripts write it; what --report-unimplemented prints
  CommandHandler handler;
};

std::span<const CommandBinding> FlowCommands();
std::span<const CommandBinding> ChoiceCommands();
std::span<const CommandBinding> TextCommands();
std::span<const CommandBinding> FlagCommands();
std::span<const CommandBinding> LayerCommands();
std::span<const CommandBinding> SoundCommands();
std::span<const CommandBinding> SystemCommands();

// The binding of an opcode, nullptr for a byte no command compiles to.
const CommandBinding* FindCommandBinding(uint8_t opcode);

}  // namespace vesk

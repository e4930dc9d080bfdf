// The shape of the script command table the interpreter dispatches through: one handler per
// opcode. The handlers themselves sit above every subsystem (src/commands/) and the shell
// registers them into InterpreterState::commandTable at start.
#pragma once

#include <array>
#include <cstdint>

namespace vesk {

struct Engine;
struct StepContext;

// How a handler ends its step.
enum class Flow {
  kNext,      // the slot continues at ctx.pos; the step returns 1 only in one-record-per-frame mode
  kYield,     // the slot continues at ctx.pos; the frame's stepping ends
  kContinue,  // the slot continues at ctx.pos; the frame may step again even with S10 set
  kReturn0,   // the handler placed the program counters itself; the frame may step again
  kReturn1,   // the handler placed the program counters itself; the frame's stepping ends
};

using CommandHandler = Flow (*)(Engine&, StepContext&);

struct CommandBinding {
  uint8_t opcode;
  const char* name;  // as scripts write it; what --report-unimplemented prints
  CommandHandler handler;
};

// The binding of each opcode, nullptr for a byte no command compiles to.
using CommandTable = std::array<const CommandBinding*, 256>;

}  // namespace vesk

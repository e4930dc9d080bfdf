// Finding records in a slot's code: the 3-byte header (line, body length) and the opcode, each
// checked against the code's end.
#pragma once

#include <cstdint>

#include "script/step_context.h"

namespace vesk {

// Opcodes the interpreter core itself refers to.
enum Opcode : uint8_t {
  kOpNoOperation = 0,
  kOpBlockOpen = 8,
  kOpBlockClose = 9,
  kOpOption = 10,
};

// Opens the record at `at`: false when no whole record (header, opcode and body) lies inside
// the code.
bool OpenRecord(ScriptSlot& slot, int slotIndex, uint32_t at, StepContext& out);

// The source line of the record at `at` (which OpenRecord accepted).
int RecordLine(const ScriptSlot& slot, uint32_t at);

}  // namespace vesk

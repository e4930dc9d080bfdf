/*
 * A record header holds the source line as two bytes, low byte first, then one byte of body
 * length; the body begins with the opcode.
 */
#include "script/record_reader.h"

namespace vesk {

bool OpenRecord(ScriptSlot& slot, int slotIndex, uint32_t at, StepContext& out) {
  const size_t size = slot.code.size();
  if (size < 4 || at > size - 4) return false;
  const uint32_t bodyLength = slot.code[at + 2];
  // At 10 with length 5, the opcode is at 13 and recordEnd is 18.
  if (bodyLength == 0 || at + 3 + bodyLength > size) return false;
  out.slot = &slot;
  out.slotIndex = slotIndex;
  out.recordStart = at;
  out.recordEnd = at + 3 + bodyLength;
  out.opcode = slot.code[at + 3];
  out.pos = at + 4;
  out.damaged = false;
  return true;
}

int RecordLine(const ScriptSlot& slot, uint32_t at) {
  return slot.code[at] | (slot.code[at + 1] << 8);
}

}  // namespace vesk

/*
 * Reads a record's arguments little-endian through U8, which alone checks the record end, so every
 * wider read inherits the zero-and-damaged rule.
 */
#include "script/step_context.h"

#include "script/compiled_script.h"
#include "script/expressions.h"

namespace vesk {

uint8_t StepContext::U8() {
  if (pos >= recordEnd) {
    damaged = true;
    return 0;
  }
  return slot->code[pos++];
}

uint16_t StepContext::U16() {
  // lo is read first, so the byte order does not depend on evaluation order; bytes 0x34 and 0x12
  // give 0x1234.
  uint16_t lo = U8();
  return static_cast<uint16_t>(lo | (U8() << 8));
}

int32_t StepContext::D() {
  uint32_t lo = U16();
  return static_cast<int32_t>(lo | (static_cast<uint32_t>(U16()) << 16));
}

std::string_view StepContext::Str() {
  uint16_t index = U16();
  if (index == kNoString || index >= slot->strings.size()) return {};
  return slot->strings[index];
}

std::span<const uint8_t> StepContext::Rest() const {
  if (pos >= recordEnd) return {};
  return std::span<const uint8_t>(slot->code).subspan(pos, recordEnd - pos);
}

bool StepContext::Condition(Engine& e) {
  // The span ends at recordEnd, so the expression reader cannot run into the next record; its
  // cursor is copied back afterwards.
  std::span<const uint8_t> record(slot->code.data(), recordEnd);
  size_t at = pos;
  bool result = EvaluateExpression(e, ExpressionMode::kCondition, record, at);
  pos = static_cast<uint32_t>(at);
  return result;
}

void StepContext::Statement(Engine& e) {
  std::span<const uint8_t> record(slot->code.data(), recordEnd);
  size_t at = pos;
  EvaluateExpression(e, ExpressionMode::kStatement, record, at);
  pos = static_cast<uint32_t>(at);
}

}  // namespace vesk

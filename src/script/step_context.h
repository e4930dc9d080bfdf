// One record being executed: where it lies in its slot and a cursor over its arguments. Every
// read stays inside the record; reading past its end gives zeros and marks the record damaged,
// so a broken script can never make a handler read outside the slot's code.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "script/interpreter_state.h"

namespace vesk {

struct StepContext {
  ScriptSlot* slot = nullptr;
  int slotIndex = 0;
  uint32_t recordStart = 0;
  uint32_t recordEnd = 0;  // just after the record
  uint8_t opcode = 0;
  uint32_t pos = 0;  // CurrentPosition: the next argument byte, or where the step continues
  bool damaged = false;

  uint8_t U8();
  uint16_t U16();
  int16_t W() { return static_cast<int16_t>(U16()); }
  int32_t D();
  // A string argument: the text of a string index, empty for 0xFFFF or an index past the table.
  std::string_view Str();
  // The expression at the cursor, evaluated; the cursor ends after its end byte.
  bool Condition(struct Engine& e);
  void Statement(struct Engine& e);
  // The bytes from the cursor to the end of the record.
  std::span<const uint8_t> Rest() const;
};

}  // namespace vesk

// Appending records and argument bytes to the code area of the compile in progress.
#include <algorithm>

#include "core/fields.h"
#include "platform/sjis_chars.h"
#include "script/compiler_messages.h"
#include "script/compiler_state.h"
#include "script/expression_compiler.h"
#include "script/variable_names.h"

namespace vesk {

void Report(CompileState& st, std::string text) {
  st.report.messages.push_back({st.line, std::move(text)});
}

void Refuse(CompileState& st, std::string text) {
  Report(st, std::move(text));
  st.report.refused = true;
}

// A record starts with a 3-byte header: the 16-bit source line, then one length byte.
// `recordStart` is where `CloseRecord` finds that length byte again, so no other record may open
// in between.
void OpenRecord(CompileState& st) {
  st.recordStart = st.out.code.size();
  EmitWord(st, st.line);
  EmitByte(st, 0);  // body length, filled in by CloseRecord
}

void CloseRecord(CompileState& st) {
  auto& code = st.out.code;
  // The body is everything after the header: a record opened at 100 with the code now at 110 has a
  // 7-byte body.
  const size_t body = code.size() - st.recordStart - 3;
  // A body over 255 bytes is refused, and the stored length is clamped to 255.
  if (body > 255) Refuse(st, kMsgCommandTooLong);
  code[st.recordStart + 2] = static_cast<uint8_t>(std::min<size_t>(body, 255));
  // One byte more for the end of the code area.
  if (code.size() + 1 > kCodeLimit && !st.stopped) {
    // `stopped` makes this message appear only once, at the first record that passes the limit.
    Refuse(st, "code area over the 60000-byte limit; compiling stopped here");
    st.stopped = true;
  }
}

void EmitByte(CompileState& st, int value) {
  st.out.code.push_back(static_cast<uint8_t>(value));
}

// Little-endian, low 16 bits only: 0x1234 is emitted as 0x34 then 0x12.
void EmitWord(CompileState& st, int value) {
  EmitByte(st, value & 0xFF);
  EmitByte(st, (value >> 8) & 0xFF);
}

// The value goes through uint32_t, so -1 becomes FF FF FF FF, low word first.
void EmitDword(CompileState& st, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  EmitWord(st, static_cast<int>(v & 0xFFFF));
  EmitWord(st, static_cast<int>(v >> 16));
}

// Overwrites two bytes that are already in the code area; `pos + 1` must be below its size.
void PatchWord(CompileState& st, size_t pos, size_t value) {
  st.out.code[pos] = static_cast<uint8_t>(value & 0xFF);
  st.out.code[pos + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint16_t AppendString(CompileState& st, std::string_view text) {
  if (st.out.strings.size() >= kStringLimit) {
    Refuse(st, "more than 65535 strings in one script");
    // At the limit nothing is appended and the empty-string index comes back.
    return kNoString;
  }
  st.out.strings.emplace_back(text);
  return static_cast<uint16_t>(st.out.strings.size() - 1);
}

void EmitString(CompileState& st, std::string_view text, bool upper) {
  if (text.empty()) return EmitWord(st, kNoString);
  // Equal bytes share one entry. Strings that differ only in letter case stay apart, so a text
  // line never shows the spelling of an upper-cased file name that happens to match it.
  std::string key = upper ? UpperShiftJis(text) : std::string(text);
  auto found = st.stringIndex.find(key);
  if (found != st.stringIndex.end()) return EmitWord(st, found->second);
  // The key is upper-cased for s(x) strings, so "a.bmp" and "A.BMP" share one entry there.
  const uint16_t index = AppendString(st, key);
  // A refused append is not cached, so every later equal string is refused again.
  if (index != kNoString) st.stringIndex.emplace(std::move(key), index);
  EmitWord(st, index);
}

// An empty field gives 1; values up to 128 are emitted as they are; larger ones become 127 +
// n/100, capped at 255: 500 gives 132, 20000 gives 255.
void EmitEffect(CompileState& st, std::string_view field) {
  if (field.empty()) return EmitByte(st, 1);
  const int32_t n = ParseNumber(field);
  if (n <= 128) return EmitByte(st, n);
  EmitByte(st, std::min(255, 127 + n / 100));
}

void EmitVariable(CompileState& st, std::string_view text, uint16_t absent) {
  if (text.empty()) return EmitWord(st, absent);
  auto name = ParseVariableName(text);
  if (!name) {
    Report(st, "not a variable name: " + std::string(text));
    // An unreadable name still emits two bytes, so the record keeps the length its command
    // expects.
    return EmitWord(st, kNoVariable);
  }
  EmitWord(st, EncodeVariableNumber(name->number));
}

void EmitExpression(CompileState& st, std::string_view text) {
  CompiledExpression e = CompileExpression(text);
  for (auto& m : e.messages) Report(st, std::move(m));
  // The bytes are appended even when the expression compiler reported problems; each message gets
  // the current line.
  st.out.code.insert(st.out.code.end(), e.bytes.begin(), e.bytes.end());
}

void EmitAlwaysTrue(CompileState& st) {
  for (int b : {0, 0, int{kTokenEqual}, 0, 0, int{kTokenEnd}}) EmitByte(st, b);
}

}  // namespace vesk

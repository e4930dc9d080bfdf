/*
 * Compiles emotion-symbol definition lines into a byte program. Each command becomes an opcode
 * followed by a one- or two-byte little-endian operand. Three-form commands use op, op+1 or op+2
 * for a set, add or table/register operand. A loop opener records the program position after its
 * operand, and the matching closer writes that position and clears it. A command that is not
 * understood becomes a single end byte, so the rest of the line still compiles. Append refuses any
 * bytes that would leave no room for the end byte Finish adds.
 */
#include "symbols/symbol_compile.h"

#include <optional>
#include <string>

#include "core/fields.h"
#include "symbols/symbol_state.h"

namespace vesk {
namespace {

std::string_view Trim(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Decimal digits only, held below a billion so nothing overflows.
std::optional<int> Digits(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    // Digits after the value reaches 100000000 are read but ignored: "1234567890" gives 123456789,
    // at most 999999999.
    if (value < 100000000) value = value * 10 + (c - '0');
  }
  return value;
}

struct Operand {
  enum Kind { kEmpty, kSet, kAdd, kTable, kBad } kind = kEmpty;
  int value = 0;
};

// "n" or "=n" sets, "+n" and "-n" add, ">t" takes table t, "?r" register r.
Operand ReadOperand(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return {};
  const char c = text[0];
  const std::optional<int> rest = Digits(text.substr(1));
  // A leading digit requires the whole text to be digits: "12a" is bad.
  if (IsDigit(c)) {
    const std::optional<int> all = Digits(text);
    return all ? Operand{Operand::kSet, *all} : Operand{Operand::kBad};
  }
  if (!rest) return {Operand::kBad};
  switch (c) {
    case '=':
      return {Operand::kSet, *rest};
    case '+':
      return {Operand::kAdd, *rest};
    case '-':
      // Negative adds are stored as two's complement by PutValue: "-5" in two bytes is 0xFB 0xFF.
      return {Operand::kAdd, -*rest};
    case '>':
      return *rest < kSymbolTables ? Operand{Operand::kTable, *rest} : Operand{Operand::kBad};
    case '?':
      // Registers share the table kind and its single operand byte, shifted by kRegisterOperand:
      // "?3" gives 13.
      return *rest < kSymbolRegisters ? Operand{Operand::kTable, kRegisterOperand + *rest}
                                      : Operand{Operand::kBad};
    default:
      return {Operand::kBad};
  }
}

void PutValue(std::vector<uint8_t>& out, int value, int width) {
  // Little-endian; width 1 keeps only the low byte, so 300 is written as 44.
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  if (width == 2) out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

struct CommandForm {
  std::string_view name;
  uint8_t op;
  int width;        // operand bytes
  bool threeForms;  // set, add and table forms
  int empty;        // the value of an empty operand
};

// Two-letter names first, so "RY" is not read as "R" with the operand "Y".
constexpr CommandForm kCommands[] = {
    {"RY", kSymAngleY, 1, true, 0},
    {"RX", kSymAngleX, 1, true, 0},
    {"P", kSymFrame, 1, true, 0},
    {"X", kSymX, 2, true, 0},
    {"Y", kSymY, 2, true, 0},
    {"F", kSymAlpha, 1, true, 255},
    {"R", kSymAngle, 1, true, 0},
    {"M", kSymScale, 2, true, 1000},
    {"D", kSymDistance, 2, false, 1000},
    {"W", kSymWait, 1, false, 0},
    {"T", kSymDefaultWait, 1, false, 2},
    {"[", kSymLoop, 2, false, 0},
    {"{", kSymLoop2, 2, false, 0},
    {"U", kSymLayer, 1, false, 1},
    {"Q", kSymShake, 1, false, 0},
    {"S", kSymSound, 1, false, 0},
};

const CommandForm* FindCommand(std::string_view command) {
  for (const CommandForm& form : kCommands) {
    // Prefix match in table order, first hit wins; this is why the two-letter names must come
    // first.
    if (command.substr(0, form.name.size()) == form.name) return &form;
  }
  return nullptr;
}

bool EncodeValueCommand(const CommandForm& form, const Operand& o, std::vector<uint8_t>& out) {
  switch (o.kind) {
    case Operand::kEmpty:
    case Operand::kSet:
      out.push_back(form.op);
      // An empty operand takes the form's default: "M" alone encodes 1000 in two bytes, and "F"
      // alone encodes 255.
      PutValue(out, o.kind == Operand::kEmpty ? form.empty : o.value, form.width);
      return true;
    case Operand::kAdd:
      // Single-form commands accept only a set value: "W+3" fails.
      if (!form.threeForms) return false;
      out.push_back(static_cast<uint8_t>(form.op + 1));
      PutValue(out, o.value, form.width);
      return true;
    case Operand::kTable:
      if (!form.threeForms) return false;
      out.push_back(static_cast<uint8_t>(form.op + 2));
      // A table or register operand is always one byte, whatever the command's width.
      PutValue(out, o.value, 1);
      return true;
    default:
      return false;
  }
}

// "?r=n", "?r+n", "?r>t": register r, then the operand.
bool EncodeRegister(std::string_view command, std::vector<uint8_t>& out) {
  // The register index is the single digit at command[1], so "?12=3" reads register 1 with operand
  // "2=3", which is bad.
  if (command.size() < 2 || !IsDigit(command[1])) return false;
  const Operand o = ReadOperand(command.substr(2));
  if (o.kind == Operand::kEmpty || o.kind == Operand::kBad) return false;
  // A bare number after the register is refused; only "=" sets. The operand is non-empty here, so
  // index 0 exists.
  if (Trim(command.substr(2))[0] != '=' && o.kind == Operand::kSet) return false;
  // kind - kSet is 0, 1 or 2, giving opcodes 30, 31 and 32. Only the table form uses a one-byte
  // operand.
  out.push_back(static_cast<uint8_t>(kSymRegister + (o.kind - Operand::kSet)));
  out.push_back(static_cast<uint8_t>(command[1] - '0'));
  PutValue(out, o.value, o.kind == Operand::kTable ? 1 : 2);
  return true;
}

// One sub-layer field: empty keeps the value, ">t" a table, "?r" a register, else a number.
std::optional<int> SubLayerField(std::string_view field) {
  field = Trim(field);
  // Empty gives 32000, table t gives 31000 + t, and register r gives 31010 + r (so "?3" gives
  // 31013). "+n" is refused, while "-n" and "=n" give plain numbers.
  if (field.empty()) return kSubLayerKeep;
  const Operand o = ReadOperand(field);
  if (o.kind == Operand::kTable) {
    return o.value >= kRegisterOperand ? kSubLayerRegister + o.value - kRegisterOperand
                                       : kSubLayerTable + o.value;
  }
  if (o.kind == Operand::kBad || (field[0] == '+')) return std::nullopt;
  return o.value;
}

}  // namespace

bool SymbolCompiler::Append(const std::vector<uint8_t>& bytes) {
  // One byte stays free for the final end command.
  if (program_.size() + bytes.size() + 1 > kSymbolProgramLimit) return false;
  program_.insert(program_.end(), bytes.begin(), bytes.end());
  return true;
}

bool SymbolCompiler::AddCommand(std::string_view command) {
  std::vector<uint8_t> bytes;
  bool ok = false;
  // Only AddCommandLine calls this, with a trimmed non-empty command, so command[0] exists.
  const char c = command[0];
  if (c == ']' || c == '}') {
    const int k = c == ']' ? 0 : 1;
    // A closer needs nothing after it and an open loop of its kind. "[" and "{" are tracked
    // separately, so one of each can nest.
    ok = Trim(command.substr(1)).empty() && loopStart_[k] >= 0;
    if (ok) {
      bytes.push_back(k == 0 ? kSymLoopEnd : kSymLoop2End);
      // The stored position is just after the opener's operand, where the loop body starts.
      PutValue(bytes, loopStart_[k], 2);
      loopStart_[k] = -1;
    }
  } else if (c == 'H' || c == '~' || c == 'E') {
    ok = Trim(command.substr(1)).empty();
    if (ok) bytes.push_back(c == 'H' ? kSymFinish : c == '~' ? kSymYield : kSymEnd);
  } else if (c == '?') {
    ok = EncodeRegister(command, bytes);
  } else if (IsDigit(c) || c == '=' || c == '+' || c == '-' || c == '>') {
    // Entry 2 is "P", so a command starting with a digit, '=', '+', '-' or '>' sets the frame.
    ok = EncodeValueCommand(kCommands[2], ReadOperand(command), bytes);  // a bare frame number
  } else if (const CommandForm* form = FindCommand(command)) {
    ok = EncodeValueCommand(*form, ReadOperand(command.substr(form->name.size())), bytes);
  }
  // A failed command still takes one end byte, keeping later commands in place.
  if (!ok) bytes.assign(1, kSymEnd);
  // When the bytes do not fit, nothing is appended and no loop start is recorded.
  if (!Append(bytes)) return false;
  if (ok && (c == '[' || c == '{'))
    loopStart_[c == '[' ? 0 : 1] = static_cast<int>(program_.size());
  return ok;
}

bool SymbolCompiler::AddCommandLine(std::string_view line) {
  bool ok = true;
  while (!line.empty()) {
    const size_t comma = line.find(',');
    const std::string_view command = Trim(line.substr(0, comma));
    // One bad command marks the line as failed, but the remaining commands are still compiled.
    if (!command.empty() && !AddCommand(command)) ok = false;
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return ok;
}

bool SymbolCompiler::AddSubLayerLine(std::string_view line) {
  constexpr int kFields = 6;  // frame, x, y, alpha, scale, angle
  std::vector<uint8_t> bytes{kSymSubLayer};
  const std::string head(Trim(FieldText(line, 0)));
  // The empty check keeps substr(1) from running past the end of an empty string, which would
  // throw.
  const std::optional<int> layer = Digits(std::string_view(head).substr(head.empty() ? 0 : 1));
  bool ok = !head.empty() && head[0] == '#' && layer && *layer < kSymbolSubLayers;
  bytes.push_back(static_cast<uint8_t>(ok ? *layer : 0));
  // Six two-byte fields follow the opcode and layer byte, 14 bytes in all; the first bad field
  // stops the loop.
  for (int f = 1; ok && f <= kFields; ++f) {
    const std::optional<int> value = SubLayerField(FieldText(line, f));
    ok = value.has_value();
    if (ok) PutValue(bytes, *value, 2);
  }
  if (!ok) bytes.assign(1, kSymEnd);
  // False both for a bad line, which compiles to one end byte, and for a line that does not fit.
  return Append(bytes) && ok;
}

std::vector<uint8_t> SymbolCompiler::Finish() {
  // Works on a copy, so program_ is unchanged and a second call gives the same result.
  std::vector<uint8_t> out = program_;
  out.push_back(kSymEnd);
  return out;
}

}  // namespace vesk

/*
 * Translates expression text into the evaluator's byte tokens in one left-to-right pass.
 * CompileExpression builds a Scanner over the text cut at its first comment. Run dispatches on
 * each upper-cased character to read a variable, a decimal or hex number, a two-byte Shift-JIS
 * character or an operator, and each of these appends to the shared CompiledExpression. Reading
 * stops at '@', '!', ')' or the end; Run then records the stop offset and appends kTokenEnd.
 */
#include "script/expression_compiler.h"

#include <algorithm>

#include "platform/sjis_chars.h"
#include "script/variable_names.h"

namespace vesk {
namespace {

// A bank letter takes at most this many digits; a further digit starts a new number.
constexpr int kMaxVariableDigits = 5;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Operator {
  std::string_view text;
  uint8_t token;
};

// Two-character spellings come first so that "<>" is not read as "<" then ">".
constexpr Operator kOperators[] = {
    {"<>", kTokenNotEqual},
    {">=", kTokenGreaterEqual},
    {"=>", kTokenGreaterEqual},
    {"<=", kTokenLessEqual},
    {"=<", kTokenLessEqual},
    {"&&", kTokenAnd},
    {"||", kTokenOr},
    {"+", kTokenAdd},
    {"-", kTokenSubtract},
    {"*", kTokenMultiply},
    {"/", kTokenDivide},
    {"%", kTokenRemainder},
    {"=", kTokenEqual},
    {">", kTokenGreater},
    {"<", kTokenLess},
    {"&", kTokenAnd},
    {"|", kTokenOr},
    {"[", kTokenOpenBracket},
    {"]", kTokenCloseBracket},
};

size_t CommentCut(std::string_view text) {
  // Each find gives npos when its marker is absent, so the result is npos if neither appears. The
  // constructor clamps it to the text size.
  return std::min(text.find(";;"), text.find("//"));
}

// Reads the source left to right, appending tokens to the result.
class Scanner {
 public:
  Scanner(std::string_view text, CompiledExpression& out)
      : text_(text.substr(0, std::min(CommentCut(text), text.size()))), out_(out) {}

  void Run() {
    while (pos_ < text_.size()) {
      // Only a-z change case, so Shift-JIS lead bytes reach ScanOne unchanged.
      const char c = UpperAscii(text_[pos_]);
      if (c == '@' || c == '!' || c == ')') break;
      ScanOne(c);
    }
    out_.stopOffset = pos_;
    out_.bytes.push_back(kTokenEnd);
  }

 private:
  char Peek(size_t ahead) const {
    return pos_ + ahead < text_.size() ? UpperAscii(text_[pos_ + ahead]) : '\0';
  }

  void ScanOne(char c) {
    const BankLetter* bank = FindBankLetter(c);
    // A bank letter counts as a variable only when a digit follows it. Otherwise it falls through,
    // and a letter that is not an operator is skipped.
    if (bank != nullptr && IsDigit(Peek(1))) return ScanVariable(*bank);
    if (IsDigit(c)) return ScanDecimal();
    // '$' needs a hex digit after it, so "$1F" gives 31. A lone '$' is skipped as unknown.
    if (c == '$' && HexValue(Peek(1)) >= 0) return ScanHex();
    if (IsShiftJisLeadByte(static_cast<uint8_t>(c))) {
      // Clamped, so a lead byte at the very end stops the scan at the end of the text.
      pos_ = std::min(pos_ + 2, text_.size());
      return;
    }
    ScanOperator();
  }

  void ScanVariable(const BankLetter& bank) {
    ++pos_;
    int index = 0;
    // Reads at most five digits: a bank letter followed by 123456 reads index 12345 and leaves 6
    // as a separate number.
    for (int digits = 0; digits < kMaxVariableDigits && IsDigit(Peek(0)); ++digits, ++pos_) {
      index = index * 10 + (text_[pos_] - '0');
    }
    if (auto message = CheckVariableIndex(bank, index)) out_.messages.push_back(*message);
    const uint16_t number = EncodeVariableNumber(bank.base + index);
    // Written high byte first, which the disassembler reads back as high << 8 | low.
    out_.bytes.push_back(static_cast<uint8_t>(number >> 8));
    out_.bytes.push_back(static_cast<uint8_t>(number & 0xFF));
  }

  // Numbers wrap modulo 2^32 like the 32-bit accumulator that will hold them.
  void ScanDecimal() {
    uint32_t value = 0;
    for (; IsDigit(Peek(0)); ++pos_) value = value * 10u + static_cast<uint32_t>(text_[pos_] - '0');
    EmitNumber(value);
  }

  void ScanHex() {
    ++pos_;
    uint32_t value = 0;
    for (; HexValue(Peek(0)) >= 0; ++pos_) value = value * 16u + HexValue(Peek(0));
    EmitNumber(value);
  }

  void EmitNumber(uint32_t value) {
    // 300 gives kTokenShort then 2C 01. 40000 exceeds 32767 and gives kTokenLong then 40 9C 00 00.
    if (value <= 255) {
      out_.bytes.push_back(kTokenByte);
      out_.bytes.push_back(static_cast<uint8_t>(value));
      return;
    }
    const int width = value <= 32767 ? 2 : 4;
    out_.bytes.push_back(width == 2 ? kTokenShort : kTokenLong);
    for (int i = 0; i < width; ++i) out_.bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }

  // Operators of one or two characters; anything unknown is skipped.
  void ScanOperator() {
    // The first match wins, so the two-character spellings listed first take priority. An unknown
    // character, including blanks and '(', advances one byte and emits nothing.
    for (const Operator& op : kOperators) {
      if (text_.substr(pos_).starts_with(op.text)) {
        out_.bytes.push_back(op.token);
        pos_ += op.text.size();
        return;
      }
    }
    ++pos_;
  }

  std::string_view text_;
  CompiledExpression& out_;
  size_t pos_ = 0;
};

}  // namespace

CompiledExpression CompileExpression(std::string_view text) {
  CompiledExpression result;
  Scanner(text, result).Run();
  return result;
}

}  // namespace vesk

// The expression compiler: turns the text of a condition or an assignment ("V1=V2+3",
// "F10=1 & V3<>0") into the byte form the evaluator reads. Shared by the script compiler (after
// `!`, `IF`, `LOOP` and in choice options) and by conditions given as text at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Byte codes of compiled expressions. A byte below kTokenByte starts a two-byte variable number
// (high byte first); every other token is one of these, followed by the operand bytes listed.
enum ExpressionToken : uint8_t {
  kTokenByte = 235,          // + 1 byte, unsigned: a number 0-255
  kTokenShort = 236,         // + 2 bytes, little-endian signed: 256-32767
  kTokenLong = 237,          // + 4 bytes, little-endian signed: anything larger
  kTokenAdd = 238,           // +
  kTokenSubtract = 239,      // -
  kTokenMultiply = 240,      // *
  kTokenDivide = 241,        // /
  kTokenBitAnd = 242,        // evaluated, but never written by the compiler
  kTokenBitOr = 243,         // evaluated, but never written by the compiler
  kTokenRemainder = 244,     // %
  kTokenEqual = 245,         // =  (an assignment in a statement)
  kTokenNotEqual = 246,      // <>
  kTokenGreater = 247,       // >
  kTokenGreaterEqual = 248,  // >= or =>
  kTokenLess = 249,          // <
  kTokenLessEqual = 250,     // <= or =<
  kTokenAnd = 251,           // & or &&
  kTokenOr = 252,            // | or ||
  kTokenOpenBracket = 253,   // [
  kTokenCloseBracket = 254,  // ]
  kTokenEnd = 255,
};

struct CompiledExpression {
  std::vector<uint8_t> bytes;         // the tokens, always ending with kTokenEnd
  size_t stopOffset = 0;              // where reading stopped in the given text
  std::vector<std::string> messages;  // index errors ("変数範囲外 V10000"), Shift-JIS
};

// Compiles an expression. The text is read case-blind, cut at the first ";;" or "//", and read up
// to its end or the first '@', '!' or ')' (stopOffset then points at that character, else at the
// cut or the end). Blanks, '(' and unknown characters are skipped; a two-byte Shift-JIS
// character is skipped whole, so its second byte is never taken for an operator. A variable with
// an index outside its bank is reported in messages and still written with its number.
CompiledExpression CompileExpression(std::string_view text);

}  // namespace vesk

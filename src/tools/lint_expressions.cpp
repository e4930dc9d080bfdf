// Expression checks of the build lint. The compiler takes any text and the evaluator any token
// string, so a slip ("V1==1", "V1=V1+") compiles without a word and quietly does something else
// at run time; these are the token patterns where that happens.
#include <cstdint>
#include <string>
#include <vector>

#include "script/expression_compiler.h"
#include "tools/build_lint.h"

namespace vesk {
namespace {

enum class Kind { kOperand, kArithmetic, kComparison, kLogical, kBracket, kEnd };

Kind KindOf(uint8_t token) {
  if (token <= kTokenLong) return Kind::kOperand;
  if (token <= kTokenRemainder) return Kind::kArithmetic;
  if (token <= kTokenLessEqual) return Kind::kComparison;
  if (token == kTokenAnd || token == kTokenOr) return Kind::kLogical;
  if (token == kTokenEnd) return Kind::kEnd;
  return Kind::kBracket;
}

size_t TokenSize(uint8_t token) {
  if (token <= kTokenByte) return 2;  // a variable number, or a one-byte number
  if (token == kTokenShort) return 3;
  if (token == kTokenLong) return 5;
  return 1;
}

struct Token {
  Kind kind;
  uint8_t byte;
};

std::vector<Token> Tokens(const std::vector<uint8_t>& bytes) {
  std::vector<Token> out;
  for (size_t i = 0; i < bytes.size(); i += TokenSize(bytes[i])) {
    out.push_back({KindOf(bytes[i]), bytes[i]});
    if (bytes[i] == kTokenEnd) return out;
  }
  out.push_back({Kind::kEnd, kTokenEnd});
  return out;
}

// An arithmetic operator needs an operand next; two comparisons in a row keep only the second.
std::string CheckNeighbours(const std::vector<Token>& t) {
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const Kind next = t[i + 1].kind;
    if (t[i].kind == Kind::kArithmetic && next != Kind::kOperand && next != Kind::kBracket) {
      return "an operator has no value after it and is ignored";
    }
    if (t[i].kind == Kind::kComparison && next == Kind::kComparison) {
      return "two comparison signs in a row: the first is ignored (\"==\" is written \"=\")";
    }
  }
  return {};
}

bool Has(const std::vector<Token>& t, Kind kind) {
  for (const Token& token : t) {
    if (token.kind == kind) return true;
  }
  return false;
}

// A statement stores only when it starts with a variable and its last comparison is "=".
std::string CheckStatement(const std::vector<Token>& t) {
  if (t.empty() || t[0].kind != Kind::kOperand || t[0].byte >= kTokenByte) {
    return "the statement does not start with a variable and stores nothing";
  }
  uint8_t last = 0;
  for (const Token& token : t) {
    if (token.kind == Kind::kComparison) last = token.byte;
    if (token.kind == Kind::kLogical) last = 0;
  }
  if (last != kTokenEqual) return "the statement has no \"=\" and stores nothing";
  return {};
}

}  // namespace

std::string CheckExpression(const std::vector<uint8_t>& bytes, bool statement) {
  const std::vector<Token> t = Tokens(bytes);
  std::string problem = CheckNeighbours(t);
  if (!problem.empty()) return problem;
  if (statement) return CheckStatement(t);
  if (t.size() > 1 && !Has(t, Kind::kComparison) && !Has(t, Kind::kLogical)) {
    return "the condition has no comparison and is always false";
  }
  return {};
}

}  // namespace vesk

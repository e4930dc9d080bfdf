#include "script/expressions.h"

#include <optional>

#include "core/engine.h"
#include "script/expression_compiler.h"
#include "script/report_script_error.h"
#include "script/variables.h"

namespace vesk {
namespace {

constexpr int kMaxTokens = 256;
constexpr uint8_t kNone = 0;  // no operator / no comparison yet

// 32-bit arithmetic that wraps instead of overflowing, and never divides by zero.
int32_t Arithmetic(Engine& e, uint8_t op, int32_t a, int32_t b) {
  const auto ua = static_cast<uint32_t>(a);
  const auto ub = static_cast<uint32_t>(b);
  switch (op) {
    case kTokenAdd:
      return static_cast<int32_t>(ua + ub);
    case kTokenSubtract:
      return static_cast<int32_t>(ua - ub);
    case kTokenMultiply:
      return static_cast<int32_t>(ua * ub);
    case kTokenBitAnd:
      return a & b;
    case kTokenBitOr:
      return a | b;
    case kTokenDivide:
    case kTokenRemainder:
      if (b == 0) {
        ReportScriptError(e, ScriptErrorKind::kRun,
                          op == kTokenDivide ? "division by zero in an expression gives 0"
                                             : "remainder by zero in an expression gives 0");
        return 0;
      }
      if (b == -1) return op == kTokenDivide ? static_cast<int32_t>(0u - ua) : 0;
      return op == kTokenDivide ? a / b : a % b;
    default:
      return a;
  }
}

bool Compare(uint8_t comparison, int32_t left, int32_t right) {
  switch (comparison) {
    case kTokenEqual:
      return left == right;
    case kTokenNotEqual:
      return left != right;
    case kTokenGreater:
      return left > right;
    case kTokenGreaterEqual:
      return left >= right;
    case kTokenLess:
      return left < right;
    case kTokenLessEqual:
      return left <= right;
    default:
      return false;
  }
}

class Evaluator {
 public:
  Evaluator(Engine& e, ExpressionMode mode, std::span<const uint8_t> code, size_t& position)
      : e_(e), mode_(mode), code_(code), pos_(position) {}

  bool Run() {
    for (int tokens = 0; tokens < kMaxTokens; ++tokens) {
      if (op_ == kNone) op_ = kTokenAdd;
      if (pos_ >= code_.size()) break;
      const uint8_t token = code_[pos_++];
      if (token == kTokenEnd) break;
      if (auto operand = ReadOperand(token)) Combine(*operand);
    }
    return Result();
  }

 private:
  // Reads the operand a token carries, or handles an operator token and gives nullopt.
  std::optional<int32_t> ReadOperand(uint8_t token) {
    if (token < kTokenByte) return ReadVariableToken(token);
    if (token <= kTokenLong)
      return ReadNumber(token == kTokenByte ? 1 : token == kTokenShort ? 2 : 4);
    if (token <= kTokenRemainder) {
      op_ = token;
    } else if (token <= kTokenLessEqual) {
      comparison_ = token;
    } else if (token == kTokenAnd || token == kTokenOr) {
      Logical(token);
    } else {
      op_ = kNone;  // '[' and ']' only drop the pending operator: brackets do not group
    }
    return std::nullopt;
  }

  std::optional<int32_t> ReadVariableToken(uint8_t high) {
    if (pos_ >= code_.size()) return std::nullopt;
    const int number = high << 8 | code_[pos_++];
    if (mode_ == ExpressionMode::kStatement && !target_) {
      target_ = number;
      return std::nullopt;
    }
    return ReadVariable(e_, number);
  }

  // A little-endian signed number of 1 (unsigned), 2 or 4 bytes; a cut-off number ends reading.
  std::optional<int32_t> ReadNumber(size_t width) {
    if (code_.size() - pos_ < width) {
      pos_ = code_.size();
      return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(code_[pos_ + i]) << (8 * i);
    pos_ += width;
    if (width == 2) return static_cast<int16_t>(value);
    return static_cast<int32_t>(value);
  }

  // An operand uses up the pending operator, so an operand with no operator before it (the
  // first one, or one after a comparison, '&', '|' or a bracket) is added.
  void Combine(int32_t operand) {
    int32_t& acc = comparison_ != kNone ? right_ : left_;
    acc = Arithmetic(e_, op_, acc, operand);
    op_ = kNone;
  }

  // '&' makes the result false when the comparison so far fails, '|' true when it holds; both
  // then start a fresh comparison.
  void Logical(uint8_t token) {
    const bool holds = Compare(comparison_, left_, right_);
    if (token == kTokenAnd && !holds) logical_ = false;
    if (token == kTokenOr && holds) logical_ = true;
    left_ = right_ = 0;
    comparison_ = kNone;
    op_ = kNone;
  }

  bool Result() {
    if (mode_ == ExpressionMode::kStatement && comparison_ == kTokenEqual) {
      if (target_) WriteVariable(e_, *target_, right_);
      return false;
    }
    if (logical_) return *logical_;
    if (comparison_ == kNone) {
      // "式がおかしい"
      ReportScriptError(e_, ScriptErrorKind::kRun,
                        "\x8e\xae\x82\xaa\x82\xa8\x82\xa9\x82\xb5\x82\xa2");
      return false;
    }
    return Compare(comparison_, left_, right_);
  }

  Engine& e_;
  ExpressionMode mode_;
  std::span<const uint8_t> code_;
  size_t& pos_;
  int32_t left_ = 0;
  int32_t right_ = 0;
  uint8_t op_ = kNone;
  uint8_t comparison_ = kNone;
  std::optional<bool> logical_;
  std::optional<int> target_;
};

}  // namespace

bool EvaluateExpression(Engine& e, ExpressionMode mode, std::span<const uint8_t> code,
                        size_t& position) {
  return Evaluator(e, mode, code, position).Run();
}

bool EvaluateConditionText(Engine& e, std::string_view text) {
  const CompiledExpression compiled = CompileExpression(text);
  for (const std::string& message : compiled.messages) {
    ReportScriptError(e, ScriptErrorKind::kCompile, message);
  }
  size_t position = 0;
  return EvaluateExpression(e, ExpressionMode::kCondition, compiled.bytes, position);
}

}  // namespace vesk

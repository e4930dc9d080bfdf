// The expression evaluator: runs the compiled conditions of IF, LOOP and choice options and the
// assignment statements of `!` lines, strictly left to right with no operator precedence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vesk {

struct Engine;

enum class ExpressionMode {
  kStatement = 0,  // "V1=V2+1": the first variable is the target of '='
  kCondition = 1,  // "V1=V2+1": a comparison giving true or false
};

// Evaluates the expression that starts at `position` in `code` and leaves `position` just after
// its end byte. A statement assigns and gives false; a condition gives its truth. Reading stops
// at the end byte, after 256 tokens, or at the end of `code` (a cut-off expression ends there),
// so a damaged script never reads outside its code. Division or remainder by zero gives 0 and
// is reported.
bool EvaluateExpression(Engine& e, ExpressionMode mode, std::span<const uint8_t> code,
                        size_t& position);

// Compiles a condition given as text (the "OBJ:" lines of click maps) and evaluates it. Index
// errors in the text are reported as compile errors; the interpreter's position is untouched.
bool EvaluateConditionText(Engine& e, std::string_view text);

}  // namespace vesk

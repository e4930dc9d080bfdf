// libFuzzer target: arbitrary bytes as a condition text (the click-map "OBJ:" lines of a game's
// data) and as compiled expression code (from a compiled script) must never crash, trap on
// arithmetic or read outside their buffer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/engine.h"
#include "script/expressions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once: an engine per input cost most of the run. Expressions read and write only the
  // variable banks and add reports, so those start afresh for every input.
  static const auto e = std::make_unique<vesk::Engine>();
  e->reports.quiet = true;
  e->reports.lines.clear();
  e->vars = vesk::VariableStore{};
  vesk::EvaluateConditionText(*e, std::string_view(reinterpret_cast<const char*>(data), size));

  const std::span<const uint8_t> code(data, size);
  for (auto mode : {vesk::ExpressionMode::kStatement, vesk::ExpressionMode::kCondition}) {
    size_t position = 0;
    while (position < code.size()) {
      const size_t before = position;
      vesk::EvaluateExpression(*e, mode, code, position);
      if (position <= before || position > code.size()) __builtin_trap();
    }
  }
  return 0;
}

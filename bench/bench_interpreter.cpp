// Interpreter throughput: records per second for a tight LOOP of expression statements, against
// the same loop written as plain C++ (the cost with no interpreter at all). Each pass of the
// script loop runs five records: LOOP, {, two `!` statements and }.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine.h"
#include "script/compiler.h"
#include "script/interpreter.h"

namespace {

constexpr int kPasses = 10000;
constexpr int kRecordsPerPass = 5;

vesk::CompiledScript LoopScript() {
  std::vector<std::string> lines = {
      "@LOOP V1<" + std::to_string(kPasses), "{", "!V1=V1+1", "!V2=V2+V1*3", "}", "\\"};
  vesk::CompiledScript script;
  vesk::CompileReport report;
  vesk::CompileLines({}, {}, lines, script, report);
  return script;
}

void BM_InterpreterLoop(benchmark::State& state) {
  const vesk::CompiledScript script = LoopScript();
  auto e = std::make_unique<vesk::Engine>();
  e->platform.backend = vesk::MakeHeadlessBackend();
  e->game.gameMode = vesk::kModeScript;
  int64_t records = 0;
  for (auto _ : state) {
    vesk::CompiledScript copy = script;
    vesk::FillScriptSlot(*e, 0, std::move(copy), "BENCH", -1);
    e->vars.v[1] = 0;
    e->game.waitKind = 0;
    while (e->game.waitKind == 0) {
      vesk::Step(*e, 0);
      ++records;
    }
    benchmark::DoNotOptimize(e->vars.v[2]);
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpreterLoop)->Unit(benchmark::kMicrosecond);

// The peer: the same arithmetic as native code, counted in the same records.
void BM_NativeLoop(benchmark::State& state) {
  int64_t records = 0;
  for (auto _ : state) {
    int16_t v1 = 0, v2 = 0;
    while (v1 < kPasses) {
      benchmark::DoNotOptimize(v1 = static_cast<int16_t>(v1 + 1));
      benchmark::DoNotOptimize(v2 = static_cast<int16_t>(v2 + v1 * 3));
      records += kRecordsPerPass;
    }
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NativeLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

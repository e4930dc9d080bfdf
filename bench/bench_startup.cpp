// Cold start-up of the demo game: from a fresh engine to its first composed frame, headless
// (settings file, registry, containers, definitions, start script, fonts as far as the engine
// has them, then one frame and a normal shutdown). Run in process, and as a whole `vesk play`
// process beside the floor of starting any process (/bin/true).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/play_command.h"

namespace {

void BM_StartDemoToFirstFrame(benchmark::State& state) {
  std::string play = "play", headless = "--headless", frames = "--frames", one = "1";
  std::string dir = VESK_DEMO_DIR;
  for (auto _ : state) {
    std::vector<char*> argv = {play.data(), headless.data(), frames.data(), one.data(), dir.data()};
    if (vesk::RunPlayCommand(int(argv.size()), argv.data(), nullptr) != 0) {
      state.SkipWithError("the demo game did not start");
      break;
    }
  }
}
BENCHMARK(BM_StartDemoToFirstFrame)->Unit(benchmark::kMillisecond);

void RunShell(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(command.c_str());
      break;
    }
  }
}

void BM_VeskProcessToFirstFrame(benchmark::State& state) {
  RunShell(state, std::string("'") + VESK_BINARY + "' play --headless --frames 1 '" +
                      VESK_DEMO_DIR + "' >/dev/null 2>&1");
}
BENCHMARK(BM_VeskProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyProcess(benchmark::State& state) {
  RunShell(state, "/bin/true");
}
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

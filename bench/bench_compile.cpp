// Script compile throughput in source lines per second: a generated 50,000-line scenario, split
// into ten scripts of 5,000 lines as a game would be (one script's code must stay below 60000
// bytes), compiled with the whole line pass and command table. The peer is converting the same
// Shift-JIS text to UTF-8 with iconv line by line: one plain library pass over every byte.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/sjis.h"
#include "script/compiler.h"
#include "script/compiler_source.h"

namespace {

constexpr int kScripts = 10;
constexpr int kLinesPerScript = 5000;

// A scenario-like mix: speaker names, Japanese text, layer and sound commands, statements,
// conditions, labels, comments and a choice every 200 lines.
std::vector<std::string> ScenarioLines(int script) {
  const std::string text = vesk::Utf8ToSjis("「今日はいい天気だね。」と彼女は言った。");
  const std::string name = vesk::Utf8ToSjis(">春香");
  std::vector<std::string> lines;
  for (int i = 0; static_cast<int>(lines.size()) < kLinesPerScript; ++i) {
    switch (i % 10) {
      case 0:  // a label every 20 lines keeps a script within its 256 labels
        lines.push_back(i % 20 == 0 ? ":S" + std::to_string(script) + "_" + std::to_string(i)
                                    : "=");
        break;
      case 1: lines.push_back(name); break;
      case 2: lines.push_back(text); break;
      case 3: lines.push_back("@BG bg" + std::to_string(i % 40) + ",500"); break;
      case 4: lines.push_back("@SPR ch01,ch02,3"); break;
      case 5: lines.push_back("!V" + std::to_string(i % 100) + "=V1+3*2"); break;
      case 6: lines.push_back("@IF V1>=2 @SE se" + std::to_string(i % 30)); break;
      case 7: lines.push_back("; comment " + std::to_string(i)); break;
      case 8: lines.push_back(text + "\\"); break;
      default:
        if (i % 200 == 9) {
          for (const char* l : {"@SELECT", "{", "\t<yes", "\t@GO S0_0", "\t<(F3=1)no", "}"}) {
            lines.push_back(l);
          }
        } else {
          lines.push_back("");
        }
    }
  }
  lines.resize(kLinesPerScript);
  return lines;
}

void BM_CompileScenario(benchmark::State& state) {
  std::vector<std::vector<std::string>> scripts;
  for (int s = 0; s < kScripts; ++s) scripts.push_back(ScenarioLines(s));
  const std::vector<vesk::DefinePair> globals = {{"#HERO", "Taro"}};
  for (auto _ : state) {
    for (const auto& lines : scripts) {
      vesk::CompiledScript out;
      vesk::CompileReport report;
      vesk::CompileLines({}, globals, lines, out, report);
      if (report.refused) state.SkipWithError(report.messages.back().text.c_str());
      benchmark::DoNotOptimize(out.code.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kScripts * kLinesPerScript);
  state.SetLabel("items = source lines");
}
BENCHMARK(BM_CompileScenario)->Unit(benchmark::kMillisecond);

void BM_PeerIconvToUtf8(benchmark::State& state) {
  std::vector<std::vector<std::string>> scripts;
  for (int s = 0; s < kScripts; ++s) scripts.push_back(ScenarioLines(s));
  for (auto _ : state) {
    for (const auto& lines : scripts) {
      for (const auto& line : lines) {
        std::string utf8;
        vesk::SjisToUtf8(line, utf8);
        benchmark::DoNotOptimize(utf8.data());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kScripts * kLinesPerScript);
}
BENCHMARK(BM_PeerIconvToUtf8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

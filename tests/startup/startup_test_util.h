// Helpers for the start-up tests: a game folder with a script container made from source lines
// in memory, and an engine on a platform that records the blocking messages it shows.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_format.h"
#include "core/engine.h"
#include "platform/sjis.h"
#include "script/compiled_script.h"
#include "script/compiler.h"

namespace vesk::test {

struct ScriptSource {
  std::string name;
  std::vector<std::string> lines;  // UTF-8 in the test, converted to Shift-JIS
};

// Compiles each source and writes them as "vq_scr.vsk" into `folder`.
inline void WriteScriptContainer(const std::filesystem::path& folder,
                                 const std::vector<ScriptSource>& scripts) {
  std::vector<ArchiveEntrySpec> entryPlans;
  std::vector<std::vector<uint8_t>> bodies;
  for (const ScriptSource& s : scripts) {
    std::vector<std::string> lines;
    for (const std::string& l : s.lines) lines.push_back(Utf8ToSjis(l));
    CompiledScript compiled;
    CompileReport report;
    CompileLines({}, {}, lines, compiled, report);
    bodies.push_back(WriteCompiledScript(compiled));
    entryPlans.push_back({s.name, bodies.back().size(), 0, 0});
  }
  std::vector<uint8_t> out;
  std::string error;
  if (!BuildArchiveIndex(ArchiveFamily::kScript, entryPlans, out, error)) return;
  for (const auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
  std::ofstream(folder / "vq_scr.vsk", std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// A headless platform that keeps every blocking message (converted to UTF-8).
class MessageBackend final : public Backend {
 public:
  explicit MessageBackend(std::vector<std::string>& messages) : messages_(messages) {}
  bool Open(Platform&) override { return true; }
  void Close(Platform&) override {}
  bool Pump(Platform&) override { return true; }
  int64_t NowMs(Platform&) override { return 0; }
  void SleepMs(Platform&, int) override {}
  void Present(Platform&, const Image&) override {}
  void ApplyWindowConfig(Platform&) override {}
  int RefreshRateHz(Platform&) override { return 60; }
  double ObservedWindowScale(Platform& p) override { return p.window.scale; }
  void DesktopSize(Platform&, int& w, int& h, int& work) override {
    w = 1920;
    h = 1080;
    work = 1040;
  }
  void WarpPointer(Platform&, int, int) override {}
  void ShowMessage(Platform&, std::string_view text) override {
    messages_.push_back(SjisToUtf8(text));
  }
  bool IsHeadless() const override { return true; }

 private:
  std::vector<std::string>& messages_;
};

// An engine for `gameDir` with an in-memory registry, quiet reports and a fixed seed.
inline std::unique_ptr<Engine> MakeStartupEngine(const std::filesystem::path& gameDir,
                                                 std::vector<std::string>& messages) {
  auto e = std::make_unique<Engine>();
  e->platform.backend = std::make_unique<MessageBackend>(messages);
  e->options.headless = true;
  e->options.seedGiven = true;
  e->gameDir = gameDir;
  e->reports.quiet = true;
  e->settings.companyText = "test";
  e->settings.gameKeyText = "game";
  return e;
}

}  // namespace vesk::test

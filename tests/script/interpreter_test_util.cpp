/*
 * Sets up a headless Engine in a temporary directory, driving it with a backend whose clock is the
 * test's ScriptClock. Add compiles UTF-8 script lines, and AddRaw takes hand-built bytecode. Both
 * only queue sources, so they must come before Start. Start writes every queued source into one
 * script container, opens it, fills the dispatch tables and loads the start script. Frame then
 * runs one tick and advances the clock by 16 ms, while RunUntilIdle repeats frames until the
 * script waits or leaves script mode.
 */
#include "script/interpreter_test_util.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/dispatch_tables.h"
#include "app/frame_tick.h"
#include "archive/archive_test_util.h"
#include "archive/archives.h"
#include "platform/sjis.h"
#include "script/compiler.h"
#include "script/interpreter.h"

namespace vesk::test {
namespace fs = std::filesystem;
namespace {

class ScriptBackend final : public Backend {
 public:
  explicit ScriptBackend(ScriptClock& c) : c_(c) {}
  bool Open(Platform&) override { return true; }
  void Close(Platform&) override {}
  bool Pump(Platform&) override { return true; }
  // Every time read advances the clock by msPerRead. A tick that polls the time often therefore
  // uses up its frame time even though no real time passes.
  int64_t NowMs(Platform&) override { return c_.nowMs += c_.msPerRead; }
  // Sleeping only moves the clock forward and never blocks.
  void SleepMs(Platform&, int ms) override { c_.nowMs += ms; }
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
  void ShowMessage(Platform&, std::string_view) override {}
  bool IsHeadless() const override { return true; }

 private:
  ScriptClock& c_;
};

}  // namespace

ScriptGame::ScriptGame() : e(std::make_unique<Engine>()) {
  std::string pattern = (fs::temp_directory_path() / "vesk-script-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, which needs the writable buffer that data() gives.
  dir_ = mkdtemp(pattern.data());
  e->gameDir = dir_;
  e->reports.quiet = true;
  e->platform.backend = std::make_unique<ScriptBackend>(clock);
  e->options.headless = true;
  PlatformInit(e->platform);
}

ScriptGame::~ScriptGame() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dir_, ec);
}

void ScriptGame::Add(const std::string& name, std::vector<std::string> lines,
                     int32_t readFlagBase) {
  // Tests write scripts in UTF-8, and the compiler is given Shift-JIS.
  for (auto& line : lines) line = Utf8ToSjis(line);
  CompiledScript script;
  CompileReport report;
  CompileLines({}, {}, std::move(lines), script, report);
  // Each compiler message becomes a test failure, converted back to UTF-8 so it is readable.
  for (const auto& m : report.messages) ADD_FAILURE() << name << ": " << SjisToUtf8(m.text);
  sources_.push_back({name, WriteCompiledScript(script), readFlagBase});
}

void ScriptGame::AddRaw(const std::string& name, std::vector<uint8_t> code,
                        std::vector<std::string> strings) {
  CompiledScript script;
  script.code = std::move(code);
  script.strings = std::move(strings);
  // Raw scripts get a read-flag base of -1, which counts every line as read.
  sources_.push_back({name, WriteCompiledScript(script), -1});
}

void ScriptGame::Start(const std::string& start) {
  std::vector<TestEntry> entries;
  for (const auto& s : sources_) entries.push_back({s.name, s.bytes, s.readFlagBase, 0});
  // The container is rebuilt from all queued sources on every Start.
  WriteBytes(dir_ / "vq_scr.vsk", ContainerBytes(ArchiveFamily::kScript, entries));
  ASSERT_TRUE(OpenArchives(*e));
  FillDispatchTables(*e);
  e->game.gameMode = kModeScript;
  ASSERT_TRUE(LoadScript(*e, start, false));
}

void ScriptGame::Frame() {
  // frameStartMs is taken before the tick, and the 16 ms step comes after it. This is on top of
  // whatever the tick's own time reads added.
  e->sys.frameStartMs = clock.nowMs;
  RunFrameTick(*e);
  clock.nowMs += 16;
  ++e->sys.frameCounter;
}

void ScriptGame::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void ScriptGame::RunUntilIdle(int limit) {
  for (int i = 0; i < limit; ++i) {
    // Stopping on a pending wait or a mode change keeps a waiting script from burning frames.
    // limit caps scripts that never idle.
    if (e->game.gameMode != kModeScript || e->game.waitKind != 0) return;
    Frame();
  }
}

bool ScriptGame::Reported(std::string_view text) const {
  for (const auto& line : e->reports.lines) {
    // Any substring of any report line counts as a match.
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace vesk::test

// Frame time of the demo's busiest scenes: the demo's own scripts, built by `vesk build` with a
// start script that goes straight to a scene, run headless in this process and driven by an
// input script. Each frame's CPU time is the main thread's CPU clock (CLOCK_THREAD_CPUTIME_ID)
// from one shown frame to the next, so a machine shared with other work moves it little; the
// 50th and 95th percentiles and the slowest frame are printed per scene.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "core/engine.h"
#include "platform/input_script.h"

namespace {
namespace fs = std::filesystem;

struct Scene {
  const char* name;
  const char* start;  // the start script's commands
  int clickEvery;     // frames between left clicks, 0 for none
};

// The scene demo runs by itself (transitions, five characters, objects, overlays, zoom, picture
// sequences); the story needs a click for each page (message window, name plate, faces, text
// reveal, voices, background changes inside the text).
const Scene kScenes[] = {
    {"scenes", "@CALL SCENES\n", 0},
    {"window and story", "@CALL WINDOW\n@CALL STORY\n@CALL BACKLOG\n", 50},
};

// The start script sets this V variable once the scene has returned; the run ends there.
constexpr int kDoneVariable = 9999;
constexpr int kMaxFrames = 8000;

int Run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// A copy of the built demo whose scripts start at the scene.
bool BuildSceneGame(const Scene& scene, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(VESK_DEMO_DIR, dir / "game", fs::copy_options::recursive);
  fs::remove_all(dir / "game" / "save");
  fs::copy(VESK_DEMO_SCRIPTS, dir / "src", fs::copy_options::recursive);
  std::ofstream(dir / "src" / "_START.S", std::ios::binary)
      << "\xEF\xBB\xBF@TITLE frames\n"
      << scene.start << "!V" << kDoneVariable << "=1\n:HOLD\n@SLEEP 100\n@GO HOLD\n";
  return Run(std::string("'") + VESK_BINARY + "' build '" + (dir / "src").string() + "' -o '" +
             (dir / "game").string() + "' --all") == 0;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The headless backend, with the thread's CPU clock read at each shown frame: a frame runs from
// one present to the next, so the frames that blocking commands (moves, scrolls) show from
// inside their own loops count one by one like the frame loop's.
class TimedBackend : public vesk::Backend {
 public:
  explicit TimedBackend(std::vector<double>& presents)
      : inner_(vesk::MakeHeadlessBackend()), presents_(presents) {}
  bool Open(vesk::Platform& p) override { return inner_->Open(p); }
  void Close(vesk::Platform& p) override { inner_->Close(p); }
  bool Pump(vesk::Platform& p) override { return inner_->Pump(p); }
  int64_t NowMs(vesk::Platform& p) override { return inner_->NowMs(p); }
  void SleepMs(vesk::Platform& p, int ms) override { inner_->SleepMs(p, ms); }
  void Present(vesk::Platform& p, const vesk::Image& backBuffer) override {
    inner_->Present(p, backBuffer);
    presents_.push_back(ThreadCpuMs());
  }
  void ApplyWindowConfig(vesk::Platform& p) override { inner_->ApplyWindowConfig(p); }
  bool ApplyDisplayConfig(vesk::Platform& p) override { return inner_->ApplyDisplayConfig(p); }
  std::vector<vesk::DisplayMode> DisplayModes(vesk::Platform& p) override {
    return inner_->DisplayModes(p);
  }
  int RefreshRateHz(vesk::Platform& p) override { return inner_->RefreshRateHz(p); }
  double ObservedWindowScale(vesk::Platform& p) override { return inner_->ObservedWindowScale(p); }
  void DesktopSize(vesk::Platform& p, int& width, int& height, int& workAreaHeight) override {
    inner_->DesktopSize(p, width, height, workAreaHeight);
  }
  void WarpPointer(vesk::Platform& p, int x, int y) override { inner_->WarpPointer(p, x, y); }
  void ShowMessage(vesk::Platform& p, std::string_view sjisText) override {
    inner_->ShowMessage(p, sjisText);
  }
  bool IsHeadless() const override { return inner_->IsHeadless(); }

 private:
  std::unique_ptr<vesk::Backend> inner_;
  std::vector<double>& presents_;
};

std::string ClickScript(int every) {
  std::string text;
  for (int frame = every; every > 0 && frame < kMaxFrames; frame += every) {
    text += std::to_string(frame) + " click left\n";
  }
  return text;
}

// Each shown frame's CPU time in ms until the scene has returned, or empty when it did not run.
std::vector<double> PlayScene(const Scene& scene, const fs::path& game) {
  auto e = std::make_unique<vesk::Engine>();
  e->gameDir = game;
  e->options.headless = true;
  e->options.maxFrames = kMaxFrames;
  std::string error;
  if (!vesk::ParseInputScript(ClickScript(scene.clickEvery), e->platform.inputScript, error)) {
    std::fprintf(stderr, "bench: input script: %s\n", error.c_str());
    return {};
  }
  std::vector<double> presents;
  e->platform.backend = std::make_unique<TimedBackend>(presents);
  double firstFrameStart = 0;
  bool started = false, done = false;
  const bool ran = vesk::EngineMain(*e, [&](vesk::Engine& engine) {
                     if (!started) {  // what start-up showed is no frame of the scene
                       started = true;
                       presents.clear();
                       firstFrameStart = ThreadCpuMs();
                     }
                     done = engine.vars.v[kDoneVariable] == 1;
                     if (done) engine.sys.quitRequested = 1;
                   }) == 0;
  if (!ran || !done || !e->startup.failure.empty() || presents.size() < 2) return {};
  presents.pop_back();  // the frame after the scene
  std::vector<double> frames = {presents[0] - firstFrameStart};
  for (size_t i = 1; i < presents.size(); ++i) frames.push_back(presents[i] - presents[i - 1]);
  return frames;
}

double Percentile(const std::vector<double>& sorted, double p) {
  const size_t rank = size_t(p / 100.0 * double(sorted.size()) + 0.999999);
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void Report(const Scene& scene, const std::vector<double>& frames) {
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  const auto slowest = std::max_element(frames.begin(), frames.end());
  const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 4; });
  std::printf("%-18s %6zu %8.2f %8.2f %9td %8.2f (frame %td)\n", scene.name, frames.size(),
              Percentile(sorted, 50), Percentile(sorted, 95), over, *slowest,
              slowest - frames.begin() + 1);
}

}  // namespace

int main() {
  const fs::path work =
      fs::temp_directory_path() / ("vesk-bench-frames-" + std::to_string(getpid()));
  setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  std::printf("CPU time per frame, main thread, ms (goal: 95th percentile under 4 ms)\n");
  std::printf("%-18s %6s %8s %8s %9s %8s\n", "scene", "frames", "p50", "p95", "over 4 ms",
              "slowest");
  int status = 0;
  for (const Scene& scene : kScenes) {
    const fs::path dir = work / "scene";
    std::vector<double> frames;
    if (BuildSceneGame(scene, dir)) frames = PlayScene(scene, dir / "game");
    if (frames.empty()) {
      std::fprintf(stderr, "bench: the scene \"%s\" did not run\n", scene.name);
      status = 1;
      continue;
    }
    Report(scene, frames);
  }
  fs::remove_all(work);
  return status;
}

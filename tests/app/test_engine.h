// A controllable platform for shell tests: the clock moves only when a test says so, and every
// sleep and present is recorded. A test that needs slow frames sets `msPerPoll`: the input poll
// of every frame tick asks for the window scale once, and the clock moves on by that much there.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/engine.h"

namespace vesk::test {

struct FakeClock {
  int64_t nowMs = 1000;
  int refreshHz = 60;
  int workAreaHeight = 1040;
  bool closed = false;
  double observedScale = -1;  // < 0: report what was set
  std::vector<int> sleeps;
  int presents = 0;
  int64_t msPerPoll = 0;
  int throwAtPresent = 0;             // > 0: that present throws, as a fault deep in a frame would
  std::vector<std::string> messages;  // blocking messages shown
};

class FakeBackend final : public Backend {
 public:
  explicit FakeBackend(FakeClock& c) : c_(c) {}
  bool Open(Platform&) override { return true; }
  void Close(Platform&) override {}
  bool Pump(Platform&) override { return !c_.closed; }
  int64_t NowMs(Platform&) override { return c_.nowMs; }
  void SleepMs(Platform&, int ms) override {
    c_.sleeps.push_back(ms);
    c_.nowMs += ms;
  }
  void Present(Platform&, const Image&) override {
    if (++c_.presents == c_.throwAtPresent) throw std::runtime_error("present failed");
  }
  void ApplyWindowConfig(Platform&) override {}
  int RefreshRateHz(Platform&) override { return c_.refreshHz; }
  double ObservedWindowScale(Platform& p) override {
    c_.nowMs += c_.msPerPoll;
    return c_.observedScale < 0 ? p.window.scale : c_.observedScale;
  }
  void DesktopSize(Platform&, int& w, int& h, int& work) override {
    w = 1920;
    h = 1080;
    work = c_.workAreaHeight;
  }
  void WarpPointer(Platform&, int, int) override {}
  void ShowMessage(Platform&, std::string_view text) override { c_.messages.emplace_back(text); }
  bool IsHeadless() const override { return true; }

 private:
  FakeClock& c_;
};

// An engine on the fake platform, opened and ready for ticks.
inline std::unique_ptr<Engine> MakeTestEngine(FakeClock& clock) {
  auto e = std::make_unique<Engine>();
  e->platform.backend = std::make_unique<FakeBackend>(clock);
  e->options.headless = true;
  PlatformInit(e->platform);
  return e;
}

}  // namespace vesk::test

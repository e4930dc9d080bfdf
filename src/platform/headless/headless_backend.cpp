// The headless backend: no window, a virtual clock and scripted input, so a run is exactly
// repeatable. Each frame lasts 16 virtual milliseconds; inside a frame every clock reading moves
// time on by 10 microseconds, so a script that never yields still reaches its 12 ms budget.
// Sound is mixed into memory at every frame for exactly the frame's share of 44100 Hz (705.6
// frames, carried exactly by counting from the start), so sounds end and streams advance just as
// a player hears them. Streams are decoded ahead right before each mix, on this thread, so what
// is heard never depends on timing. The screen is a HeadlessDisplay: the desktop and display
// modes a test chooses, so screen-mode switches are as repeatable as the rest.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/sound_stream.h"

namespace vesk {
namespace {

constexpr int64_t kFrameUs = 16000;
constexpr int64_t kReadStepUs = 10;

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessDisplay display) : display_(std::move(display)) {}

  bool Open(Platform&) override { return true; }
  void Close(Platform&) override {}

  bool Pump(Platform& p) override { return !p.closeRequested; }

  int64_t NowMs(Platform&) override {
    if (withinFrameUs_ < kFrameUs - kReadStepUs) withinFrameUs_ += kReadStepUs;
    return (frameStartUs_ + withinFrameUs_) / 1000;
  }

  void SleepMs(Platform&, int ms) override {
    withinFrameUs_ = std::min<int64_t>(withinFrameUs_ + ms * 1000LL, kFrameUs - kReadStepUs);
  }

  void Present(Platform& p, const Image&) override {
    frameStartUs_ += kFrameUs;
    withinFrameUs_ = 0;
    MixFrameAudio(p);
  }

  void ApplyWindowConfig(Platform&) override {}

  // Full screen takes a listed mode of the asked size and depth, or the desktop's own size.
  bool ApplyDisplayConfig(Platform& p) override {
    const WindowConfig& w = p.window;
    if (w.windowed) return true;
    if (display_.refusesFullScreen) return false;
    if (w.width == display_.width && w.height == display_.height) return true;
    const DisplayMode asked{w.width, w.height, w.bits};
    return std::find(display_.modes.begin(), display_.modes.end(), asked) != display_.modes.end();
  }

  std::vector<DisplayMode> DisplayModes(Platform&) override { return display_.modes; }
  int RefreshRateHz(Platform&) override { return 60; }
  double ObservedWindowScale(Platform& p) override { return p.window.scale; }

  void DesktopSize(Platform&, int& width, int& height, int& workAreaHeight) override {
    width = display_.width;
    height = display_.height;
    workAreaHeight = display_.workAreaHeight;
  }

  void WarpPointer(Platform&, int, int) override {}

  // A test run starts no programs: the address is recorded and printed.
  bool OpenExternal(Platform& p, const std::string& address, std::string&) override {
    p.openedAddresses.push_back(address);
    std::fprintf(stderr, "vesk: open: %s\n", address.c_str());
    return true;
  }

  void ShowMessage(Platform& p, std::string_view sjisText) override {
    std::string text = p.toTerminalText ? p.toTerminalText(sjisText) : std::string(sjisText);
    std::fprintf(stderr, "vesk: message: %s\n", text.c_str());
  }

  bool IsHeadless() const override { return true; }

 private:
  void MixFrameAudio(Platform& p) {
    ++frames_;
    const int64_t due = frames_ * kFrameUs * kMixRate / 1000000;
    const int n = int(due - audioFrames_);
    audioFrames_ = due;
    mixBuffer_.resize(size_t(n) * 2);
    FeedSoundStreams(PlatformMixer(p));
    MixFrames(PlatformMixer(p), mixBuffer_.data(), n);
  }

  HeadlessDisplay display_;
  int64_t frames_ = 0;
  int64_t audioFrames_ = 0;
  std::vector<int16_t> mixBuffer_;
  int64_t frameStartUs_ = 0;
  int64_t withinFrameUs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(HeadlessDisplay display) {
  return std::make_unique<HeadlessBackend>(std::move(display));
}

}  // namespace vesk

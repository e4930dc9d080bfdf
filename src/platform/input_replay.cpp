// Replaying a recorded session: the headless backend, given the session's input at its message
// pumps, its clock readings and its sound answers.
#include <algorithm>

#include "platform/input_record.h"
#include "platform/session_backend.h"

namespace vesk {
namespace {

using SK = SessionEvent::Kind;

class ReplayBackend final : public SessionBackend {
 public:
  ReplayBackend(std::unique_ptr<Backend> inner, RecordedSession session)
      : SessionBackend(std::move(inner)), s_(std::move(session)) {}

  bool Pump(Platform& p) override {
    const bool running = TakeEvents(p);
    return inner_->Pump(p) && running;
  }

  // The session's message box took window events while it waited.
  void ShowMessage(Platform& p, std::string_view sjisText) override {
    TakeEvents(p);
    inner_->ShowMessage(p, sjisText);
  }

  int64_t NowMs(Platform& p) override {
    while (nextClock_ < s_.clock.size() && s_.clock[nextClock_].frame < p.presentedFrames) {
      ++nextClock_;
    }
    if (nextClock_ < s_.clock.size() && s_.clock[nextClock_].frame == p.presentedFrames) {
      lastMs_ = s_.clock[nextClock_++].ms;
    } else {
      // More readings than the session made (the replay went its own way): time still moves,
      // so a loop that waits for it ends.
      ++lastMs_;
    }
    return lastMs_;
  }

  std::vector<DisplayMode> DisplayModes(Platform& p) override {
    return s_.modesRecorded ? s_.modes : inner_->DisplayModes(p);
  }

  // The screen takes or refuses a setting as the session's did.
  bool ApplyDisplayConfig(Platform& p) override {
    const bool accepted = SessionBackend::ApplyDisplayConfig(p);
    if (nextDisplay_ >= s_.displayAnswers.size()) return accepted;
    return s_.displayAnswers[nextDisplay_++];
  }

  int RefreshRateHz(Platform& p) override {
    return s_.refreshHz >= 0 ? s_.refreshHz : inner_->RefreshRateHz(p);
  }

  void DesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) override {
    if (s_.desktopWidth < 0) return inner_->DesktopSize(p, width, height, workAreaHeight);
    width = s_.desktopWidth, height = s_.desktopHeight, workAreaHeight = s_.workAreaHeight;
  }

  // The next sound the session loaded: this handle stands for its number there.
  void SoundAdded(int64_t, int handle) override {
    SoundReleased(handle);
    if (nextNew_ >= s_.newHandles.size()) return;
    const int known = s_.newHandles[nextNew_++];
    soundAnswers_.erase(known);
    cursors_.erase(known);
    sessionHandles_[handle] = known;
  }

  bool SoundPlaying(int64_t frame, int ownHandle, bool mixerAnswer) override {
    const int handle = SessionHandle(ownHandle);
    const int query = soundQueries_.Next(frame, handle);
    auto it = std::lower_bound(s_.sounds.begin(), s_.sounds.end(), frame,
                               [](const SoundAnswer& a, int64_t f) { return a.frame < f; });
    for (; it != s_.sounds.end() && it->frame == frame; ++it) {
      if (it->handle == handle && it->query == query) soundAnswers_[handle] = it->playing;
    }
    auto known = soundAnswers_.find(handle);
    return known != soundAnswers_.end() ? known->second : mixerAnswer;
  }

  int64_t SoundCursor(int64_t frame, int ownHandle, int64_t mixerPosition) override {
    const int handle = SessionHandle(ownHandle);
    const int query = cursorQueries_.Next(frame, handle);
    auto it = std::lower_bound(s_.cursors.begin(), s_.cursors.end(), frame,
                               [](const PlayCursor& c, int64_t f) { return c.frame < f; });
    for (; it != s_.cursors.end() && it->frame == frame; ++it) {
      if (it->handle == handle && it->query == query) cursors_[handle] = it->position;
    }
    auto known = cursors_.find(handle);
    return known != cursors_.end() ? known->second : mixerPosition;
  }

 private:
  // The events up to this pump of the frame; false when the window was closed.
  bool TakeEvents(Platform& p) {
    const int64_t frame = p.presentedFrames;
    const int pump = EnterPump(frame);
    bool running = true;
    for (; next_ < s_.events.size(); ++next_) {
      const SessionEvent& e = s_.events[next_];
      if (e.frame > frame || (e.frame == frame && e.pump > pump)) break;
      running = Apply(p, e) && running;
    }
    return running;
  }

  // False for a close.
  bool Apply(Platform& p, const SessionEvent& e) {
    switch (e.kind) {
      case SK::kScript: {
        InputScript one;
        one.events.push_back(e.input);
        return ApplyInputScript(one, e.input.frame, p.input);
      }
      case SK::kCompose:
        p.input.composition = e.text;
        break;
      case SK::kFocus:
        p.input.windowActive = e.focused;
        break;
      case SK::kMenu:
        p.menu.selected = e.text;
        break;
      case SK::kWindowScale:
        shownScale_ = e.scale;
        break;
    }
    return true;
  }

  RecordedSession s_;
  size_t next_ = 0;
  size_t nextClock_ = 0;
  size_t nextDisplay_ = 0;
  size_t nextNew_ = 0;
  int64_t lastMs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeReplayBackend(std::unique_ptr<Backend> inner,
                                           RecordedSession session) {
  return std::make_unique<ReplayBackend>(std::move(inner), std::move(session));
}

}  // namespace vesk

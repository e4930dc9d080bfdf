// What the recording and the replay backends share: both forward to the backend they wrap, count
// the message pumps of a frame and the questions about each sound in a frame, and keep the
// window scale a player's resize shows the engine.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk {

// Forwards everything to the real backend; recording and replay change what they must.
class SessionBackend : public Backend {
 public:
  explicit SessionBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
  bool Open(Platform& p) override { return inner_->Open(p); }
  void Close(Platform& p) override { inner_->Close(p); }
  bool Pump(Platform& p) override { return inner_->Pump(p); }
  int64_t NowMs(Platform& p) override { return inner_->NowMs(p); }
  void SleepMs(Platform& p, int ms) override { inner_->SleepMs(p, ms); }
  void Present(Platform& p, const Image& backBuffer) override { inner_->Present(p, backBuffer); }
  void ApplyWindowConfig(Platform& p) override {
    shownScale_ = 0;
    inner_->ApplyWindowConfig(p);
  }
  bool ApplyDisplayConfig(Platform& p) override {
    shownScale_ = 0;
    return inner_->ApplyDisplayConfig(p);
  }
  std::vector<DisplayMode> DisplayModes(Platform& p) override { return inner_->DisplayModes(p); }
  int RefreshRateHz(Platform& p) override { return inner_->RefreshRateHz(p); }
  // The player's resize as the session saw it, until the engine sets a scale itself.
  double ObservedWindowScale(Platform& p) override {
    return shownScale_ > 0 ? shownScale_ : p.window.scale;
  }
  void DesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) override {
    inner_->DesktopSize(p, width, height, workAreaHeight);
  }
  void WarpPointer(Platform& p, int x, int y) override { inner_->WarpPointer(p, x, y); }
  void ShowMessage(Platform& p, std::string_view sjisText) override {
    inner_->ShowMessage(p, sjisText);
  }
  bool IsHeadless() const override { return inner_->IsHeadless(); }
  void SetTextInputRect(Platform& p, int x, int y) override { inner_->SetTextInputRect(p, x, y); }
  bool OpenExternal(Platform& p, const std::string& address, std::string& error) override {
    return inner_->OpenExternal(p, address, error);
  }

  virtual bool SoundPlaying(int64_t frame, int handle, bool mixerAnswer) = 0;
  virtual int64_t SoundCursor(int64_t frame, int handle, int64_t mixerPosition) = 0;
  virtual void SoundAdded(int64_t frame, int handle) = 0;
  void SoundReleased(int handle) {
    const int known = SessionHandle(handle);
    soundAnswers_.erase(known);
    cursors_.erase(known);
    sessionHandles_.erase(handle);
  }

 protected:
  // Counts the message pumps of each frame from 0.
  int EnterPump(int64_t frame) {
    if (pumpFrame_ != frame) pumpFrame_ = frame, pumpsInFrame_ = 0;
    return pumpsInFrame_++;
  }
  // Counts the questions about each handle in the frame from 0.
  struct QueryCounter {
    int64_t frame = -1;
    std::map<int, int> asked;
    int Next(int64_t now, int handle) {
      if (frame != now) frame = now, asked.clear();
      return asked[handle]++;
    }
  };

  // The session's number for a sound handle: the mixer frees a faded sound's slot when the fade
  // has been heard, so a replay may number the sounds loaded after it otherwise.
  int SessionHandle(int handle) const {
    auto it = sessionHandles_.find(handle);
    return it == sessionHandles_.end() ? handle : it->second;
  }

  std::unique_ptr<Backend> inner_;
  std::map<int, int> sessionHandles_;  // a replay's handle -> the session's
  double shownScale_ = 0;
  std::map<int, bool> soundAnswers_;  // the last answer for each handle
  std::map<int, int64_t> cursors_;    // the last play cursor of each handle
  QueryCounter soundQueries_;
  QueryCounter cursorQueries_;

 private:
  int64_t pumpFrame_ = -1;
  int pumpsInFrame_ = 0;
};

}  // namespace vesk

/*
 * Records a session by wrapping another backend: each call goes to the inner backend, and what
 * came back is appended as a frame-stamped line to an in-memory buffer. The buffer is written to
 * the open file whenever it reaches a block, when Finish runs, and from a signal handler on a
 * crash. Input is found by comparing the input state and menu choice before and after each inner
 * pump, so only changes become events. Clock readings gather into lines per frame, and screen and
 * sound answers are written only when they differ from the last one written. The constructor arms
 * the crash handlers with a pointer to the buffer, and Finish disarms them before closing the
 * file.
 */
#include "platform/input_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/session_backend.h"

namespace vesk {
namespace {

using K = InputEvent::Kind;
using SK = SessionEvent::Kind;

// Lines are written once this much has gathered.
constexpr size_t kWriteBlock = 64 * 1024;
// A clock line holds at most this many readings, so it stays readable.
constexpr int kReadingsPerLine = 16;

// The recording a crash writes out before the process ends.
struct CrashCopy {
  // A descriptor of -1 or a null buffer means no crash copy is armed, and WriteOnCrash then writes
  // nothing.
  int fd = -1;
  const std::string* buffer = nullptr;
};
// One copy for the whole process: arming it again replaces the earlier target.
CrashCopy crashCopy;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Loops because write may take only part of the data; an interrupted call is retried, and any
// other failure or a zero-byte write ends the loop, keeping only the first error message so a
// later one does not hide the cause.
void WriteAll(int fd, const char* data, size_t size, std::string* error) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (error != nullptr && error->empty()) error->assign(std::strerror(errno));
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// A crash: the lines gathered so far are written straight away, then the signal does what it
// would have done.
void WriteOnCrash(int signal) {
  if (crashCopy.fd >= 0 && crashCopy.buffer != nullptr) {
    WriteAll(crashCopy.fd, crashCopy.buffer->data(), crashCopy.buffer->size(), nullptr);
  }
  // Restoring the default action before raising makes the re-raised signal end the process as it
  // would have without the handler, instead of entering the handler again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchCrashes(int fd, const std::string* buffer) {
  crashCopy = {fd, buffer};
  // A null buffer puts every watched signal back to its default action.
  for (int s : kCrashSignals) std::signal(s, buffer != nullptr ? WriteOnCrash : SIG_DFL);
}

class RecordingBackend final : public SessionBackend {
 public:
  RecordingBackend(std::unique_ptr<Backend> inner, int fd, int64_t endFrame)
      : SessionBackend(std::move(inner)), fd_(fd) {
    // The comment line and the session mark come first, so the mark is the first line that is not
    // a comment; an endFrame of 0 or less writes no end line.
    buffer_ = "# vesk session: replay with vesk play --headless --input FILE\n";
    buffer_ += std::string(kSessionMark) + "\n";
    if (endFrame > 0) AddLine(endFrame, "end");
    WatchCrashes(fd_, &buffer_);
  }
  ~RecordingBackend() override {
    // Closes the file even when FinishRecording was never called; the error is dropped here.
    std::string error;
    Finish(error);
  }

  bool Finish(std::string& error) {
    // A second call finds the file closed and only reports the error kept from the first.
    if (fd_ < 0) {
      error = error_;
      return error.empty();
    }
    // Disarmed before the last writes so a crash during them cannot write the buffer a second
    // time.
    WatchCrashes(-1, nullptr);
    // The open clock line goes into the buffer before the final write, or the last frame's
    // readings would be lost.
    FlushClockLine();
    WriteBuffer();
    if (close(fd_) != 0 && error_.empty()) error_ = std::strerror(errno);
    fd_ = -1;
    error = error_;
    return error.empty();
  }

  bool Pump(Platform& p) override {
    const InputState before = p.input;
    const std::string menuBefore = p.menu.selected;
    // The snapshots are taken before the inner pump so only what this pump changed is recorded.
    const bool running = inner_->Pump(p);
    RecordInputChanges(p, before, menuBefore);
    // The close is recorded after the pump's other changes, using the frame and pump that
    // RecordInputChanges has just set.
    if (!running) AddEvent(Script({0, K::kClose, 0, 0, {}, {}}));
    return running;
  }

  // A message box takes window events while it waits: it counts as a pump.
  void ShowMessage(Platform& p, std::string_view sjisText) override {
    const InputState before = p.input;
    const std::string menuBefore = p.menu.selected;
    inner_->ShowMessage(p, sjisText);
    RecordInputChanges(p, before, menuBefore);
  }

  int64_t NowMs(Platform& p) override {
    const int64_t ms = inner_->NowMs(p);
    // A new clock line starts at each new frame or after 16 readings: 20 readings in frame 5 give
    // one line of 16 and then a second "5 clock" line of 4.
    if (p.presentedFrames != clockFrame_ || readingsOnLine_ == kReadingsPerLine) {
      FlushClockLine();
      clockFrame_ = p.presentedFrames;
      clockLine_ = "clock";
    }
    clockLine_ += ' ' + std::to_string(ms);
    ++readingsOnLine_;
    return ms;
  }

  std::vector<DisplayMode> DisplayModes(Platform& p) override {
    std::vector<DisplayMode> modes = inner_->DisplayModes(p);
    std::string line = "modes";
    for (const DisplayMode& m : modes) {
      line += " " + std::to_string(m.width) + "x" + std::to_string(m.height) + "x" +
              std::to_string(m.bits);
    }
    // Written only when the list differs from the last one written, so repeated asks add no lines.
    if (line != modesLine_) AddLine(p.presentedFrames, line);
    modesLine_ = line;
    return modes;
  }

  bool ApplyDisplayConfig(Platform& p) override {
    const bool accepted = SessionBackend::ApplyDisplayConfig(p);
    // Every call is written, accepted or not, so each setting has an answer in the same order.
    AddLine(p.presentedFrames, accepted ? "display accepted" : "display refused");
    return accepted;
  }

  int RefreshRateHz(Platform& p) override {
    const int hz = inner_->RefreshRateHz(p);
    // refreshHz_ starts at -1, so the first reading is always written; desktopLine_ and modesLine_
    // start empty for the same effect.
    if (hz != refreshHz_) AddLine(p.presentedFrames, "refresh " + std::to_string(hz));
    refreshHz_ = hz;
    return hz;
  }

  void DesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) override {
    inner_->DesktopSize(p, width, height, workAreaHeight);
    const std::string line = "desktop " + std::to_string(width) + " " + std::to_string(height) +
                             " " + std::to_string(workAreaHeight);
    if (line != desktopLine_) AddLine(p.presentedFrames, line);
    desktopLine_ = line;
  }

  bool SoundPlaying(int64_t frame, int handle, bool playing) override {
    const int query = soundQueries_.Next(frame, handle);
    auto known = soundAnswers_.find(handle);
    // Only a change in a handle's answer is written; the same answer again returns at once and
    // adds nothing.
    if (known != soundAnswers_.end() && known->second == playing) return playing;
    soundAnswers_[handle] = playing;
    std::string line = "sound " + std::to_string(handle) + (playing ? " playing" : " stopped");
    // The query number is left out when it is 0, the frame's first question about that handle.
    if (query > 0) line += " " + std::to_string(query);
    AddLine(frame, line);
    return playing;
  }

  void SoundAdded(int64_t frame, int handle) override {
    // The handle's answers from its earlier use are dropped first, so the new sound's first answer
    // is always written.
    SoundReleased(handle);
    AddLine(frame, "new " + std::to_string(handle));
  }

  int64_t SoundCursor(int64_t frame, int handle, int64_t position) override {
    const int query = cursorQueries_.Next(frame, handle);
    auto known = cursors_.find(handle);
    if (known != cursors_.end() && known->second == position) return position;
    cursors_[handle] = position;
    std::string line = "cursor " + std::to_string(handle) + " " + std::to_string(position);
    if (query > 0) line += " " + std::to_string(query);
    AddLine(frame, line);
    return position;
  }

 private:
  SessionEvent Event(SK kind, std::string text = {}) {
    SessionEvent e;
    e.kind = kind;
    e.text = std::move(text);
    return e;
  }
  SessionEvent Script(InputEvent input) {
    SessionEvent e;
    e.input = std::move(input);
    return e;
  }

  // Every line starts with its frame number and a space.
  void AddLine(int64_t frame, std::string_view rest) {
    buffer_ += std::to_string(frame);
    buffer_ += ' ';
    Append(rest);
  }

  void Append(std::string_view line) {
    buffer_ += line;
    buffer_ += '\n';
    // The size check follows a whole line, so a write never ends partway through a line.
    if (buffer_.size() >= kWriteBlock) WriteBuffer();
  }

  void WriteBuffer() {
    // With the file already closed the buffered lines are just dropped.
    if (fd_ >= 0) WriteAll(fd_, buffer_.data(), buffer_.size(), &error_);
    buffer_.clear();
  }

  void FlushClockLine() {
    // Nothing is added when no reading was taken since the last flush.
    if (readingsOnLine_ > 0) AddLine(clockFrame_, clockLine_);
    readingsOnLine_ = 0;
  }

  // Events go to the pump of the frame that took them; a frame's later pumps are marked.
  void AddEvent(SessionEvent e) {
    // A new frame resets the marked pump to 0, so pump 0 of a frame needs no marker: events at
    // pumps 0 and 2 of frame 3 give the pump-0 lines, then "3 pump 2", then the pump-2 lines, and
    // a further pump-2 event adds no second marker.
    if (markedFrame_ != frame_) markedFrame_ = frame_, markedPump_ = 0;
    if (pump_ != markedPump_) AddLine(frame_, "pump " + std::to_string(pump_));
    markedPump_ = pump_;
    // The frame is stamped on both the session event and its input event.
    e.frame = e.input.frame = frame_;
    Append(FormatSessionEvent(e));
  }

  void RecordInputChanges(Platform& p, const InputState& before, const std::string& menuBefore) {
    // frame_ and pump_ are set here, before any AddEvent of this pump, with pump_ taken from
    // EnterPump for the current frame.
    frame_ = p.presentedFrames;
    pump_ = EnterPump(frame_);
    RecordStateChanges(before, p.input);
    RecordAdditions(before, p.input);
    // Only a change to a non-empty choice is recorded; clearing the choice adds no event.
    if (p.menu.selected != menuBefore && !p.menu.selected.empty()) {
      AddEvent(Event(SK::kMenu, p.menu.selected));
    }
    RecordWindowScale(p);
  }

  void RecordStateChanges(const InputState& was, const InputState& now) {
    if (was.windowActive != now.windowActive) {
      SessionEvent e = Event(SK::kFocus);
      e.focused = now.windowActive;
      AddEvent(e);
    }
    if (was.pointerX != now.pointerX || was.pointerY != now.pointerY) {
      AddEvent(Script({0, K::kMove, now.pointerX, now.pointerY, {}, {}}));
    }
    // The three button bits are compared one by one, so a pump that changes two buttons gives two
    // events.
    for (int bit : {1, 2, 4}) {
      if ((was.buttons & bit) == (now.buttons & bit)) continue;
      AddEvent(Script({0, now.buttons & bit ? K::kPress : K::kRelease, bit, 0, {}, {}}));
    }
    // All 256 key slots are compared, and only a change between zero and non-zero counts.
    for (int k = 0; k < 256; ++k) {
      if ((was.keys[k] != 0) == (now.keys[k] != 0)) continue;
      AddEvent(Script({0, now.keys[k] ? K::kKeyDown : K::kKeyUp, k, 0, {}, {}}));
    }
    if (was.composition != now.composition) AddEvent(Event(SK::kCompose, now.composition));
  }

  // What a pump adds to: wheel notches, typed text and dropped files.
  void RecordAdditions(const InputState& was, const InputState& now) {
    if (now.wheelNotches != was.wheelNotches) {
      AddEvent(Script({0, K::kWheel, now.wheelNotches - was.wheelNotches, 0, {}, {}}));
    }
    // Only the part after the old length is recorded; a text that got shorter records nothing, and
    // dropped files are handled the same way by index.
    if (now.typedText.size() > was.typedText.size()) {
      AddEvent(Script({0, K::kText, 0, 0, now.typedText.substr(was.typedText.size()), {}}));
    }
    for (size_t i = was.droppedFiles.size(); i < now.droppedFiles.size(); ++i) {
      AddEvent(Script({0, K::kDrop, 0, 0, now.droppedFiles[i], {}}));
    }
  }

  // The player resized the window: the engine is shown the new scale until it sets one.
  void RecordWindowScale(Platform& p) {
    const double observed = inner_->ObservedWindowScale(p);
    // The negated test also skips NaN, zero and negative scales.
    if (observed == ObservedWindowScale(p) || !(observed > 0)) return;
    SessionEvent e = Event(SK::kWindowScale);
    e.scale = observed;
    AddEvent(e);
    shownScale_ = observed;
  }

  int fd_ = -1;
  std::string buffer_;  // lines not yet written
  std::string error_;   // the first write that failed
  int64_t frame_ = 0;
  int pump_ = 0;
  int64_t markedFrame_ = -1;
  int markedPump_ = 0;
  int64_t clockFrame_ = -1;
  int readingsOnLine_ = 0;
  std::string clockLine_;
  int refreshHz_ = -1;
  std::string desktopLine_;
  std::string modesLine_;
};

SessionBackend* SessionOf(Platform& p) {
  // A null result means p is neither recording nor replaying, and the helpers below then pass the
  // mixer's answer through unchanged.
  return dynamic_cast<SessionBackend*>(p.backend.get());
}

}  // namespace

std::unique_ptr<Backend> MakeRecordingBackend(std::unique_ptr<Backend> inner,
                                              const std::filesystem::path& file, int64_t endFrame,
                                              std::string& error) {
  // O_TRUNC empties an existing file, and O_CLOEXEC keeps the descriptor out of programs this
  // process starts.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<RecordingBackend>(std::move(inner), fd, endFrame);
}

bool FinishRecording(Platform& p, std::string& error) {
  auto* recording = dynamic_cast<RecordingBackend*>(p.backend.get());
  // A backend that is not recording counts as success.
  return recording == nullptr || recording->Finish(error);
}

bool SessionSoundPlaying(Platform& p, SoundHandle h, bool mixerAnswer) {
  SessionBackend* session = SessionOf(p);
  return session ? session->SoundPlaying(p.presentedFrames, h, mixerAnswer) : mixerAnswer;
}

int64_t SessionSoundPosition(Platform& p, SoundHandle h, int64_t mixerPosition) {
  SessionBackend* session = SessionOf(p);
  return session ? session->SoundCursor(p.presentedFrames, h, mixerPosition) : mixerPosition;
}

void SessionSoundAdded(Platform& p, SoundHandle h) {
  if (SessionBackend* session = SessionOf(p)) session->SoundAdded(p.presentedFrames, h);
}

void SessionSoundReleased(Platform& p, SoundHandle h) {
  if (SessionBackend* session = SessionOf(p)) session->SoundReleased(h);
}

}  // namespace vesk

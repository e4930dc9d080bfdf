#include "platform/input_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <map>

#include "platform/script_text.h"

namespace vesk {
namespace {

using K = InputEvent::Kind;
using SK = SessionEvent::Kind;

// Lines are written once this much has gathered.
constexpr size_t kWriteBlock = 64 * 1024;
// A clock line holds at most this many readings, so it stays readable.
constexpr int kReadingsPerLine = 16;
constexpr char kFirstLine[] = "0 recorded";

std::string ButtonName(int bit) {
  return bit == 1 ? "left" : bit == 2 ? "right" : "middle";
}

std::string KeyName(int code) {
  std::string_view name = KeyNameFromCode(code);
  return name.empty() ? std::to_string(code) : std::string(name);
}

std::string ScaleText(double scale) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scale);
  return ec == std::errc() ? std::string(buf, end) : "1";
}

// An ordinary script event's action and arguments.
std::string ScriptArguments(const InputEvent& e) {
  switch (e.kind) {
    case K::kMove:
      return "move " + std::to_string(e.a) + " " + std::to_string(e.b);
    case K::kPress:
      return "press " + ButtonName(e.a);
    case K::kRelease:
      return "release " + ButtonName(e.a);
    case K::kWheel:
      return "wheel " + std::to_string(e.a);
    case K::kKeyDown:
      return "keydown " + KeyName(e.a);
    case K::kKeyUp:
      return "keyup " + KeyName(e.a);
    case K::kDrop:
      return "drop " + QuoteTextArgument(e.text);
    case K::kText:
      return "text " + QuoteTextArgument(e.text);
    case K::kClose:
      return "close";
    case K::kCopyFile:
      return "copy " + e.text + " " + e.target;
    case K::kRemoveFile:
      return "remove " + e.text;
  }
  return {};
}

std::string Arguments(const SessionEvent& e) {
  switch (e.kind) {
    case SK::kScript:
      return ScriptArguments(e.input);
    case SK::kCompose:
      return "compose " + QuoteTextArgument(e.text);
    case SK::kFocus:
      return e.focused ? "focus on" : "focus off";
    case SK::kMenu:
      return "menu " + QuoteTextArgument(e.text);
    case SK::kWindowScale:
      return "scale " + ScaleText(e.scale);
  }
  return {};
}

// ---- Reading a session.

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The line after its first two words.
std::string_view Rest(std::string_view line, const std::vector<std::string_view>& w) {
  std::string_view rest = line.substr(size_t(w[1].data() + w[1].size() - line.data()));
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return rest;
}

bool Number(std::string_view s, int64_t& out, int64_t limit) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && out >= 0 && out <= limit;
}

struct LineParser {
  RecordedSession& out;
  int64_t frame = 0;
  int pump = 0;
  int64_t pumpFrame = -1;
  std::string error{};

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  bool Count(std::string_view s, int64_t& n, int64_t limit) {
    return Number(s, n, limit) || Fail("bad number '" + std::string(s) + "'");
  }

  void Add(SessionEvent e) {
    e.frame = frame;
    e.pump = pumpFrame == frame ? pump : 0;
    out.events.push_back(std::move(e));
  }

  bool Pump(std::string_view arg) {
    int64_t n = 0;
    if (arg != "start" && !Count(arg, n, 1 << 20)) return false;
    pumpFrame = frame;
    pump = static_cast<int>(n);
    return true;
  }

  bool Sound(const std::vector<std::string_view>& w) {
    int64_t handle = 0;
    int64_t query = 0;
    if (w.size() != 4 && w.size() != 5) return Fail("'sound' takes HANDLE playing|stopped [N]");
    if (w[3] != "playing" && w[3] != "stopped") return Fail("a sound is playing or stopped");
    if (!Count(w[2], handle, INT32_MAX) || (w.size() == 5 && !Count(w[4], query, 1 << 30))) {
      return false;
    }
    out.sounds.push_back({frame, int(handle), int(query), w[3] == "playing"});
    return true;
  }

  bool Cursor(const std::vector<std::string_view>& w) {
    int64_t handle = 0;
    int64_t position = 0;
    int64_t query = 0;
    if (w.size() != 4 && w.size() != 5) return Fail("'cursor' takes HANDLE FRAMES [N]");
    if (!Count(w[2], handle, INT32_MAX) || !Count(w[3], position, INT64_MAX / 2) ||
        (w.size() == 5 && !Count(w[4], query, 1 << 30))) {
      return false;
    }
    out.cursors.push_back({frame, int(handle), int(query), position});
    return true;
  }

  bool Clock(const std::vector<std::string_view>& w) {
    int64_t ms = 0;
    for (size_t i = 2; i < w.size(); ++i) {
      if (!Count(w[i], ms, INT64_MAX / 2)) return false;
      out.clock.push_back({frame, ms});
    }
    return w.size() > 2 || Fail("'clock' takes readings");
  }

  bool Screen(const std::vector<std::string_view>& w) {
    int64_t v[3] = {};
    if (w[1] == "refresh") {
      if (w.size() != 3 || !Count(w[2], v[0], 1000)) return Fail("'refresh' takes HZ");
      out.refreshHz = int(v[0]);
      return true;
    }
    if (w.size() != 5) return Fail("'desktop' takes WIDTH HEIGHT WORK_AREA_HEIGHT");
    for (int i = 0; i < 3; ++i) {
      if (!Count(w[2 + i], v[i], 1 << 16)) return false;
    }
    out.desktopWidth = int(v[0]), out.desktopHeight = int(v[1]), out.workAreaHeight = int(v[2]);
    return true;
  }

  bool WindowOnly(std::string_view line, const std::vector<std::string_view>& w) {
    SessionEvent e;
    const std::string_view action = w[1];
    if (action == "focus") {
      if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return Fail("focus is on or off");
      e.kind = SK::kFocus, e.focused = w[2] == "on";
    } else if (action == "scale") {
      auto [ptr, ec] = std::from_chars(w.back().data(), w.back().data() + w.back().size(), e.scale);
      if (w.size() != 3 || ec != std::errc() || ptr != w[2].data() + w[2].size() ||
          !(e.scale > 0 && e.scale <= 64)) {
        return Fail("scale is a number above 0, at most 64");
      }
      e.kind = SK::kWindowScale;
    } else {
      e.kind = action == "menu" ? SK::kMenu : SK::kCompose;
      if (w.size() < 3 || !ParseTextArgument(Rest(line, w), e.text)) return Fail("bad text");
    }
    Add(std::move(e));
    return true;
  }

  // An ordinary script line, read by the script parser.
  bool Script(std::string_view line) {
    InputScript one;
    std::string why;
    if (!ParseInputScript(line, one, why)) return Fail(why.substr(why.find(' ') + 1));
    for (const InputEvent& input : one.events) {
      SessionEvent e;
      e.input = input;
      Add(std::move(e));
      out.events.back().frame = input.frame;
    }
    return true;
  }

  bool Line(std::string_view line, const std::vector<std::string_view>& w) {
    const std::string_view a = w[1];
    if (a == "recorded") return w.size() == 2 || Fail("'recorded' takes no argument");
    if (a == "end") {
      out.endFrame = out.endFrame < 0 ? frame : std::min(out.endFrame, frame);
      return w.size() == 2 || Fail("'end' takes no argument");
    }
    if (a == "pump") return w.size() == 3 ? Pump(w[2]) : Fail("'pump' takes N or start");
    if (a == "clock") return Clock(w);
    if (a == "sound") return Sound(w);
    if (a == "cursor") return Cursor(w);
    if (a == "refresh" || a == "desktop") return Screen(w);
    if (a == "focus" || a == "scale" || a == "menu" || a == "compose") return WindowOnly(line, w);
    return Script(line);
  }
};

template <typename T>
void SortByFrame(std::vector<T>& v) {
  std::stable_sort(v.begin(), v.end(), [](const T& x, const T& y) { return x.frame < y.frame; });
}

// ---- The backends.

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
  void SoundReplaced(int handle) {
    soundAnswers_.erase(handle);
    cursors_.erase(handle);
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

  std::unique_ptr<Backend> inner_;
  double shownScale_ = 0;
  std::map<int, bool> soundAnswers_;  // the last answer for each handle
  std::map<int, int64_t> cursors_;    // the last play cursor of each handle
  QueryCounter soundQueries_;
  QueryCounter cursorQueries_;

 private:
  int64_t pumpFrame_ = -1;
  int pumpsInFrame_ = 0;
};

// The recording a crash writes out before the process ends.
struct CrashCopy {
  int fd = -1;
  const std::string* buffer = nullptr;
};
CrashCopy crashCopy;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchCrashes(int fd, const std::string* buffer) {
  crashCopy = {fd, buffer};
  for (int s : kCrashSignals) std::signal(s, buffer != nullptr ? WriteOnCrash : SIG_DFL);
}

class RecordingBackend final : public SessionBackend {
 public:
  RecordingBackend(std::unique_ptr<Backend> inner, int fd, int64_t endFrame)
      : SessionBackend(std::move(inner)), fd_(fd) {
    buffer_ = "# vesk session: replay with vesk play --headless --input FILE\n";
    buffer_ += std::string(kFirstLine) + "\n";
    if (endFrame > 0) AddLine(endFrame, "end");
    WatchCrashes(fd_, &buffer_);
  }
  ~RecordingBackend() override {
    std::string error;
    Finish(error);
  }

  bool Finish(std::string& error) {
    if (fd_ < 0) {
      error = error_;
      return error.empty();
    }
    WatchCrashes(-1, nullptr);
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
    const bool running = inner_->Pump(p);
    frame_ = p.presentedFrames;
    pump_ = EnterPump(frame_);
    RecordStateChanges(before, p.input);
    RecordAdditions(before, p.input);
    if (p.menu.selected != menuBefore && !p.menu.selected.empty()) {
      AddEvent(Event(SK::kMenu, p.menu.selected));
    }
    RecordWindowScale(p);
    if (!running) AddEvent(Script({0, K::kClose, 0, 0, {}, {}}));
    return running;
  }

  int64_t NowMs(Platform& p) override {
    const int64_t ms = inner_->NowMs(p);
    if (p.presentedFrames != clockFrame_ || readingsOnLine_ == kReadingsPerLine) {
      FlushClockLine();
      clockFrame_ = p.presentedFrames;
      clockLine_ = "clock";
    }
    clockLine_ += ' ' + std::to_string(ms);
    ++readingsOnLine_;
    return ms;
  }

  int RefreshRateHz(Platform& p) override {
    const int hz = inner_->RefreshRateHz(p);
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
    if (known != soundAnswers_.end() && known->second == playing) return playing;
    soundAnswers_[handle] = playing;
    std::string line = "sound " + std::to_string(handle) + (playing ? " playing" : " stopped");
    if (query > 0) line += " " + std::to_string(query);
    AddLine(frame, line);
    return playing;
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

  void AddLine(int64_t frame, std::string_view rest) {
    buffer_ += std::to_string(frame);
    buffer_ += ' ';
    buffer_ += rest;
    buffer_ += '\n';
    if (buffer_.size() >= kWriteBlock) WriteBuffer();
  }

  void WriteBuffer() {
    if (fd_ >= 0) WriteAll(fd_, buffer_.data(), buffer_.size(), &error_);
    buffer_.clear();
  }

  void FlushClockLine() {
    if (readingsOnLine_ > 0) AddLine(clockFrame_, clockLine_);
    readingsOnLine_ = 0;
  }

  // Events go to the pump of the frame that took them; a frame's later pumps are marked.
  void AddEvent(SessionEvent e) {
    if (markedFrame_ != frame_) markedFrame_ = frame_, markedPump_ = 0;
    if (pump_ != markedPump_) AddLine(frame_, "pump " + std::to_string(pump_));
    markedPump_ = pump_;
    AddLine(frame_, Arguments(e));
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
    for (int bit : {1, 2, 4}) {
      if ((was.buttons & bit) == (now.buttons & bit)) continue;
      AddEvent(Script({0, now.buttons & bit ? K::kPress : K::kRelease, bit, 0, {}, {}}));
    }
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
};

class ReplayBackend final : public SessionBackend {
 public:
  ReplayBackend(std::unique_ptr<Backend> inner, RecordedSession session)
      : SessionBackend(std::move(inner)), s_(std::move(session)) {}

  bool Pump(Platform& p) override {
    const int64_t frame = p.presentedFrames;
    const int pump = EnterPump(frame);
    bool running = true;
    for (; next_ < s_.events.size(); ++next_) {
      const SessionEvent& e = s_.events[next_];
      if (e.frame > frame || (e.frame == frame && e.pump > pump)) break;
      running = Apply(p, e) && running;
    }
    return inner_->Pump(p) && running;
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

  int RefreshRateHz(Platform& p) override {
    return s_.refreshHz >= 0 ? s_.refreshHz : inner_->RefreshRateHz(p);
  }

  void DesktopSize(Platform& p, int& width, int& height, int& workAreaHeight) override {
    if (s_.desktopWidth < 0) return inner_->DesktopSize(p, width, height, workAreaHeight);
    width = s_.desktopWidth, height = s_.desktopHeight, workAreaHeight = s_.workAreaHeight;
  }

  bool SoundPlaying(int64_t frame, int handle, bool mixerAnswer) override {
    const int query = soundQueries_.Next(frame, handle);
    auto it = std::lower_bound(s_.sounds.begin(), s_.sounds.end(), frame,
                               [](const SoundAnswer& a, int64_t f) { return a.frame < f; });
    for (; it != s_.sounds.end() && it->frame == frame; ++it) {
      if (it->handle == handle && it->query == query) soundAnswers_[handle] = it->playing;
    }
    auto known = soundAnswers_.find(handle);
    return known != soundAnswers_.end() ? known->second : mixerAnswer;
  }

  int64_t SoundCursor(int64_t frame, int handle, int64_t mixerPosition) override {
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
  int64_t lastMs_ = 0;
};

SessionBackend* SessionOf(Platform& p) {
  return dynamic_cast<SessionBackend*>(p.backend.get());
}

}  // namespace

std::string FormatSessionEvent(const SessionEvent& e) {
  return std::to_string(e.kind == SK::kScript ? e.input.frame : e.frame) + " " + Arguments(e);
}

bool IsRecordedSession(std::string_view text) {
  while (!text.empty() && text.front() == '#') {
    const size_t end = text.find('\n');
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return text.substr(0, sizeof kFirstLine - 1) == kFirstLine &&
         (text.size() == sizeof kFirstLine - 1 || text[sizeof kFirstLine - 1] == '\n' ||
          text[sizeof kFirstLine - 1] == '\r');
}

bool ParseRecordedSession(std::string_view text, RecordedSession& out, std::string& error) {
  out = {};
  LineParser parser{out};
  for (int lineNo = 1; !text.empty(); ++lineNo) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;
    if (!Number(words[0], parser.frame, 0x7FFFFFFF)) {
      parser.error = "frame must be a number from 0 to 2147483647";
    } else if (words.size() < 2) {
      parser.error = "missing action";
    } else {
      parser.Line(line, words);
    }
    if (!parser.error.empty()) {
      error = std::to_string(lineNo) + ": " + parser.error;
      return false;
    }
  }
  // An edited file may list a frame's pumps out of order.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const SessionEvent& x, const SessionEvent& y) {
                     return x.frame != y.frame ? x.frame < y.frame : x.pump < y.pump;
                   });
  SortByFrame(out.clock);
  SortByFrame(out.sounds);
  SortByFrame(out.cursors);
  return true;
}

std::unique_ptr<Backend> MakeRecordingBackend(std::unique_ptr<Backend> inner,
                                              const std::filesystem::path& file, int64_t endFrame,
                                              std::string& error) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<RecordingBackend>(std::move(inner), fd, endFrame);
}

std::unique_ptr<Backend> MakeReplayBackend(std::unique_ptr<Backend> inner,
                                           RecordedSession session) {
  return std::make_unique<ReplayBackend>(std::move(inner), std::move(session));
}

bool FinishRecording(Platform& p, std::string& error) {
  auto* recording = dynamic_cast<RecordingBackend*>(p.backend.get());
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

void SessionSoundReplaced(Platform& p, SoundHandle h) {
  if (SessionBackend* session = SessionOf(p)) session->SoundReplaced(h);
}

}  // namespace vesk

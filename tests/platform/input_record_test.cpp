/*
 * Checks the text form of recorded sessions and the recording and replay backends. Events built by
 * Script and Window are written with FormatSessionEvent and must parse back unchanged with
 * ParseRecordedSession. Parse errors must name their line. FakeWindow scripts what a window
 * answers: pumps, clock readings, display replies and a blocking message box. RunSession makes an
 * engine's calls through a Platform and logs every answer, and replaying the recorded file over a
 * headless backend must give the same log, even with another mixer answer and sound handle.
 */
#include "platform/input_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/files.h"
#include "platform/platform.h"
#include "temp_dir.h"

namespace vesk {
namespace {

using K = InputEvent::Kind;
using SK = SessionEvent::Kind;

// Builds an input event. Only the input part is filled; the session kind and its other fields keep
// their defaults.
SessionEvent Script(int64_t frame, K kind, int a = 0, int b = 0, std::string text = {},
                    std::string target = {}) {
  SessionEvent e;
  e.input = {frame, kind, a, b, std::move(text), std::move(target)};
  return e;
}

// Builds a window event. Its frame is the session event's own frame, not input.frame.
SessionEvent Window(int64_t frame, SK kind, std::string text = {}, double scale = 0,
                    bool focused = false) {
  SessionEvent e;
  e.frame = frame;
  e.kind = kind;
  e.text = std::move(text);
  e.scale = scale;
  e.focused = focused;
  return e;
}

// Puts every compared field into one string, so a mismatch shows them all at once. input.frame is
// left out and checked on its own.
std::string Describe(const SessionEvent& e) {
  std::ostringstream out;
  out << int(e.kind) << " " << e.pump << " " << int(e.input.kind) << " " << e.input.a << " "
      << e.input.b << " [" << e.input.text << "] [" << e.input.target << "] [" << e.text << "] "
      << e.focused << " " << e.scale;
  return out.str();
}

// Every action a session writes reads back as the same event, text that needs quoting included.
TEST(InputRecord, EveryActionReadsBackAsWritten) {
  // Covers each input kind and window event kind. The texts hold quotes, backslashes, a newline
  // and a control byte. The menu text's Shift-JIS trail byte 0x5C is a backslash byte that must
  // not be taken as an escape.
  const std::vector<SessionEvent> events = {
      Script(1, K::kMove, -5, 700),
      Script(2, K::kPress, 1),
      Script(3, K::kPress, 4),
      Script(4, K::kRelease, 2),
      Script(5, K::kWheel, -3),
      Script(6, K::kKeyDown, 0x1C),
      Script(7, K::kKeyUp, 0x54),  // a code without a name
      Script(8, K::kDrop, 0, 0, "my file.S"),
      Script(9, K::kText, 0, 0, " a\"b\\c\n\x01 "),
      Script(10, K::kText, 0, 0, "\"quoted\""),
      Script(11, K::kClose),
      Script(12, K::kCopyFile, 0, 0, "a.S", "b.S"),
      Script(13, K::kRemoveFile, 0, 0, "b.S"),
      Window(14, SK::kCompose, ""),
      Window(15, SK::kCompose, "かな"),
      Window(16, SK::kFocus, {}, 0, true),
      Window(17, SK::kFocus, {}, 0, false),
      Window(18, SK::kMenu, "\x83\x5C\x83\x8B"),  // Shift-JIS with a backslash trail byte
      Window(19, SK::kWindowScale, {}, 0.1),
      Window(20, SK::kWindowScale, {}, 1.5),
  };
  // "0 recorded" is the header line that IsRecordedSession looks for; each event follows on its
  // own line.
  std::string text = "0 recorded\n";
  for (const SessionEvent& e : events) text += FormatSessionEvent(e) + "\n";
  RecordedSession session;
  std::string error;
  ASSERT_TRUE(ParseRecordedSession(text, session, error)) << error << "\n" << text;
  ASSERT_EQ(session.events.size(), events.size()) << text;
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(Describe(session.events[i]), Describe(events[i])) << FormatSessionEvent(events[i]);
    EXPECT_EQ(session.events[i].input.frame, events[i].input.frame);
  }
}

TEST(InputRecord, ParseErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 recorded\n1 sound 3 maybe", "2: a sound is playing or stopped"},
      {"0 recorded\n1 sound 3", "2: 'sound' takes HANDLE playing|stopped [N]"},
      {"0 recorded\n1 clock 5 x", "2: bad number 'x'"},
      {"0 recorded\n1 cursor 3", "2: 'cursor' takes HANDLE FRAMES [N]"},
      {"0 recorded\n1 modes 640x480x32 12x3", "2: a display mode is WIDTHxHEIGHTxBITS"},
      {"0 recorded\n1 display maybe", "2: a display setting is accepted or refused"},
      {"0 recorded\n1 new", "2: 'new' takes HANDLE"},
      {"0 recorded\n1 clock", "2: 'clock' takes readings"},
      {"0 recorded\n1 focus maybe", "2: focus is on or off"},
      {"0 recorded\n1 scale 0", "2: scale is a number above 0, at most 64"},
      {"0 recorded\n1 scale 1.5x", "2: scale is a number above 0, at most 64"},
      {"0 recorded\n1 text \"open", "2: bad quoted text"},
      {"0 recorded\n1 menu \"a\\q\"", "2: bad text"},
      {"0 recorded\n1 pump x", "2: bad number 'x'"},
      {"0 recorded\n\n1 jump", "3: unknown action 'jump'"},
      {"0 recorded\nx move 1 2", "2: frame must be a number from 0 to 2147483647"},
      {"0 recorded\n1 desktop 10 10", "2: 'desktop' takes WIDTH HEIGHT WORK_AREA_HEIGHT"},
  };
  for (const auto& c : cases) {
    RecordedSession s;
    std::string error;
    EXPECT_FALSE(ParseRecordedSession(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// After an optional "#" line, the first line must be exactly "0 recorded", with CRLF allowed.
// Extra text on that line, or any earlier event line, makes the text not a session.
TEST(InputRecord, ASessionIsKnownByItsFirstLine) {
  EXPECT_TRUE(IsRecordedSession("0 recorded\n1 clock 5\n"));
  EXPECT_TRUE(IsRecordedSession("# vesk session\n0 recorded\r\n"));
  EXPECT_FALSE(IsRecordedSession("0 recordedx\n"));
  EXPECT_FALSE(IsRecordedSession("5 key W\n0 recorded\n"));
}

// A stand-in for the window: each pump applies the next change of the input, the clock reads
// the next value.
class FakeWindow final : public Backend {
 public:
  // One function per Pump, taken in order. at() throws if a session pumps or reads the clock more
  // often than scripted.
  std::vector<std::function<bool(Platform&)>> pumps;
  std::vector<int64_t> clock;
  std::function<void(Platform&)> message;  // what happens while a message box waits
  double scale = 1.0;

  bool Open(Platform&) override { return true; }
  void Close(Platform&) override {}
  bool Pump(Platform& p) override { return pumps.at(pumped++)(p); }
  int64_t NowMs(Platform&) override { return clock.at(read++); }
  void SleepMs(Platform&, int) override {}
  void Present(Platform&, const Image&) override {}
  void ApplyWindowConfig(Platform&) override {}
  // accepts starts true and flips on each call, so the first call refuses and the second accepts;
  // RunSession logs this as "01".
  bool ApplyDisplayConfig(Platform&) override { return accepts = !accepts; }  // refuses first
  std::vector<DisplayMode> DisplayModes(Platform&) override { return {{1280, 1024, 24}}; }
  int RefreshRateHz(Platform&) override { return 75; }
  double ObservedWindowScale(Platform&) override { return scale; }
  void DesktopSize(Platform&, int& w, int& h, int& work) override {
    w = 1280, h = 1024, work = 990;
  }
  void WarpPointer(Platform&, int, int) override {}
  void ShowMessage(Platform& p, std::string_view) override { message(p); }
  bool IsHeadless() const override { return false; }

 private:
  size_t pumped = 0;
  size_t read = 0;
  bool accepts = true;
};

// What the engine sees of the input after a pump; wheel, typed text and dropped files are taken
// as the engine takes them.
std::string TakeInput(Platform& p) {
  std::ostringstream out;
  const InputState& in = p.input;
  out << in.pointerX << "," << in.pointerY << " b" << in.buttons << " w" << in.wheelNotches << " ["
      << in.typedText << "] [" << in.composition << "] a" << in.windowActive << " m["
      << p.menu.selected << "] s" << p.backend->ObservedWindowScale(p) << " keys";
  for (int k = 0; k < 256; ++k) {
    if (in.keys[k]) out << " " << k;
  }
  for (const auto& f : in.droppedFiles) out << " drop[" << f << "]";
  p.input.wheelNotches = 0;
  p.input.typedText.clear();
  p.input.droppedFiles.clear();
  p.menu.selected.clear();
  return out.str();
}

// The same calls an engine makes, frame by frame; everything the engine would act on is
// written to the log. `mixer` is what the mixer answers for the sound, and `handle` the handle
// it gave the sound (a replay's mixer may number sounds otherwise).
std::vector<std::string> RunSession(Platform& p, bool mixer, int handle) {
  std::vector<std::string> log;
  // Sets presentedFrames, the frame that the calls after it belong to.
  auto at = [&](int64_t frame) { p.presentedFrames = frame; };
  auto pump = [&] {
    const bool running = p.backend->Pump(p);
    log.push_back(std::to_string(running) + " " + TakeInput(p));
  };
  auto clock = [&](int n) {
    for (int i = 0; i < n; ++i) log.push_back("t" + std::to_string(p.backend->NowMs(p)));
  };
  // With mixer false, -1 is passed as the position, so a replay's cursor values can only come from
  // the recording.
  auto sound = [&] { log.push_back("s" + std::to_string(SessionSoundPlaying(p, handle, mixer))); };
  auto cursor = [&](int64_t at) {
    log.push_back("c" + std::to_string(SessionSoundPosition(p, handle, mixer ? at : -1)));
  };
  // The log ends with 42 entries, as the test checks. Entries 0–1 are clock readings and 2 is the
  // first pump; 11 holds the display modes, 33 the focus-lost pump, 37 the scale, 38 the fourth
  // pump, 40 the message box and 41 the closing pump.
  at(0), clock(2), pump();
  SessionSoundAdded(p, handle);
  sound(), pump(), sound(), sound();
  cursor(100), cursor(100), cursor(250);
  int w = 0, h = 0, work = 0;
  p.backend->DesktopSize(p, w, h, work);
  log.push_back(std::to_string(w) + "x" + std::to_string(h) + "/" + std::to_string(work) + " " +
                std::to_string(p.backend->RefreshRateHz(p)));
  const auto modes = p.backend->DisplayModes(p);
  const bool first = p.backend->ApplyDisplayConfig(p);
  const bool second = p.backend->ApplyDisplayConfig(p);
  log.push_back("modes " + std::to_string(modes.size()) + " " + std::to_string(modes.at(0).height) +
                " " + std::to_string(first) + std::to_string(second));
  at(1), clock(20), sound(), pump(), cursor(250);
  // The handle is released and added again, so the answers after the reload are recorded
  // separately from the first ones.
  SessionSoundReleased(p, handle);
  SessionSoundAdded(p, handle);  // loaded again
  sound(), cursor(0);
  // Entry 37 must read 1 right after ApplyWindowConfig, though the fake still observes 1.5; the
  // next pump shows 1.5 again.
  p.backend->ApplyWindowConfig(p);  // the engine sets the scale: the player's resize is done
  log.push_back("s" + std::to_string(p.backend->ObservedWindowScale(p)));
  at(3), pump(), clock(1);
  // While the box blocks, the fake moves the pointer to x 9 and holds Space (key 57). Entry 40
  // must show both, so input that changes inside a message must be recorded too.
  p.backend->ShowMessage(p, "a blocking message");
  log.push_back("message " + TakeInput(p));
  pump();
  return log;
}

// A window session replays headless to the same inputs at the same pumps, the same clock
// readings and the same sound answers and play cursors, though the mixer there answers otherwise.
TEST(InputRecord, ReplayGivesBackWhatTheWindowGave) {
  test::TempDir dir;
  const auto file = dir.path() / "session.txt";
  auto window = std::make_unique<FakeWindow>();
  FakeWindow& fake = *window;
  // 24 readings, 7 ms apart; RunSession takes 23 of them (2, then 20, then 1).
  for (int i = 0; i < 24; ++i) fake.clock.push_back(1000 + i * 7);
  fake.pumps = {
      [](Platform& p) {
        p.input.pointerX = 5, p.input.pointerY = 6, p.input.buttons = 1;
        p.input.keys[0x1C] = 1;
        p.input.typedText += " a";
        return true;
      },
      [&fake](Platform& p) {  // the second pump of frame 0
        p.input.wheelNotches += 2;
        p.input.composition = "かな";
        p.menu.selected = "\x83\x5C";
        fake.scale = 1.5;
        return true;
      },
      [](Platform& p) {  // focus lost: SDL lets go of keys and buttons
        p.input.windowActive = false;
        p.input.keys.fill(0);
        p.input.buttons = 0;
        return true;
      },
      [](Platform& p) {
        p.input.windowActive = true;
        p.input.droppedFiles.push_back("x y.S");
        p.input.buttons = 4;
        return true;
      },
      [](Platform&) { return false; },  // the window was closed
  };
  fake.message = [](Platform& p) {  // moved and pressed Space to dismiss the box
    p.input.pointerX = 9;
    p.input.keys[0x39] = 1;
  };
  Platform recording;
  std::string error;
  // The 5 comes back as session.endFrame after parsing.
  recording.backend = MakeRecordingBackend(std::move(window), file, 5, error);
  ASSERT_TRUE(recording.backend) << error;
  const auto recorded = RunSession(recording, true, 3);
  ASSERT_TRUE(FinishRecording(recording, error)) << error;

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  const std::string text(bytes.begin(), bytes.end());
  RecordedSession session;
  ASSERT_TRUE(IsRecordedSession(text)) << text;
  ASSERT_TRUE(ParseRecordedSession(text, session, error)) << error << "\n" << text;
  EXPECT_EQ(session.endFrame, 5);
  Platform replay;
  // The headless replay is run with mixer false and handle 5 instead of 3. Its log must still
  // match the recording entry for entry.
  replay.backend = MakeReplayBackend(MakeHeadlessBackend(), std::move(session));
  EXPECT_EQ(RunSession(replay, false, 5), recorded) << text;
  ASSERT_EQ(recorded.size(), 42u);
  EXPECT_EQ(recorded[11], "modes 1 1024 01");
  EXPECT_EQ(recorded[2], "1 5,6 b1 w0 [ a] [] a1 m[] s1 keys 28");
  EXPECT_EQ(recorded[4], "1 5,6 b1 w2 [] [かな] a1 m[\x83\x5C] s1.5 keys 28");
  EXPECT_EQ(recorded[33], "1 5,6 b0 w0 [] [かな] a0 m[] s1.5 keys");
  EXPECT_EQ(recorded[37], "s1.000000");
  EXPECT_EQ(recorded[38], "1 5,6 b4 w0 [] [かな] a1 m[] s1.5 keys drop[x y.S]");
  EXPECT_EQ(recorded[40], "message 9,6 b4 w0 [] [かな] a1 m[] s1.5 keys 57");
  EXPECT_EQ(recorded[41].substr(0, 2), "0 ");
}

TEST(InputRecord, AFileThatCannotBeWrittenIsReported) {
  std::string error;
  // A missing folder fails at once, with the path in the error. /dev/full opens, but writes to it
  // fail, so the failure only shows at FinishRecording.
  EXPECT_EQ(MakeRecordingBackend(MakeHeadlessBackend(), "/nonexistent/dir/s.txt", 0, error),
            nullptr);
  EXPECT_NE(error.find("/nonexistent/dir/s.txt"), std::string::npos) << error;
  Platform full;
  full.backend = MakeRecordingBackend(MakeHeadlessBackend(), "/dev/full", 0, error);
  ASSERT_TRUE(full.backend) << error;
  EXPECT_FALSE(FinishRecording(full, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vesk

// Recording a session for a bug report (`vesk play --record FILE`): every input the window
// delivers, every clock reading and every change in a sound's "still playing" answer is written
// as input-script lines (docs/platform.md, "Recording a session"), so that `vesk play --headless
// --input FILE` replays the session to the same state, frame for frame. Both sides are backends
// wrapped around the real one: the recorder around the window (or headless) backend, the replay
// around the headless one. Lines gather in memory and are written in blocks, at the end, and on
// a crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_script.h"
#include "platform/platform.h"

namespace vesk {

// One input a session took at a message pump: an ordinary script event, or what only a window
// delivers: the input method's unfinished text, focus, a window-menu choice, a resize.
struct SessionEvent {
  enum class Kind { kScript, kCompose, kFocus, kMenu, kWindowScale };
  int64_t frame = 0;
  int pump = 0;  // the frame's message pumps count from 0
  Kind kind = Kind::kScript;
  InputEvent input;  // kScript
  std::string text;  // kCompose (UTF-8), kMenu (Shift-JIS)
  bool focused = false;
  double scale = 0;
};

struct ClockReading {
  int64_t frame = 0;
  int64_t ms = 0;
};

// The answer to the `query`th question about `handle` in the frame (counted from 0), written
// where it differs from the handle's last answer.
struct SoundAnswer {
  int64_t frame = 0;
  int handle = 0;
  int query = 0;
  bool playing = false;
};

// The play cursor of a streamed sound at the `query`th question about `handle` in the frame,
// written where it differs from the handle's last one.
struct PlayCursor {
  int64_t frame = 0;
  int handle = 0;
  int query = 0;
  int64_t position = 0;
};

struct RecordedSession {
  std::vector<SessionEvent> events;  // in frame and pump order
  std::vector<ClockReading> clock;   // in frame and reading order
  std::vector<SoundAnswer> sounds;   // in frame order
  std::vector<PlayCursor> cursors;   // in frame order
  std::vector<int> newHandles;       // the handle of each sound loaded, in order
  int64_t endFrame = -1;             // the run ends before this frame; -1: where the input ends it
  int refreshHz = -1;                // the screen the session ran on; -1: not recorded
  int desktopWidth = -1;
  int desktopHeight = -1;
  int workAreaHeight = -1;
  bool modesRecorded = false;  // the display modes full screen offered ("modes" line)
  std::vector<DisplayMode> modes;
  std::vector<bool> displayAnswers;  // whether the screen took each display setting, in order
};

// The first line of a session file, after any "#" comment lines.
inline constexpr char kSessionMark[] = "0 recorded";

// True when the script text is a recorded session (its first line is "0 recorded").
bool IsRecordedSession(std::string_view text);
// Parses a recorded session; on error returns false and sets error to "LINE: message".
bool ParseRecordedSession(std::string_view text, RecordedSession& out, std::string& error);
// One event as a line without its newline; the parsers read it back unchanged.
std::string FormatSessionEvent(const SessionEvent& e);

// Wraps `inner` so that the session is written to `file` (created or emptied); `endFrame` > 0
// ends the replay there (the session's --frames).
std::unique_ptr<Backend> MakeRecordingBackend(std::unique_ptr<Backend> inner,
                                              const std::filesystem::path& file, int64_t endFrame,
                                              std::string& error);
// Wraps `inner` (headless) so that it gives back what the session took.
std::unique_ptr<Backend> MakeReplayBackend(std::unique_ptr<Backend> inner, RecordedSession session);
// Writes the rest of a recording and closes its file; false with the error when a write failed.
// True at once when p is not recording.
bool FinishRecording(Platform& p, std::string& error);

// Whether sound h still plays, as the session has it: a replay gives the recorded answer (the
// mixer's `mixerAnswer` until one was recorded), a recording writes the answer down.
bool SessionSoundPlaying(Platform& p, SoundHandle h, bool mixerAnswer);
// The play cursor of sound h, the same way.
int64_t SessionSoundPosition(Platform& p, SoundHandle h, int64_t mixerPosition);
// Sound h was loaded: a recording writes its handle down, a replay takes its handle for the one
// the session's sound had.
void SessionSoundAdded(Platform& p, SoundHandle h);
// Sound h was released: its answers no longer hold.
void SessionSoundReleased(Platform& p, SoundHandle h);

}  // namespace vesk

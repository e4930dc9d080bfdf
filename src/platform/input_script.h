// Scripted input: "FRAME ACTION ARGS" lines that a test or a smoke run feeds to the engine, one
// event per line, applied at the start of the numbered frame. Two actions change files instead,
// for screens that watch a file the player edits: "copy FROM TO" and "remove PATH".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct InputState;

struct InputEvent {
  enum class Kind {
    kMove,
    kPress,
    kRelease,
    kWheel,
    kKeyDown,
    kKeyUp,
    kDrop,
    kText,
    kClose,
    kCopyFile,
    kRemoveFile
  };
  int64_t frame = 0;
  Kind kind = Kind::kMove;
  int a = 0;           // x, button bit, wheel notches or key code
  int b = 0;           // y
  std::string text;    // typed text, a dropped or removed file, the file copied
  std::string target;  // where the file is copied to
};

struct InputScript {
  std::vector<InputEvent> events;  // sorted by frame, stable
  size_t next = 0;
};

// Parses a script; on error returns false and sets error to "LINE: message".
bool ParseInputScript(std::string_view text, InputScript& out, std::string& error);

// Applies every event of frames up to `frame` to the input state. Returns false when a `close`
// event was applied.
bool ApplyInputScript(InputScript& script, int64_t frame, InputState& input);

// DirectInput key codes by name ("ESCAPE", "RETURN", "A", ...); -1 when unknown.
int KeyCodeFromName(std::string_view name);
std::string_view KeyNameFromCode(int code);

}  // namespace vesk

// The `--input` file of `vesk play`: any text a test, a smoke run or a user hands over, an input
// script or a recorded session. Parsing either fails with a line number or gives events in frame
// order that apply to an input state without reading past its key table or overflowing a counter;
// a session also replays through its backend.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input_record.h"
#include "platform/input_script.h"
#include "platform/platform.h"

namespace {

void CheckError(const std::string& error) {
  if (error.empty() || error.find(": ") == std::string::npos) __builtin_trap();
}

// Frame by frame up to the last event, the way PumpMessages and the engine ask.
void ReplaySession(const std::string_view text) {
  vesk::RecordedSession session;
  std::string error;
  if (!vesk::ParseRecordedSession(text, session, error)) return CheckError(error);
  int64_t last = 0;
  for (const vesk::SessionEvent& e : session.events) {
    if (e.frame < last) __builtin_trap();
    last = e.frame;
  }
  vesk::Platform p;
  p.backend = vesk::MakeReplayBackend(vesk::MakeHeadlessBackend(), std::move(session));
  for (int64_t frame = 0; frame <= last && frame < 4096; ++frame) {
    p.presentedFrames = frame;
    p.backend->Pump(p);
    p.backend->NowMs(p);
    if (frame % 7 == 0) vesk::SessionSoundAdded(p, int(frame % 4));
    vesk::SessionSoundPlaying(p, int(frame % 4), false);
    vesk::SessionSoundPosition(p, int(frame % 4), 0);
    p.backend->DisplayModes(p);
    p.backend->ApplyDisplayConfig(p);
    p.input.droppedFiles.clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (vesk::IsRecordedSession(text)) {
    ReplaySession(text);
    return 0;
  }
  vesk::InputScript script;
  std::string error;
  if (!vesk::ParseInputScript(text, script, error)) {
    CheckError(error);
    return 0;
  }
  vesk::InputState input;
  int64_t last = 0;
  for (const vesk::InputEvent& e : script.events) {
    if (e.frame < last) __builtin_trap();
    last = e.frame;
  }
  // Frame by frame up to the last event, the way the backend applies them.
  for (int64_t frame = 0; script.next < script.events.size(); ++frame) {
    if (frame < script.events[script.next].frame) frame = script.events[script.next].frame;
    vesk::ApplyInputScript(script, frame, input);
  }
  return 0;
}

// The `--input` file of `vesk play`: any text a test, a smoke run or a user hands over. Parsing
// either fails with a line number or gives events in frame order that apply to an input state
// without reading past its key table or overflowing a counter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input_script.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::InputScript script;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!vesk::ParseInputScript(text, script, error)) {
    if (error.empty() || error.find(": ") == std::string::npos) __builtin_trap();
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

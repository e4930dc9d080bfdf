// Player names inside text, and the speaker of the page.
#include <string>

#include "core/engine.h"
#include "text/message_chars.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Replaces every whole-character occurrence of `from` (never one that starts on a trail byte).
std::string ReplaceAligned(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.substr(i, from.size()) == from) {
      out.append(to);
      i += from.size();
      continue;
    }
    size_t len = ShiftJisCharLength(s, i);
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace

std::string SubstituteNames(const Engine& e, std::string_view text) {
  std::string out(text);
  for (int n = 0; n < 4; ++n) {
    const std::string& name = e.settings.playerNames[static_cast<size_t>(n)];
    // "＄０".."＄３": full-width dollar 0x8190, full-width digits 0x824F..
    const char wide[] = {'\x81', '\x90', '\x82', static_cast<char>(0x4F + n), '\0'};
    const char narrow[] = {'$', static_cast<char>('0' + n), '\0'};
    out = ReplaceAligned(out, wide, name);
    out = ReplaceAligned(out, narrow, name);
  }
  return out;
}

void SetSpeaker(Engine& e, std::string_view name, uint32_t colour) {
  e.message.speaker = std::string(name);
  e.message.speakerColour = colour;
  SetSpeakerPlate(e, e.message.speaker, colour);
}

}  // namespace vesk

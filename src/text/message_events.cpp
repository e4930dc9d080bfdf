// What a tag event does when the reveal reaches it, and whether it holds the text after it.
#include <algorithm>

#include "core/engine.h"
#include "graphics/layers.h"
#include "sound/sound.h"
#include "symbols/symbols.h"
#include "text/message_internal.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr int kVoiceTimerStart = 1000;
constexpr int kUnitsPerFrame = 16;

// "U": a voice started by a CV tag is waited for by the voice timer, else by the sound itself.
bool WaitForSound(Engine& e) {
  MessageState& m = e.message;
  if (m.voiceTimer > 0) {
    m.voiceTimer -= kUnitsPerFrame;
    if (m.voiceTimer > 0) return true;
    m.voiceTimer = 0;
    return false;
  }
  return !Skipping(e) && (IsVoicePlaying(e) || IsEffectPlaying(e));
}

// "SPR picture,slot,effect": the picture goes into that layout slot, the others stay.
void PutCharacter(Engine& e, const InlineCommand& c) {
  if (c.a < 0 || c.a >= kLayoutSlots) return;
  const int count = std::max(e.graphics.characterCount, c.a + 1);
  SetCharacterCount(e, count);
  for (int i = 0; i < count; ++i) SetCharacterName(e, i, i == c.a ? std::string_view(c.text) : "-");
  SetCharacters(e, c.b);
}

bool RunCommand(Engine& e, InlineCommand& c) {
  switch (c.kind) {
    case kInlineCv:
      if (Skipping(e)) return false;
      PlayVoice(e, c.text);
      e.message.voiceTimer = kVoiceTimerStart;
      e.message.voiceName = c.text;
      return false;
    case kInlineSe:
      PlayEffect(e, c.text);
      return false;
    case kInlineManp:
      // While skipping the text does not wait, so a symbol that pauses the script ends at once.
      if (!c.started) StartSymbol(e, c.text, c.a, Skipping(e));
      c.started = true;
      return !Skipping(e) && e.game.emotionBlocking != 0;
    case kInlineBg:
      SetBackground(e, c.text, c.a);
      return false;
    case kInlineFace:
      SetFace(e, c.text, c.a);
      return false;
    case kInlineSpr:
      PutCharacter(e, c);
      return false;
    case kInlineName:
      SetSpeaker(e, SubstituteNames(e, c.text), CellColour(e, kCellUnreadColour));
      return false;
    default:  // FLASH and SHAKE are accepted without effect
      return false;
  }
}

}  // namespace

bool FireEvent(Engine& e, size_t index) {
  MessageState& m = e.message;
  const int code = m.items[index].code;
  switch (code) {
    case kEventWaitSound:
      return WaitForSound(e);
    case kEventWaitVoice:
      return !Skipping(e) && IsVoicePlaying(e);
    case kEventWaitEffect:
      return !Skipping(e) && IsEffectPlaying(e);
    case kEventEffectsOff:
      StopEffectNow(e);
      return false;
    case kEventPageBreak:
      m.startIndex = static_cast<int>(index) + 1;
      SetSpeakerPlate(e, "", 0);
      return false;
    case kEventClick:
      if (Skipping(e) || e.game.clickState == 2) {
        e.game.clickState = 0;
        return false;
      }
      e.game.clickState = 1;
      return true;
    case kEventWait:
    case kEventBar:
      return false;
    default:
      if (code < 0 || static_cast<size_t>(code) >= m.commands.size()) return false;
      return RunCommand(e, m.commands[static_cast<size_t>(code)]);
  }
}

}  // namespace vesk

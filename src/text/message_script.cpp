// What the text commands of a script call, and the message speed taken from the settings.
#include <algorithm>

#include "core/engine.h"
#include "text/message_internal.h"
#include "text/message_text.h"

namespace vesk {
namespace {

enum MessageSlot : int {
  kSlotTextSpeed = 58,
  kSlotFastText = 61,
  kSlotAutoSpeed = 69,
};
constexpr int kTextSpeedSlider = 81;  // the settings screen's text-speed control

int Slot(const Engine& e, int slot) {
  return e.vars.settings[static_cast<size_t>(slot)];
}

// A five-step choice through its speed table, else the slider value itself.
int StepSpeed(const SpeedButtons& table, int value) {
  if (table.defined && value >= 0 && static_cast<size_t>(value) < table.speeds.size()) {
    return table.speeds[static_cast<size_t>(value)];
  }
  return value;
}

}  // namespace

void ShowScriptText(Engine& e, std::string_view text, bool readColour) {
  const uint32_t colour = CellColour(e, readColour ? kCellReadColour : kCellUnreadColour);
  ShowTextLine(e, SubstituteNames(e, text), colour);
}

void SetScriptSpeaker(Engine& e, std::string_view name) {
  SetSpeaker(e, SubstituteNames(e, name), CellColour(e, kCellUnreadColour));
}

void SetPlayerSpeaker(Engine& e, int player) {
  if (player < 0 || player > 3) return;
  SetScriptSpeaker(e, e.settings.playerNames[static_cast<size_t>(player)]);
}

// A page wait ends the accumulated text only under the text pause modes that accumulate it; in
// mode 0 every line already started its own auto wait.
void FinishPage(Engine& e) {
  if (e.settings.textPauseMode != 0) EndAccumulatedText(e);
}

void ApplyMessageSpeed(Engine& e) {
  MessageState& m = e.message;
  const SystemDefinition& d = e.systemDefinition;
  int speed;
  if (d.textSpeed.defined || e.settings.elements[kTextSpeedSlider].defined) {
    speed = StepSpeed(d.textSpeed, Slot(e, kSlotTextSpeed));
  } else {
    speed = Slot(e, kSlotFastText) != 0 ? 255 : 180;
  }
  m.textSpeed = std::clamp(speed, 0, 255);
  const int autoSpeed = std::clamp(StepSpeed(d.autoSpeed, Slot(e, kSlotAutoSpeed)), 0, 255);
  m.autoLevel = (255 - autoSpeed) / 16 + 1;
}

}  // namespace vesk

// Shared by the sound operations: refusal by mute and level, the missing-file reports, and the
// volume of a channel from a category and a file-name factor.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

// Refused by the category's mutes, or by a zero level where the operation tests it (separately
// for the classic and the knob scheme).
bool Refused(const Engine& e, int category, bool zeroClassic, bool zeroKnob);

// "CV: NAME がない" / "SE: NAME がない" to the run-time error report.
void ReportMissingVoice(Engine& e, std::string_view name);
void ReportMissingEffect(Engine& e, std::string_view name);

// Stops every loop channel but keeps CurrentLoopName, so the loop can be started again.
void StopLoopsKeepingName(Engine& e);

// Scaled(CategoryLevel(category) x factor / 256).
int FactorVolume(const Engine& e, int category, int factor);

}  // namespace vesk

/*
 * Decides whether a sound operation is refused, writes the missing-file reports and derives a
 * channel's volume from a category level and a per-file factor.
 */
#include "sound/sound_rules.h"

#include <string>

#include "core/engine.h"
#include "sound/sound_levels.h"

namespace vesk {
namespace {

constexpr const char* kMissing = " \x82\xAA\x82\xC8\x82\xA2";  // " がない"

}  // namespace

bool Refused(const Engine& e, int category, bool zeroClassic, bool zeroKnob) {
  if (CategoryRefused(e, category)) return true;
  const bool zeroTested = KnobScheme(e) ? zeroKnob : zeroClassic;
  return zeroTested && CategoryLevel(e, category) == 0;
}

void ReportMissingVoice(Engine& e, std::string_view name) {
  Report(e, "CV: " + std::string(name) + kMissing);
}

void ReportMissingEffect(Engine& e, std::string_view name) {
  Report(e, "SE: " + std::string(name) + kMissing);
}

int FactorVolume(const Engine& e, int category, int factor) {
  // Factor 256 is unity: level 200 with factor 128 gives 200 * 128 / 256 = 100 before Scaled, and
  // the division truncates.
  return Scaled(e, CategoryLevel(e, category) * factor / 256);
}

}  // namespace vesk

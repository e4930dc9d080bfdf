// Sound levels and refusals: the two volume schemes (classic five levels with mute flags, or up
// to ten knobs), the master scaling every volume goes through, and the per-character voice
// factors and filters chosen by file name.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

bool KnobScheme(const Engine& e);
int CategoryLevel(const Engine& e, int category);
// Stores a level into whichever field holds it in the current scheme (the master ramp uses it).
void SetCategoryLevel(Engine& e, int category, int level);
int Scaled(const Engine& e, int level);
bool CategoryRefused(const Engine& e, int category);
bool KnobMuted(const Engine& e, int category);
int VoiceVolumeFactor(const Engine& e, std::string_view name);
bool IsFilteredOut(const Engine& e, std::string_view name);

}  // namespace vesk

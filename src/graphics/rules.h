// Rule pictures for wipe transitions: the generated rules (ten shapes over the game screen) and
// rule pictures loaded from the game's pictures.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "platform/platform.h"

namespace vesk {

struct Engine;

constexpr int kRuleTypeCount = 10;

// Fills `levels` (width × height grey levels, rows top to bottom, starting black) with rule type
// 0..9; another type leaves it black. Types 2..7 draw from `random`.
void BuildRuleLevels(std::vector<uint8_t>& levels, int width, int height, int type,
                     RandomGenerator& random);

// Builds the generated rule of `type` over the game screen into the transition state (an 8-bit
// grey buffer and its rule image), replacing the previous one.
void BuildRule(Engine& e, int type);
void FreeGeneratedRule(Engine& e);

// Loads `name` as the file rule of effects 5..10 and 126, replacing the previous one; an empty
// name only frees it. A missing picture leaves no rule (the wipe then draws nothing).
void LoadRulePicture(Engine& e, std::string_view name);

// Remakes the file rule's image from its kept pixels (after the drawing device was rebuilt).
void ReloadFadeMask(Engine& e);

}  // namespace vesk

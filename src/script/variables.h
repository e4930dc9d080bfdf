// The script-visible variables: ten banks addressed by one variable number.
#pragma once

#include <array>
#include <cstdint>

namespace vesk {

struct VariableStore {
  std::array<int32_t, 1000> scene{};    // S bank: engine state cells every subsystem shares
  std::array<int32_t, 100> settings{};  // G bank: the player's settings slots
};

}  // namespace vesk

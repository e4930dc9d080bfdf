// Shared inside the battle: the step of the fight and the two attack resolutions (battle_rules),
// the picture loading (battle_start) and the layout's origin on the game screen.
#pragma once

#include <string_view>

#include "battle/battle_state.h"

namespace vesk {

struct Engine;

inline constexpr int kBattleWidth = 1024;
inline constexpr int kBattleHeight = 768;

// Hit-flash frames after an unguarded hit, and after a guarded hit that still hurts.
inline constexpr int kFlashHit = 8;
inline constexpr int kFlashGuarded = 4;
// Timers (damage pictures, poison) drop by this much each step.
inline constexpr int kTimerStep = 33;
inline constexpr int kPoisonPeriod = 1000;
inline constexpr int kBattleWon = 1;
inline constexpr int kBattleLost = 2;
inline constexpr int kResultVariable = 100;  // V100

// The k-th (1-based) entry of a list of five or ten, 0 or empty outside it.
template <typename List>
auto Nth(const List& list, int k) {
  using Value = typename List::value_type;
  if (k < 1 || static_cast<size_t>(k) > list.size()) return Value{};
  return list[static_cast<size_t>(k - 1)];
}

// The layout's top-left on the game screen: the 1024 x 768 picture is centred.
int BattleOriginX(const Engine& e);
int BattleOriginY(const Engine& e);

// Charge level from the charge: 0..5, and 4 instead of 5 while the opponent's hit points are above
// the base damage of a level-5 attack.
int ChargeLevel(const BattleState& b);
// One step of the fight (every two frames).
void RunBattleStep(Engine& e);
void ResolveOpponentAttack(Engine& e);
void ResolvePlayerAttack(Engine& e, int level);
// Starts an animation of the battle in emotion-symbol slot 0, placed at the layout's origin.
void StartBattleSymbol(Engine& e, std::string_view name);

}  // namespace vesk

// What a battle keeps: the definition read from "mapctrl" for the battle being fought, the
// fighters' and gauges' run-time values, and the battle's pictures (each a pixel buffer kept
// beside its drawable image, so the images can be made again after a lost graphics device).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "window/window_state.h"

namespace vesk {

inline constexpr int kBattleLevels = 5;     // player attack levels and opponent attacks 1..5
inline constexpr int kBattleSpecials = 10;  // ATK_SP and ATK_MULTI entries 1..10
inline constexpr int kBattleStages = 10;
inline constexpr int kBattleListLimit = 100;  // COMBO and SEQ entries

// One fighter picture of a stage list: shown until the fighter's hit points fall below
// `percent` of the maximum (when a further entry exists).
struct BattleStage {
  std::string picture;
  int percent = 0;
};

// The ":VARNOK" section and the battle's own section of "mapctrl" (docs/battle.md).
struct BattleDefinition {
  // Global section.
  int playerHp = 0;
  int guardTime = 100;
  int chargeMax = 0;
  int chargeUp = 0;
  int chargeDown = 0;
  std::array<int, kBattleLevels> attackPower{};
  std::array<std::string, kBattleLevels> opponentDamagePicture;  // also ATK_DAMAGE_R
  std::array<int, kBattleLevels> opponentDamageTime{};
  int comboX = 0;
  int comboY = 0;
  std::vector<int> combo{10};  // multipliers in tenths, never empty
  // Battle section.
  std::string background = "brt_bg2";
  std::vector<BattleStage> leftStages;
  std::vector<BattleStage> rightStages;
  int opponentHp = 0;
  int power = 0;
  int powerMax = 0;
  std::string opponentName;
  int leftX = 0;
  int rightX = 0;
  int rightY = 0;
  int finish = 0;
  std::array<int, kBattleSpecials> attackMulti{};
  std::array<int, kBattleLevels> attackReduce{};
  std::array<int, kBattleLevels> attackDelay{};
  std::array<int, kBattleSpecials> specialKind{};
  std::array<int, kBattleSpecials> specialValue{};
  std::array<uint32_t, kBattleLevels> attackColour{};  // 0xRRGGBB
  std::array<std::string, kBattleLevels> attackAnimation;
  std::array<std::string, kBattleLevels> playerDamagePicture;
  std::array<int, kBattleLevels> playerDamageTime{};
  std::array<std::string, kBattleLevels> playerHitSound;    // DAM_L_SE
  std::array<std::string, kBattleLevels> opponentHitSound;  // DAM_R_SE
  std::vector<int> sequence;                                // opponent attacks 1..5
};

// Button pictures by state: 0 unavailable, 1 available, 2 hovered, 3 hovered and held.
using BattleButtonPictures = std::array<WindowPicture, 4>;

struct BattlePictures {
  WindowPicture background;
  WindowPicture frame;
  WindowPicture maskLeft;
  WindowPicture maskRight;
  BattleButtonPictures attackButton;
  BattleButtonPictures guardButton;
  BattleButtonPictures specialButton;
  WindowPicture hpLeft;
  WindowPicture hpRight;
  WindowPicture chargeGauge;
  WindowPicture digits;
  WindowPicture flashLeft;
  WindowPicture flashRight;
  WindowPicture plateLeft;
  WindowPicture plateRight;
  WindowPicture fighters;  // both fighters through their masks, 1024 x 768
};

struct BattleState {
  bool running = false;  // between StartBattle and CloseBattle
  BattleDefinition def;
  int playerHp = 0;
  int playerHpMax = 0;
  int opponentHp = 0;
  int opponentHpMax = 0;
  int power = 0;
  int powerMax = 0;
  int charge = 0;  // no lower bound
  int chargeLevel = 0;
  int guard = 0;
  int chosenLevel = 0;  // player attack waiting for its animation; 0 none
  int comboIndex = 0;
  int multiplier = 10;
  int sequencePos = 0;
  int attack = 1;  // the opponent's current attack k
  int windUp = 0;
  int opponentState = 0;  // 0 winding up, 1 attacking
  int phase = 0;          // 0 launch, 1 animation running, 2 resolve
  int launchGuard = 0;
  int poisonTicks = 0;
  int poisonTimer = 0;
  int poisonDamage = 0;
  int playerFlash = 0;
  int opponentFlash = 0;
  int playerDamageTimer = 0;
  int opponentDamageTimer = 0;
  int playerStage = 0;
  int opponentStage = 0;
  std::string leftPicture;
  std::string rightPicture;
  std::string playerName;
  bool ended = false;
  int stepAccumulator = 0;
  int hovered = 0;  // button 1..6; 0 none
  BattlePictures pictures;
};

}  // namespace vesk

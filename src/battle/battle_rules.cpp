// The fight itself: the step every two frames (charge, guard, wind-up, poison, damage pictures)
// and what an opponent's and a player's attack do when they land.
#include <algorithm>
#include <cstdint>

#include "archive/assets.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "core/engine.h"
#include "sound/sound.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

constexpr char kDefenceSymbol[] = "DEFENCE";
constexpr char kLoseSymbol[] = "BATTLE_LOSE";
constexpr char kWinSymbol[] = "BATTLE_WIN";

// A damage picture is shown only when it can be: a sprite set of "_sprset" or a picture.
bool PictureUsable(Engine& e, const std::string& name) {
  if (name.empty()) return false;
  const ImageAliasLists sets{e.startup.sets.spriteAliases, {}};
  return ImageExists(e, name, sets);
}

// An unusable name leaves the shown picture as it is; the caller's damage timer still runs and
// later puts back the stage picture.
void ShowDamagePicture(Engine& e, const std::string& name, std::string& shown) {
  if (!PictureUsable(e, name)) return;
  shown = name;
  ComposeFighters(e, true);
}

void PlayHitSound(Engine& e, const std::string& name) {
  if (!name.empty()) PlayEffect(e, name);
}

// The fighter moves on to its next stage picture once its hit points fall below the stage's
// share of the maximum.
void AdvanceStage(Engine& e, const std::vector<BattleStage>& stages, int hp, int hpMax, int& stage,
                  std::string& shown) {
  // Nothing happens before the first stage or on the last one, and at most one stage is passed per
  // call. E.g. a percent of 50 with hpMax 200 gives a threshold of 100, so hp 99 moves on.
  if (stage < 0 || static_cast<size_t>(stage) + 1 >= stages.size()) return;
  // Worked in 64 bits so percent times hpMax cannot overflow int.
  const int64_t threshold = int64_t{stages[static_cast<size_t>(stage)].percent} * hpMax / 100;
  if (hp >= threshold) return;
  ++stage;
  shown = stages[static_cast<size_t>(stage)].picture;
  ComposeFighters(e, true);
}

std::string StagePicture(const std::vector<BattleStage>& stages, int stage) {
  if (stage < 0 || static_cast<size_t>(stage) >= stages.size()) return {};
  return stages[static_cast<size_t>(stage)].picture;
}

// A damage picture whose time is up gives way to the fighter's stage picture.
void CountDownDamagePicture(Engine& e, int& timer, const std::vector<BattleStage>& stages,
                            int stage, std::string& shown) {
  // A timer of 0 means no damage picture is up. E.g. 100 falls to 67, 34 and 1, then below 0 on
  // the fourth step, which sets it to 0 and puts back the stage picture.
  if (timer == 0) return;
  timer -= kTimerStep;
  if (timer > 0) return;
  timer = 0;
  shown = StagePicture(stages, stage);
  ComposeFighters(e, true);
}

void RunPoison(BattleState& b) {
  // With poisonTimer starting at 1000 and falling 33 a step, a tick lands every 31st step, each
  // taking poisonDamage and flashing the player.
  if (b.poisonTicks <= 0) return;
  b.poisonTimer -= kTimerStep;
  if (b.poisonTimer >= 0) return;
  b.poisonTimer = kPoisonPeriod;
  --b.poisonTicks;
  b.playerHp -= b.poisonDamage;
  b.playerFlash = kFlashHit;
}

void NextOpponentAttack(BattleState& b) {
  const std::vector<int>& seq = b.def.sequence;
  ++b.sequencePos;
  // Wraps to the start of the order after its last entry.
  if (b.sequencePos < 0 || static_cast<size_t>(b.sequencePos) >= seq.size()) b.sequencePos = 0;
  b.attack = seq.empty() ? 1 : seq[static_cast<size_t>(b.sequencePos)];
  b.windUp = Nth(b.def.attackDelay, b.attack);
  b.opponentState = 0;
  b.phase = 0;
}

void HitPlayer(Engine& e, int kind, int value) {
  BattleState& b = e.battle;
  const int k = b.attack;
  if (kind == 1) {
    // Kind 1 raises power by value up to powerMax but never lowers a power already above powerMax;
    // every other kind resets the player's combo.
    b.power = std::max(b.power, std::min(b.power + value, b.powerMax));
  } else {
    b.comboIndex = 0;
  }
  // Damage is attackMulti tenths of power: a multi of 15 with power 40 gives 60.
  const int damage = static_cast<int>(int64_t{Nth(b.def.attackMulti, k)} * b.power / 10);
  b.playerHp -= damage;
  b.playerFlash = kFlashHit;
  if (kind == 3) {
    b.poisonTimer = kPoisonPeriod;
    // Kind 3 poisons for value ticks, each as strong as this hit.
    b.poisonDamage = damage;
    b.poisonTicks = value;
  }
  b.playerDamageTimer = Nth(b.def.playerDamageTime, k);
  ShowDamagePicture(e, Nth(b.def.playerDamagePicture, k), b.leftPicture);
  PlayHitSound(e, Nth(b.def.playerHitSound, k));
}

void GuardedHit(BattleState& b, int kind, int value) {
  // A guarded hit costs charge, floored at 0; only kind 2 still hurts, by power times value / 10,
  // with the shorter flash.
  b.charge = std::max(0, b.charge - Nth(b.def.attackReduce, b.attack));
  if (kind != 2) return;
  b.playerHp -= static_cast<int>(int64_t{b.power} * value / 10);
  b.playerFlash = kFlashGuarded;
}

// Launch, wait for the animation, resolve: one phase a step.
void RunAttackPhase(Engine& e) {
  BattleState& b = e.battle;
  if (b.phase == 0) {
    // The guard is sampled at launch, so pressing or releasing guard during the animation does not
    // change how the attack resolves.
    b.launchGuard = b.guard;
    StartBattleSymbol(e, b.guard ? kDefenceSymbol : Nth(b.def.attackAnimation, b.attack));
    b.phase = 1;
  } else if (b.phase == 1) {
    if (e.game.emotionBlocking == 0) b.phase = 2;
  } else {
    ResolveOpponentAttack(e);
  }
}

void RunOpponentStep(Engine& e) {
  BattleState& b = e.battle;
  CountDownDamagePicture(e, b.playerDamageTimer, b.def.leftStages, b.playerStage, b.leftPicture);
  CountDownDamagePicture(e, b.opponentDamageTimer, b.def.rightStages, b.opponentStage,
                         b.rightPicture);
  RunPoison(b);
  // While an attack is going through its phases, the wind-up and the loss check wait.
  if (b.opponentState == 1) return RunAttackPhase(e);
  b.windUp -= kTimerStep;
  if (b.windUp <= 0) {
    b.windUp = 0;
    b.opponentState = 1;
    b.phase = 0;
  } else {
    b.windUp -= kTimerStep;
  }
  // Loss is checked only while the opponent is winding up.
  if (b.opponentState == 0 && b.playerHp <= 0) {
    b.playerHp = 0;
    e.vars.v[kResultVariable] = kBattleLost;
    b.ended = true;
    StartBattleSymbol(e, kLoseSymbol);
  }
}

}  // namespace

int ChargeLevel(const BattleState& b) {
  // Without a charge maximum there is no level.
  if (b.def.chargeMax <= 0) return 0;
  // E.g. a charge of 650 with chargeMax 1000 gives 3250 / 1000 = 3; a full charge gives 5.
  const int64_t level = int64_t{b.charge} * 5 / b.def.chargeMax;
  const int clamped = static_cast<int>(std::clamp<int64_t>(level, 0, 5));
  if (clamped == 5 && b.opponentHp > Nth(b.def.attackPower, 5)) return 4;
  return clamped;
}

void RunBattleStep(Engine& e) {
  BattleState& b = e.battle;
  b.chargeLevel = ChargeLevel(b);
  if (b.guard) {
    // Guarding drains charge with no floor, and only the top is clamped below; ChargeLevel turns a
    // negative charge into level 0.
    b.charge -= b.def.chargeDown;
    // Guarding once the remaining wind-up is within guardTime makes RunOpponentStep launch the
    // attack on this same step.
    if (b.windUp <= b.def.guardTime) b.windUp = 0;
  } else {
    b.charge += b.def.chargeUp;
  }
  b.charge = std::min(b.charge, b.def.chargeMax);
  RunOpponentStep(e);
}

void ResolveOpponentAttack(Engine& e) {
  BattleState& b = e.battle;
  const int kind = Nth(b.def.specialKind, b.attack);
  const int value = Nth(b.def.specialValue, b.attack);
  if (b.launchGuard) {
    GuardedHit(b, kind, value);
  } else {
    HitPlayer(e, kind, value);
  }
  // Hit points stop at 0, so the bar and the loss check never see a negative value.
  b.playerHp = std::max(b.playerHp, 0);
  AdvanceStage(e, b.def.leftStages, b.playerHp, b.playerHpMax, b.playerStage, b.leftPicture);
  NextOpponentAttack(b);
}

void ResolvePlayerAttack(Engine& e, int level) {
  BattleState& b = e.battle;
  b.opponentFlash = kFlashHit;
  const std::vector<int>& combo = b.def.combo;
  // comboIndex picks the multiplier and stops at the last entry: with {10, 12, 15}, successive
  // hits use 10, 12, 15, 15.
  b.multiplier = combo.empty() ? 10 : combo[static_cast<size_t>(b.comboIndex)];
  b.comboIndex = std::min(b.comboIndex + 1, static_cast<int>(combo.size()) - 1);
  b.opponentHp -= static_cast<int>(int64_t{Nth(b.def.attackPower, level)} * b.multiplier / 10);
  // Each level spends a fifth of chargeMax: level 3 with chargeMax 1000 costs 600.
  b.charge -= static_cast<int>(int64_t{level} * b.def.chargeMax / 5);
  // With finish set, only a level-5 attack can take the last hit point.
  if (b.def.finish != 0 && level < 5 && b.opponentHp < 1) b.opponentHp = 1;
  if (b.opponentHp < 1) {
    b.opponentHp = 0;
    e.vars.v[kResultVariable] = kBattleWon;
    b.ended = true;
    StartBattleSymbol(e, kWinSymbol);
  }
  AdvanceStage(e, b.def.rightStages, b.opponentHp, b.opponentHpMax, b.opponentStage,
               b.rightPicture);
  b.opponentDamageTimer = Nth(b.def.opponentDamageTime, level);
  ShowDamagePicture(e, Nth(b.def.opponentDamagePicture, level), b.rightPicture);
  PlayHitSound(e, Nth(b.def.opponentHitSound, level));
}

}  // namespace vesk

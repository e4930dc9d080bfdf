// The fight's arithmetic and timing on an engine without a battle screen: charge and charge
// level, the guard window, the opponent's wind-up and attack order, damage with combos, poison
// and FINISH, stage and damage pictures, and the result in V100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "graphics/graphics_fixture.h"

namespace vesk::test {
namespace {

// Sets a known battle on a 160 x 120 graphics game: a 100-point gauge that gains 5 a step and
// loses 7 while guarding, five attack levels, an opponent that only uses attack 1, and a 300
// wind-up. Both fighters start at 1000 of 1000 with power 10.
class BattleRules : public ::testing::Test {
 protected:
  BattleRules() : g(160, 120) {
    BattleDefinition& d = b().def;
    d.chargeMax = 100;
    d.chargeUp = 5;
    d.chargeDown = 7;
    d.attackPower = {100, 200, 300, 400, 500};
    d.attackDelay = {300, 300, 300, 300, 300};
    // The opponent's damage is attackMulti x power / 10, so attack 1 deals 10 x 10 / 10 = 10 here.
    d.attackMulti = {10, 20, 30, 40, 50};
    d.sequence = {1};
    b().running = true;
    b().playerHp = b().playerHpMax = 1000;
    b().opponentHp = b().opponentHpMax = 1000;
    b().power = 10;
    b().powerMax = 100;
    b().attack = 1;
    b().windUp = 300;
  }
  BattleState& b() { return g.e->battle; }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) RunBattleStep(*g.e);
  }
  // A won fight leaves 1 here and a lost one leaves 2.
  int V100() const { return g.e->vars.v[100]; }
  GraphicsGame g;
};

// Levels rise every 20 points, so 59 gives 2, 20 gives 1 and 19 gives 0. A full gauge gives 5 only
// when a level-5 hit of 500 x 10 / 10 = 500 can take all the opponent's points; otherwise it gives
// 4.
TEST_F(BattleRules, ChargeLevelFollowsTheCharge) {
  const struct {
    int charge, opponentHp, level;
  } cases[] = {
      {59, 1000, 2},  // buttons 1 and 2
      {19, 1000, 0}, {20, 1000, 1},
      {99, 1000, 4}, {100, 1000, 4},  // full, but the opponent has more than a level-5 attack deals
      {100, 500, 5}, {-30, 1000, 0},
  };
  for (const auto& c : cases) {
    b().charge = c.charge;
    b().opponentHp = c.opponentHp;
    EXPECT_EQ(ChargeLevel(b()), c.level) << c.charge << " " << c.opponentHp;
  }
  // With a zero maximum the level is 0 whatever the charge.
  b().def.chargeMax = 0;
  EXPECT_EQ(ChargeLevel(b()), 0) << "no gauge, no level";
}

// Each step adds 5 up to the maximum, so 97 stops at 100. Guarding takes 7 instead, with no floor,
// so 3 becomes -4. The 3000 wind-up keeps the opponent from launching during the step.
TEST_F(BattleRules, ChargeGrowsUpToItsMaximumAndGuardingSpendsIt) {
  const struct {
    int charge, guard, after;
  } cases[] = {
      {0, 0, 5}, {97, 0, 100}, {100, 0, 100}, {50, 1, 43}, {3, 1, -4},  // no lower bound
  };
  for (const auto& c : cases) {
    b().charge = c.charge;
    b().guard = c.guard;
    b().windUp = 3000;
    Steps(1);
    EXPECT_EQ(b().charge, c.after) << c.charge << " guard " << c.guard;
  }
  // The level is taken before the step changes the charge.
  b().guard = 0;
  // 39 is level 1 but 44 would be level 2, so a chargeLevel of 1 shows it was read before the +5.
  b().charge = 39;
  Steps(1);
  EXPECT_EQ(b().chargeLevel, 1);
  EXPECT_EQ(b().charge, 44);
}

// The fifth step leaves the wind-up at -30 with the opponent still idle. The sixth sets it to 0
// and starts the attack, and the resolve restores the 300.
TEST_F(BattleRules, WindUpCountsDownBy66AndTheAttackLaunchesTheStepAfterItEnds) {
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    seen.push_back(b().windUp);
  }
  EXPECT_EQ(seen, (std::vector<int>{234, 168, 102, 36, -30}));
  EXPECT_EQ(b().opponentState, 0);
  Steps(1);
  EXPECT_EQ(b().windUp, 0);
  EXPECT_EQ(b().opponentState, 1);
  EXPECT_EQ(b().phase, 0);
  Steps(1);
  EXPECT_EQ(b().phase, 1) << "launched in the seventh step";
  EXPECT_EQ(b().playerHp, 1000);
  Steps(1);
  EXPECT_EQ(b().phase, 2) << "no animation holds the battle";
  Steps(1);
  EXPECT_EQ(b().playerHp, 1000 - 10 * 10 / 10);
  EXPECT_EQ(b().opponentState, 0);
  EXPECT_EQ(b().windUp, 300);
}

// With guardTime 100, guarding at a wind-up of 100 or less starts the attack in that same step;
// 101 is outside the window.
TEST_F(BattleRules, GuardingInsideTheWindowBringsTheAttackAtOnce) {
  b().def.guardTime = 100;
  const struct { int windUp, state; } cases[] = {{101, 0}, {100, 1}, {40, 1}};
  for (const auto& c : cases) {
    b().opponentState = 0;
    b().windUp = c.windUp;
    b().guard = 1;
    Steps(1);
    EXPECT_EQ(b().opponentState, c.state) << c.windUp;
  }
}

// Starting at entry 2 of the order {2, 1}, each nine-step round resolves one attack and wraps to
// the next entry, dealing 30 and then 10.
TEST_F(BattleRules, TheOpponentFollowsItsOrderFromTheStart) {
  b().def.sequence = {2, 1};
  b().def.attackMulti = {10, 30, 0, 0, 0};
  b().attack = 2;
  std::vector<int> attacks, damage;
  for (int round = 0; round < 4; ++round) {
    const int hp = b().playerHp;
    attacks.push_back(b().attack);
    Steps(9);  // six steps of wind-up, launch, animation, resolve
    damage.push_back(hp - b().playerHp);
  }
  EXPECT_EQ(attacks, (std::vector<int>{2, 1, 2, 1}));
  EXPECT_EQ(damage, (std::vector<int>{30, 10, 30, 10}));
}

// Hits in a row take the combo table's multipliers in turn. Past its end the last entry holds, so
// the fourth hit is again 100 x 15 / 10 = 150.
TEST_F(BattleRules, ComboMultipliesSuccessiveHitsUntilTheOpponentLandsOne) {
  b().def.combo = {10, 12, 15};
  std::vector<int> damage, multipliers;
  auto hit = [&] {
    const int hp = b().opponentHp;
    ResolvePlayerAttack(*g.e, 1);
    damage.push_back(hp - b().opponentHp);
    multipliers.push_back(b().multiplier);
  };
  for (int i = 0; i < 4; ++i) hit();
  EXPECT_EQ(damage, (std::vector<int>{100, 120, 150, 150}));
  EXPECT_EQ(b().comboIndex, 2);
  // An unguarded hit of kind 1 keeps the combo and raises the power up to its cap.
  b().def.specialKind[0] = 1;
  // Power 10 + 95 is capped at powerMax 100.
  b().def.specialValue[0] = 95;
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().comboIndex, 2);
  EXPECT_EQ(b().power, 100);
  // Any other kind starts the combo again; a guarded one does not.
  b().def.specialKind[0] = 0;
  b().launchGuard = 1;
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().comboIndex, 2);
  b().launchGuard = 0;
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().comboIndex, 0);
  hit();
  EXPECT_EQ(damage.back(), 100);
  EXPECT_EQ(multipliers, (std::vector<int>{10, 12, 15, 15, 10}));
}

// Each level costs a fifth of the 100-point gauge, so level 3 takes 60 and leaves 40.
TEST_F(BattleRules, ThePlayersAttackCostsItsShareOfTheGauge) {
  b().charge = 100;
  ResolvePlayerAttack(*g.e, 3);
  EXPECT_EQ(b().charge, 40);
  EXPECT_EQ(b().opponentFlash, 8);
}

// A guarded hit takes attackReduce 30 from the charge, clamped at 0, and costs no hit points. A
// kind-2 hit still deals 40 x 5 / 10 = 20 through the guard.
TEST_F(BattleRules, GuardedHitsCostChargeAndKind2StillHurts) {
  b().def.attackReduce = {30, 0, 0, 0, 0};
  b().launchGuard = 1;
  b().charge = 20;
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().charge, 0) << "never below 0";
  EXPECT_EQ(b().playerHp, 1000);
  b().def.specialKind[0] = 2;
  b().def.specialValue[0] = 5;
  b().power = 40;
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().playerHp, 1000 - 40 * 5 / 10);
  EXPECT_EQ(b().playerFlash, 4);
}

// Value 2 repeats the 50-point hit twice, 31 steps apart, and then stops. The 30000 attackDelay
// keeps any new attack out of these steps.
TEST_F(BattleRules, PoisonRepeatsTheHitEvery31Steps) {
  b().def.specialKind[0] = 3;
  b().def.specialValue[0] = 2;
  b().def.attackDelay = {30000, 0, 0, 0, 0};
  b().power = 50;
  ResolveOpponentAttack(*g.e);  // 10 x 50 / 10 = 50
  EXPECT_EQ(b().playerHp, 950);
  std::vector<int> hp;
  for (int i = 0; i < 4; ++i) {
    Steps(31);
    hp.push_back(b().playerHp);
  }
  EXPECT_EQ(hp, (std::vector<int>{900, 850, 850, 850}));
  EXPECT_EQ(b().poisonTicks, 0);
}

// FINISH holds the opponent at 1 point when 250 - 300 would give -50. Only a level-5 hit takes the
// last point and ends the fight as a win.
TEST_F(BattleRules, FinishLeavesTheOpponentAtOneUntilALevel5Attack) {
  b().def.finish = 1;
  b().opponentHp = 250;
  ResolvePlayerAttack(*g.e, 3);  // would leave -50
  EXPECT_EQ(b().opponentHp, 1);
  EXPECT_FALSE(b().ended);
  ResolvePlayerAttack(*g.e, 5);
  EXPECT_EQ(b().opponentHp, 0);
  EXPECT_TRUE(b().ended);
  EXPECT_EQ(V100(), 1);
  // Without FINISH any level ends the fight.
  b().def.finish = 0;
  b().ended = false;
  b().opponentHp = 50;
  ResolvePlayerAttack(*g.e, 1);
  EXPECT_EQ(b().opponentHp, 0);
  EXPECT_TRUE(b().ended);
}

// The 100-point hit on 5 points is clamped to 0. The loss itself is only recorded by the next
// step.
TEST_F(BattleRules, ThePlayerLosesWhenWindingUpWithNoHitPointsLeft) {
  b().playerHp = 5;
  b().def.attackMulti = {100, 0, 0, 0, 0};
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().playerHp, 0) << "held at 0";
  EXPECT_FALSE(b().ended) << "decided in the next step";
  Steps(1);
  EXPECT_TRUE(b().ended);
  EXPECT_EQ(V100(), 2);
}

// A fighter moves to its next stage once its hit points fall below the stage's percentage of its
// maximum. So 500 of 1000 stays on A at 50%, but 499 moves to B.
TEST_F(BattleRules, FightersChangeStageBelowTheirPercentage) {
  b().def.leftStages = {{"A", 50}, {"B", 0}};
  b().def.rightStages = {{"X", 40}, {"Y", 0}};
  b().leftPicture = "A";
  b().rightPicture = "X";
  b().def.attackMulti = {500, 1, 0, 0, 0};
  b().power = 10;
  b().playerHp = 1000;
  ResolveOpponentAttack(*g.e);  // 500: exactly half
  EXPECT_EQ(b().leftPicture, "A");
  b().attack = 2;
  ResolveOpponentAttack(*g.e);  // 499
  EXPECT_EQ(b().leftPicture, "B");
  EXPECT_EQ(b().playerStage, 1);
  b().attack = 1;
  ResolveOpponentAttack(*g.e);  // the last stage stays
  EXPECT_EQ(b().playerStage, 1);
  // A level-1 hit of 100 leaves 400, which is not below 40% of 1000, so X stays.
  b().opponentHp = 500;
  ResolvePlayerAttack(*g.e, 1);
  EXPECT_EQ(b().rightPicture, "X");
  ResolvePlayerAttack(*g.e, 1);  // 300 < 400
  EXPECT_EQ(b().rightPicture, "Y");
}

// A damage picture replaces the stage picture for its time, but only when its file exists. The
// timer of 66 outlasts one step, and the following step restores A.
TEST_F(BattleRules, DamagePicturesShowForTheirTimeWhenTheyExist) {
  g.AddSolid("HURT", 4, 4, 0xFFFF0000u);
  b().def.leftStages = {{"A", 0}};
  b().leftPicture = "A";
  b().def.playerDamagePicture = {"HURT", "NOSUCH", "", "", ""};
  b().def.playerDamageTime = {66, 66, 0, 0, 0};
  b().def.attackDelay = {30000, 30000, 0, 0, 0};
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().leftPicture, "HURT");
  EXPECT_EQ(b().playerDamageTimer, 66);
  Steps(1);
  EXPECT_EQ(b().leftPicture, "HURT");
  Steps(1);
  EXPECT_EQ(b().leftPicture, "A") << "back to the stage picture";
  b().attack = 2;
  ResolveOpponentAttack(*g.e);
  EXPECT_EQ(b().leftPicture, "A") << "a picture that does not exist is not shown";
}

}  // namespace
}  // namespace vesk::test

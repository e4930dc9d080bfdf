// Reading "mapctrl": which lines belong to the shared and the battle's section, the keys that
// mean different things in each, numbers in their three forms, and the defaults of what is
// missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_definition.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// Checks that the parser's result matches found, which is whether the named battle has a section.
// The definition is returned either way, so shared values can be checked for a battle that is not
// there.
BattleDefinition Parse(const Lines& lines, const char* battle = "DUEL", bool found = true) {
  BattleDefinition d;
  EXPECT_EQ(ParseBattleDefinition(lines, battle, d), found);
  return d;
}

TEST(BattleDefinition, SectionsChooseWhatIsRead) {
  // playerHp comes from the shared part, which is the :VARNOK section or, without one, the lines
  // before the first header. opponentHp comes from the named battle's section, which ends at the
  // next header.
  const struct {
    const char* what;
    Lines lines;
    const char* battle;
    bool found;
    int playerHp, opponentHp;
  } cases[] = {
      {"both sections, others skipped",
       {"#RULE_ETC", ":OTHER", "HP,1", ":VARNOK", "HP,500", ":DUEL", "HP,700", ":LAST", "HP,9"},
       "DUEL",
       true,
       500,
       700},
      {"no :VARNOK: the lines before the first section",
       {"HP,400", ":DUEL", "HP,300"},
       "DUEL",
       true,
       400,
       300},
      {"the battle name is upper-cased, lines too, blanks before them dropped",
       {":varnok", "\t hp,20", "", ":duel", "  hp,30"},
       "duel",
       true,
       20,
       30},
      {"a battle without a section: the shared values are read all the same",
       {":VARNOK", "HP,500", ":DUEL", "HP,700"},
       "NONE",
       false,
       500,
       0},
      {"an empty script", {}, "DUEL", false, 0, 0},
      {"a section header is a whole line",
       {":DUEL2", "HP,5", ":DUEL,X", "HP,6"},
       "DUEL",
       false,
       0,
       0},
  };
  // In the last case no header matches DUEL and the first line is already a header, so nothing is
  // read and both values stay 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BattleDefinition d = Parse(c.lines, c.battle, c.found);
    EXPECT_EQ(d.playerHp, c.playerHp);
    EXPECT_EQ(d.opponentHp, c.opponentHp);
  }
}

TEST(BattleDefinition, NumbersAreDecimalHexadecimalOrNegative) {
  const struct {
    const char* field;
    int value;
  } cases[] = {
      {"250", 250}, {"$FF", 255}, {"-40", -40}, {"-$10", -16}, {"", 0}, {"X", 0}, {"$", 0},
  };
  // "$" marks hexadecimal, and "-" may stand before it, so "-$10" reads as -16. An empty field, a
  // field that is no number and a lone "$" all read as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const BattleDefinition d = Parse({":VARNOK", std::string("CHG_MAX,") + c.field, ":DUEL"});
    EXPECT_EQ(d.chargeMax, c.value);
  }
}

TEST(BattleDefinition, SharedKeys) {
  // Lists shorter than their array are padded with 0 or an empty name. COMBO stops at its first 0,
  // so the 99 after it is dropped.
  const BattleDefinition d = Parse({
      ":VARNOK",
      "HP:1000",  // ':' separates fields as ',' does
      "GUARD_TIME,150",
      "CHG_MAX,1000",
      "CHG,20,30",
      "ATK_POW,100,220,360",  // the rest missing
      "ATK_DAMAGE,R1,R2,,R4,R5",
      "ATK_DAM_TIME,1,2,3,4,5",
      "COMBO_POS,690,-10",
      "COMBO,10,12,15,0,99",
      ":DUEL",
  });
  EXPECT_EQ(d.playerHp, 1000);
  EXPECT_EQ(d.guardTime, 150);
  EXPECT_EQ(d.chargeUp, 20);
  EXPECT_EQ(d.chargeDown, 30);
  EXPECT_EQ(d.attackPower, (std::array<int, 5>{100, 220, 360, 0, 0}));
  EXPECT_EQ(d.opponentDamagePicture, (std::array<std::string, 5>{"R1", "R2", "", "R4", "R5"}));
  EXPECT_EQ(d.opponentDamageTime[4], 5);
  EXPECT_EQ(d.comboX, 690);
  EXPECT_EQ(d.comboY, -10);
  EXPECT_EQ(d.combo, (std::vector<int>{10, 12, 15}));
}

TEST(BattleDefinition, DefaultsOfWhatIsNotGiven) {
  // Even a COMBO line with no values, or no COMBO line at all, leaves the list {10}.
  const BattleDefinition d = Parse({":VARNOK", "COMBO", ":DUEL"});
  EXPECT_EQ(d.guardTime, 100);
  EXPECT_EQ(d.combo, std::vector<int>{10}) << "a COMBO line without values";
  EXPECT_EQ(d.background, "brt_bg2");
  EXPECT_EQ(d.sequence, std::vector<int>{1}) << "an opponent without SEQ uses attack 1";
  EXPECT_TRUE(d.leftStages.empty());
  EXPECT_EQ(d.finish, 0);
  EXPECT_EQ(Parse({":DUEL"}).combo, std::vector<int>{10});
}

TEST(BattleDefinition, BattleKeys) {
  // In the battle section, ATK_DAMAGE fills the player's damage pictures, while the shared one
  // above fills the opponent's. POW's second value $A0 gives a maximum of 160. ATK_SP gives the
  // attack number (1 to 10), then a kind and a value, so "2,1,20" sets index 1 and "10,3,2" sets
  // index 9. A colour of -1 reads as 0xFFFFFF. SEQ stops at its 0.
  const BattleDefinition d = Parse({
      ":VARNOK",
      "ATK_DAMAGE,G1,G2,G3,G4,G5",
      ":DUEL",
      "BG,ARENA",
      "CHR_L,A,50,B,0,C,20",  // ends at the first percentage 0, that pair included
      "CHR_R,X,60,Y,30",      // ends with the line: no empty third picture
      "HP,1200",
      "POW,100,$A0",
      "NAME,Rival",
      "CHR_OFS,80,704,-8",
      "FINISH,1",
      "ATK_MULTI,1,2,3,4,5,6,7,8,9,10",
      "ATK_REDUCE,10,20,30,40,50",
      "ATK_DELAY,300,300",
      "ATK_SP,2,1,20",
      "ATK_SP,10,3,2",
      "ATK_SP,11,3,2",  // no attack 11: passed over
      "ATK_COL,$40C0FF,-1,$123",
      "ATK_ANIM,A1,A2,A3,A4,A5",
      "ATK_DAMAGE,P1,P2",
      "ATK_DAMAGE_R,Q1",
      "ATK_DAM_TIME,300,400",
      "DAM_L_SE,S1,S2",
      "DAM_R_SE,,T2",
      "SEQ,2,1,3,0,4",
  });
  EXPECT_EQ(d.background, "ARENA");
  ASSERT_EQ(d.leftStages.size(), 2u);
  EXPECT_EQ(d.leftStages[1].picture, "B");
  EXPECT_EQ(d.leftStages[0].percent, 50);
  ASSERT_EQ(d.rightStages.size(), 2u);
  EXPECT_EQ(d.rightStages[1].percent, 30);
  EXPECT_EQ(d.opponentHp, 1200);
  EXPECT_EQ(d.power, 100);
  EXPECT_EQ(d.powerMax, 160);
  EXPECT_EQ(d.opponentName, "RIVAL");
  EXPECT_EQ(d.leftX, 80);
  EXPECT_EQ(d.rightX, 704);
  EXPECT_EQ(d.rightY, -8);
  EXPECT_EQ(d.finish, 1);
  EXPECT_EQ(d.attackMulti[9], 10);
  EXPECT_EQ(d.attackReduce[4], 50);
  EXPECT_EQ(d.attackDelay, (std::array<int, 5>{300, 300, 0, 0, 0}));
  EXPECT_EQ(d.specialKind, (std::array<int, 10>{0, 1, 0, 0, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(d.specialValue[1], 20);
  EXPECT_EQ(d.attackColour, (std::array<uint32_t, 5>{0x40C0FF, 0xFFFFFF, 0x123, 0, 0}));
  EXPECT_EQ(d.attackAnimation[4], "A5");
  EXPECT_EQ(d.playerDamagePicture, (std::array<std::string, 5>{"P1", "P2", "", "", ""}));
  EXPECT_EQ(d.opponentDamagePicture[0], "Q1") << "ATK_DAMAGE_R replaces the shared list";
  EXPECT_EQ(d.opponentDamagePicture[1], "");
  EXPECT_EQ(d.playerDamageTime[1], 400);
  EXPECT_EQ(d.playerHitSound[1], "S2");
  EXPECT_EQ(d.opponentHitSound[1], "T2");
  EXPECT_EQ(d.sequence, (std::vector<int>{2, 1, 3}));
}

// Only attacks 1 to 5 exist, so 6, -1 and 0 each end the order. An order left empty falls back to
// {1}.
TEST(BattleDefinition, AnAttackOrderEndsAtANumberThatNamesNoAttack) {
  EXPECT_EQ(Parse({":DUEL", "SEQ,1,6,2"}).sequence, std::vector<int>{1});
  EXPECT_EQ(Parse({":DUEL", "SEQ,3,-1"}).sequence, std::vector<int>{3});
  EXPECT_EQ(Parse({":DUEL", "SEQ,0,2"}).sequence, std::vector<int>{1});
}

}  // namespace
}  // namespace vesk

/*
 * Turns the lines of the battle definition script into a BattleDefinition. Every line is first
 * stripped of leading blanks and tabs and upper-cased, so keys and section headers match whatever
 * their case. The global lines (the ":VARNOK" section, or else the lines before the first section
 * line) are read first, then the named battle's own section, whose lines can add to or overwrite
 * them. Field 0 of each line picks a member and the later fields give its values, read through
 * FieldNumber and FieldText. A missing battle section makes parsing fail after the globals have
 * been read.
 */
#include "battle/battle_definition.h"

#include <algorithm>

#include "core/fields.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// Upper-cased, without leading blanks and tabs, empty lines left out.
Lines Normalised(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) {
    // Lines of only blanks and tabs are dropped here, which is what lets IsSectionLine read the
    // first character of every line it is given from this file.
    const size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) continue;
    out.push_back(UpperShiftJis(std::string_view(line).substr(begin)));
  }
  return out;
}

bool IsSectionLine(const std::string& line) {
  return line[0] == ':';
}

// The lines after `header` up to the next section line; false when `header` is not there.
bool Section(const Lines& lines, const std::string& header, Lines& out) {
  // Only the first line equal to the header counts, so a repeated section is never read. The whole
  // line must match, so any text after the name makes it a different header.
  auto it = std::find(lines.begin(), lines.end(), header);
  if (it == lines.end()) return false;
  out.assign(it + 1, std::find_if(it + 1, lines.end(), IsSectionLine));
  return true;
}

Lines GlobalSection(const Lines& lines) {
  Lines out;
  if (!Section(lines, ":VARNOK", out)) {
    out.assign(lines.begin(), std::find_if(lines.begin(), lines.end(), IsSectionLine));
  }
  return out;
}

template <size_t N>
void Numbers(std::string_view line, std::array<int, N>& to) {
  // Field i+1 goes to slot i, skipping the key in field 0: with five slots, "ATK_POW 10 20 30 40
  // 50" gives 10 to 50 for levels 1 to 5.
  for (size_t i = 0; i < N; ++i) to[i] = FieldNumber(line, static_cast<int>(i) + 1);
}

template <size_t N>
void Texts(std::string_view line, std::array<std::string, N>& to) {
  for (size_t i = 0; i < N; ++i) to[i] = FieldText(line, static_cast<int>(i) + 1);
}

// Up to `limit` numbers from field 1 that pass `keep`; the first that does not ends the list.
template <typename Keep>
std::vector<int> List(std::string_view line, Keep keep) {
  std::vector<int> out;
  // Reads at most kBattleListLimit fields; with a keep of non-zero, "COMBO 10 12 15 0 20" yields
  // {10, 12, 15} and never reaches the 20.
  for (int i = 1; i <= kBattleListLimit; ++i) {
    const int value = FieldNumber(line, i);
    if (!keep(value)) break;
    out.push_back(value);
  }
  return out;
}

// Picture and percentage pairs up to the first percentage 0 (that pair included). A line that
// ends before a pair's picture ends the list there, so no empty picture is ever shown.
std::vector<BattleStage> Stages(std::string_view line) {
  std::vector<BattleStage> out;
  for (int i = 0; i < kBattleStages; ++i) {
    // Picture i sits in field 1+2i and its percentage in field 2+2i: "A 60 B 30 C 0 D 5" yields
    // A/60, B/30 and C/0, and D is never read.
    const std::string picture = FieldTextOrEnd(line, 1 + 2 * i);
    if (picture == "_EOL_") break;
    out.push_back({picture, FieldNumber(line, 2 + 2 * i)});
    if (out.back().percent == 0) break;
  }
  return out;
}

void ReadGlobalLine(const std::string& line, BattleDefinition& d) {
  const std::string key = FieldText(line, 0);
  const int n = FieldNumber(line, 1);
  // The same key can fill different members in the two sections: HP here is the player's, and
  // ATK_DAMAGE and ATK_DAM_TIME here fill the opponent's damage pictures and times, while the
  // battle section's ATK_DAMAGE and ATK_DAM_TIME fill the player's.
  if (key == "HP") {
    d.playerHp = n;
  } else if (key == "GUARD_TIME") {
    d.guardTime = n;
  } else if (key == "CHG_MAX") {
    d.chargeMax = n;
  } else if (key == "CHG") {
    d.chargeUp = n;
    d.chargeDown = FieldNumber(line, 2);
  } else if (key == "ATK_POW") {
    Numbers(line, d.attackPower);
  } else if (key == "ATK_DAMAGE") {
    Texts(line, d.opponentDamagePicture);
  } else if (key == "ATK_DAM_TIME") {
    Numbers(line, d.opponentDamageTime);
  } else if (key == "COMBO_POS") {
    d.comboX = n;
    d.comboY = FieldNumber(line, 2);
  } else if (key == "COMBO") {
    d.combo = List(line, [](int v) { return v != 0; });
    // An all-zero list becomes one multiplier of 10, which ResolvePlayerAttack reads in tenths, so
    // a factor of 1.
    if (d.combo.empty()) d.combo.push_back(10);
  }
}

void ReadSpecial(const std::string& line, BattleDefinition& d) {
  const int k = FieldNumber(line, 1);
  // k is the 1-based attack number; a line with any other k is ignored.
  if (k < 1 || k > kBattleSpecials) return;
  d.specialKind[static_cast<size_t>(k - 1)] = FieldNumber(line, 2);
  d.specialValue[static_cast<size_t>(k - 1)] = FieldNumber(line, 3);
}

void ReadColours(const std::string& line, BattleDefinition& d) {
  for (size_t i = 0; i < kBattleLevels; ++i) {
    d.attackColour[i] =
        static_cast<uint32_t>(FieldNumber(line, static_cast<int>(i) + 1)) & 0xFFFFFFu;
  }
}

// The fighters, the opponent and its attacks.
bool ReadFighterLine(const std::string& key, const std::string& line, BattleDefinition& d) {
  if (key == "BG") {
    d.background = FieldText(line, 1);
  } else if (key == "CHR_L") {
    d.leftStages = Stages(line);
  } else if (key == "CHR_R") {
    d.rightStages = Stages(line);
  } else if (key == "HP") {
    d.opponentHp = FieldNumber(line, 1);
  } else if (key == "POW") {
    d.power = FieldNumber(line, 1);
    d.powerMax = FieldNumber(line, 2);
  } else if (key == "NAME") {
    d.opponentName = FieldText(line, 1);
  } else if (key == "CHR_OFS") {
    d.leftX = FieldNumber(line, 1);
    d.rightX = FieldNumber(line, 2);
    d.rightY = FieldNumber(line, 3);
  } else if (key == "FINISH") {
    d.finish = FieldNumber(line, 1);
  } else {
    // False hands the key on to ReadAttackLine; a key neither function knows is dropped without
    // notice.
    return false;
  }
  return true;
}

void ReadAttackLine(const std::string& key, const std::string& line, BattleDefinition& d) {
  if (key == "ATK_MULTI") {
    Numbers(line, d.attackMulti);
  } else if (key == "ATK_REDUCE") {
    Numbers(line, d.attackReduce);
  } else if (key == "ATK_DELAY") {
    Numbers(line, d.attackDelay);
  } else if (key == "ATK_SP") {
    ReadSpecial(line, d);
  } else if (key == "ATK_COL") {
    ReadColours(line, d);
  } else if (key == "ATK_ANIM") {
    Texts(line, d.attackAnimation);
  } else if (key == "ATK_DAMAGE") {
    Texts(line, d.playerDamagePicture);
  } else if (key == "ATK_DAMAGE_R") {
    Texts(line, d.opponentDamagePicture);
  } else if (key == "ATK_DAM_TIME") {
    Numbers(line, d.playerDamageTime);
  } else if (key == "DAM_L_SE") {
    Texts(line, d.playerHitSound);
  } else if (key == "DAM_R_SE") {
    Texts(line, d.opponentHitSound);
  } else if (key == "SEQ") {
    // An attack number outside 1..5 ends the order like 0: it names no attack.
    d.sequence = List(line, [](int v) { return v >= 1 && v <= kBattleLevels; });
  }
}

void ReadBattleLine(const std::string& line, BattleDefinition& d) {
  const std::string key = FieldText(line, 0);
  if (!ReadFighterLine(key, line, d)) ReadAttackLine(key, line, d);
}

}  // namespace

bool ParseBattleDefinition(const Lines& lines, std::string_view battle, BattleDefinition& def) {
  // Defaults first, then the globals, then the battle's section, so a later line for the same key
  // overwrites an earlier one.
  def = BattleDefinition{};
  const Lines all = Normalised(lines);
  for (const std::string& line : GlobalSection(all)) ReadGlobalLine(line, def);
  Lines own;
  // The header is built the way Normalised stores lines, so a battle named "forest1" finds a
  // ":FOREST1" line.
  if (!Section(all, ":" + UpperShiftJis(battle), own)) return false;
  for (const std::string& line : own) ReadBattleLine(line, def);
  // An opponent without an attack order keeps using attack 1.
  if (def.sequence.empty()) def.sequence.push_back(1);
  return true;
}

}  // namespace vesk

// The character viewer's page read from a generated "_VIEW": header keys, the background and
// character lists with their limits, the "なし" entry of three-position mode, and CONDITION's
// effect on the BODY and FACE lines above it.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/sjis.h"
#include "startup/character_view.h"

namespace vesk {
namespace {

// ":VIEW_1" holding `header` lines and one set block per entry of `sets`; lines given in UTF-8.
CharacterViewDefinition Read(const std::vector<std::string>& header,
                             const std::vector<std::vector<std::string>>& sets,
                             const std::vector<int>& flagsSet = {}) {
  std::vector<std::string> lines = {
      ":VIEW_0", "{", "}", ":VIEW_1", "{", "TYPE:4", "SET:" + std::to_string(sets.size())};
  for (const std::string& line : header) lines.push_back(Utf8ToSjis(line));
  lines.push_back("}");
  for (const auto& set : sets) {
    lines.push_back("{");
    for (const std::string& line : set) lines.push_back(Utf8ToSjis(line));
    lines.push_back("}");
  }
  const ViewDefinition def = ParseViewDefinition(lines);
  EXPECT_NE(def.Page(1), nullptr);
  const auto flag = [&flagsSet](int n) {
    return std::find(flagsSet.begin(), flagsSet.end(), n) != flagsSet.end();
  };
  return def.Page(1) ? ReadCharacterView(*def.Page(1), flag) : CharacterViewDefinition{};
}

// "CAPn,NAMEn" pairs 1 ... n after `key:`.
std::string PairLine(const std::string& key, int n) {
  std::string line = key + ":";
  for (int k = 1; k <= n; ++k) {
    line += (k > 1 ? "," : "") + std::string("C") + std::to_string(k) + ",N" + std::to_string(k);
  }
  return line;
}

TEST(CharacterView, HeaderKeysGiveThePanelLayout) {
  const CharacterViewDefinition d =
      Read({"CHR_PANEL:600,40", "SEL_X:610,650,900,40", "SEL_Y:50,100,150,200,45", "CHR_TXT_OFS:8",
            "CHR_FIX:0,0,1,0", "CHR_DARK:10,20,30,128", "TEXTWIN:610,300,700,330", "SCROLL:0"},
           {});
  EXPECT_EQ(d.panelX, 600);
  EXPECT_EQ(d.panelY, 40);
  EXPECT_EQ(d.leftX, 610);
  EXPECT_EQ(d.itemX, 650);
  EXPECT_EQ(d.rightX, 900);
  EXPECT_EQ(d.arrowWidth, 40);
  EXPECT_EQ(d.rowY, (std::array<int, 4>{50, 100, 150, 200}));
  EXPECT_EQ(d.rowHeight, 45);
  EXPECT_EQ(d.captionOffset, 8);
  EXPECT_EQ(d.fixed, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_TRUE(d.dark);
  EXPECT_EQ(d.darkColour, (std::array<int, 4>{10, 20, 30, 128}));
  EXPECT_EQ(d.textWindow, (std::array<int, 4>{610, 300, 700, 330}));
  EXPECT_FALSE(d.scroll);
  EXPECT_FALSE(d.threePositions);
  // Without "TEXTWIN" the toggle does not exist.
  EXPECT_LT(Read({}, {}).textWindow[0], 0);
}

TEST(CharacterView, ListsStopAtTheirLimits) {
  struct Case {
    std::string key;
    int given;
    size_t kept;
  };
  const Case cases[] = {{"GRA", 31, 30}, {"GRA", 2, 2}, {"CHARA", 41, 40}, {"CHARA", 40, 40}};
  for (const Case& c : cases) {
    const CharacterViewDefinition d = Read({PairLine(c.key, c.given)}, {});
    const size_t got = c.key == "GRA" ? d.backgrounds.size() : d.characters.size();
    EXPECT_EQ(got, c.kept) << c.key << " " << c.given;
  }
  // Bodies and faces keep 30 each, in order, caption then alias part.
  const CharacterViewDefinition d =
      Read({"CHARA:A,#A"}, {{PairLine("BODY", 31), PairLine("FACE", 3)}});
  ASSERT_EQ(d.characters.size(), 1u);
  EXPECT_EQ(d.characters[0].bodies.size(), 30u);
  ASSERT_EQ(d.characters[0].faces.size(), 3u);
  EXPECT_EQ(d.characters[0].faces[2].caption, "C3");
  EXPECT_EQ(d.characters[0].faces[2].name, "N3");
  const CharacterViewDefinition bg = Read({"GRA:空,BG1,夜,BG2"}, {});
  ASSERT_EQ(bg.backgrounds.size(), 2u);
  EXPECT_EQ(bg.backgrounds[1].caption, Utf8ToSjis("夜"));
  EXPECT_EQ(bg.backgrounds[1].name, "BG2");
}

// CONDITION hides the character while its flag is clear, and empties only the lines above it.
TEST(CharacterView, ConditionLocksACharacterUntilItsFlagIsSet) {
  const std::vector<std::vector<std::string>> sets = {{"BODY:一,1", "FACE:笑,A", "CONDITION:7"},
                                                      {"CONDITION:8", "BODY:一,1", "FACE:笑,A"},
                                                      {"BODY:一,1", "FACE:笑,A", "CONDITION:9"}};
  const CharacterViewDefinition d = Read({"CHARA:アイ,#AI,ミオ,#MI,ユウ,#YU"}, sets, {9});
  ASSERT_EQ(d.characters.size(), 3u);
  const std::string unknown = Utf8ToSjis("？？？");
  struct Expect {
    std::string caption, prefix;
    size_t bodies, faces;
  };
  const Expect expected[] = {
      {unknown, unknown, 0, 0}, {unknown, unknown, 1, 1}, {Utf8ToSjis("ユウ"), "#YU", 1, 1}};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(d.characters[k].name.caption, expected[k].caption) << k;
    EXPECT_EQ(d.characters[k].name.name, expected[k].prefix) << k;
    EXPECT_EQ(d.characters[k].bodies.size(), expected[k].bodies) << k;
    EXPECT_EQ(d.characters[k].faces.size(), expected[k].faces) << k;
  }
}

// "AXIS_BTN" before "CHARA" adds "なし" as the last character; after it, no "なし". With
// "SCROLL" as well the page is a scroll page without positions.
TEST(CharacterView, PositionButtonsAddNobodyWhenTheyComeFirst) {
  const std::string nobody = Utf8ToSjis("なし");
  struct Case {
    std::vector<std::string> header;
    bool three;
    size_t characters;
  };
  const Case cases[] = {
      {{"AXIS_BTN:10,110,210,400,80,30", "CHARA:A,#A,B,#B"}, true, 3},
      {{"CHARA:A,#A,B,#B", "AXIS_BTN:10,110,210,400,80,30"}, true, 2},
      {{"AXIS_BTN:10,110,210,400,80,30", "CHARA:A,#A,B,#B", "SCROLL:1"}, false, 2},
      {{"CHARA:A,#A,B,#B"}, false, 2},
  };
  for (const Case& c : cases) {
    const CharacterViewDefinition d = Read(c.header, {{"BODY:x,1"}, {"BODY:y,2"}});
    EXPECT_EQ(d.threePositions, c.three) << c.header[0];
    ASSERT_EQ(d.characters.size(), c.characters) << c.header[0];
    EXPECT_EQ(d.characters.back().name.caption == nobody, c.characters == 3) << c.header[0];
    EXPECT_EQ(d.characters[1].bodies.at(0).name, "2");
  }
  const CharacterViewDefinition d = Read({"AXIS_BTN:10,110,210,400,80,30"}, {});
  EXPECT_EQ(d.axisX, (std::array<int, 3>{10, 110, 210}));
  EXPECT_EQ(d.axisY, 400);
  EXPECT_EQ(d.axisWidth, 80);
  EXPECT_EQ(d.axisHeight, 30);
}

}  // namespace
}  // namespace vesk

// Reading click-map blocks from the lines of "_MAP".
#include <gtest/gtest.h>

#include "choice/click_map_definition.h"

namespace vesk {
namespace {

// Names match case-insensitively but exactly, so "ROO" fails, and only lines starting with ':'
// count as names, so "TYPE" fails too. Block lines come back in upper case, with blank lines
// dropped.
TEST(ClickMapBlock, RunsFromItsNameToTheNextColonLine) {
  const std::vector<std::string> lines = {":hall", "TYPE:1",    ":Room", "type:2",
                                          "",      "gra:a,b,c", ":NEXT", "TYPE:3"};
  std::vector<std::string> block;
  ASSERT_TRUE(FindClickMapBlock(lines, "room", block));
  EXPECT_EQ(block, (std::vector<std::string>{"TYPE:2", "GRA:A,B,C"}));
  ASSERT_TRUE(FindClickMapBlock(lines, "NEXT", block));
  EXPECT_EQ(block, (std::vector<std::string>{"TYPE:3"}));
  EXPECT_FALSE(FindClickMapBlock(lines, "ROO", block));
  EXPECT_FALSE(FindClickMapBlock(lines, "TYPE", block));
}

TEST(ClickMapDefinition, TypeZeroAreasWithFadeAndHighlightSource) {
  // A leading '*' marks an area that fades slowly. Two numbers after the corners give the
  // highlight source, and without them the source is the area's first corner. OBJ gives a
  // condition, a picture and its x and y.
  const ClickMapDefinition d =
      ParseClickMap({"GRA:BASE,LIT,OFF,7", "*,10,20,110,60", "0,200,20,300,60,400,120", "TYPE0",
                     "OBJ:F5=1,LAMP,3,4"});
  EXPECT_EQ(d.type, 0);
  EXPECT_EQ(d.base, "BASE");
  EXPECT_EQ(d.highlight, "LIT");
  EXPECT_EQ(d.disabled, "OFF");
  EXPECT_EQ(d.effect, 7);
  ASSERT_EQ(d.areas.size(), 2u);
  EXPECT_TRUE(d.areas[0].slowFade);
  EXPECT_EQ(d.areas[0].x2, 110);
  EXPECT_EQ(d.areas[0].highlightX, 10) << "the highlight source defaults to the corner";
  EXPECT_EQ(d.areas[0].highlightY, 20);
  EXPECT_FALSE(d.areas[1].slowFade);
  EXPECT_EQ(d.areas[1].highlightX, 400);
  EXPECT_EQ(d.areas[1].highlightY, 120);
  ASSERT_EQ(d.objects.size(), 1u);
  EXPECT_EQ(d.objects[0].condition, "F5=1");
  EXPECT_EQ(d.objects[0].picture, "LAMP");
  EXPECT_EQ(d.objects[0].x, 3);
  EXPECT_EQ(d.objects[0].y, 4);
}

TEST(ClickMapDefinition, PicturesByType) {
  // For type 1, GPARTS' first entry leaves the base as "B"; only the entries after it become
  // parts.
  const ClickMapDefinition number = ParseClickMap({"TYPE 1", "GRA:B,L,12", "GPARTS:B2,P1,P2"});
  EXPECT_EQ(number.effect, 12) << "a number in the third field is the effect";
  EXPECT_TRUE(number.disabled.empty());
  EXPECT_EQ(number.base, "B");
  EXPECT_EQ(number.parts, (std::vector<std::string>{"P1", "P2"}));

  // An F in the fourth field turns on the slow fade. A fifth field sets the effect, even to 0, and
  // without it type 2 uses 4.
  const ClickMapDefinition two = ParseClickMap({"TYPE:2", "GRA:B,L,D,XF"});
  EXPECT_TRUE(two.slowFade);
  EXPECT_EQ(two.effect, 4) << "type 2 defaults to effect 4";
  EXPECT_EQ(ParseClickMap({"TYPE:2", "GRA:B,L,D,,0"}).effect, 0);
  EXPECT_FALSE(ParseClickMap({"TYPE:2", "GRA:B,L,D,,9"}).slowFade);

  // Type 3 area lines are x, y and then four pictures: normal, hover and two more.
  const ClickMapDefinition three = ParseClickMap({"TYPE:3", "GRA:,5", "40,50,N,H,C,X"});
  EXPECT_TRUE(three.base.empty());
  EXPECT_EQ(three.effect, 5);
  ASSERT_EQ(three.areas.size(), 1u);
  EXPECT_EQ(three.areas[0].x1, 40);
  EXPECT_EQ(three.areas[0].pictures, (std::array<std::string, 4>{"N", "H", "C", "X"}));
}

TEST(ClickMapDefinition, AreaLinesOfTheOtherTypes) {
  // A type-1 area is x, y, its part, the highlight's x and y, and a value. A type-2 area is two
  // corners.
  const ClickMapDefinition one = ParseClickMap({"TYPE:1", "5,6,2,50,60,99"});
  ASSERT_EQ(one.areas.size(), 1u);
  EXPECT_EQ(one.areas[0].part, 2);
  EXPECT_EQ(one.areas[0].highlightX, 50);
  EXPECT_EQ(one.areas[0].value, 99);
  const ClickMapDefinition two = ParseClickMap({"TYPE:2", "1,2,3,4"});
  EXPECT_EQ(two.areas[0].y2, 4);
  EXPECT_TRUE(ParseClickMap({"TYPE:4", "1,2,3,4"}).areas.empty()) << "types above 3 have none";
}

}  // namespace
}  // namespace vesk

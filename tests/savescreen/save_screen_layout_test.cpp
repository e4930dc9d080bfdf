// Where the save screen puts its slots in both fill orders, and how a label's free text is
// split into lines without ever cutting a double-byte character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sjis.h"
#include "savescreen/save_screen.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

// 2 slots a row, 5 rows: slot position 7 sits in row 3, column 1 when filled row by row, and
// in column 1, row 2 when filled column by column.
TEST(SaveScreenLayout, SlotPositionsFollowTheFillOrder) {
  SaveScreenLayout l;
  l.firstSlotX = 10;
  l.firstSlotY = 20;
  l.slotStepX = 300;
  l.slotStepY = 50;
  struct Case {
    int fillOrder, i, x, y;
  } cases[] = {{0, 0, 10, 20}, {0, 7, 310, 170}, {1, 7, 310, 120}, {1, 4, 10, 220}};
  for (const Case& c : cases) {
    l.fillOrder = c.fillOrder;
    const SlotPlace at = SlotPosition(l, c.i);
    EXPECT_EQ(at.x, c.x) << c.fillOrder << " " << c.i;
    EXPECT_EQ(at.y, c.y) << c.fillOrder << " " << c.i;
  }
}

TEST(SaveScreenLayout, FreeTextIsSplitByTheLineLengthRule) {
  const std::string sixDouble = Utf8ToSjis("あいうえおか");
  const std::string kanaThenAscii = "a" + Utf8ToSjis("あい") + " xyz";
  struct Case {
    std::string text;
    int length;
    std::vector<std::string> lines;
  } cases[] = {
      // Twelve single bytes with a limit of 10: nine, then three.
      {"abcdefghijkl", 10, {"abcdefghi", "jkl"}},
      // Six double-byte characters: ten bytes, then two.
      {sixDouble, 10, {sixDouble.substr(0, 10), sixDouble.substr(10)}},
      // A backslash-N pair ends the line and is dropped; no limit keeps the rest whole.
      {"first\\nsecond line", 0, {"first", "second line"}},
      // One byte less than the limit would end inside "い": the line ends before it.
      {kanaThenAscii, 5, {"a" + Utf8ToSjis("あ"), Utf8ToSjis("い") + " x", "yz"}},
      // A limit of one byte still moves on by a character each line.
      {"ab", 1, {"a", "b"}},
      // At most ten lines.
      {std::string(30, 'x'), 3, std::vector<std::string>(10, "xx")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitLabelText(c.text, c.length), c.lines) << c.text << " / " << c.length;
  }
}

}  // namespace
}  // namespace vesk

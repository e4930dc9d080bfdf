/*
 * Drives text input boxes through PlatformInit and PumpMessages. The fixture feeds typed UTF-8
 * text or a key press and release, and the tests read each box's Shift-JIS contents and state.
 * They pin down the character limit, Backspace on double-byte characters, confirming and
 * cancelling, and handle reuse.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace vesk {
namespace {

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlatformInit(p)); }
  // One pump delivers the typed text to the active box.
  void Type(const char* utf8) {
    p.input.typedText = utf8;
    PumpMessages(p);
  }
  // The press and the release each take their own pump.
  void Key(int code) {
    p.input.keys[code] = 1;
    PumpMessages(p);
    p.input.keys[code] = 0;
    PumpMessages(p);
  }
  Platform p;
};

TEST_F(TextInputTest, TypingIsLimitedByCharactersNotBytes) {
  // The limit of 3 counts characters: あ and a use two, so of い and う only い fits, four bytes in
  // all.
  TextInputHandle h = TextInputCreate(p, 3, true);
  TextInputActivate(p, h);
  Type("あa");
  Type("いう");  // only one more fits
  EXPECT_EQ(TextInputGet(p, h),
            "\x82\xA0"
            "a"
            "\x82\xA2");
  Key(14);  // Backspace removes the whole double-byte character
  EXPECT_EQ(TextInputGet(p, h),
            "\x82\xA0"
            "a");
  EXPECT_EQ(TextInputState(p, h), 0);
  // Key 28 moves the box from state 0 to state 1, the confirmed state.
  Key(28);
  EXPECT_EQ(TextInputState(p, h), 1);
  Type("b");  // a confirmed box takes no more text
  EXPECT_EQ(TextInputGet(p, h),
            "\x82\xA0"
            "a");
}

TEST_F(TextInputTest, EscapeCancelsOnlyWhenAllowed) {
  TextInputHandle strict = TextInputCreate(p, 12, false);
  TextInputActivate(p, strict);
  Key(1);
  EXPECT_EQ(TextInputState(p, strict), 0);
  TextInputHandle loose = TextInputCreate(p, 12, true);
  TextInputActivate(p, loose);
  Key(1);
  EXPECT_EQ(TextInputState(p, loose), 2);
}

TEST_F(TextInputTest, DeletedHandlesAreInvalidAndReused) {
  TextInputHandle a = TextInputCreate(p, 12, true);
  TextInputDelete(p, a);
  EXPECT_EQ(TextInputState(p, a), -1);
  // A deleted handle is handed out again by the next create.
  EXPECT_EQ(TextInputCreate(p, 12, true), a);
  TextInputResetAll(p);
  EXPECT_EQ(TextInputState(p, a), -1);
}

}  // namespace
}  // namespace vesk

/*
 * Tests the text input script, where each line holds a frame number, an action and its arguments.
 * ParseInputScript fills an InputScript or reports the failing line in the error string.
 * ApplyInputScript then updates an InputState for a given frame, and returns false once a close
 * action is reached. Key names and numeric key codes convert both ways.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace vesk {
namespace {

TEST(InputScript, ClicksAndKeysSpanTwoFrames) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(
      ParseInputScript("# comment\n5 move 10 -3\n5 click left\n7 key ESCAPE\n"
                       "7 wheel -2\n8 drop my file.S\n9 text 名前 です\n10 key 57\n",
                       s, error))
      << error;
  InputState in;
  // Frame 4 comes before every scripted line, so no button is down yet.
  ApplyInputScript(s, 4, in);
  EXPECT_EQ(in.buttons, 0);
  ApplyInputScript(s, 5, in);
  EXPECT_EQ(in.pointerX, 10);
  EXPECT_EQ(in.pointerY, -3);
  // The left click shows as button value 1 on its own frame.
  EXPECT_EQ(in.buttons, 1);
  ApplyInputScript(s, 6, in);
  // The click is released on the next frame, so a click spans two frames.
  EXPECT_EQ(in.buttons, 0);
  ApplyInputScript(s, 7, in);
  EXPECT_EQ(in.keys[1], 1);
  EXPECT_EQ(in.wheelNotches, -2);
  // Frame 8 is never applied on its own, yet its drop still shows at frame 9. The ESCAPE press
  // from frame 7 has been released by then.
  ApplyInputScript(s, 9, in);
  EXPECT_EQ(in.keys[1], 0);
  // Everything after the action is one argument, so the space in the file name is kept.
  EXPECT_EQ(in.droppedFiles, std::vector<std::string>{"my file.S"});
  EXPECT_EQ(in.typedText, "名前 です");
  ApplyInputScript(s, 10, in);
  // A numeric key argument is taken as the code itself; 57 names SPACE in the last test.
  EXPECT_EQ(in.keys[57], 1);
}

TEST(InputScript, CloseEndsTheRun) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(ParseInputScript("3 close\n", s, error));
  InputState in;
  EXPECT_TRUE(ApplyInputScript(s, 2, in));
  // Frame 2 keeps the run going, and the close on frame 3 makes the call return false.
  EXPECT_FALSE(ApplyInputScript(s, 3, in));
}

TEST(InputScript, ErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"x move 1 2", "1: frame must be a number from 0 to 2147483647"},
      {"\n4 press both", "2: button must be left, right or middle"},
      {"1 key NOSUCHKEY", "1: unknown key 'NOSUCHKEY'"},
      {"1 key 300", "1: unknown key '300'"},
      {"1 move 3", "1: 'move' takes 2 argument(s)"},
      {"1 jump", "1: unknown action 'jump'"},
      {"-1 close", "1: frame must be a number from 0 to 2147483647"},
      // A click or key on the last representable frame would release on the one after it.
      {"9223372036854775807 click left", "1: frame must be a number from 0 to 2147483647"},
      {"1 move 99999999999 0", "1: bad coordinates"},
      {"1 wheel 2147483647", "1: bad wheel count"},
      {"1 copy a", "1: 'copy' takes 2 argument(s)"},
  };
  for (const auto& c : cases) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(InputScript, UnreadWheelNotchesStopAtABound) {
  std::string text;
  // 40000 lines of 65536 notches add up to 2621440000, which is beyond the int range; the total
  // must stop at 1 << 24 = 16777216 instead.
  for (int i = 0; i < 40000; ++i) text += "1 wheel 65536\n";
  InputScript s;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, s, error)) << error;
  InputState in;
  ApplyInputScript(s, 1, in);
  EXPECT_EQ(in.wheelNotches, 1 << 24);
}

TEST(InputScript, KeyNamesMapToDirectInputCodes) {
  // Names map to DirectInput scan codes, and KeyNameFromCode gives the reverse lookup.
  EXPECT_EQ(KeyCodeFromName("RETURN"), 28);
  EXPECT_EQ(KeyCodeFromName("LCONTROL"), 29);
  EXPECT_EQ(KeyCodeFromName("PRIOR"), 201);
  EXPECT_EQ(KeyCodeFromName("NEXT"), 209);
  EXPECT_EQ(KeyCodeFromName("BACK"), 14);
  EXPECT_EQ(KeyNameFromCode(57), "SPACE");
}

}  // namespace
}  // namespace vesk

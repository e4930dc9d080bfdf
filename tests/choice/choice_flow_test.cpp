// SELECT menus in a running game: which options are shown, deciding with the mouse and keys,
// cancelling, and the confirmation blink.
#include <gtest/gtest.h>

#include "app/input_routing.h"
#include "choice/choice_game.h"
#include "core/skipping.h"
#include "platform/files.h"
#include "platform/wav_io.h"
#include "play/play_state.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/test_audio.h"
#include "window/message_window.h"

namespace vesk::test {
namespace {

// Buttons of the generated 500 x 40 box on 640 x 480: x 70..569; two options at 180 and 240.
constexpr int kX = 100;
// This y lies inside the first button, whose top is at 180. The y of 230 used later falls in the
// gap before the second button.
constexpr int kFirstY = 190;
constexpr int kSecondY = 250;

// "hidden" depends on V1 = 1, which is false in a fresh game, so "two" becomes the second shown
// option and sets V6 to 3. "Cancel" sets V6 to 9, and V7 = 1 marks that the script went on after
// the block.
const std::vector<std::string> kMenu = {"@SELECT", "{",     "<one",  "!V6=1",   "<(V1=1)hidden",
                                        "!V6=2",   "<two",  "!V6=3", "<Cancel", "!V6=9",
                                        "}",       "!V7=1", "\\"};

class SelectFlowTest : public ::testing::Test {
 protected:
  // The decision style is written after Start but before the frames that reach the menu, so the
  // menu opens with it.
  void Open(const std::vector<std::string>& lines = kMenu, int style = 0) {
    g.Add("MAIN", lines);
    g.Start();
    g.e->vars.scene[kCellDecisionStyle] = style;
    g.RunToChoice();
    ASSERT_EQ(g.e->game.gameMode, kModeChoice);
  }
  // The script after the menu has run to its end.
  void Finish() { g.RunUntilIdle(); }

  ChoiceGame g;
};

// The options are centred: (640 - 500) / 2 = 70 on the left. Cancel is recorded through cancelPos
// but never drawn as a button, and V6 stays 0 because no branch has run.
TEST_F(SelectFlowTest, ShowsTheEnabledOptionsButNotCancel) {
  Open();
  const ChoiceState& c = g.e->choice;
  ASSERT_EQ(c.options.size(), 2u) << "the false condition and CANCEL are not shown";
  EXPECT_EQ(c.options[0].top, 180);
  EXPECT_EQ(c.options[1].top, 240);
  EXPECT_EQ(c.options[0].left, 70);
  EXPECT_GE(c.cancelPos, 0);
  EXPECT_EQ(g.V(6), 0);
}

TEST_F(SelectFlowTest, CursorToChoiceMovesThePointerOntoTheFirstButton) {
  g.e->vars.settings[kSlotCursorToChoice] = 1;
  Open();
  // The pointer goes to one pixel inside the first button's corner (70, 180), and the next frame
  // turns that into hover 1.
  EXPECT_EQ(g.e->platform.input.pointerX, 71);
  EXPECT_EQ(g.e->platform.input.pointerY, 181);
  g.Frame();
  EXPECT_EQ(g.e->choice.hovered, 1);
}

TEST_F(SelectFlowTest, ClickingTheSecondOptionRunsItsBranch) {
  Open();
  g.MoveTo(kX, kSecondY);
  // Hover numbers the shown options from 1, so the second button is 2.
  EXPECT_EQ(g.e->choice.hovered, 2);
  g.Press(1);
  EXPECT_EQ(g.e->game.gameMode, kModeScript) << "decision style 0 closes at once";
  EXPECT_EQ(g.e->choice.kind, ChoiceKind::kNone);
  Finish();
  EXPECT_EQ(g.V(6), 3);
  EXPECT_EQ(g.V(7), 1);
  EXPECT_EQ(g.S(801), 0);
}

// The hover sound (4) plays when the pointer reaches another option, not when it leaves them; the
// decision plays sound 3. Each system sound started takes the next of the four system handles.
TEST_F(SelectFlowTest, HoverAndDecisionPlayTheirSystemSounds) {
  std::filesystem::create_directories(g.e->gameDir / "vq_se");
  for (const char* name : {"SSE03", "SSE04"}) {
    const auto bytes = EncodeWav(Sine(441, 0.2, 8000));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(g.e->gameDir / "vq_se" / (std::string(name) + ".ogg"),
                                    bytes.data(), bytes.size(), error));
  }
  // Five volume slots from kSlotVolumeLevel are set to full.
  for (int i = 0; i < 5; ++i) g.e->vars.settings[kSlotVolumeLevel + i] = 255;
  Open();
  InitSound(*g.e);
  // The reference follows systemNext as each new sound takes a handle.
  const int& started = g.e->sound.systemNext;
  g.MoveTo(kX, kFirstY);
  EXPECT_EQ(started, 1);
  // Moving within the same option starts no new sound.
  g.MoveTo(kX + 50, kFirstY + 5);
  g.MoveTo(kX, 230);  // the gap: no option
  EXPECT_EQ(started, 1);
  g.MoveTo(kX, kSecondY);
  EXPECT_EQ(started, 2);
  g.Press(1);
  EXPECT_EQ(started, 3);
}

TEST_F(SelectFlowTest, AClickBesideTheButtonsDoesNothing) {
  Open();
  // 230 falls between the buttons, and x 60 is left of the buttons' edge at 70.
  g.Click(kX, 230);  // in the gap between the two buttons
  g.Click(60, kFirstY);
  EXPECT_EQ(g.e->game.gameMode, kModeChoice);
  EXPECT_EQ(g.V(6), 0);
}

TEST_F(SelectFlowTest, EnterDecidesTheHoveredOption) {
  Open();
  g.MoveTo(kX, kFirstY);
  g.Key(kKeyEnter);
  Finish();
  EXPECT_EQ(g.V(6), 1);
}

struct CancelCase {
  const char* name;
  bool withTarget;
  bool escape;  // else a right click
};

class SelectCancelTest : public SelectFlowTest, public ::testing::WithParamInterface<CancelCase> {};

// Escape and a right click both jump to the CANCEL option's branch. Without one, the menu stays
// open and nothing counts as chosen.
TEST_P(SelectCancelTest, CancelGoesToTheCancelOptionWhenThereIsOne) {
  const CancelCase& c = GetParam();
  std::vector<std::string> lines = {"@SELECT", "{", "<one", "!V6=1", "<two", "!V6=3"};
  if (c.withTarget) lines.insert(lines.end(), {"<CANCEL", "!V6=9"});
  lines.insert(lines.end(), {"}", "!V7=1", "\\"});
  Open(lines);
  g.MoveTo(kX, kFirstY);
  if (c.escape) {
    g.Key(kKeyEscape);
  } else {
    g.Press(2);
  }
  if (!c.withTarget) {
    EXPECT_EQ(g.e->game.gameMode, kModeChoice) << "nothing to cancel to: the menu stays";
    EXPECT_EQ(g.e->choice.chosen, 0);
    return;
  }
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  Finish();
  EXPECT_EQ(g.V(6), 9);
  EXPECT_EQ(g.V(7), 1);
}

// The case's name becomes the test name.
INSTANTIATE_TEST_SUITE_P(Cases, SelectCancelTest,
                         ::testing::Values(CancelCase{"RightClick", true, false},
                                           CancelCase{"Escape", true, true},
                                           CancelCase{"RightClickNoTarget", false, false},
                                           CancelCase{"EscapeNoTarget", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames from the deciding press until the script runs again.
int FramesUntilClosed(ChoiceGame& g) {
  // The 200-frame cap ends the loop for a menu that never closes; the result is then 200.
  int frames = 0;
  while (g.e->game.gameMode == kModeChoice && frames < 200) {
    g.Frame();
    ++frames;
  }
  return frames;
}

TEST_F(SelectFlowTest, TheBlinkLastsAsLongAsTheDecisionStyleSays) {
  // Each style uses a fresh game so that every run opens the menu from the start of MAIN.
  for (int style : {1, 2, 3, 4}) {
    ChoiceGame fresh;
    fresh.Add("MAIN", kMenu);
    fresh.Start();
    fresh.e->vars.scene[kCellDecisionStyle] = style;
    fresh.RunToChoice();
    fresh.MoveTo(kX, kSecondY);
    // The button is held for a single frame, so the release frame is the first one counted by
    // FramesUntilClosed.
    fresh.e->platform.input.buttons = 1;
    fresh.Frame();
    fresh.e->platform.input.buttons = 0;
    EXPECT_EQ(fresh.e->choice.chosen, 2);
    EXPECT_EQ(FramesUntilClosed(fresh), BlinkFrames(style)) << "style " << style;
    fresh.RunUntilIdle();
    EXPECT_EQ(fresh.V(6), 3) << "style " << style;
  }
}

TEST_F(SelectFlowTest, DuringTheBlinkHoverIsFrozenAndAClickClosesAtOnce) {
  // Style 4 gives a blink long enough to act during it.
  Open(kMenu, 4);
  g.MoveTo(kX, kSecondY);
  g.Press(1);
  ASSERT_EQ(g.e->choice.chosen, 2);
  g.MoveTo(kX, kFirstY);
  EXPECT_EQ(g.e->choice.hovered, 2);
  g.Press(1);
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  Finish();
  EXPECT_EQ(g.V(6), 3) << "the second click does not change the decision";
}

TEST_F(SelectFlowTest, ACancelDuringTheBlinkCutsItShortButKeepsTheDecision) {
  Open(kMenu, 4);
  g.MoveTo(kX, kSecondY);
  g.Press(1);
  g.e->platform.input.buttons = 2;
  g.Frame();
  g.e->platform.input.buttons = 0;
  g.Frame();  // the release frame runs the choice's frame work, which sees the stopped blink
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  Finish();
  EXPECT_EQ(g.V(6), 3);
}

TEST_F(SelectFlowTest, APresetVariableShowsNothing) {
  // V5 already holds 2, so the menu is not shown and option 2's branch runs at once.
  g.Add("MAIN", {"!V5=2", "@SELECT V5", "{", "<one", "!V6=1", "<two", "!V6=3", "}", "!V7=1", "\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.e->choice.kind, ChoiceKind::kNone);
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  EXPECT_EQ(g.V(6), 3);
  EXPECT_EQ(g.V(7), 1);
}

TEST_F(SelectFlowTest, AMenuWithNothingToPickAndNoCancelIsLeft) {
  // The only option's condition is false and there is no cancel, so the script continues after the
  // block.
  g.Add("MAIN", {"@SELECT", "{", "<(V1=1)one", "!V6=1", "}", "!V7=1", "\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.e->choice.kind, ChoiceKind::kNone);
  EXPECT_EQ(g.V(6), 0);
  EXPECT_EQ(g.V(7), 1);
}

TEST_F(SelectFlowTest, SkippingEndsAfterAChoiceUnlessTheSettingKeepsIt) {
  // The skip setting decides whether skipping survives the choice: 0 ends it, 1 keeps it.
  for (int keep : {0, 1}) {
    ChoiceGame fresh;
    fresh.Add("MAIN", kMenu);
    fresh.Start();
    fresh.e->vars.settings[kSlotSkipAfterChoice] = keep;
    fresh.RunToChoice();
    SetSkipping(*fresh.e, true, false);
    fresh.MoveTo(kX, kFirstY);
    fresh.e->platform.input.buttons = 1;
    fresh.Frame();
    EXPECT_EQ(fresh.e->game.skipMode, keep) << keep;
    EXPECT_EQ(fresh.S(kCellSkipping), keep) << keep;
  }
}

TEST_F(SelectFlowTest, OnlyANamePlateKeptFromAnEarlierPageIsHidden) {
  // A plate kept from an earlier page is hidden and its name cleared; a plate shown on this page
  // stays.
  for (int before : {int(kPlateShown), int(kPlateKept)}) {
    ChoiceGame fresh;
    fresh.Add("MAIN", kMenu);
    fresh.Start();
    SetSpeakerPlate(*fresh.e, "AB", 0xFFFFFF);
    fresh.e->window.namePlate.state = before;
    fresh.RunToChoice();
    ASSERT_EQ(fresh.e->game.gameMode, kModeChoice);
    const bool kept = before == kPlateKept;
    EXPECT_EQ(fresh.e->window.namePlate.state, kept ? kPlateHidden : kPlateShown) << before;
    EXPECT_EQ(fresh.e->window.namePlate.name, kept ? "" : "AB") << before;
  }
}

TEST_F(SelectFlowTest, ResetPlayStateClosesTheMenuAndFreesItsPictures) {
  // The counts are taken before the menu loads its pictures, so ResetPlayState must bring both
  // back to them.
  const int pixelsBefore = LivePixelsCount(g.e->platform);
  const int imagesBefore = LiveImageCount(g.e->platform);
  Open();
  EXPECT_GT(LiveImageCount(g.e->platform), imagesBefore);
  ResetPlayState(*g.e);
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  EXPECT_EQ(LivePixelsCount(g.e->platform), pixelsBefore);
  EXPECT_EQ(LiveImageCount(g.e->platform), imagesBefore);
}

}  // namespace
}  // namespace vesk::test

// The reveal in frames: text speeds, the "W", "U" and "=" events that hold later glyphs back,
// page breaks, and finishing the display on a click.
#include <gtest/gtest.h>

#include "message_fixture.h"

namespace vesk::test {
namespace {

constexpr int kVoiceFlagCell = 901;  // the fake voice "plays" while this scene cell is set
constexpr int kVoiceCountCell = 902;
constexpr int kEffectCountCell = 903;

void FakeSound(Engine& e) {
  e.hooks.voicePlaying = [](Engine& en) { return en.vars.scene[kVoiceFlagCell] != 0; };
  e.routes.playVoice = [](Engine& en, Name) { ++en.vars.scene[kVoiceCountCell]; };
  e.routes.playEffect = [](Engine& en, Name) { ++en.vars.scene[kEffectCountCell]; };
}

struct SpeedCase {
  int speed;
  const char* text;
  std::vector<int> frames;  // when each glyph is first fully shown
};

TEST(MessageReveal, GlyphsAppearOneAfterAnotherByTextSpeed) {
  const SpeedCase cases[] = {
      {255, "あいう", {1, 1, 1}},
      // Speed 128: each glyph waits 44 more and fades by 40 a frame after a start of 255.
      {128, "あいう", {8, 9, 10}},
      {0, "あいう", {43, 54, 65}},
      {0, "[S 255]あいう", {1, 1, 1}},
  };
  for (const SpeedCase& c : cases) {
    MessageFixture f;
    f.e->message.textSpeed = c.speed;
    ClearMessage(*f.e);
    f.Show(c.text);
    EXPECT_EQ(f.ShownFrames(), c.frames) << c.speed << " " << c.text;
    EXPECT_FALSE(TextBeingDrawn(*f.e));
  }
}

TEST(MessageReveal, WaitTagHoldsTheRestForItsUnitsAndQuarterWithCtrl) {
  for (int ctrl : {0, 1}) {
    MessageFixture f;
    f.e->sys.ctrlHeld = ctrl;
    f.Show("あ[W 160]い");
    // 160 units at 16 a frame: い follows in frame 10; with Ctrl 64 a frame: frame 3.
    EXPECT_EQ(f.ShownFrames(), (std::vector<int>{1, 0, ctrl ? 3 : 10})) << ctrl;
  }
}

TEST(MessageReveal, WaitForVoiceUsesTheVoiceTimerAcrossAPageClear) {
  MessageFixture f;
  FakeSound(*f.e);
  f.Show("[CV v01]あ[U]い");
  // The timer starts at 1000 and falls by 16 a frame: い in frame 63; the voice plays once.
  EXPECT_EQ(f.ShownFrames(), (std::vector<int>{0, 1, 0, 63}));
  EXPECT_EQ(f.e->vars.scene[kVoiceCountCell], 1);
  EXPECT_EQ(f.e->message.voiceTimer, 0);

  f.Show("[CV v02]");
  f.Frame();
  ClearMessage(*f.e);  // the timer carries over to the next page's "U"
  f.Show("[U]う");
  EXPECT_EQ(f.ShownFrames(), (std::vector<int>{0, 63}));
}

TEST(MessageReveal, WaitWithoutTimerFollowsTheSoundAndSkippingPlaysNoVoice) {
  MessageFixture f;
  FakeSound(*f.e);
  f.e->vars.scene[kVoiceFlagCell] = 1;
  f.Show("[U]あ");
  for (int i = 0; i < 5; ++i) f.Frame();
  EXPECT_EQ(f.Drawn(1), 0);
  EXPECT_TRUE(TextBeingDrawn(*f.e));
  f.e->vars.scene[kVoiceFlagCell] = 0;
  f.Frame();
  EXPECT_EQ(f.Drawn(1), 255);

  MessageFixture skipping;
  FakeSound(*skipping.e);
  skipping.e->game.skipMode = 1;
  skipping.Show("[CV v01]あ[U]い");
  EXPECT_EQ(skipping.ShownFrames(5), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(skipping.e->vars.scene[kVoiceCountCell], 0);
}

TEST(MessageReveal, ClickTagHoldsTheRestUntilAPress) {
  MessageFixture f;
  f.Show("あ[=]い");
  for (int i = 0; i < 5; ++i) f.Frame();
  EXPECT_EQ(f.Drawn(0), 255);
  EXPECT_EQ(f.Drawn(2), 0);
  EXPECT_EQ(f.e->game.clickState, 1);
  EXPECT_TRUE(TextBeingDrawn(*f.e));
  f.e->game.clickState = 2;  // what a press does
  f.Frame();
  EXPECT_EQ(f.Drawn(2), 255);
  EXPECT_EQ(f.e->game.clickState, 0);
}

TEST(MessageReveal, PageBreakHidesTheEarlierTextAndTheNamePlate) {
  MessageFixture f;
  f.e->hooks.setSpeaker = [](Engine& e, const std::string& name, uint32_t) {
    e.vars.scene[904] = name.empty() ? 1 : 2;
  };
  SetSpeaker(*f.e, Sjis("葵"), 0xFFFFFF);
  f.Show("あい[P]う");
  f.Frame();
  EXPECT_EQ(f.Drawn(1), 255);  // い shown in the frame the break is reached
  EXPECT_EQ(f.e->vars.scene[904], 1);
  f.Frame();
  EXPECT_EQ(f.Drawn(1), 0);
  EXPECT_EQ(f.Drawn(3), 255);
}

TEST(MessageReveal, FinishingTheDisplayShowsAllUpToAnUnclickedWait) {
  MessageFixture f;
  FakeSound(*f.e);
  f.e->message.textSpeed = 0;
  ClearMessage(*f.e);
  f.Show("あい[SE x][W 999]う[=]え");
  FinishTextDisplay(*f.e);
  f.Frame();
  EXPECT_EQ(f.Drawn(0), 255);
  EXPECT_EQ(f.Drawn(4), 255);  // う, past the wait
  EXPECT_EQ(f.Drawn(6), 0);    // え waits for its click
  EXPECT_EQ(f.e->vars.scene[kEffectCountCell], 1);
  f.Frame();
  EXPECT_EQ(f.e->vars.scene[kEffectCountCell], 1);  // the effect played once
}

TEST(MessageReveal, StylesDrawPartsOfTheGlyphWhileItFadesIn) {
  // Style 2 draws the right part from the cell's left edge: the one-pixel glyph at column 0 is
  // only drawn once it is complete; style 0 draws it faint at once.
  for (int style : {0, 2}) {
    MessageFixture f;
    f.e->message.textSpeed = 128;
    ClearMessage(*f.e);
    f.SetCell(kCellDefaultStyle, style);
    f.Show("あ");
    for (int i = 0; i < 4; ++i) f.Frame();
    // 299 - 4 x 40 = 139 left: alpha 116 in style 0.
    if (style == 0) {
      EXPECT_NEAR(f.Drawn(0), 116, 1);
    } else {
      EXPECT_EQ(f.Drawn(0), 0);
    }
  }
}

}  // namespace
}  // namespace vesk::test

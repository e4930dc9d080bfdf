// The reveal in frames: text speeds, the "W", "U" and "=" events that hold later glyphs back,
// page breaks, and finishing the display on a click.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "message_fixture.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/temp_dir.h"
#include "platform/wav_io.h"
#include "sound/sound.h"
#include "support/test_audio.h"
#include "window/window_state.h"

namespace vesk::test {
namespace {

// The message fixture with a game folder whose voice container folder holds "v01", a tenth of a
// second long; every other voice and effect is missing. The fake platform has no audio device,
// so a started voice plays until the test mixes it to its end.
struct VoiceFixture : MessageFixture {
  TempDir dir;

  VoiceFixture() {
    e->gameDir = dir.path();
    std::filesystem::create_directories(dir.path() / "vq_cv");
    e->archives.voices[0].folderPrefix = "vq_cv\\";
    e->archives.voices[0].exists = true;
    const auto bytes = EncodeWav(Sine(441, 0.1, 8000));
    std::string error;
    WriteFileAtomically(dir.path() / "vq_cv" / "v01.ogg", bytes.data(), bytes.size(), error);
    InitSound(*e);  // the sound reader looks in the game folder
    HearSounds();
  }

  // What the audio device would do in `seconds`: mixes the playing sounds on.
  void PlayOn(double seconds) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * kMixRate) * 2);
    MixFrames(PlatformMixer(e->platform), out.data(), static_cast<int>(out.size() / 2));
  }
};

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
  VoiceFixture f;
  f.Show("[CV v01]あ[U]い");
  // The timer starts at 1000 and falls by 16 a frame: い in frame 63, though the voice, never
  // mixed here, still plays.
  EXPECT_EQ(f.ShownFrames(), (std::vector<int>{0, 1, 0, 63}));
  EXPECT_TRUE(IsVoicePlaying(*f.e));
  EXPECT_EQ(f.e->message.voiceName, "v01");
  EXPECT_EQ(f.e->message.voiceTimer, 0);

  f.Show("[CV v02]");  // missing: reported, and the timer runs all the same
  f.Frame();
  ClearMessage(*f.e);  // the timer carries over to the next page's "U"
  f.Show("[U]う");
  EXPECT_EQ(f.ShownFrames(), (std::vector<int>{0, 63}));
  EXPECT_EQ(f.Reported(MissingSound("CV", "v02")), 1);  // the voice tag played once
  EXPECT_FALSE(IsVoicePlaying(*f.e));                   // v02 took v01's channel
}

TEST(MessageReveal, WaitWithoutTimerFollowsTheSoundAndSkippingPlaysNoVoice) {
  VoiceFixture f;
  ASSERT_EQ(PlayVoice(*f.e, "v01"), 0);  // a voice the text's own tags did not start
  f.Show("[U]あ");
  for (int i = 0; i < 5; ++i) f.Frame();
  EXPECT_EQ(f.Drawn(1), 0);
  EXPECT_TRUE(TextBeingDrawn(*f.e));
  f.PlayOn(0.2);  // the voice comes to its end
  ASSERT_FALSE(IsVoicePlaying(*f.e));
  f.Frame();
  EXPECT_EQ(f.Drawn(1), 255);

  VoiceFixture skipping;
  skipping.e->game.skipMode = 1;
  skipping.Show("[CV v01]あ[U]い");
  EXPECT_EQ(skipping.ShownFrames(5), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(skipping.e->sound.voiceHandle, kNoHandle);
  EXPECT_EQ(skipping.e->message.voiceName, "");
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
  SetSpeaker(*f.e, Sjis("葵"), 0xFFFFFF);
  f.Show("あい[P]う");
  EXPECT_EQ(f.e->window.namePlate.state, kPlateShown);
  f.Frame();
  EXPECT_EQ(f.Drawn(1), 255);  // い shown in the frame the break is reached
  EXPECT_EQ(f.e->window.namePlate.state, kPlateHidden);
  EXPECT_EQ(f.e->message.speaker, Sjis("葵"));  // the backlog still names the speaker
  f.Frame();
  EXPECT_EQ(f.Drawn(1), 0);
  EXPECT_EQ(f.Drawn(3), 255);
}

TEST(MessageReveal, FinishingTheDisplayShowsAllUpToAnUnclickedWait) {
  MessageFixture f;
  f.HearSounds();  // effect "x" has no file: each play of it is reported
  f.e->message.textSpeed = 0;
  ClearMessage(*f.e);
  f.Show("あい[SE x][W 999]う[=]え");
  FinishTextDisplay(*f.e);
  f.Frame();
  EXPECT_EQ(f.Drawn(0), 255);
  EXPECT_EQ(f.Drawn(4), 255);  // う, past the wait
  EXPECT_EQ(f.Drawn(6), 0);    // え waits for its click
  EXPECT_EQ(f.Reported(MissingSound("SE", "x")), 1);
  f.Frame();
  EXPECT_EQ(f.Reported(MissingSound("SE", "x")), 1);  // the effect played once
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

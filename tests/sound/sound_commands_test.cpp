// The sound commands as scripts run them: what reaches the sound subsystem, and when.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/wav_io.h"
#include "script/interpreter_test_util.h"
#include "sound/sound.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

TEST(SoundCommands, SePlaysOnlyWhileSoundIsEnabled) {
  test::ScriptGame g;
  // Both effects exist (WAV data under .ogg names: the platform decodes by content).
  std::filesystem::create_directories(g.e->gameDir / "vq_se");
  for (const char* name : {"INACTIVE", "ACTIVE"}) {
    const auto bytes = EncodeWav(test::Sine(441, 0.3, 8000));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(g.e->gameDir / "vq_se" / (std::string(name) + ".ogg"),
                                    bytes.data(), bytes.size(), error));
  }
  for (int i = 0; i < 5; ++i) g.e->vars.settings[kSlotVolumeLevel + i] = 255;
  g.Add("MAIN", {"@SE INACTIVE", "!V1=1", "@SLEEP 100", "@SE ACTIVE", "!V2=1", "\\"});
  g.Start();
  InitSound(*g.e);
  // The window lost focus and sound in background is off: the sound update turns sound off.
  g.e->platform.input.windowActive = false;
  g.Frames(3);
  ASSERT_EQ(g.V(1), 1);
  EXPECT_EQ(g.e->sound.soundEnabled, 0);
  EXPECT_EQ(g.e->sound.effectHandle, kNoHandle) << "SE started an effect while inactive";
  g.e->platform.input.windowActive = true;
  g.RunUntilIdle();
  ASSERT_EQ(g.V(2), 1);
  EXPECT_NE(g.e->sound.effectHandle, kNoHandle);
  EXPECT_TRUE(IsEffectPlaying(*g.e));
  EXPECT_FALSE(g.Reported("SE:"));
}

// BGCV keeps its text, so lifting the background-voice knob's mute starts the voices again;
// "off" in any case stops them and forgets the text.
TEST(SoundCommands, BgcvKeepsItsTextForTheRestartAfterUnmuting) {
  test::ScriptGame g;
  const auto bytes = EncodeWav(test::Sine(441, 0.3, 8000));
  for (const char* folder : {"vq_cv", "vq_se"}) {
    std::filesystem::create_directories(g.e->gameDir / folder);
    std::string error;
    ASSERT_TRUE(
        WriteFileAtomically(g.e->gameDir / folder / "RAIN.ogg", bytes.data(), bytes.size(), error));
  }
  g.Add("MAIN", {"@BGCV RAIN", "!V1=1", "@SLEEP 100", "@BGCV off", "!V2=1", "\\"});
  g.Start();
  InitSound(*g.e);
  g.e->settings.knobMode = 1;
  for (int k = 0; k < 10; ++k) g.e->vars.settings[kSlotKnobLevel + k] = 255;
  g.Frames(2);
  ASSERT_EQ(g.V(1), 1);
  ASSERT_EQ(g.V(2), 0);
  EXPECT_EQ(g.e->sound.currentBgVoiceText, "RAIN");
  EXPECT_NE(g.e->sound.bgVoiceHandle[0], kNoHandle);
  g.e->vars.settings[kSlotKnobMuteBits] = 1 << kCategoryBackgroundVoice;
  ApplyMuteChanges(*g.e);
  EXPECT_EQ(g.e->sound.bgVoiceHandle[0], kNoHandle);
  g.e->vars.settings[kSlotKnobMuteBits] = 0;
  ApplyMuteChanges(*g.e);
  EXPECT_NE(g.e->sound.bgVoiceHandle[0], kNoHandle) << "the voices did not come back";
  // With no music at all the changes still reach the loops: muted, kept, and back.
  PlayLoopEffect(*g.e, "RAIN", 0);
  const SoundHandle loop = g.e->sound.loopHandle[0];
  ASSERT_NE(loop, kNoHandle);
  ApplyMuteChanges(*g.e);
  EXPECT_EQ(g.e->sound.loopHandle[0], loop) << "a playing loop was restarted";
  g.e->vars.settings[kSlotKnobMuteBits] = 1 << kCategoryLoopEffect;
  ApplyMuteChanges(*g.e);
  EXPECT_EQ(g.e->sound.loopHandle[0], kNoHandle);
  g.e->vars.settings[kSlotKnobMuteBits] = 0;
  ApplyMuteChanges(*g.e);
  EXPECT_NE(g.e->sound.loopHandle[0], kNoHandle);
  g.RunUntilIdle();
  ASSERT_EQ(g.V(2), 1);
  EXPECT_EQ(g.e->sound.bgVoiceHandle[0], kNoHandle);
  EXPECT_EQ(g.e->sound.currentBgVoiceText, "");
  EXPECT_FALSE(g.Reported("CV:"));
}

}  // namespace
}  // namespace vesk

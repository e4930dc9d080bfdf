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

}  // namespace
}  // namespace vesk

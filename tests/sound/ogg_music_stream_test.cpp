// Ogg music streamed in pieces: what is heard is exactly the decoded track, looped at its loop
// start, and what is held decoded stays a couple of seconds whatever the track's length.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/files.h"
#include "platform/mixer_decode.h"
#include "platform/sound_stream.h"
#include "platform/temp_dir.h"
#include "sound/sound_levels.h"
#include "sound/sound_test_engine.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

// An engine in Ogg music mode with `pcm` as track 1 in its game folder.
struct OggMusicGame {
  test::TempDir dir;
  std::unique_ptr<Engine> e = test::MakeSoundEngine();
  std::vector<uint8_t> ogg;

  explicit OggMusicGame(const PcmData& pcm) {
    e->gameDir = dir.path();
    e->archives.musicSource = 0;  // music from files
    ogg = test::EncodeOggVorbis(pcm);
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(dir.path() / "vq_ogmBGM01.OGG", ogg.data(), ogg.size(), error));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) test::RunSoundFrame(*e);
  }
};

// A tone with a slow rise, so a sample from the wrong place never matches by chance.
PcmData Track(double seconds, int rate, int channels) {
  PcmData pcm = test::Sine(330, seconds, 9000, rate, channels);
  for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] += int16_t((i / 5000) % 40 * 100);
  return pcm;
}

TEST(OggMusicStream, PlaysTheDecodedTrackExactlyAndLoopsAtItsLoopStart) {
  OggMusicGame g(Track(3.0, 44100, 2));
  g.e->settings.musicLoopStartMs[0] = 1000;
  PlayMusic(*g.e, 1);
  ASSERT_NE(g.e->sound.musicHandle, kNoHandle);
  g.Frames(500);  // 8 s: the loop of 2 s plays three times
  PcmData whole;
  std::string error;
  ASSERT_TRUE(DecodeSoundFile(g.ogg, whole, error)) << error;
  const int64_t length = whole.Frames(), loopStart = 44100;
  const float gain = float(LevelToGain(Scaled(*g.e, 255)));
  const auto& out = test::Captured(*g.e);
  int mismatches = 0;
  for (int64_t i = 0, source = 0; 2 * i < int64_t(out.size()); ++i) {
    const int16_t want = int16_t(std::lround(float(whole.samples[size_t(2 * source)]) * gain));
    if (out[size_t(2 * i)] != want && mismatches++ < 5) ADD_FAILURE() << "frame " << i;
    if (++source == length) source = loopStart;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(OggMusicStream, HoldsTheSameFewSecondsDecodedWhateverTheLength) {
  int64_t held[2] = {};
  const double seconds[2] = {10.0, 90.0};
  for (int k = 0; k < 2; ++k) {
    OggMusicGame g(Track(seconds[k], 22050, 1));
    PlayMusic(*g.e, 1);
    g.Frames(30);
    EXPECT_TRUE(IsSoundPlaying(g.e->platform, g.e->sound.musicHandle));
    held[k] = HeldSoundFrames(g.e->platform);
  }
  EXPECT_EQ(held[0], held[1]);
  EXPECT_LE(held[1], kStreamRingSeconds * 22050);
}

TEST(OggMusicStream, PlayedOnceItEndsAndStoppingItFreesEverything) {
  OggMusicGame g(Track(1.0, 44100, 2));
  g.e->vars.scene[kCellMusicOnce] = 1;
  PlayMusic(*g.e, 1);
  g.Frames(70);  // 1.12 s
  EXPECT_FALSE(IsSoundPlaying(g.e->platform, g.e->sound.musicHandle));
  const auto& out = test::Captured(*g.e);
  EXPECT_GT(test::PeakLeft(out, 0, 40000), 5000);
  EXPECT_EQ(test::PeakLeft(out, 44100 + 10, out.size() / 2), 0);
  PlayMusic(*g.e, 0);
  EXPECT_EQ(LiveSoundCount(g.e->platform), 0);
}

}  // namespace
}  // namespace vesk

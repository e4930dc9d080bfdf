// MP3 sounds: what libmpg123 decodes (length, level and pitch at the rates and channel counts a
// game's files use) and an MP3 effect played through the effect channel and the mixer.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/mixer_decode.h"
#include "platform/temp_dir.h"
#include "sound/sound_levels.h"
#include "sound/sound_test_engine.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

TEST(Mp3Decode, LengthLevelAndPitchSurviveTheCodec) {
  const struct { int rate, channels; } cases[] = {{44100, 2}, {44100, 1}, {22050, 1}, {32000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    const PcmData in = test::Sine(441, 0.5, 16000, c.rate, c.channels);
    const auto mp3 = test::EncodeMp3(in);
    ASSERT_FALSE(mp3.empty());
    PcmData out;
    std::string error;
    ASSERT_TRUE(DecodeSoundFile(mp3, out, error)) << error;
    EXPECT_EQ(out.sampleRate, c.rate);
    EXPECT_EQ(out.channels, c.channels);
    // The LAME tag lets the decoder drop the encoder's delay and padding.
    EXPECT_EQ(out.Frames(), in.Frames());
    const PcmData stereo = ConformForMixer(out, 1.0);
    const size_t frames = size_t(stereo.Frames());
    // Away from the edges, where the codec's window and the resampler ring a little.
    EXPECT_NEAR(test::PeakLeft(stereo.samples, frames / 10, frames * 9 / 10), 16000, 1300);
    EXPECT_NEAR(test::ZeroCrossings(stereo.samples, frames / 10, frames * 9 / 10), 176, 2);
  }
}

TEST(Mp3Decode, DataThatIsNoMp3GivesNoSound) {
  PcmData out;
  std::string error;
  const std::string text = "this is a text file, not a sound; ID3 and frames are absent\n";
  EXPECT_FALSE(
      DecodeSoundFile({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, out, error));
  EXPECT_FALSE(error.empty());
  // A file cut inside its first frame holds no complete sound.
  const auto mp3 = test::EncodeMp3(test::Sine(441, 0.5, 16000));
  const std::vector<uint8_t> cut(mp3.begin(), mp3.begin() + 100);
  EXPECT_FALSE(DecodeSoundFile(cut, out, error));
}

TEST(Mp3Effect, PlaysThroughTheEffectChannelAtItsLevel) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  e->gameDir = dir.path();
  std::filesystem::create_directories(dir.path() / "vq_se");
  const auto mp3 = test::EncodeMp3(test::Sine(441, 0.5, 16000));
  std::string error;
  ASSERT_TRUE(
      WriteFileAtomically(dir.path() / "vq_se" / "BELL.MP3", mp3.data(), mp3.size(), error));
  PcmData decoded;
  std::string decodeError;
  ASSERT_TRUE(DecodeSoundFile(mp3, decoded, decodeError)) << decodeError;
  const int peak = test::PeakLeft(decoded.samples, 0, size_t(decoded.Frames()));
  e->vars.settings[kSlotVolumeLevel + 3] = 128;  // effects
  // The name keeps its extension: an effect named with ".mp3" in any case is looked up as given.
  PlayEffect(*e, "bell.mp3");
  ASSERT_TRUE(IsEffectPlaying(*e));
  for (int i = 0; i < 40 && IsEffectPlaying(*e); ++i) test::RunSoundFrame(*e);
  EXPECT_FALSE(IsEffectPlaying(*e)) << "a 0.5 s effect ends within 40 frames";
  const auto& out = test::Captured(*e);
  EXPECT_NEAR(test::PeakLeft(out, 0, 30000), peak * LevelToGain(Scaled(*e, 128)), 20);
  EXPECT_NEAR(test::ZeroCrossings(out, 2205, 19845), 176, 2);
  EXPECT_TRUE(e->reports.lines.empty());
}

}  // namespace
}  // namespace vesk

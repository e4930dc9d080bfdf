// The mixer through the platform's sound operations: levels, loops, time compression, rings and
// the headless backend's exact per-frame share of samples.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string_view>

#include "platform/mixer.h"
#include "platform/mixer_decode.h"
#include "platform/platform.h"
#include "platform/wav_io.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

// A platform whose sound paths name in-memory files.
struct SoundPlatform {
  Platform p;
  std::map<std::string, std::vector<uint8_t>> files;
  SoundPlatform() {
    // Each load looks the path up in files. A missing name returns false, which LoadSound turns
    // into kNoHandle.
    p.readSoundFile = [this](std::string_view path, std::vector<uint8_t>& out) {
      auto it = files.find(std::string(path));
      if (it == files.end()) return false;
      out = it->second;
      return true;
    };
  }
  std::vector<int16_t> Mix(int frames) {
    // The output is interleaved stereo, so two samples per frame.
    std::vector<int16_t> out(size_t(frames) * 2);
    MixFrames(PlatformMixer(p), out.data(), frames);
    return out;
  }
};

TEST(MixerLevel, CurveTable) {
  // The music stream's decibel scale: 5420 - 255 x level / 12 hundredths of a decibel.
  const struct {
    int level;
    int attenuation;
  } cases[] = {{0, 9999}, {255, 2}, {128, 2700}, {1, 5399}, {300, 2}, {-4, 9999}};
  for (const auto& c : cases) {
    EXPECT_EQ(LevelToAttenuation(c.level), c.attenuation) << c.level;
    EXPECT_DOUBLE_EQ(LevelToGain(c.level), AttenuationToGain(c.attenuation)) << c.level;
  }
  EXPECT_DOUBLE_EQ(AttenuationToGain(0), 1.0);
  // 600 hundredths is 6 dB, and 10^(-6/20) is about 0.501.
  EXPECT_NEAR(AttenuationToGain(600), 0.501, 0.001);  // -6 dB
  // 9999 gives exactly zero gain, not just a very small one.
  EXPECT_EQ(AttenuationToGain(9999), 0.0);
}

TEST(MixerLevel, SoundAtLevel128Is27DecibelsDown) {
  SoundPlatform sp;
  sp.files["tone.wav"] = EncodeWav(test::Sine(441, 0.5, 20000));
  const SoundHandle h = LoadSound(sp.p, "tone.wav", 3, -1);
  ASSERT_NE(h, kNoHandle);
  SetSoundVolume(sp.p, 128, h);
  PlaySoundHandle(sp.p, h, PlayMode::kBackground, true);
  const auto out = sp.Mix(4410);
  // 27 dB down is 10^(-27/20), about 0.04467, so the peak of 20000 drops to about 893.
  EXPECT_NEAR(test::PeakLeft(out, 0, 4410), 20000 * 0.04467, 2.0);
}

TEST(MixerPlayback, OnceEndsAndLoopRestartsAtItsLoopStart) {
  SoundPlatform sp;
  PcmData ramp;
  ramp.channels = 1;
  for (int i = 0; i < 1000; ++i) ramp.samples.push_back(int16_t(i));
  sp.files["ramp.wav"] = EncodeWav(ramp);
  const SoundHandle once = LoadSound(sp.p, "ramp.wav", 3, -1);
  PlaySoundHandle(sp.p, once, PlayMode::kBackground, true);
  // The ramp is 1000 frames long. After 999 mixed frames it is still playing, and the 1000th frame
  // ends it.
  sp.Mix(999);
  EXPECT_TRUE(IsSoundPlaying(sp.p, once));
  sp.Mix(1);
  EXPECT_FALSE(IsSoundPlaying(sp.p, once));
  ReleaseSound(sp.p, once);

  const SoundHandle loop = LoadSound(sp.p, "ramp.wav", 3, -1);
  // 10 ms at 44100 Hz is 441 frames.
  SetSoundLoopStartMs(sp.p, 10, loop);  // 441 frames
  PlaySoundHandle(sp.p, loop, PlayMode::kLoop, true);
  const auto out = sp.Mix(1600);
  EXPECT_EQ(out[2 * 999], 999);
  // Output frame 1000 wraps back to sample 441 of the ramp.
  EXPECT_EQ(out[2 * 1000], 441);
  EXPECT_EQ(out[2 * 1001 + 1], 442);  // mono heard on both sides
  // The looped part is 1000 - 441 = 559 frames long, so the second wrap falls at 1000 + 559 =
  // 1559.
  EXPECT_EQ(out[2 * 1559], 441);      // second wrap
  EXPECT_TRUE(IsSoundPlaying(sp.p, loop));
}

TEST(MixerPlayback, TimeCompressionShortensWithThePitchKept) {
  SoundPlatform sp;
  sp.files["v.ogg"] = test::EncodeOggVorbis(test::Sine(441, 1.0, 12000));
  SetNextSoundLengthFactor(sp.p, 0.5);
  const SoundHandle fast = LoadSound(sp.p, "v.ogg", 3, -1);
  // The factor is set back to 1.0 so the second load of the same file stays uncompressed.
  SetNextSoundLengthFactor(sp.p, 1.0);
  const SoundHandle plain = LoadSound(sp.p, "v.ogg", 3, -1);
  ASSERT_NE(fast, kNoHandle);
  ASSERT_NE(plain, kNoHandle);
  const int64_t fastFrames = PlatformMixer(sp.p).channels[fast]->pcm->Frames();
  const int64_t plainFrames = PlatformMixer(sp.p).channels[plain]->pcm->Frames();
  EXPECT_NEAR(double(plainFrames), 44100.0, 2.0);
  // The target is half of 44100 frames, with a wide tolerance for the compression.
  EXPECT_NEAR(double(fastFrames), 22050.0, 1500.0);
  SetSoundVolume(sp.p, 255, fast);
  PlaySoundHandle(sp.p, fast, PlayMode::kBackground, true);
  const auto out = sp.Mix(30000);
  // 441 Hz still: about 176 upward crossings in 0.4 s (17640 frames) of the compressed voice.
  EXPECT_NEAR(test::ZeroCrossings(out, 1000, 1000 + 17640), 176, 4);
  // About 22050 frames end well before the 30000 mixed, so playback has stopped.
  EXPECT_FALSE(IsSoundPlaying(sp.p, fast));
}

TEST(MixerPlayback, ResampledFileKeepsItsDurationAndPitch) {
  SoundPlatform sp;
  sp.files["low.wav"] = EncodeWav(test::Sine(441, 1.0, 12000, 22050, 1));
  const SoundHandle h = LoadSound(sp.p, "low.wav", 3, -1);
  ASSERT_NE(h, kNoHandle);
  // The 22050 Hz file is resampled on load, so one second becomes about 44100 frames.
  EXPECT_NEAR(double(PlatformMixer(sp.p).channels[h]->pcm->Frames()), 44100.0, 600.0);
  PlaySoundHandle(sp.p, h, PlayMode::kBackground, true);
  const auto out = sp.Mix(44100);
  // 22050 output frames are half a second of 441 Hz, which is about 220 upward crossings.
  EXPECT_NEAR(test::ZeroCrossings(out, 2000, 2000 + 22050), 220, 3);
}

TEST(MixerPlayback, MissingOrBrokenFilesGiveNoHandle) {
  SoundPlatform sp;
  // The file has only the page magic and no valid page.
  sp.files["junk.ogg"] = {'O', 'g', 'g', 'S', 1, 2, 3};
  sp.files["empty.mp3"] = {};
  EXPECT_EQ(LoadSound(sp.p, "none.ogg", 3, -1), kNoHandle);
  EXPECT_EQ(LoadSound(sp.p, "junk.ogg", 3, -1), kNoHandle);
  EXPECT_EQ(LoadSound(sp.p, "empty.mp3", 3, -1), kNoHandle);
  EXPECT_EQ(LiveSoundCount(sp.p), 0);
  // Operations on handles that do not exist are ignored.
  SetSoundVolume(sp.p, 100, 7);
  PlaySoundHandle(sp.p, -1, PlayMode::kLoop, true);
  EXPECT_FALSE(IsSoundPlaying(sp.p, 7));
}

// Ogg pages carry a CRC over the whole page with the CRC field zeroed (polynomial 0x04C11DB7,
// MSB first), so a crafted header must be sealed again to reach the decoder.
void SealOggPage(std::vector<uint8_t>& file, size_t page) {
  // Byte 26 of the page header holds the segment count. The page length is the 27 header bytes,
  // plus the segment table, plus the sum of the segment sizes.
  const size_t segments = file[page + 26];
  size_t length = 27 + segments;
  for (size_t i = 0; i < segments; ++i) length += file[page + 27 + i];
  // The checksum field, bytes 22 to 25, must be zero while the checksum is computed.
  std::fill(file.begin() + long(page) + 22, file.begin() + long(page) + 26, 0);
  uint32_t crc = 0;
  for (size_t i = page; i < page + length; ++i) {
    crc ^= uint32_t(file[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
  }
  // The checksum is stored least significant byte first.
  for (int k = 0; k < 4; ++k) file[page + 22 + size_t(k)] = uint8_t(crc >> (8 * k));
}

size_t LastOggPage(const std::vector<uint8_t>& file) {
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  // Returns the offset of the last page, found by its capture pattern, or npos when there is none.
  return bytes.rfind("OggS");
}

// A small file that claims a rate the mixer would multiply many times over, or hours of samples,
// is refused from its headers: decoding it whole would take gigabytes.
TEST(MixerDecode, CraftedVorbisClaimsAreRefusedBeforeDecoding) {
  const std::vector<uint8_t> good = test::EncodeOggVorbis(test::Sine(440, 5.0, 8000));
  const size_t idHeader =
      std::string_view(reinterpret_cast<const char*>(good.data()), good.size()).find("\x01vorbis");
  ASSERT_NE(idHeader, std::string_view::npos);
  // In the Vorbis identification header the rate sits 12 bytes after "\x01vorbis": 7 bytes of that
  // tag, a 4-byte version and 1 channel byte. It is stored little-endian. That header lies in page
  // 0, so page 0 is sealed again.
  const auto withRate = [&](uint32_t rate) {
    std::vector<uint8_t> f = good;
    for (int k = 0; k < 4; ++k) f[idHeader + 12 + size_t(k)] = uint8_t(rate >> (8 * k));
    SealOggPage(f, 0);
    return f;
  };
  // Writes the granule position at offset 6 of the last page's header, 8 bytes little-endian. This
  // sets the total length in frames that the file claims.
  const auto withLength = [&](uint64_t frames) {
    std::vector<uint8_t> f = good;
    const size_t last = LastOggPage(f);
    for (int k = 0; k < 8; ++k) f[last + 6 + size_t(k)] = uint8_t(frames >> (8 * k));
    SealOggPage(f, last);
    return f;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* refusal;  // nullptr: decodes
  };
  const Case cases[] = {
      {"as encoded", good, nullptr},
      {"rate 1 Hz", withRate(1), "rate 1 Hz"},
      {"rate 400 kHz", withRate(400000), "rate 400000 Hz"},
      {"2^36 frames", withLength(uint64_t(1) << 36), "more than 20 minutes"},
      {"19 minutes from a few kilobytes", withLength(19ull * 60 * 44100), "MiB of samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PcmData pcm;
    std::string error;
    const bool decoded = DecodeSoundFile(c.file, pcm, error);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(decoded) << error;
      // 5 s at 44100 Hz is 220500 frames.
      EXPECT_EQ(pcm.Frames(), 5 * 44100);
    } else {
      EXPECT_FALSE(decoded);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      EXPECT_TRUE(pcm.samples.empty());
    }
  }
}

TEST(MixerRing, CursorMovesAtTheRingsRateAndWraps) {
  SoundPlatform sp;
  // A 100-frame mono ring at half the output rate.
  const SoundHandle h = CreateRingSound(sp.p, 1, 22050, 100);
  std::vector<int16_t> data(100);
  for (int i = 0; i < 100; ++i) data[i] = int16_t(i * 100);
  WriteRingSound(sp.p, h, 0, data.data(), 100);
  PlaySoundHandle(sp.p, h, PlayMode::kLoop, true);
  const auto out = sp.Mix(60);
  // 60 output frames at 44100 Hz use 30 ring frames at 22050 Hz.
  EXPECT_EQ(GetSoundPosition(sp.p, h), 30);
  EXPECT_EQ(out[2 * 2], 100);  // every source frame lasts two output frames, interpolated
  // Output frame 3 falls halfway between source frames 1 and 2, so it is (100 + 200) / 2.
  EXPECT_EQ(out[2 * 3], 150);
  sp.Mix(150);
  // 60 + 150 = 210 output frames is 105 ring frames, and 105 mod 100 is 5.
  EXPECT_EQ(GetSoundPosition(sp.p, h), 5);
  SetSoundAttenuation(sp.p, h, 9999);
  SetSoundPosition(sp.p, h, 50);
  const auto quiet = sp.Mix(400);
  EXPECT_EQ(test::PeakLeft(quiet, 300, 400), 0);
}

TEST(MixerHeadless, EachFrameMixesItsExactShareOf44100Hz) {
  Platform p;
  p.backend = MakeHeadlessBackend();
  ASSERT_TRUE(PlatformInit(p));
  StartAudioCapture(p);
  // Each flip mixes 705.6 frames on average, so the fraction has to be carried between flips to
  // keep the total exact.
  for (int i = 0; i < 5; ++i) FlipScreen(p);
  EXPECT_EQ(PlatformMixer(p).captured.size(), 2u * 3528);  // 5 x 705.6
  for (int i = 0; i < 120; ++i) FlipScreen(p);
  EXPECT_EQ(PlatformMixer(p).captured.size(), 2u * 88200);  // 125 frames = 2 s
  PlatformEnd(p);
}

}  // namespace
}  // namespace vesk

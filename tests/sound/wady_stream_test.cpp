// The music stream on the headless mixer: what a player hears over several loops, play-once
// silencing, short tracks, attenuation, fades, pause and resume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "archive/archive_format.h"
#include "platform/files.h"
#include "platform/temp_dir.h"
#include "sound/sound_test_engine.h"
#include "sound/wady_encoder.h"
#include "sound/wady_stream.h"
#include "support/test_audio.h"
#include "tools/container_files.h"

namespace vesk {
namespace {

struct Track {
  PcmData pcm;
  WadyEncodeResult coded;
};

// A track with some movement in it, so wrong predictors or wrong positions show at once.
Track MakeTrack(double seconds, int channels, int64_t loopStart, int64_t loopEnd) {
  Track t;
  t.pcm = test::Sine(220, seconds, 9000, 44100, channels);
  for (size_t i = 0; i < t.pcm.samples.size(); ++i) t.pcm.samples[i] += int16_t((i / 4410) * 300);
  WadyEncodeOptions o;
  o.loopStart = loopStart;
  o.loopEnd = loopEnd;
  std::string error;
  EXPECT_TRUE(EncodeWady(t.pcm, o, t.coded, error)) << error;
  return t;
}

std::vector<int16_t> DecodeAll(const Track& t) {
  WadyHeader h;
  std::string error;
  ParseWadyHeader(t.coded.bytes, h, error);
  std::vector<int16_t> out(h.dataSize);
  WadyDecoder d{h.scale, h.channels, 0, 0};
  DecodeWady(d, t.coded.bytes.data() + kWadyHeaderSize, int(h.dataSize / h.channels), out.data(),
             false);
  return out;
}

// Writes the track between loud foreign bytes, as between other entries of a container, and
// starts it: any byte read from outside the track is heard.
void StartTrack(Engine& e, const test::TempDir& dir, const Track& t) {
  std::vector<uint8_t> file(100 + t.coded.bytes.size() + 200000, 0xAA);
  std::copy(t.coded.bytes.begin(), t.coded.bytes.end(), file.begin() + 100);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "m.bin", file.data(), file.size(), error));
  StartMusicStream(e, dir.path() / "m.bin", 100);
}

int16_t Heard(int16_t sample, int attenuation) {
  return int16_t(std::lround(float(sample) * float(AttenuationToGain(attenuation))));
}

// Plays the track for `frames` game frames and compares every output frame with the track
// decoded whole, played from its start and then looped between its points.
void ExpectLoopedPlayback(const Track& t, int channels, int64_t loopStart, int64_t loopEnd,
                          int frames) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  StartTrack(*e, dir, t);
  ASSERT_TRUE(e->music.active);
  for (int f = 0; f < frames; ++f) test::RunSoundFrame(*e);
  const std::vector<int16_t> data = DecodeAll(t);
  const auto& out = test::Captured(*e);
  int64_t source = 0;
  int mismatches = 0;
  for (size_t i = 0; 2 * i < out.size(); ++i) {
    if (out[2 * i] != Heard(data[size_t(source * channels)], 2) && mismatches++ < 5) {
      ADD_FAILURE() << "frame " << i << " source " << source;
    }
    if (++source == loopEnd) source = loopStart;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_TRUE(e->music.wrapped);
}

TEST(MusicStream, LoopsBetweenItsPointsWithTheStoredPredictors) {
  const int64_t loopStart = 55125, loopEnd = 198450;  // 1.25 s and 4.5 s
  ExpectLoopedPlayback(MakeTrack(5.0, 1, loopStart, loopEnd), 1, loopStart, loopEnd, 700);
}

// The first four seconds and every refill stop at the loop end, however early it falls and
// however short the loop: what lies past the track's data is never played.
TEST(MusicStream, NeverPlaysPastTheLoopEndOrTheTracksData) {
  const struct {
    double seconds;
    int channels;
    int64_t loopStart, loopEnd;
  } cases[] = {
      {3.0, 2, 0, 132300},      // stereo, not short, ends inside the first four seconds
      {5.0, 1, 22050, 52920},   // a loop of 0.7 s ending at 1.2 s
      {6.0, 2, 88200, 100000},  // a loop shorter than a refill
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const int64_t end = c.loopEnd;
    ExpectLoopedPlayback(MakeTrack(c.seconds, c.channels, c.loopStart, end), c.channels,
                         c.loopStart, end, 500);
  }
}

TEST(MusicStream, WrapAtDataSizeRestartsFromTheFirstByte) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  Track t = MakeTrack(4.2, 1, 0, -1);
  StartTrack(*e, dir, t);
  for (int f = 0; f < 600; ++f) test::RunSoundFrame(*e);
  const std::vector<int16_t> data = DecodeAll(t);
  const auto& out = test::Captured(*e);
  const size_t n = data.size();
  for (size_t i : {n - 1, n, n + 1, n + 44100, 2 * n + 7}) {
    ASSERT_LT(2 * i, out.size());
    EXPECT_EQ(out[2 * i], Heard(data[i % n], 2)) << i;
  }
}

TEST(MusicStream, PlayOnceSilencesStereoAfterTheWrapButNotMono) {
  for (int channels : {1, 2}) {
    test::TempDir dir;
    auto e = test::MakeSoundEngine();
    e->vars.scene[kCellMusicOnce] = 1;
    Track t = MakeTrack(4.5, channels, 0, -1);
    StartTrack(*e, dir, t);
    for (int f = 0; f < 500; ++f) test::RunSoundFrame(*e);  // 8 s
    const auto& out = test::Captured(*e);
    const size_t from = 5 * 44100, to = 8 * 44100 - 1000;
    const int peak = test::PeakLeft(out, from, to);
    if (channels == 2) {
      EXPECT_EQ(peak, 0);
      EXPECT_GT(test::PeakLeft(out, 0, 4 * 44100), 5000);
    } else {
      EXPECT_GT(peak, 5000);
    }
  }
}

TEST(MusicStream, ShortTrackPlaysOnceAndIsNeverRefilled) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  Track t = MakeTrack(1.5, 2, 0, -1);  // stereo under two seconds
  StartTrack(*e, dir, t);
  EXPECT_TRUE(e->music.isShort);
  for (int f = 0; f < 400; ++f) test::RunSoundFrame(*e);
  const auto& out = test::Captured(*e);
  const std::vector<int16_t> data = DecodeAll(t);
  EXPECT_EQ(out[2 * 1000 + 1], Heard(data[2 * 1000 + 1], 2));
  EXPECT_EQ(test::PeakLeft(out, 66150 + 10, 4 * 44100), 0);
  EXPECT_EQ(test::PeakLeft(out, 4 * 44100, 6 * 44100), 0);
  EXPECT_FALSE(IsSoundPlaying(e->platform, e->music.buffer));
  EXPECT_EQ(e->music.nextSegment, 0);
}

// Muting and unmuting the music must not play a short track a second time once it has ended.
TEST(MusicStream, FinishedShortTrackStaysFinishedThroughAMute) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  StartTrack(*e, dir, MakeTrack(1.0, 1, 0, -1));
  for (int f = 0; f < 100; ++f) test::RunSoundFrame(*e);  // 1.6 s: the track has ended
  for (int mute : {1, 0}) {
    e->vars.settings[kSlotMuteMusic] = mute;
    ApplyMuteChanges(*e);
  }
  for (int f = 0; f < 100; ++f) test::RunSoundFrame(*e);
  const auto& out = test::Captured(*e);
  EXPECT_GT(test::PeakLeft(out, 0, 44100), 5000);
  EXPECT_EQ(test::PeakLeft(out, 71000, out.size() / 2), 0);
}

TEST(MusicStream, AttenuationTable) {
  const struct {
    int master, music, fade;
    bool audible;
    int total;
  } cases[] = {
      {255, 255, 0, true, 2},    {0, 255, 0, true, 9999},     {255, 0, 0, true, 9999},
      {128, 128, 0, true, 4055}, {128, 128, 500, true, 6082}, {255, 255, 0, false, 9999},
      {0, 0, 0, false, 9999},    {255, 255, 1000, true, 4},
  };
  for (const auto& c : cases) {
    int base = 0;
    EXPECT_EQ(MusicStreamAttenuation(c.master, c.music, c.fade, c.audible, base), c.total)
        << c.master << " " << c.music << " " << c.fade;
  }
}

TEST(MusicStream, FadeStopsOnceTheCounterPasses1000AndPauseResumes) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  Track t = MakeTrack(5.0, 1, 0, -1);
  StartTrack(*e, dir, t);
  PauseMusicStream(*e);
  EXPECT_EQ(e->music.state, 2);
  EXPECT_FALSE(IsSoundPlaying(e->platform, e->music.buffer));
  ResumeMusicStream(*e);
  EXPECT_EQ(e->music.state, 1);
  EXPECT_TRUE(IsSoundPlaying(e->platform, e->music.buffer));
  FadeMusicStream(*e, 400);
  ServiceMusicStream(*e);  // 800
  EXPECT_TRUE(e->music.active);
  ServiceMusicStream(*e);  // 1200: stops
  EXPECT_FALSE(e->music.active);
  EXPECT_EQ(e->music.state, 0);
  EXPECT_EQ(e->music.buffer, kNoHandle);
  EXPECT_EQ(LiveSoundCount(e->platform), 0);
}

// A header claiming more data than its entry holds is read only as far as the entry: the next
// track of the container is never heard.
TEST(MusicStream, AHeaderCannotReachIntoTheNextEntry) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  Track t = MakeTrack(4.5, 1, 0, -1);
  const uint32_t real = uint32_t(t.coded.bytes.size() - kWadyHeaderSize);
  Track claims = t;
  const uint32_t claimed = real + 88200;
  for (int i = 0; i < 4; ++i) claims.coded.bytes[12 + i] = uint8_t(claimed >> (8 * i));
  const std::vector<uint8_t> loud(200000, 0xAA);
  const ArchiveEntrySpec entries[] = {{"M01", claims.coded.bytes.size()}, {"M02", loud.size()}};
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(BuildArchiveIndex(ArchiveFamily::kMusic, entries, file, error)) << error;
  file.insert(file.end(), claims.coded.bytes.begin(), claims.coded.bytes.end());
  file.insert(file.end(), loud.begin(), loud.end());
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "vq_bgm.vsk", file.data(), file.size(), error));
  ASSERT_TRUE(
      ReadContainer(dir.path() / "vq_bgm.vsk", ArchiveFamily::kMusic, e->archives.music, error))
      << error;
  OpenMusicStream(*e, 1);
  ASSERT_TRUE(e->music.active);
  for (int f = 0; f < 400; ++f) test::RunSoundFrame(*e);
  const std::vector<int16_t> data = DecodeAll(t);
  const auto& out = test::Captured(*e);
  int mismatches = 0;
  for (size_t i = 0; 2 * i < out.size(); ++i) {
    if (out[2 * i] != Heard(data[i % data.size()], 2) && mismatches++ < 5) {
      ADD_FAILURE() << "frame " << i;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(MusicStream, BrokenTracksStaySilent) {
  test::TempDir dir;
  auto e = test::MakeSoundEngine();
  Track t = MakeTrack(5.0, 1, 0, -1);
  t.coded.bytes[0] = 'X';
  StartTrack(*e, dir, t);
  EXPECT_FALSE(e->music.active);
  t.coded.bytes[0] = 'W';
  t.coded.bytes[6] = 5;  // five channels
  StartTrack(*e, dir, t);
  EXPECT_FALSE(e->music.active);
  StartMusicStream(*e, dir.path() / "missing", 0);
  EXPECT_FALSE(e->music.active);
  // A data size beyond the file reads as silence, never as stale or outside bytes.
  Track cut = MakeTrack(4.5, 1, 0, -1);
  cut.coded.bytes.resize(kWadyHeaderSize + 1000);
  StartTrack(*e, dir, cut);
  ASSERT_TRUE(e->music.active);
  for (int f = 0; f < 300; ++f) test::RunSoundFrame(*e);
  EXPECT_EQ(LiveSoundCount(e->platform), 1);
}

}  // namespace
}  // namespace vesk

// The demo game's sound scene (AUDIO), run headless on a copy of the built demo with the mixed
// output written by --audio-out: music where it should play, silence before the scene and after
// its fades, a SYNC event on the voice's clock, and the same scene with the music as Ogg files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>

#include "archive/archive_format.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/temp_dir.h"
#include "platform/wav_io.h"
#include "support/run_vesk.h"
#include "support/test_paths.h"
#include "tools/container_files.h"

namespace vesk {
namespace {

constexpr double kSamplesPerFrame = 44100 * 0.016;

// Clicks through the scene: each click ends the text line the scene waits on.
constexpr const char* kInput =
    "5 drop AUDIO\n"
    "150 click left\n"    // music heard; the rain fades in
    "300 click left\n"    // the wind takes over
    "450 click left\n"    // chime, door, then the first voice with its SYNC events
    "900 click left\n"    // second voice
    "1000 click left\n"   // third voice
    "1100 click left\n"   // everything fades; the scene waits in silence
    "1400 click left\n";  // the evening music

class DemoSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = dir_.path() / "game";
    std::filesystem::copy(vesk::test::DemoDir(), game_, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir_.path() / "config");
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    std::ofstream(dir_.path() / "input.txt") << kInput;
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  // Runs the scene for `frames` frames; screenshots as "N:FILE" arguments.
  void Run(int frames, const std::string& extra = "") {
    const auto r = test::RunVesk("play --headless --frames " + std::to_string(frames) +
                                 " --input '" + (dir_.path() / "input.txt").string() +
                                 "' --audio-out '" + (dir_.path() / "out.wav").string() + "' " +
                                 extra + " '" + game_.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    output_ = r.output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir_.path() / "out.wav", bytes));
    std::string error;
    ASSERT_TRUE(ParseWav(bytes, pcm_, error)) << error;
    ASSERT_EQ(pcm_.channels, 2);
    ASSERT_EQ(pcm_.Frames(), int64_t(frames * kSamplesPerFrame));
  }

  // Root mean square of both channels over the game frames [from, to).
  double Rms(int from, int to) const {
    const auto first = size_t(from * kSamplesPerFrame) * 2,
               last = size_t(to * kSamplesPerFrame) * 2;
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += double(pcm_.samples[i]) * pcm_.samples[i];
    return std::sqrt(sum / double(last - first));
  }

  // The top-left pixel of a screenshot as 0xRRGGBB.
  uint32_t TopLeft(const std::filesystem::path& png) {
    Platform p;
    const PixelsHandle h = LoadPixelsFile(p, png);
    EXPECT_NE(h, kNoHandle) << png;
    if (h == kNoHandle) return 0;
    const PixelBuffer* b = GetPixelsAddress(p, h);
    if (!b || b->data.size() < 4) return 0;
    return uint32_t(b->data[2]) << 16 | uint32_t(b->data[1]) << 8 | b->data[0];
  }

  // True when the run reported `command` as not carried out (a "NAME COUNT" line).
  bool Unimplemented(const std::string& command) const {
    return ("\n" + output_).find("\n" + command + " ") != std::string::npos;
  }

  test::TempDir dir_;
  std::filesystem::path game_;
  PcmData pcm_;
  std::string output_;
};

TEST_F(DemoSoundTest, SceneSoundsWhereItShouldAndIsSilentWhereItShould) {
  const auto before = dir_.path() / "before.png", after = dir_.path() / "after.png";
  Run(1500, "--screenshot 700:'" + before.string() + "' --screenshot 900:'" + after.string() + "'");
  EXPECT_EQ(Rms(0, 5), 0.0) << "nothing plays before the scene starts";
  EXPECT_GT(Rms(20, 140), 1000.0) << "the morning music";
  EXPECT_GT(Rms(480, 700), 1000.0) << "music, ambience and effects";
  EXPECT_EQ(Rms(1160, 1400), 0.0) << "music and ambience faded out, the voices ended";
  EXPECT_GT(Rms(1420, 1500), 1000.0) << "the evening music";
  // SYNC 600,B,BG_DUSK: the sky turns to dusk over the first voice.
  EXPECT_EQ(TopLeft(before), 0x1E3C78u);
  EXPECT_EQ(TopLeft(after), 0x2A1840u);
  for (const char* command :
       {"CV", "SE", "MUSIC", "LPSEFI", "LPSEFO", "LPSEXF", "SEOFF", "SYNC", "UNTIL"}) {
    EXPECT_FALSE(Unimplemented(command)) << command << " was not carried out:\n" << output_;
  }
  // Every sound was found, the door too, whose source is a WAV that `vesk build` encoded.
  EXPECT_EQ(output_.find("SE: "), std::string::npos) << output_;
  EXPECT_EQ(output_.find("CV: "), std::string::npos) << output_;
}

TEST_F(DemoSoundTest, TheDoorsWavSourceWasPackedAsOggVorbis) {
  ArchiveIndex index;
  std::string error;
  ASSERT_TRUE(ReadContainer(game_ / "vq_se.vsk", ArchiveFamily::kPlatform, index, error)) << error;
  const int entry = FindInIndex(index, "DOOR.OGG");
  ASSERT_GE(entry, 0);
  EXPECT_LT(FindInIndex(index, "DOOR.WAV"), 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadContainerEntry(index, entry, bytes, error)) << error;
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
}

TEST_F(DemoSoundTest, OggMusicPlaysWhenTheGameKeepsItsMusicAsFiles) {
  // "vq_ogm.vsk" switches music from the WADY stream to the files vq_ogmBGMnn.OGG.
  const ArchiveEntrySpec entries[] = {{"BGM01", 0}};
  std::vector<uint8_t> marker;
  std::string error;
  ASSERT_TRUE(BuildArchiveIndex(ArchiveFamily::kOggMarker, entries, marker, error)) << error;
  ASSERT_TRUE(WriteFileAtomically(game_ / "vq_ogm.vsk", marker.data(), marker.size(), error));
  std::filesystem::copy(
      std::filesystem::path(vesk::test::DemoDir()) / "../demo-audio/ogm/vq_ogmBGM01.OGG", game_);
  Run(150);
  EXPECT_EQ(Rms(0, 5), 0.0);
  EXPECT_GT(Rms(20, 140), 1000.0);
}

}  // namespace
}  // namespace vesk

// `vesk wady encode` and `decode`: a round trip through files and through a music container.
#include <gtest/gtest.h>

#include <cmath>

#include "archive/archive_format.h"
#include "platform/files.h"
#include "platform/temp_dir.h"
#include "platform/wav_io.h"
#include "sound/wady.h"
#include "support/run_vesk.h"
#include "support/test_audio.h"
#include "tools/wady.h"

namespace vesk {
namespace {

// The pointers point into the strings of args, which lives until RunWadyTool returns.
int RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return RunWadyTool(int(argv.size()), argv.data());
}

// Failures are recorded by EXPECT, and the PcmData is still returned so the test can go on.
PcmData ReadWav(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  PcmData pcm;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes));
  EXPECT_TRUE(ParseWav(bytes, pcm, error)) << error;
  return pcm;
}

// Only the shorter length is compared, so a difference in length has to be checked on its own, as
// the sample-count check after the decode does.
double MaxError(const PcmData& a, const PcmData& b) {
  double worst = 0;
  for (size_t i = 0; i < std::min(a.samples.size(), b.samples.size()); ++i) {
    worst = std::max(worst, std::abs(double(a.samples[i]) - b.samples[i]));
  }
  return worst;
}

TEST(WadyTool, EncodeThenDecodeFromAFileAndAContainer) {
  test::TempDir dir;
  const PcmData in = test::Sine(440, 0.3, 10000, 22050, 2);
  std::string error;
  ASSERT_TRUE(WriteWavFile(dir.path() / "in.wav", in, error));
  const auto wady = (dir.path() / "M01").string();
  ASSERT_EQ(RunTool({"wady", "encode", (dir.path() / "in.wav").string(), "-o", wady, "--loop-start",
                     "100", "--loop-end", "6000"}),
            0);
  std::vector<uint8_t> coded;
  ASSERT_TRUE(ReadWholeFile(wady, coded));
  WadyHeader h;
  ASSERT_TRUE(ParseWadyHeader(coded, h, error));
  // The loop points are given in frames and stored in samples, so for stereo 100 and 6000 become
  // 200 and 12000.
  EXPECT_EQ(h.loopStart, 200u);
  EXPECT_EQ(h.loopEnd, 12000u);
  // The data size equals the number of input samples across both channels.
  EXPECT_EQ(h.dataSize, in.samples.size());

  ASSERT_EQ(RunTool({"wady", "decode", wady, "-o", (dir.path() / "out.wav").string()}), 0);
  const PcmData out = ReadWav(dir.path() / "out.wav");
  EXPECT_EQ(out.channels, 2);
  EXPECT_EQ(out.sampleRate, 22050);
  EXPECT_EQ(out.samples.size(), in.samples.size());
  EXPECT_LT(MaxError(in, out), 1000.0);

  // The same track as entry M01 of a music container.
  const ArchiveEntrySpec entries[] = {{"M01", coded.size()}};
  std::vector<uint8_t> container;
  // The index is built first and the coded bytes are appended after it, so the data of entry M01
  // follows the index.
  ASSERT_TRUE(BuildArchiveIndex(ArchiveFamily::kMusic, entries, container, error)) << error;
  container.insert(container.end(), coded.begin(), coded.end());
  const auto vsk = dir.path() / "vq_bgm.vsk";
  ASSERT_TRUE(WriteFileAtomically(vsk, container.data(), container.size(), error));
  // The "file:entry" form names an entry inside a container. The lower-case "m01" finds M01, and
  // the decoded samples must match the decode from the plain file exactly.
  ASSERT_EQ(
      RunTool({"wady", "decode", vsk.string() + ":m01", "-o", (dir.path() / "c.wav").string()}), 0);
  EXPECT_EQ(ReadWav(dir.path() / "c.wav").samples, out.samples);
}

// A track the stream plays once whatever its loop points is written with a warning.
TEST(WadyTool, WarnsAboutTracksTooShortToLoop) {
  test::TempDir dir;
  const struct {
    double seconds;
    int channels;
    bool warned;
  } cases[] = {{1.0, 2, true}, {3.9, 1, true}, {2.0, 2, false}, {4.0, 1, false}};
  // The cases put the limit at two seconds for stereo and four for mono: the same 176400 samples
  // at 44100 Hz. Every encode still exits with status 0, because a warning does not fail the run.
  for (const auto& c : cases) {
    const auto wav = dir.path() / "in.wav";
    std::string error;
    ASSERT_TRUE(WriteWavFile(wav, test::Sine(440, c.seconds, 9000, 44100, c.channels), error));
    // The tool runs through RunVesk with quoted paths, so its printed output can be searched for
    // "warning:".
    const auto r = test::RunVesk("wady encode '" + wav.string() + "' -o '" +
                                 (dir.path() / "M01").string() + "' --scale 8 --loop-start 10");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("warning:") != std::string::npos, c.warned) << c.seconds << r.output;
  }
}

// The junk file is six bytes that start like a WADY header but are too short to hold one.
TEST(WadyTool, RefusesBadInput) {
  test::TempDir dir;
  const auto junk = (dir.path() / "junk").string();
  std::string error;
  const uint8_t bytes[] = {'W', 'A', 'D', 'Y', 0, 1};
  ASSERT_TRUE(WriteFileAtomically(junk, bytes, sizeof bytes, error));
  const auto out = (dir.path() / "o").string();
  EXPECT_NE(RunTool({"wady", "decode", junk, "-o", out}), 0);
  EXPECT_NE(RunTool({"wady", "encode", junk, "-o", out}), 0);
  // This run has no "-o" output.
  EXPECT_NE(RunTool({"wady", "encode", junk}), 0);
  EXPECT_NE(RunTool({"wady", "squash", junk, "-o", out}), 0);
  // Scale 300 is refused.
  EXPECT_NE(RunTool({"wady", "encode", junk, "-o", out, "--scale", "300"}), 0);
  EXPECT_EQ(RunTool({"wady", "--help"}), 0);
  // None of the failed runs may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace vesk

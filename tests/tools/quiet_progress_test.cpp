// The terminal stays quiet unless asked (-v), and long work shows its progress: rewritten in
// place on a terminal, as plain percentage lines into a pipe or a log.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/wav_io.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

TEST(QuietAndProgress, PlayNamesTheFontOnlyWhenVerbose) {
  const std::string demo = std::string(" '") + vesk::test::DemoDir() + "'";
  const auto quiet = test::RunVesk("play --headless --frames 2" + demo);
  EXPECT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("vesk: font "), std::string::npos) << quiet.output;
  const auto verbose = test::RunVesk("play --headless --frames 2 -v" + demo);
  EXPECT_EQ(verbose.status, 0) << verbose.output;
  EXPECT_EQ(verbose.output.rfind("vesk: font ", 0), 0u) << verbose.output;
}

TEST(QuietAndProgress, LongMusicEncodingShowsPercentLinesIntoAPipe) {
  test::TempDir dir;
  PcmData pcm;
  pcm.channels = 1;
  pcm.sampleRate = 44100;
  pcm.samples.resize(12 * 44100);  // twelve seconds: long enough to be worth a progress line
  for (size_t i = 0; i < pcm.samples.size(); ++i) {
    pcm.samples[i] = int16_t(8000 * std::sin(double(i) * 0.05));
  }
  std::string error;
  ASSERT_TRUE(WriteWavFile(dir.path() / "in.wav", pcm, error)) << error;
  const auto run = test::RunVesk("wady encode '" + (dir.path() / "in.wav").string() + "' -o '" +
                                 (dir.path() / "M01").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find('\r'), std::string::npos) << run.output;
  const std::string label = "vesk: encoding 529200 frames ";
  for (const char* percent : {"0%\n", "50%\n", "100%\n"}) {
    EXPECT_NE(run.output.find(label + percent), std::string::npos) << percent << run.output;
  }
  // One line per tenth, not one per step.
  size_t lines = 0;
  for (size_t at = run.output.find(label); at != std::string::npos;
       at = run.output.find(label, at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 11u) << run.output;
}

}  // namespace
}  // namespace vesk

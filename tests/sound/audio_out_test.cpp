// `vesk play --audio-out`: the headless run writes exactly each frame's share of 44100 Hz stereo.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/temp_dir.h"
#include "platform/wav_io.h"
#include "support/run_vesk.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

TEST(AudioOut, HeadlessRunWritesTheMixedOutput) {
  test::TempDir dir;
  const auto wav = dir.path() / "out.wav";
  // The run plays ten frames headless and writes the mix to out.wav; both paths are wrapped in
  // single quotes for the shell.
  auto r = test::RunVesk("play --headless --frames 10 --audio-out '" + wav.string() + "' '" +
                         vesk::test::DemoDir() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(wav, bytes));
  PcmData pcm;
  std::string error;
  // ParseWav fills pcm from the file's bytes; on failure its error text is printed with the
  // assertion.
  ASSERT_TRUE(ParseWav(bytes, pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.sampleRate, 44100);
  // 44100 * 0.016 gives 705.6 sample frames per game frame, so ten frames come to exactly 7056.
  EXPECT_EQ(pcm.Frames(), 7056);  // 10 frames of 16 ms
  // An output path under a folder that does not exist must make the run end with a nonzero status.
  EXPECT_NE(test::RunVesk("play --headless --frames 1 --audio-out '" + dir.path().string() +
                          "/missing/x.wav' '" + vesk::test::DemoDir() + "'")
                .status,
            0);
}

}  // namespace
}  // namespace vesk

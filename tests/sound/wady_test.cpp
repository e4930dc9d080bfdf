// WADY decoding: the byte rules, stereo order, wrapping, and the encoder's round trip.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/wady.h"
#include "sound/wady_encoder.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

// Going by the cases, a code with the top bit set ignores both the predictor (1234) and the scale
// (7). Its low seven bits, read as a signed number, are multiplied by 512: 0xBF gives 63 x 512 =
// 32256, and 0xC0 gives -64 x 512 = -32768.
TEST(WadyDecode, AbsoluteBytes) {
  const struct {
    uint8_t code;
    int16_t value;
  } cases[] = {{0x80, 0}, {0xC0, -32768}, {0xFF, -512}, {0xBF, 32256}, {0x81, 512}, {0xC1, -32256}};
  for (const auto& c : cases) {
    EXPECT_EQ(WadyStep(1234, c.code, 7), c.value) << int(c.code);
  }
}

TEST(WadyDecode, DeltaTableAndScaledDeltasWrapWithoutClamping) {
  // Codes 0 to 63 hold rising positive steps that end at 1000. Codes 64 to 127 hold the negative
  // ones, so code 69 gives -10 where code 5 gives +10.
  const auto& t = WadyDelta();
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[7], 15);
  EXPECT_EQ(t[63], 1000);
  EXPECT_EQ(t[64], 0);
  EXPECT_EQ(t[65], -2);
  EXPECT_EQ(t[127], -1000);
  const struct {
    int16_t pred;
    uint8_t code;
    int scale;
    int16_t out;
  } cases[] = {
      {100, 5, 3, 130},         // +10 x 3
      {100, 69, 3, 70},         // -10 x 3
      {32000, 63, 2, -31536},   // 34000 wraps to -31536
      {-32000, 127, 1, 32536},  // -33000 wraps
      {0, 63, 255, -7144},      // 255000 - 4 x 65536
  };
  // Each output is the predictor plus the table step times the scale, reduced into 16 bits by
  // wrapping and never clamped.
  for (const auto& c : cases) EXPECT_EQ(WadyStep(c.pred, c.code, c.scale), c.out);
}

TEST(WadyDecode, StereoTakesLeftThenRightAndSilencingKeepsPredictors) {
  const uint8_t bytes[] = {0x81, 0x82, 3, 67, 0x80, 0x80};
  WadyDecoder d{10, 2, 0, 0};
  int16_t pcm[6];
  // The first frame is absolute: 0x81 gives 512 for left and 0x82 gives 1024 for right. The second
  // frame is deltas at scale 10: code 3 adds 60 to left and code 67 takes 60 from right.
  DecodeWady(d, bytes, 2, pcm, false);
  EXPECT_EQ(pcm[0], 512);
  EXPECT_EQ(pcm[1], 1024);
  EXPECT_EQ(pcm[2], 512 + 60);
  EXPECT_EQ(pcm[3], 1024 - 60);
  int16_t silent[2];
  WadyDecoder s{10, 2, 0, 0};
  // With silencing on, the output is all zeros but the predictors still advance. A later
  // unsilenced decode therefore carries on from the right values.
  DecodeWady(s, bytes, 1, silent, true);
  EXPECT_EQ(silent[0], 0);
  EXPECT_EQ(silent[1], 0);
  EXPECT_EQ(s.predLeft, 512);
  EXPECT_EQ(s.predRight, 1024);
}

TEST(WadyHeader, RoundTripAndRefusals) {
  WadyHeader h;
  h.scale = 9;
  h.channels = 2;
  h.sampleRate = 22050;
  h.dataSize = 1000;
  h.loopStart = 10;
  h.loopEnd = 900;
  h.loopPredictorLeft = -5;
  h.loopPredictorRight = 77;
  auto bytes = EncodeWadyHeader(h);
  WadyHeader back;
  std::string error;
  ASSERT_TRUE(ParseWadyHeader(bytes, back, error)) << error;
  EXPECT_EQ(back.scale, 9);
  EXPECT_EQ(back.loopPredictorLeft, -5);
  EXPECT_EQ(back.loopPredictorRight, 77);
  EXPECT_EQ(back.loopEnd, 900u);
  // 4 is two channels times two bytes per sample.
  EXPECT_EQ(bytes[40] | bytes[41] << 8 | bytes[42] << 16, 22050 * 4);  // bytes per second
  const struct {
    size_t at;
    uint8_t value;
    const char* why;
  } broken[] = {{0, 'X', "magic"}, {6, 3, "channels"}, {6, 0, "channels"}, {10, 9, "rate"}};
  // Each case changes one byte of a fresh copy, so only the named field can be the cause of the
  // refusal.
  for (const auto& b : broken) {
    auto copy = bytes;
    copy[b.at] = b.value;
    EXPECT_FALSE(ParseWadyHeader(copy, back, error)) << b.why;
  }
  // A header cut to 47 bytes is refused.
  EXPECT_FALSE(ParseWadyHeader(std::span(bytes).first(47), back, error));
  // A stereo rate whose product with the channels wraps to an accepted 88200 in 32 bits.
  auto wrapping = bytes;
  // 0x8000AC44 x 2 is 0x100015888, which keeps 0x15888 = 88200 in 32 bits. The parser must
  // therefore reject the rate on its own and not only the product.
  for (int i = 0; i < 4; ++i) wrapping[8 + i] = uint8_t(0x8000AC44u >> (8 * i));
  EXPECT_FALSE(ParseWadyHeader(wrapping, back, error));
  EXPECT_EQ(error, "WADY sample rate out of range");
}

TEST(WadyEncoder, RoundTripIsCloseAndLoopPredictorsMatchTheDecoder) {
  PcmData pcm = test::Sine(440, 0.5, 12000, 22050, 2);
  // Halving the right channel makes the two channels differ, so a swap of left and right would
  // show in the error.
  for (size_t i = 1; i < pcm.samples.size(); i += 2) pcm.samples[i] /= 2;
  WadyEncodeOptions o;
  o.loopStart = 3000;
  WadyEncodeResult r;
  std::string error;
  ASSERT_TRUE(EncodeWady(pcm, o, r, error)) << error;
  EXPECT_GT(r.snrDb, 25.0);
  WadyHeader h;
  ASSERT_TRUE(ParseWadyHeader(r.bytes, h, error));
  // The loop start is given in frames and stored in samples: 3000 stereo frames become 6000.
  EXPECT_EQ(h.loopStart, 6000u);
  EXPECT_EQ(h.loopEnd, 0u);
  std::vector<int16_t> out(pcm.samples.size());
  WadyDecoder d{h.scale, 2, 0, 0};
  // Decoding up to the loop start must leave the decoder's predictors equal to those stored in the
  // header. Resuming at byte 6000 with the same decoder then decodes the tail as a loop restart
  // would.
  DecodeWady(d, r.bytes.data() + kWadyHeaderSize, 3000, out.data(), false);
  EXPECT_EQ(d.predLeft, h.loopPredictorLeft);
  EXPECT_EQ(d.predRight, h.loopPredictorRight);
  DecodeWady(d, r.bytes.data() + kWadyHeaderSize + 6000, int(pcm.Frames()) - 3000,
             out.data() + 6000, false);
  double worst = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    worst = std::max(worst, std::abs(double(out[i]) - pcm.samples[i]));
  }
  EXPECT_LT(worst, 1200.0);
}

TEST(WadyEncoder, FullScaleJumpsUseAbsoluteBytesAndBadInputIsRefused) {
  // 32000 is beyond any step of 1000 at scale 1, so the encoder must choose an absolute code (128
  // or above).
  EXPECT_GE(BestWadyCode(0, 32000, 1), 128);
  EXPECT_EQ(BestWadyCode(0, 30, 2), 7);  // 15 x 2
  // 71 is 64 + 7, the negative mirror of code 7.
  EXPECT_EQ(BestWadyCode(0, -30, 2), 71);
  PcmData pcm = test::Sine(100, 0.01, 1000, 44100, 2);
  WadyEncodeResult r;
  std::string error;
  WadyEncodeOptions loops;
  loops.loopStart = 500;
  loops.loopEnd = 100;
  EXPECT_FALSE(EncodeWady(pcm, loops, r, error));
  pcm.sampleRate = 48000;
  EXPECT_FALSE(EncodeWady(pcm, {}, r, error));
  EXPECT_FALSE(EncodeWady(PcmData{}, {}, r, error));
}

}  // namespace
}  // namespace vesk

// The WADY music format: a 48-byte header and one coded byte per sample per channel, each either
// an absolute sample (bit 7 set) or an index into a table of scaled deltas from the channel's
// predictor. The decoder here serves the music stream and the `vesk wady` tools alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vesk {

constexpr size_t kWadyHeaderSize = 48;

struct WadyHeader {
  int scale = 0;
  int channels = 0;
  uint32_t sampleRate = 0;
  uint32_t dataSize = 0;
  uint32_t loopEnd = 0;  // 0: wrap at dataSize
  uint32_t loopStart = 0;
  int16_t loopPredictorLeft = 0;
  int16_t loopPredictorRight = 0;
  std::array<uint8_t, 16> outputFormat{};
};

// The 128-entry delta table: magnitudes 0..63, then 0 and the negated magnitudes 1..63.
const std::array<int16_t, 128>& WadyDelta();

// Parses the first 48 bytes. False with a message when the magic is not "WADY" or the numbers
// cannot describe a playable track (mono or stereo, a rate of 1..88200 frames per second for
// mono, 1..44100 for stereo: the stream's four-second buffers hold no more).
bool ParseWadyHeader(std::span<const uint8_t> bytes, WadyHeader& out, std::string& error);

// The header's 48 bytes, with the PCM output format filled in from channels and rate.
std::array<uint8_t, kWadyHeaderSize> EncodeWadyHeader(const WadyHeader& h);

// Decoder state: the scale and the channels' predictors.
struct WadyDecoder {
  int scale = 1;
  int channels = 1;
  int16_t predLeft = 0;
  int16_t predRight = 0;
};

// One coded byte against a predictor: the new predictor, which is also the output sample.
int16_t WadyStep(int16_t predictor, uint8_t code, int scale);

// Decodes `frames` frames from `source` (channels bytes a frame, left then right) into `pcm`
// (interleaved 16-bit), advancing the predictors. With `silenced` the output is all zeros while
// the predictors still advance (a stereo play-once track after its first wrap). `source` must
// hold frames x channels bytes.
void DecodeWady(WadyDecoder& d, const uint8_t* source, int frames, int16_t* pcm, bool silenced);

}  // namespace vesk

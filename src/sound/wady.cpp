/*
 * Parses, writes and decodes the WADY music format. Header fields are read and written
 * little-endian at fixed offsets, and EncodeWadyHeader rebuilds the PCM output format at offset 32
 * from channels and rate. Decoding walks one coded byte per channel per frame through WadyStep.
 * Each byte is either an absolute sample or a scaled entry of the shared delta table added to that
 * channel's predictor.
 */
#include "sound/wady.h"

#include <cstring>

#include "sound/wady_playback.h"

namespace vesk {
namespace {

constexpr int16_t kMagnitudes[64] = {
    0,   2,   4,   6,   8,   10,  12,  15,  18,  21,  24,  28,  32,  36,  40,  44,
    49,  54,  59,  64,  70,  76,  82,  88,  95,  102, 109, 116, 124, 132, 140, 148,
    160, 170, 180, 190, 200, 210, 220, 230, 240, 255, 270, 285, 300, 320, 340, 360,
    380, 400, 425, 450, 475, 500, 525, 550, 580, 610, 650, 700, 750, 800, 900, 1000};

// Entries 0..63 are the magnitudes and 64..127 their negatives, so bit 6 of a code below 128 acts
// as a sign; entry 64 is zero, like entry 0.
std::array<int16_t, 128> BuildDelta() {
  std::array<int16_t, 128> t{};
  for (int i = 0; i < 64; ++i) t[i] = kMagnitudes[i];
  t[64] = 0;
  for (int i = 1; i < 64; ++i) t[64 + i] = int16_t(-kMagnitudes[i]);
  return t;
}

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  // Byte 3 is widened to uint32_t before the shift so that its top bit is never shifted as a
  // signed int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}

}  // namespace

const std::array<int16_t, 128>& WadyDelta() {
  // Built once on first use; function-local static initialization is thread-safe in C++11 and
  // later.
  static const std::array<int16_t, 128> table = BuildDelta();
  return table;
}

bool ParseWadyHeader(std::span<const uint8_t> bytes, WadyHeader& out, std::string& error) {
  if (bytes.size() < kWadyHeaderSize) return error = "WADY header cut short", false;
  if (std::memcmp(bytes.data(), "WADY", 4) != 0) return error = "not a WADY stream", false;
  // Byte 4 is skipped here and written as zero by EncodeWadyHeader.
  out.scale = bytes[5];
  out.channels = U16(bytes, 6);
  out.sampleRate = U32(bytes, 8);
  out.dataSize = U32(bytes, 12);
  out.loopEnd = U32(bytes, 20);
  out.loopStart = U32(bytes, 24);
  out.loopPredictorLeft = int16_t(U16(bytes, 28));
  out.loopPredictorRight = int16_t(U16(bytes, 30));
  std::memcpy(out.outputFormat.data(), bytes.data() + 32, 16);
  if (out.channels != 1 && out.channels != 2) return error = "WADY channels not 1 or 2", false;
  // In 64 bits: a huge rate must not wrap to an accepted product (0x8000AC44 x 2 = 88200).
  if (out.sampleRate == 0 || uint64_t(out.sampleRate) * out.channels > 88200) {
    return error = "WADY sample rate out of range", false;
  }
  return true;
}

bool IsShortWadyTrack(const WadyHeader& h) {
  // Short means fewer data bytes than four times the rate: rate 22050 with under 88200 bytes. The
  // 64-bit widening keeps 4 x rate from wrapping.
  return uint64_t(h.dataSize) < 4 * uint64_t(h.sampleRate);
}

std::array<uint8_t, kWadyHeaderSize> EncodeWadyHeader(const WadyHeader& h) {
  std::array<uint8_t, kWadyHeaderSize> b{};
  std::memcpy(b.data(), "WADY", 4);
  b[5] = uint8_t(h.scale);
  Put16(&b[6], uint16_t(h.channels));
  Put32(&b[8], h.sampleRate);
  Put32(&b[12], h.dataSize);
  Put32(&b[20], h.loopEnd);
  Put32(&b[24], h.loopStart);
  Put16(&b[28], uint16_t(h.loopPredictorLeft));
  Put16(&b[30], uint16_t(h.loopPredictorRight));
  // PCM tag 1, then channels, rate, a byte rate of rate x 2 x channels, block align 2 x channels
  // and 16 bits; stereo 44100 gives 176400 and 4.
  Put16(&b[32], 1);
  Put16(&b[34], uint16_t(h.channels));
  Put32(&b[36], h.sampleRate);
  Put32(&b[40], h.sampleRate * 2 * uint32_t(h.channels));
  Put16(&b[44], uint16_t(2 * h.channels));
  Put16(&b[46], 16);
  return b;
}

int16_t WadyStep(int16_t predictor, uint8_t code, int scale) {
  // A code with bit 7 set is absolute: the code times 512, kept in 16 bits, so code 129 gives
  // 66048, which wraps to 512.
  if (code >= 128) return int16_t(uint16_t(code * 512));
  // Otherwise the scaled delta is added with 16-bit wraparound, not clamped: predictor 32000 plus
  // 1000 at scale 1 gives -32536.
  return int16_t(uint16_t(predictor + scale * WadyDelta()[code]));
}

void DecodeWady(WadyDecoder& d, const uint8_t* source, int frames, int16_t* pcm, bool silenced) {
  for (int i = 0; i < frames; ++i) {
    // Predictors advance even when silenced, so later output stays in step with the coded bytes.
    d.predLeft = WadyStep(d.predLeft, *source++, d.scale);
    *pcm++ = silenced ? 0 : d.predLeft;
    if (d.channels == 2) {
      d.predRight = WadyStep(d.predRight, *source++, d.scale);
      *pcm++ = silenced ? 0 : d.predRight;
    }
  }
}

}  // namespace vesk

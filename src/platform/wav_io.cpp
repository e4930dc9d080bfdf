/*
 * Reads and writes 16-bit PCM RIFF WAVE files, with every field little-endian through the U16/U32
 * and Put16/Put32 helpers. ParseWav walks the chunks after the 12-byte header, takes channels and
 * rate from a format chunk through ReadFormat, and returns at the first data chunk, which must
 * come after a format chunk. EncodeWav builds the 44-byte header followed by the samples, and
 * WriteWavFile hands those bytes to WriteFileAtomically.
 */
#include "platform/wav_io.h"

#include <cstring>

#include "platform/files.h"

namespace vesk {
namespace {

uint32_t U32(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened before its shift so a byte of 0x80 or more cannot land in int's sign
  // bit; the caller keeps at + 3 inside the span.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

bool ReadFormat(std::span<const uint8_t> chunk, PcmData& out, std::string& error) {
  if (chunk.size() < 16) return error = "WAV format chunk too short", false;
  const int tag = U16(chunk, 0);
  const int bits = U16(chunk, 14);
  out.channels = U16(chunk, 2);
  out.sampleRate = int(U32(chunk, 4));
  // Tag 1 is plain PCM and 0xFFFE the extensible form; beyond the tag, only the bit depth is
  // checked.
  if ((tag != 1 && tag != 0xFFFE) || bits != 16) return error = "WAV is not 16-bit PCM", false;
  if (out.channels < 1 || out.channels > 2) return error = "WAV must be mono or stereo", false;
  if (out.sampleRate < 1000 || out.sampleRate > 192000)
    return error = "WAV rate out of range", false;
  return true;
}

}  // namespace

bool ParseWav(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return error = "not a RIFF WAVE file", false;
  }
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    const size_t avail = bytes.size() - body;
    // A size running past the file is clipped to the bytes left, so a truncated data chunk still
    // gives the samples it holds.
    const size_t n = size < avail ? size : avail;
    auto chunk = bytes.subspan(body, n);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (!ReadFormat(chunk, out, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!haveFormat) return error = "WAV data before its format", false;
      // Whole frames only: 11 bytes of stereo give 5 samples, then 2 frames, so 4 samples.
      const size_t count = n / 2 / out.channels * out.channels;
      out.samples.resize(count);
      for (size_t i = 0; i < count; ++i) out.samples[i] = int16_t(U16(chunk, 2 * i));
      return true;
    }
    // Chunk bodies are padded to an even length, so an odd size skips one byte more.
    at = body + n + (n & 1);
  }
  error = "WAV has no data chunk";
  return false;
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm) {
  const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the format chunk and
  // 8 for the data header, hence 36.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, uint16_t(pcm.channels));
  Put32(out, uint32_t(pcm.sampleRate));
  // Byte rate: 44100 Hz stereo gives 176400.
  Put32(out, uint32_t(pcm.sampleRate * pcm.channels * 2));
  Put16(out, uint16_t(pcm.channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : pcm.samples) Put16(out, uint16_t(s));
  return out;
}

bool WriteWavFile(const std::filesystem::path& file, const PcmData& pcm, std::string& error) {
  const std::vector<uint8_t> bytes = EncodeWav(pcm);
  return WriteFileAtomically(file, bytes.data(), bytes.size(), error);
}

}  // namespace vesk

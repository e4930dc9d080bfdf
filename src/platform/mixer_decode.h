// Sound files to mixer data: Ogg Vorbis (libvorbisfile), MP3 (libmpg123) and 16-bit WAV decoded
// from memory, then brought to the mixer's 44100 Hz stereo, time-compressed with the pitch kept
// when a length factor below or above 1 is asked for (libsoundtouch).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace vesk {

// Decodes by content: "OggS" is Vorbis, "RIFF" is WAV, anything else is tried as MP3. Refuses,
// with a message, a sound whose claim fails PlausibleSoundClaim: Vorbis from its headers before
// any sample is decoded, MP3 as soon as its decoded samples pass the bound.
bool DecodeSoundFile(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

// Sounds decoded whole (effects, voices, music that does not stream) are bounded, so that a tiny
// file claiming hours of samples, or a rate the mixer would multiply many times over, is refused
// before it takes memory: mono or stereo, 8000 to 192000 Hz, at most 20 minutes, and above
// 16 MiB of samples at least one stored byte per 1024 decoded bytes.
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;
inline constexpr int64_t kMaxSoundSeconds = 20 * 60;
inline constexpr int64_t kSoundBytesFreeOfRatio = int64_t(16) << 20;
inline constexpr int64_t kMaxSoundBytesPerStoredByte = 1024;
bool PlausibleSoundClaim(int channels, int rate, int64_t frames, size_t storedBytes,
                         std::string& error);

// An Ogg Vorbis file decoded a piece at a time from its bytes in memory, for streams.
class VorbisReader {
 public:
  // Null, with a message, when the bytes are not a mono or stereo Vorbis stream.
  static std::unique_ptr<VorbisReader> Open(std::vector<uint8_t> bytes, std::string& error);
  ~VorbisReader();
  VorbisReader(const VorbisReader&) = delete;
  VorbisReader& operator=(const VorbisReader&) = delete;

  int Channels() const;
  int SampleRate() const;
  int64_t Frames() const;  // the whole stream's length
  // Decodes up to `frames` frames into `out` (interleaved); fewer only at the end (or at a
  // fault that ends the stream).
  int64_t Read(int16_t* out, int64_t frames);
  // Moves to `frame`, exactly; false when the stream cannot seek there.
  bool Seek(int64_t frame);

 private:
  struct State;
  explicit VorbisReader(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// 44100 Hz stereo data `lengthFactor` times as long as `in` at the same pitch (1.0 = unchanged).
PcmData ConformForMixer(const PcmData& in, double lengthFactor);

}  // namespace vesk

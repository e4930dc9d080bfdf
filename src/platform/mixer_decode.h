// Sound files to mixer data: Ogg Vorbis (libvorbisfile), MP3 (libmpg123) and 16-bit WAV decoded
// from memory, then brought to the mixer's 44100 Hz stereo, time-compressed with the pitch kept
// when a length factor below or above 1 is asked for (libsoundtouch).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace vesk {

// Decodes by content: "OggS" is Vorbis, "RIFF" is WAV, anything else is tried as MP3.
bool DecodeSoundFile(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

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

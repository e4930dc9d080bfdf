// Sound files as a game's voice and effect containers hand them to the platform: Ogg Vorbis,
// WAV or MP3 chosen by content, then brought to the mixer's rate and, for short sounds, time
// compressed as a voice speed setting asks.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/mixer_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::PcmData pcm;
  std::string error;
  if (!vesk::DecodeSoundFile(std::span<const uint8_t>(data, size), pcm, error)) return 0;
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0) __builtin_trap();
  if (pcm.samples.size() % size_t(pcm.channels) != 0) __builtin_trap();
  // Converting costs time in proportion to the length; a few seconds show every path.
  if (pcm.Frames() > 4 * 48000) return 0;
  vesk::ConformForMixer(pcm, 1.0);
  vesk::ConformForMixer(pcm, 0.6);
  return 0;
}

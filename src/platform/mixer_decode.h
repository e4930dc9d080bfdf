// Sound files to mixer data: Ogg Vorbis (libvorbisfile), MP3 (libmpg123) and 16-bit WAV decoded
// from memory, then brought to the mixer's 44100 Hz stereo, time-compressed with the pitch kept
// when a length factor below or above 1 is asked for (libsoundtouch).
#pragma once

#include <span>
#include <string>

#include "platform/mixer.h"

namespace vesk {

// Decodes by content: "OggS" is Vorbis, "RIFF" is WAV, anything else is tried as MP3.
bool DecodeSoundFile(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

// 44100 Hz stereo data `lengthFactor` times as long as `in` at the same pitch (1.0 = unchanged).
PcmData ConformForMixer(const PcmData& in, double lengthFactor);

}  // namespace vesk

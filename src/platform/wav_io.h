// 16-bit PCM WAV files: the headless run's audio output, the WADY tools' input and output, and a
// plain format a game may also use for its sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace vesk {

// Parses a RIFF WAVE file holding 16-bit PCM (other sample formats are refused).
bool ParseWav(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

// The bytes of a RIFF WAVE file for the given samples.
std::vector<uint8_t> EncodeWav(const PcmData& pcm);

// Writes a WAV file through a temporary file; false with a message on failure.
bool WriteWavFile(const std::filesystem::path& file, const PcmData& pcm, std::string& error);

}  // namespace vesk

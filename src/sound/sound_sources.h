// The sound files a game's source tree may hold and the form the engine plays them in. The
// engine finds voices and effects as "NAME.ogg" (or as the script names an MP3), so when the
// sound folders are packed every other accepted source is encoded as Ogg Vorbis first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// True for a file packed after encoding: a WAV file (".wav" in any case).
bool IsEncodedSoundSource(std::string_view fileName);

// The container entry a sound source becomes: "CLICK.wav" -> "CLICK.ogg"; other files keep
// their name.
std::string PackedSoundName(std::string_view fileName);

// Encodes a 16-bit PCM WAV file (mono or stereo, any rate) as Ogg Vorbis. False with a message
// for anything else.
bool EncodeSoundSource(const std::vector<uint8_t>& wav, std::vector<uint8_t>& ogg,
                       std::string& error);

}  // namespace vesk

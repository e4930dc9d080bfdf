// Ogg Vorbis encoding of PCM samples: the demo game's voices and effects are made this way at
// build time, and the tests make the Ogg files they decode.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mixer.h"

namespace vesk {

// The bytes of an Ogg Vorbis file at the given VBR quality (-0.1 .. 1.0); empty when the encoder
// refuses the channel count or sample rate.
std::vector<uint8_t> EncodeOggVorbis(const PcmData& pcm, float quality);

}  // namespace vesk

// Streamed sounds and the audio device's presence. A stream (long music) is decoded a piece at a
// time into a ring of a few seconds that the mixer plays, so what is held decoded stays the same
// whatever the track's length; it is looped by seeking the decoder, sample-exactly. Every sound
// operation of platform.h works on a stream's handle.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace vesk {

// Seconds of decoded sound a stream holds ahead of its play position.
constexpr int kStreamRingSeconds = 2;

// False when the backend found no audio device: the mixer then only runs by the clock.
bool HasSoundDevice(Platform& p);

// Opens an Ogg Vorbis file as a stream, read like LoadSound's paths. Other content is loaded
// whole, as LoadSound does. kNoHandle when the file is missing or unreadable.
SoundHandle OpenSoundStream(Platform& p, std::string_view path);

// Decodes ahead for every playing stream until its ring is full. Called before each mix by the
// headless backend (so a run is sample-exact and repeatable) and by the SDL backend's decoding
// thread (so the frame thread never decodes).
void FeedSoundStreams(Mixer& m);

// Frames of decoded sound held at once by every channel (loaded sounds, rings and streams).
int64_t HeldSoundFrames(Platform& p);

}  // namespace vesk

// The demo game's sounds are synthesised by code at build time, so the repository holds no
// recorded audio and every sound can be regenerated exactly: music loops (WAV, later coded as
// WADY by `vesk wady encode`), voices, effects and ambience (Ogg Vorbis), one MP3 effect and one
// Ogg music track. Each topic file makes its sounds and saves them through an AudioSink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace demo_audio {

constexpr int kRate = 44100;

// A stereo mix under construction, float samples around -1..1.
struct Track {
  int rate = kRate;
  std::vector<float> left, right;
  Track(double seconds, int rate);
  int64_t Frames() const { return int64_t(left.size()); }
};

// One voice of an instrument or effect, mono at the track's rate.
using Mono = std::vector<float>;

// Adds `mono` at frame `at` with a gain and a pan (-1 left .. 1 right). Frames that fall past
// the end go on at `wrapTo` when it is 0 or more (the tail of a note rings into a loop's start),
// else they are dropped.
void AddMono(Track& t, const Mono& mono, int64_t at, float gain, float pan, int64_t wrapTo = -1);
// Crossfades the last `frames` frames into the first ones and drops them: a noise loop made this
// way has no seam where it wraps.
void CloseLoop(Track& t, int64_t frames);
// The track as 16-bit PCM, scaled so its loudest sample reaches `peak` (0..1 of full scale).
vesk::PcmData ToPcm(const Track& t, int channels, double peak);

double NoteFrequency(int midiNote);

// Instruments; each note rings for `seconds` and then dies away on its own tail.
Mono Pad(double freq, double seconds, int rate);    // soft chord tone, slow attack
Mono Pluck(double freq, double seconds, int rate);  // melody: struck, decaying
Mono Bass(double freq, double seconds, int rate);
Mono Bell(double freq, double seconds, int rate);  // inharmonic partials, long decay

// A repeatable noise source (the same sounds on every build).
struct Noise {
  uint32_t state = 0x1234567u;
  float Next();  // -1..1
};

// A two-pole resonant band-pass filter (constant peak gain).
struct BandPass {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(double centre, double q, int rate);
  float Run(float x);
};

struct AudioSink {
  std::filesystem::path dir;  // files go into dir/SUBDIR/NAME
};

// Writers; each throws on a write error so the build stops instead of packing a game with a
// sound missing.
void SaveWav(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm);
void SaveOgg(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm);
void SaveMp3(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm);
void SaveText(const AudioSink& sink, const std::string& file, const std::string& text);

// Topics, one per file.
void MakeMusic(const AudioSink& sink);
void MakeVoices(const AudioSink& sink);
void MakeEffects(const AudioSink& sink);

}  // namespace demo_audio

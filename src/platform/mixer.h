// The engine's own mixer, shared by both backends: decoded sounds and ring streams on numbered
// channels, each with a 0-255 level (or an attenuation in hundredths of a decibel), mixed into
// 44100 Hz stereo 16-bit output. The SDL backend pulls from it on the audio thread, the headless
// backend once per frame, so every operation here takes the mixer's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vesk {

constexpr int kMixRate = 44100;

// Attenuation, in hundredths of a decibel, of a 0-255 level: the music stream's rule
// (5420 - master x music / 12) with the master at full, so a level sounds as loud on every
// channel as the same music level does on the WADY stream. 255 is 0.02 dB down, 128 is 27 dB,
// 1 is 54 dB; 0 is silence (9999).
int LevelToAttenuation(int level);

// Gain of a 0-255 level: AttenuationToGain(LevelToAttenuation(level)).
double LevelToGain(int level);

// Gain of an attenuation in hundredths of a decibel (DirectSound's volume unit): 10^(-a / 2000);
// 9999 and more is silence, as the bottom of that unit's range.
double AttenuationToGain(int hundredthsDb);

// Decoded sound data, interleaved 16-bit; shared between a loaded sound and its player.
struct PcmData {
  int channels = 2;
  int sampleRate = kMixRate;
  std::vector<int16_t> samples;
  int64_t Frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// The decoder behind a streamed channel (src/platform/sound_stream.cpp).
struct StreamDecoder;

struct MixerChannel {
  std::shared_ptr<PcmData> pcm;
  bool ring = false;    // a ring stream the engine writes into while it plays
  double position = 0;  // in source frames
  double step = 1.0;    // source frames per output frame
  int64_t loopStartFrame = 0;
  double lengthFactor = 1.0;  // the time compression the data was made with
  bool playing = false;
  bool looping = false;
  double gain = 1.0;         // target gain
  double currentGain = 1.0;  // gain reached by the last mixed sample
  // Fade-and-release: the level falls linearly from `fadeLevel` to 0 over `fadeTotal` output
  // frames, then the channel frees itself.
  int fadeLevel = 0;
  int64_t fadeTotal = 0;
  int64_t fadeLeft = 0;
  // A stream: `pcm` is a ring that `decoder` fills ahead of the play position, and positions
  // count frames from the start of the stream. Looping is the decoder's: it seeks back to the
  // loop start, so the ring always holds what plays next.
  std::shared_ptr<StreamDecoder> decoder;
  int64_t written = 0;  // frames of the stream put into the ring so far
  bool ended = false;   // the decoder has nothing after `written`
  int generation = 0;   // changes when the stream starts over, so a late piece is dropped
};

struct Mixer {
  std::mutex lock;
  bool deviceMissing = false;  // the backend could open no audio device
  std::vector<std::optional<MixerChannel>> channels;
  int64_t framesMixed = 0;
  bool capturing = false;          // keep every mixed frame in `captured`
  std::vector<int16_t> captured;   // interleaved stereo
  std::vector<float> accumulator;  // kept between calls: the audio thread does not allocate
  std::mutex feedLock;             // one feeder of streams at a time (sound_stream.cpp)
  std::vector<int16_t> feedBuffer;
};

// Adds a channel for decoded data and returns its handle; `lengthFactor` is the time compression
// already applied to the data (loop starts given in the file's own time are scaled by it).
int MixerAdd(Mixer& m, std::shared_ptr<PcmData> pcm, bool ring, double lengthFactor = 1.0);
// Adds a streamed channel playing `ring` as `decoder` fills it.
int MixerAddStream(Mixer& m, std::shared_ptr<PcmData> ring, std::shared_ptr<StreamDecoder> decoder);
void MixerRemove(Mixer& m, int handle);
// Fades the channel from `level` (0-255) to silence over `frames` output frames and frees it
// then; a channel that is not playing is freed at once.
void MixerFadeAndRemove(Mixer& m, int handle, int level, int64_t frames);
void MixerPlay(Mixer& m, int handle, bool loop, bool fromStart);
void MixerStop(Mixer& m, int handle);
bool MixerIsPlaying(Mixer& m, int handle);
void MixerSetGain(Mixer& m, int handle, double gain);
void MixerSetLoopStartMs(Mixer& m, int handle, int ms);
// Play cursor of a channel in source frames; -1 for an unknown handle.
int64_t MixerCursor(Mixer& m, int handle);
void MixerSetCursor(Mixer& m, int handle, int64_t frame);
// Copies frames into a ring channel's data at `frame` (clipped to the data).
void MixerWrite(Mixer& m, int handle, int64_t frame, const int16_t* samples, int64_t frames);
int MixerLiveChannels(Mixer& m);
// Frames of sound data every channel holds.
int64_t MixerHeldFrames(Mixer& m);

// Mixes `frames` stereo frames into `out` (2 x frames samples), advancing every playing channel.
void MixFrames(Mixer& m, int16_t* out, int frames);

}  // namespace vesk

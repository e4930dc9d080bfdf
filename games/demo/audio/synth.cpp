// The synthesiser's building blocks: the stereo track, instruments, noise and a band-pass filter.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio.h"

namespace demo_audio {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A sum of partials (frequency ratio, amplitude, decay time in seconds; 0 = no decay) under an
// attack and a release that starts at `seconds`.
struct Partial {
  // `ratio` multiplies the note frequency. A zero `decay` holds that partial steady for the whole
  // note.
  double ratio, amplitude, decay;
};

// Output lasts `seconds + release`. For example, rate 1000, seconds 0.5 and release 0.35 give 850
// samples.
Mono Partials(double freq, double seconds, int rate, double attack, double release,
              std::initializer_list<Partial> partials) {
  const int64_t n = int64_t((seconds + release) * rate);
  Mono out(size_t(n), 0.0f);
  for (int64_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    // The attack rises linearly from 0 to 1 over `attack` seconds.
    double env = std::min(1.0, t / attack);
    // After `seconds`, the level falls linearly to zero at the end of the buffer.
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
    double v = 0;
    for (const Partial& p : partials) {
      const double decay = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
      v += p.amplitude * decay * std::sin(kTwoPi * freq * p.ratio * t);
    }
    out[size_t(i)] = float(v * env);
  }
  return out;
}

}  // namespace

Track::Track(double seconds, int r) : rate(r) {
  // The frame count is truncated, so 0.05 s at 44100 Hz gives 2205 frames.
  const size_t n = size_t(seconds * r);
  left.assign(n, 0.0f);
  right.assign(n, 0.0f);
}

// A `wrapTo` that is negative or at least `frames` drops samples past the end. Otherwise they fold
// into [wrapTo, frames). With 100 frames and wrapTo 20, position 130 lands on 20 + 30 % 80 = 50.
void AddMono(Track& t, const Mono& mono, int64_t at, float gain, float pan, int64_t wrapTo) {
  const int64_t frames = t.Frames();
  // Equal-power pan: the centre sends 0.707 to each side.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4;
  const float gl = gain * float(std::cos(angle)), gr = gain * float(std::sin(angle));
  for (size_t j = 0; j < mono.size(); ++j) {
    int64_t i = at + int64_t(j);
    // Samples before frame 0 are skipped, so a sound may start before the track.
    if (i < 0) continue;
    if (i >= frames) {
      if (wrapTo < 0 || wrapTo >= frames) break;
      i = wrapTo + (i - frames) % (frames - wrapTo);
    }
    t.left[size_t(i)] += mono[j] * gl;
    t.right[size_t(i)] += mono[j] * gr;
  }
}

// Shortens the track by `frames` and cross-fades the cut-off tail into its start. `frames` must
// not exceed the track's length. Rain's 7 s track becomes a 6 s loop.
void CloseLoop(Track& t, int64_t frames) {
  const int64_t keep = t.Frames() - frames;
  for (int64_t i = 0; i < frames; ++i) {
    // Frame 0 takes over from the frame after the kept part, so the wrap continues the sound.
    const float in = float(i) / float(frames);
    t.left[size_t(i)] = t.left[size_t(i)] * in + t.left[size_t(keep + i)] * (1 - in);
    t.right[size_t(i)] = t.right[size_t(i)] * in + t.right[size_t(keep + i)] * (1 - in);
  }
  t.left.resize(size_t(keep));
  t.right.resize(size_t(keep));
}

vesk::PcmData ToPcm(const Track& t, int channels, double peak) {
  // The tiny floor keeps silence from dividing by zero.
  float loudest = 1e-9f;
  for (size_t i = 0; i < t.left.size(); ++i) {
    loudest = std::max({loudest, std::abs(t.left[i]), std::abs(t.right[i])});
  }
  // The loudest sample maps to `peak * 32767`. With loudest 0.5 and peak 0.7, the scale is
  // 45873.8, so 0.5 becomes 22937.
  const double scale = peak * 32767.0 / loudest;
  vesk::PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = t.rate;
  pcm.samples.reserve(t.left.size() * size_t(channels));
  auto put = [&](double v) { pcm.samples.push_back(int16_t(std::lround(v * scale))); };
  for (size_t i = 0; i < t.left.size(); ++i) {
    // Any channel count other than 1 writes a left and right pair per frame.
    if (channels == 1) {
      put((t.left[i] + t.right[i]) / 2);
    } else {
      put(t.left[i]);
      put(t.right[i]);
    }
  }
  return pcm;
}

double NoteFrequency(int midiNote) {
  // MIDI 69 is 440 Hz and each semitone is a factor of 2^(1/12), so note 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Mono Pad(double freq, double seconds, int rate) {
  // Two slightly detuned voices beat slowly against each other, which keeps the chord alive.
  return Partials(
      freq, seconds, rate, 0.25, 0.8,
      {{0.997, 0.5, 0}, {1.003, 0.5, 0}, {2.0, 0.18, 0}, {3.0, 0.07, 0}, {4.0, 0.03, 0}});
}

Mono Pluck(double freq, double seconds, int rate) {
  return Partials(freq, seconds, rate, 0.004, 0.35,
                  {{1.0, 1.0, 0.6}, {2.0, 0.35, 0.3}, {3.0, 0.12, 0.18}, {4.0, 0.05, 0.1}});
}

Mono Bass(double freq, double seconds, int rate) {
  return Partials(freq, seconds, rate, 0.01, 0.15, {{1.0, 1.0, 1.2}, {2.0, 0.3, 0.5}});
}

Mono Bell(double freq, double seconds, int rate) {
  // Decay times scale with the length, so a 2.4 s bell rings about 3.4 times longer than a 0.7 s
  // one. The partial ratios 2.76, 4.07 and 5.4 are inharmonic.
  const double d = seconds / 2.5;
  return Partials(freq, seconds, rate, 0.002, 0.05,
                  {{1.0, 1.0, 1.6 * d},
                   {2.0, 0.5, 1.0 * d},
                   {2.76, 0.4, 0.7 * d},
                   {4.07, 0.25, 0.45 * d},
                   {5.4, 0.15, 0.3 * d}});
}

float Noise::Next() {
  // Xorshift with shifts 13, 17 and 5. The signed reinterpretation below maps the state into [-1,
  // 1).
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return float(int32_t(state)) / 2147483648.0f;
}

// Biquad band-pass with unity gain at `centre`. Its b1 term is zero, so only b0 and b2 are kept.
// The history is left alone, so retuning every sample, as Wind does, does not click.
void BandPass::Set(double centre, double q, int rate) {
  const double w = kTwoPi * centre / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  b0 = alpha / a0;
  b2 = -alpha / a0;
  a1 = -2 * std::cos(w) / a0;
  a2 = (1 - alpha) / a0;
}

float BandPass::Run(float x) {
  // Direct form I: the two past inputs and two past outputs are shifted after each sample.
  const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return float(y);
}

}  // namespace demo_audio

// Effects: a click, a door-bell chime, a door, two ambience loops (rain and wind, for the
// looping-effect channels and their cross-fade), a bell coded as MP3 and the system sounds of
// menus and dialogs (SSE01..SSE06, SSE09).
#include <cmath>
#include <numbers>

#include "audio.h"

namespace demo_audio {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A decaying sine, optionally gliding to `endFreq`: ticks, drops and thumps.
Mono Blip(double freq, double endFreq, double decay, double seconds) {
  Mono out(size_t(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = freq + (endFreq - freq) * t / seconds;
    phase += kTwoPi * f / kRate;
    out[i] = float(std::exp(-t / decay) * std::sin(phase) * std::min(1.0, t / 0.001));
  }
  return out;
}

// Band-passed noise with an exponential decay.
Mono Burst(double centre, double q, double decay, double seconds, uint32_t seed) {
  Mono out(size_t(seconds * kRate));
  Noise noise{seed};
  BandPass band;
  band.Set(centre, q, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = float(std::exp(-double(i) / kRate / decay)) * band.Run(noise.Next());
  }
  return out;
}

void SaveEffect(const AudioSink& sink, const std::string& name, const Track& t, double peak) {
  SaveOgg(sink, "se/" + name + ".ogg", ToPcm(t, 2, peak));
}

void Click(const AudioSink& sink, const std::string& name, double freq, double peak) {
  Track t(0.05, kRate);
  AddMono(t, Blip(freq, freq, 0.004, 0.05), 0, 1.0f, 0);
  AddMono(t, Burst(3000, 1.5, 0.002, 0.02, 7), 0, 0.6f, 0);
  SaveEffect(sink, name, t, peak);
}

void Chime(const AudioSink& sink) {
  Track t(3.0, kRate);
  AddMono(t, Bell(NoteFrequency(88), 2.4, kRate), 0, 1.0f, -0.2f);         // E6
  AddMono(t, Bell(NoteFrequency(84), 2.4, kRate), kRate / 2, 1.0f, 0.2f);  // C6
  SaveEffect(sink, "CHIME", t, 0.6);
}

void Door(const AudioSink& sink) {
  Track t(1.4, kRate);
  // The creak: irregular glottal-like pulses ringing two resonances of the wood.
  Mono creak(size_t(0.7 * kRate));
  BandPass low, high;
  low.Set(900, 8, kRate);
  high.Set(1700, 8, kRate);
  Noise jitter{99};
  double next = 0;
  for (size_t i = 0; i < creak.size(); ++i) {
    const double t0 = double(i) / kRate;
    float pulse = 0;
    if (t0 >= next) {
      pulse = 1;
      next = t0 + 1.0 / (40 + 60 * t0 / 0.7) * (1 + 0.3 * jitter.Next());
    }
    const double env = std::sin(std::numbers::pi * t0 / 0.7);
    creak[i] = float(env) * (low.Run(pulse) + 0.6f * high.Run(pulse));
  }
  AddMono(t, creak, 0, 3.0f, -0.3f);
  const int64_t shut = int64_t(0.75 * kRate);
  AddMono(t, Blip(70, 55, 0.12, 0.6), shut, 1.0f, 0);
  AddMono(t, Burst(220, 0.7, 0.05, 0.3, 11), shut, 1.2f, 0);
  AddMono(t, Blip(2500, 2300, 0.006, 0.05), shut + kRate / 20, 0.3f, 0.3f);  // the latch
  // Left as WAV: `vesk build` encodes it as DOOR.OGG, as it does for a game author's WAVs.
  SaveWav(sink, "se/DOOR.wav", ToPcm(t, 2, 0.7));
}

// Six seconds of rain: soft broadband hiss and drops on both sides.
void Rain(const AudioSink& sink) {
  Track t(7.0, kRate);
  Noise left{21}, right{22}, drops{23};
  BandPass bl, br;
  bl.Set(2500, 0.5, kRate);
  br.Set(2500, 0.5, kRate);
  for (int64_t i = 0; i < t.Frames(); ++i) {
    t.left[size_t(i)] = 0.2f * bl.Run(left.Next());
    t.right[size_t(i)] = 0.2f * br.Run(right.Next());
  }
  for (int k = 0; k < 7 * 30; ++k) {
    const double at = (drops.Next() + 1) / 2 * 7.0;
    const double f = 2200 + 1500 * (drops.Next() + 1) / 2;
    AddMono(t, Blip(f, f * 1.4, 0.006, 0.03), int64_t(at * kRate), 0.15f, drops.Next());
  }
  CloseLoop(t, kRate);
  SaveEffect(sink, "AMB_RAIN", t, 0.4);
}

// Six seconds of wind: noise through a resonance that rises and falls once per loop.
void Wind(const AudioSink& sink) {
  Track t(7.0, kRate);
  Noise left{31}, right{32};
  BandPass bl, br;
  for (int64_t i = 0; i < t.Frames(); ++i) {
    const double s = double(i) / kRate;
    const double sweep = std::sin(kTwoPi * s / 6.0);
    bl.Set(420 + 220 * sweep, 4, kRate);
    br.Set(460 + 200 * std::sin(kTwoPi * s / 6.0 + 0.8), 4, kRate);
    const float gust = float(0.6 + 0.4 * std::sin(kTwoPi * s / 3.0));
    t.left[size_t(i)] = gust * bl.Run(left.Next());
    t.right[size_t(i)] = gust * br.Run(right.Next());
  }
  CloseLoop(t, kRate);
  SaveEffect(sink, "AMB_WIND", t, 0.4);
}

// System sounds: 1 yes, 2 no, 3 choice made, 4 hover, 5 screen opens, 6 screen closes, 9 quick
// button. They are short and soft: menus play them often.
void SystemSounds(const AudioSink& sink) {
  auto arpeggio = [&](const std::string& name, std::initializer_list<int> notes, double gap) {
    Track t(0.5, kRate);
    int64_t at = 0;
    for (int n : notes) {
      AddMono(t, Pluck(NoteFrequency(n), 0.08, kRate), at, 0.5f, 0);
      at += int64_t(gap * kRate);
    }
    SaveEffect(sink, name, t, 0.3);
  };
  arpeggio("SSE01", {81, 88}, 0.06);
  arpeggio("SSE02", {88, 81}, 0.06);
  Track choice(0.8, kRate);
  AddMono(choice, Bell(NoteFrequency(84), 0.7, kRate), 0, 1.0f, 0);
  SaveEffect(sink, "SSE03", choice, 0.3);
  Click(sink, "SSE04", 2400, 0.12);
  arpeggio("SSE05", {76, 79, 84}, 0.04);
  arpeggio("SSE06", {84, 79, 76}, 0.04);
  Click(sink, "SSE09", 1800, 0.25);
}

// The whirl ANIM SPIN plays with its pictures: a tone that glides up and back down once.
void Spin(const AudioSink& sink) {
  constexpr double kSeconds = 1.2;
  Track t(kSeconds, kRate);
  double phase = 0;
  for (int64_t i = 0; i < t.Frames(); ++i) {
    const double arc = std::sin(kTwoPi / 2 * (double(i) / kRate) / kSeconds);
    phase += kTwoPi * (300 + 500 * arc) / kRate;
    t.left[size_t(i)] = t.right[size_t(i)] = float(std::sin(phase) * arc);
  }
  SaveEffect(sink, "SPIN", t, 0.3);
}

}  // namespace

void MakeEffects(const AudioSink& sink) {
  Click(sink, "CLICK", 1800, 0.5);
  Chime(sink);
  Door(sink);
  Rain(sink);
  Wind(sink);
  SystemSounds(sink);
  Spin(sink);
  Track bell(2.0, kRate);
  AddMono(bell, Bell(660, 1.9, kRate), 0, 1.0f, 0);
  SaveMp3(sink, "se/BELL.MP3", ToPcm(bell, 1, 0.5));
}

}  // namespace demo_audio

// Voice lines: a tiny formant speech synthesiser. A line is written in romanised morae ("o ha yo
// o , mi na to"); each mora becomes a consonant segment (noise, a closure or a nasal murmur) and
// a vowel segment whose harmonics are shaped by the vowel's three formants. The pitch falls
// gently over the line, as a spoken Japanese phrase does.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "audio.h"

namespace demo_audio {
namespace {

constexpr int kVoiceRate = kRate / 2;
constexpr double kMora = 0.15;  // seconds
constexpr double kTwoPi = 2 * std::numbers::pi;

struct Formants {
  double f1, f2, f3;
};

Formants VowelFormants(char v) {
  switch (v) {
    case 'a':
      return {800, 1250, 2600};
    case 'i':
      return {300, 2300, 3000};
    case 'u':
      return {350, 1400, 2400};
    case 'e':
      return {480, 1900, 2600};
    case 'o':
      return {480, 850, 2500};
    default:  // the moraic nasal and nasal consonants: a low murmur
      return {250, 1200, 2500};
  }
}

// A stretch of sound with steady settings; formants glide from `from` to `to`.
struct Segment {
  double seconds;
  Formants from, to;
  double voice;        // amplitude of the voiced source
  double noise;        // amplitude of the noise source
  double noiseCentre;  // band of the noise (Hz)
};

// Splits one mora ("ka", "n", "o", "shi") into its consonant and vowel segments.
void AddMora(const std::string& mora, bool last, std::vector<Segment>& out) {
  const char vowel = mora.back();
  const Formants v = VowelFormants(vowel);
  const Formants start = out.empty() ? v : out.back().to;
  const double length = last ? 2.2 * kMora : kMora;
  if (mora == "n") {
    out.push_back({length, start, VowelFormants('n'), 0.45, 0, 0});
    return;
  }
  const char c = mora.size() > 1 ? mora[0] : ' ';
  double used = 0;
  auto add = [&](Segment s) {
    used += s.seconds;
    out.push_back(s);
  };
  switch (c) {
    case 'k':
    case 't':
    case 'd':
      add({0.035, start, start, c == 'd' ? 0.12 : 0, 0, 0});
      add({0.02, start, v, 0, 0.5, c == 'k' ? 2500.0 : 4000.0});
      break;
    case 's':
      add({0.09, start, v, 0, 0.45, 6000});
      break;
    case 'h':
      add({0.05, v, v, 0.05, 0.35, 1500});
      break;
    case 'm':
    case 'n':
      add({0.06, VowelFormants('n'), VowelFormants('n'), 0.45, 0, 0});
      break;
    case 'r':
      add({0.02, start, v, 0.3, 0, 0});
      break;
    case 'y':
      add({0.05, VowelFormants('i'), v, 0.8, 0, 0});
      break;
    case 'w':
      add({0.05, VowelFormants('u'), v, 0.8, 0, 0});
      break;
    default:
      break;
  }
  add({std::max(0.05, length - used), c == ' ' ? start : v, v, 1.0, 0, 0});
}

double Envelope(double f, const Formants& fm) {
  auto peak = [f](double centre, double width, double gain) {
    const double d = (f - centre) / width;
    return gain / (1 + d * d);
  };
  return peak(fm.f1, 90, 1.0) + peak(fm.f2, 110, 0.7) + peak(fm.f3, 160, 0.3) + 0.02;
}

Formants Mix(const Formants& a, const Formants& b, double t) {
  return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

// Renders the segments with a continuous phase; amplitudes are smoothed over a few milliseconds
// so segment changes never click.
Mono Speak(const std::vector<Segment>& segments, double basePitch) {
  double total = 0;
  for (const Segment& s : segments) total += s.seconds;
  Mono out;
  out.reserve(size_t((total + 0.1) * kVoiceRate));
  Noise noise;
  BandPass band;
  double phase = 0, voice = 0, hiss = 0, elapsed = 0;
  const double smooth = 1 - std::exp(-1.0 / (0.006 * kVoiceRate));
  for (const Segment& s : segments) {
    band.Set(s.noiseCentre > 0 ? s.noiseCentre : 1000, 2.0, kVoiceRate);
    const int64_t n = int64_t(s.seconds * kVoiceRate);
    for (int64_t i = 0; i < n; ++i) {
      const double seconds = elapsed + double(i) / kVoiceRate;
      const double vibrato = 1 + 0.01 * std::sin(kTwoPi * 5.5 * seconds);
      const double f0 = basePitch * (1.12 - 0.3 * seconds / total) * vibrato;
      phase = std::fmod(phase + kTwoPi * f0 / kVoiceRate, kTwoPi);
      voice += (s.voice - voice) * smooth;
      hiss += (s.noise - hiss) * smooth;
      const Formants fm = Mix(s.from, s.to, double(i) / double(n));
      double v = 0;
      for (int k = 1; k * f0 < 4000; ++k) v += Envelope(k * f0, fm) / k * std::sin(k * phase);
      out.push_back(float(voice * v + hiss * band.Run(noise.Next())));
    }
    elapsed += s.seconds;
  }
  for (int i = 0; i < kVoiceRate / 20; ++i) out.push_back(0.0f);
  return out;
}

void SaveLine(const AudioSink& sink, const std::string& name, const std::string& morae,
              double pitch) {
  std::vector<Segment> segments{{0.05, VowelFormants('a'), VowelFormants('a'), 0, 0, 0}};
  std::istringstream words(morae);
  std::vector<std::string> list;
  for (std::string w; words >> w;) list.push_back(w);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == ",") {
      segments.push_back({0.18, segments.back().to, segments.back().to, 0, 0, 0});
    } else {
      AddMora(list[i], i + 1 == list.size(), segments);
    }
  }
  Track t(0, kVoiceRate);
  const Mono voice = Speak(segments, pitch);
  t.left.assign(voice.size(), 0.0f);
  t.right.assign(voice.size(), 0.0f);
  AddMono(t, voice, 0, 1.0f, 0.0f);
  SaveOgg(sink, "cv/" + name + ".ogg", ToPcm(t, 1, 0.6));
}

}  // namespace

void MakeVoices(const AudioSink& sink) {
  SaveLine(sink, "SORA001", "o ha yo o , mi na to", 250);         // "Good morning, Minato."
  SaveLine(sink, "SORA002", "ki re i na o to da ne", 260);        // "What a lovely sound."
  SaveLine(sink, "MINATO001", "u n , i i te n ki da na a", 135);  // "Yes, fine weather."
}

}  // namespace demo_audio

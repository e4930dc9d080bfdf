// Two music loops of eight bars (chords on a pad, a bass and a plucked melody), each after a
// one-bar introduction. Notes still ringing at the end of the loop are folded into its start, so
// the wrap from the last bar to the first is seamless.
#include <array>
#include <cstdio>

#include "audio.h"

namespace demo_audio {
namespace {

struct Note {
  double beat;    // from the start of the loop
  double length;  // in beats
  int midi;
};

struct Song {
  int rate;
  double bpm;
  int beatsPerBar;
  bool waltz;                            // bass on one, chord tones plucked on two and three
  std::vector<std::array<int, 3>> bars;  // one chord per loop bar (MIDI notes)
  std::vector<Note> melody;
};

struct Renderer {
  const Song& song;
  Track loop;  // circular: notes ringing past its end go on at its start
  double beatSeconds;

  explicit Renderer(const Song& s)
      : song(s),
        loop(double(s.bars.size() * size_t(s.beatsPerBar)) * 60.0 / s.bpm, s.rate),
        beatSeconds(60.0 / s.bpm) {}

  void Add(const Mono& m, double beat, float gain, float pan) {
    AddMono(loop, m, int64_t(beat * beatSeconds * song.rate), gain, pan, 0);
  }

  void Chord(const std::array<int, 3>& chord, double beat) {
    const double seconds = song.beatsPerBar * beatSeconds;
    const float pans[3] = {-0.4f, 0.0f, 0.4f};
    for (int i = 0; i < 3; ++i) {
      Add(Pad(NoteFrequency(chord[size_t(i)]), seconds, song.rate), beat, 0.11f, pans[i]);
    }
  }

  void Accompaniment(const std::array<int, 3>& chord, double barBeat) {
    const int root = chord[0] - 24;
    if (song.waltz) {
      Add(Bass(NoteFrequency(root), beatSeconds, song.rate), barBeat, 0.35f, 0);
      for (int b = 1; b < 3; ++b) {
        for (int i = 1; i < 3; ++i) {
          const double f = NoteFrequency(chord[size_t(i)]);
          Add(Pluck(f, 0.6 * beatSeconds, song.rate), barBeat + b, 0.1f, i == 1 ? -0.3f : 0.3f);
        }
      }
      return;
    }
    for (int b = 0; b < song.beatsPerBar; b += 2) {
      Add(Bass(NoteFrequency(root), 1.5 * beatSeconds, song.rate), barBeat + b, 0.35f, 0);
    }
  }

  void Render() {
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
      const double barBeat = double(bar * size_t(song.beatsPerBar));
      Chord(song.bars[bar], barBeat);
      Accompaniment(song.bars[bar], barBeat);
    }
    for (const Note& n : song.melody) {
      Add(Pluck(NoteFrequency(n.midi), n.length * beatSeconds, song.rate), n.beat, 0.3f, 0.2f);
    }
  }

  // The loop's last bar, then the whole loop: the introduction leads into the first bar exactly
  // as the wrap does, so both the entry and every wrap are seamless.
  Track WithIntroduction(int64_t& loopStart) const {
    loopStart = int64_t(song.beatsPerBar * beatSeconds * song.rate);
    Track out(0, song.rate);
    const auto from = loop.left.size() - size_t(loopStart);
    out.left.assign(loop.left.begin() + long(from), loop.left.end());
    out.right.assign(loop.right.begin() + long(from), loop.right.end());
    out.left.insert(out.left.end(), loop.left.begin(), loop.left.end());
    out.right.insert(out.right.end(), loop.right.begin(), loop.right.end());
    return out;
  }
};

// "Morning": C major, 96 beats a minute, C Am F G twice.
Song Morning() {
  Song s{kRate, 96, 4, false, {}, {}};
  const std::array<int, 3> c{60, 64, 67}, am{57, 60, 64}, f{53, 57, 60}, g{55, 59, 62};
  s.bars = {c, am, f, g, c, am, f, g};
  s.melody = {
      {0, 1, 76},    {1, 1, 79},      {2, 1.5, 84},    {3.5, 0.5, 83},               // C
      {4, 1.5, 81},  {5.5, 0.5, 79},  {6, 2, 76},                                    // Am
      {8, 1, 77},    {9, 1, 81},      {10, 1, 84},     {11, 1, 81},                  // F
      {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 2, 74},                                   // G
      {16, 1, 76},   {17, 1, 79},     {18, 1, 84},     {19, 1, 88},                  // C
      {20, 1, 86},   {21, 1, 84},     {22, 2, 81},                                   // Am
      {24, 1, 81},   {25, 0.5, 79},   {25.5, 0.5, 77}, {26, 1, 76},    {27, 1, 74},  // F
      {28, 1, 71},   {29, 1, 74},     {30, 2, 79},                                   // G
  };
  return s;
}

// "Evening": A minor waltz at half the sample rate, Am F C E twice.
Song Evening() {
  Song s{kRate / 2, 72, 3, true, {}, {}};
  const std::array<int, 3> am{57, 60, 64}, f{53, 57, 60}, c{55, 60, 64}, e{56, 59, 64};
  s.bars = {am, f, c, e, am, f, c, e};
  s.melody = {
      {0, 2, 76},  {2, 1, 72},  {3, 3, 77},  {6, 2, 76},  {8, 1, 74},  {9, 3, 71},
      {12, 2, 72}, {14, 1, 76}, {15, 3, 81}, {18, 2, 79}, {20, 1, 77}, {21, 3, 76},
  };
  return s;
}

vesk::PcmData SaveSong(const AudioSink& sink, const std::string& name, const Song& song) {
  Renderer r(song);
  r.Render();
  int64_t loopStart = 0;
  const vesk::PcmData pcm = ToPcm(r.WithIntroduction(loopStart), 2, 0.7);
  SaveWav(sink, "bgm/" + name + ".wav", pcm);
  char loop[96];
  std::snprintf(loop, sizeof loop, "--loop-start %lld --loop-end %lld\n",
                static_cast<long long>(loopStart), static_cast<long long>(pcm.Frames()));
  SaveText(sink, "bgm/" + name + ".loop", loop);
  return pcm;
}

}  // namespace

void MakeMusic(const AudioSink& sink) {
  const vesk::PcmData morning = SaveSong(sink, "M01", Morning());
  SaveSong(sink, "M02", Evening());
  // The same morning music as an Ogg Vorbis file, for games that keep their music as Ogg files
  // ("vq_ogm.vsk" present); its loop start is the settings file's MusicLoopStartMs.
  SaveOgg(sink, "ogm/vq_ogmBGM01.OGG", morning);
}

}  // namespace demo_audio

// Sound: the mixer's cost per second of output with 16 playing channels, WADY decoding against
// libvorbisfile decoding the same music as Ogg Vorbis, and starting a long Ogg music track as a
// stream against its peer, decoding the whole track when it starts (as LoadSound does): the
// frame thread's stall and the decoded sound held.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/test_audio.h"
#include "platform/mixer.h"
#include "platform/mixer_decode.h"
#include "platform/sound_stream.h"
#include "sound/wady.h"
#include "sound/wady_encoder.h"

namespace vesk {
namespace {

// Ten seconds of stereo music-like sound (two tones and a slow swell).
PcmData Music() {
  PcmData a = test::Sine(220, 10.0, 7000);
  const PcmData b = test::Sine(331, 10.0, 5000);
  for (size_t i = 0; i < a.samples.size(); ++i) {
    a.samples[i] = int16_t(a.samples[i] + b.samples[i] * ((i / 22050) % 4) / 4);
  }
  return a;
}

void BM_Mix16ChannelsOneSecond(benchmark::State& state) {
  Mixer m;
  auto pcm = std::make_shared<PcmData>(test::Sine(441, 1.3, 8000));
  for (int c = 0; c < 16; ++c) {
    const int h = MixerAdd(m, pcm, false);
    MixerSetGain(m, h, LevelToGain(100 + c * 9));
    MixerPlay(m, h, true, true);
  }
  std::vector<int16_t> out(2 * 1024);
  for (auto _ : state) {
    for (int done = 0; done < kMixRate; done += 1024) {  // as the audio device pulls it
      MixFrames(m, out.data(), 1024);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["percent_of_core"] = benchmark::Counter(
      0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix16ChannelsOneSecond)->Unit(benchmark::kMillisecond);

void BM_WadyDecodeTenSeconds(benchmark::State& state) {
  WadyEncodeResult coded;
  std::string error;
  EncodeWady(Music(), {}, coded, error);
  std::vector<int16_t> out(size_t(10 * 44100) * 2);
  for (auto _ : state) {
    WadyDecoder d{coded.scale, 2, 0, 0};
    DecodeWady(d, coded.bytes.data() + kWadyHeaderSize, 10 * 44100, out.data(), false);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size() * 2));
}
BENCHMARK(BM_WadyDecodeTenSeconds)->Unit(benchmark::kMillisecond);

void BM_VorbisDecodeTenSeconds(benchmark::State& state) {
  const std::vector<uint8_t> ogg = test::EncodeOggVorbis(Music());
  for (auto _ : state) {
    PcmData pcm;
    std::string error;
    DecodeSoundFile(ogg, pcm, error);
    benchmark::DoNotOptimize(pcm.samples.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 10 * 44100 * 4);
}
BENCHMARK(BM_VorbisDecodeTenSeconds)->Unit(benchmark::kMillisecond);

// Three minutes of Ogg Vorbis music, encoded once.
const std::vector<uint8_t>& LongMusic() {
  static const std::vector<uint8_t> ogg = [] {
    const PcmData ten = Music();
    PcmData pcm = ten;
    for (int i = 1; i < 18; ++i)
      pcm.samples.insert(pcm.samples.end(), ten.samples.begin(), ten.samples.end());
    return test::EncodeOggVorbis(pcm);
  }();
  return ogg;
}

// A platform whose every sound path reads the long music.
void UseLongMusic(Platform& p) {
  p.readSoundFile = [](std::string_view, std::vector<uint8_t>& out) {
    out = LongMusic();
    return true;
  };
}

void ReportHeld(benchmark::State& state, Platform& p) {
  state.counters["held_MB"] = double(HeldSoundFrames(p)) * 4 / 1e6;
}

// The peer: the whole track decoded on the frame thread when the music starts.
void BM_LongOggMusicStartDecodedWhole(benchmark::State& state) {
  Platform p;
  UseLongMusic(p);
  for (auto _ : state) {
    const SoundHandle h = LoadSound(p, "M.OGG", 3, -1);
    PlaySoundHandle(p, h, PlayMode::kLoop, true);
    state.PauseTiming();
    ReportHeld(state, p);
    ReleaseSound(p, h);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LongOggMusicStartDecodedWhole)->Unit(benchmark::kMillisecond);

// Ours: the frame thread only opens the stream; the decoding thread's first fill is not timed
// here (see the next benchmark for its share per frame).
void BM_LongOggMusicStartStreamed(benchmark::State& state) {
  Platform p;
  UseLongMusic(p);
  for (auto _ : state) {
    const SoundHandle h = OpenSoundStream(p, "M.OGG");
    PlaySoundHandle(p, h, PlayMode::kLoop, true);
    state.PauseTiming();
    FeedSoundStreams(PlatformMixer(p));
    ReportHeld(state, p);
    ReleaseSound(p, h);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LongOggMusicStartStreamed)->Unit(benchmark::kMillisecond);

// The decoding thread's work for one 16 ms frame of a playing stream, and the mix.
void BM_LongOggMusicStreamedFrame(benchmark::State& state) {
  Platform p;
  UseLongMusic(p);
  Mixer& m = PlatformMixer(p);
  const SoundHandle h = OpenSoundStream(p, "M.OGG");
  PlaySoundHandle(p, h, PlayMode::kLoop, true);
  std::vector<int16_t> out(2 * 706);
  for (auto _ : state) {
    FeedSoundStreams(m);
    MixFrames(m, out.data(), 706);
    benchmark::DoNotOptimize(out.data());
  }
  ReportHeld(state, p);
}
BENCHMARK(BM_LongOggMusicStreamedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();

// Sound: the mixer's cost per second of output with 16 playing channels, and WADY decoding
// against libvorbisfile decoding the same music as Ogg Vorbis.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/test_audio.h"
#include "platform/mixer.h"
#include "platform/mixer_decode.h"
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

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();

// Test audio made at test time: sines as PCM, and Ogg Vorbis and MP3 files encoded from them
// with libvorbisenc and LAME, so no recorded sound is needed in the repository.
#pragma once

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/mixer.h"
#include "platform/ogg_encode.h"

namespace vesk::test {

inline PcmData Sine(double hz, double seconds, int amplitude, int rate = 44100, int channels = 2) {
  PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = rate;
  const int64_t frames = std::llround(seconds * rate);
  for (int64_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * M_PI * hz * double(i) / rate);
    for (int c = 0; c < channels; ++c) pcm.samples.push_back(int16_t(std::lround(v)));
  }
  return pcm;
}

// Encodes at quality 0.6 (transparent enough for level and frequency checks).
inline std::vector<uint8_t> EncodeOggVorbis(const PcmData& pcm) {
  return vesk::EncodeOggVorbis(pcm, 0.6f);
}

// An MP3 file (128 kbit/s) of `pcm`, with the LAME tag that tells a decoder the encoder's delay
// and padding; empty when the encoder refuses the format.
inline std::vector<uint8_t> EncodeMp3(const PcmData& pcm) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, pcm.sampleRate);
  lame_set_num_channels(lame, pcm.channels);
  lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame, 128);
  std::vector<uint8_t> out;
  if (lame_init_params(lame) >= 0) {
    const int frames = int(pcm.Frames());
    std::vector<short> left, right;
    for (int i = 0; i < frames; ++i) {
      left.push_back(pcm.samples[size_t(i * pcm.channels)]);
      right.push_back(pcm.samples[size_t(i * pcm.channels + pcm.channels - 1)]);
    }
    out.resize(size_t(frames) * 5 / 4 + 14400);
    const int n =
        lame_encode_buffer(lame, left.data(), right.data(), frames, out.data(), int(out.size()));
    const int tail = lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
    out.resize(size_t(n + tail));
    uint8_t tag[2880];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
  }
  lame_close(lame);
  return out;
}

// Upward zero crossings of the left channel in frames [from, to).
inline int ZeroCrossings(const std::vector<int16_t>& stereo, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to && 2 * i < stereo.size(); ++i) {
    if (stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0) ++count;
  }
  return count;
}

inline int PeakLeft(const std::vector<int16_t>& stereo, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && 2 * i < stereo.size(); ++i) {
    peak = std::max(peak, std::abs(int(stereo[2 * i])));
  }
  return peak;
}

}  // namespace vesk::test

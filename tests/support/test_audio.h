// Test audio made at test time: sines as PCM, and Ogg Vorbis and MP3 files encoded from them
// with libvorbisenc and LAME, so no recorded sound is needed in the repository.
#pragma once

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/mixer.h"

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

inline void AppendPages(ogg_stream_state& os, std::vector<uint8_t>& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
}

// Encodes at quality 0.6 (transparent enough for level and frequency checks).
inline std::vector<uint8_t> EncodeOggVorbis(const PcmData& pcm) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, pcm.channels, pcm.sampleRate, 0.6f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  std::vector<uint8_t> out;
  AppendPages(os, out, true);
  const int64_t frames = pcm.Frames();
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        AppendPages(os, out, false);
      }
    }
  };
  for (int64_t at = 0; at < frames; at += 1024) {
    const int n = int(std::min<int64_t>(1024, frames - at));
    float** buf = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < pcm.channels; ++c) {
        buf[c][i] = pcm.samples[size_t((at + i) * pcm.channels + c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&vd, n);
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);  // end of stream
  drain();
  AppendPages(os, out, true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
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

// Writing the synthesised sounds: WAV through the engine's writer, Ogg Vorbis with libvorbisenc
// and MP3 with LAME.
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "audio.h"
#include "platform/files.h"
#include "platform/wav_io.h"

namespace demo_audio {
namespace {

void WriteBytes(const AudioSink& sink, const std::string& file, const std::vector<uint8_t>& b) {
  const std::filesystem::path path = sink.dir / file;
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  if (!vesk::WriteFileAtomically(path, b.data(), b.size(), error)) {
    throw std::runtime_error(path.string() + ": " + error);
  }
}

void AppendPages(ogg_stream_state& os, std::vector<uint8_t>& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
}

// Hands every finished block to the bitstream and collects the pages.
void Drain(vorbis_dsp_state& vd, vorbis_block& vb, ogg_stream_state& os,
           std::vector<uint8_t>& out) {
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      AppendPages(os, out, false);
    }
  }
}

std::vector<uint8_t> EncodeVorbis(const vesk::PcmData& pcm) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.sampleRate, 0.4f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("the Vorbis encoder refused the format");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::vector<uint8_t> out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  AppendPages(os, out, true);
  const int64_t frames = pcm.Frames();
  for (int64_t at = 0; at < frames; at += 1024) {
    const int n = int(std::min<int64_t>(1024, frames - at));
    float** buf = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < pcm.channels; ++c) {
        buf[c][i] = pcm.samples[size_t((at + i) * pcm.channels + c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&vd, n);
    Drain(vd, vb, os, out);
  }
  vorbis_analysis_wrote(&vd, 0);
  Drain(vd, vb, os, out);
  AppendPages(os, out, true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<uint8_t> EncodeLame(const vesk::PcmData& pcm) {
  lame_t lame = lame_init();
  if (!lame) throw std::runtime_error("the MP3 encoder could not start");
  lame_set_in_samplerate(lame, pcm.sampleRate);
  lame_set_num_channels(lame, pcm.channels);
  lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_quality(lame, 5);
  lame_set_brate(lame, 128);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("the MP3 encoder refused the format");
  }
  const int frames = int(pcm.Frames());
  std::vector<uint8_t> out(size_t(frames) * 5 / 4 + 7200 + 7200);
  const size_t count = size_t(frames);
  std::vector<short> left(count), right(count);
  for (int i = 0; i < frames; ++i) {
    left[size_t(i)] = pcm.samples[size_t(i * pcm.channels)];
    right[size_t(i)] = pcm.samples[size_t(i * pcm.channels + pcm.channels - 1)];
  }
  int n = lame_encode_buffer(lame, left.data(), right.data(), frames, out.data(), int(out.size()));
  const int tail = n >= 0 ? lame_encode_flush(lame, out.data() + n, int(out.size()) - n) : -1;
  if (n < 0 || tail < 0) {
    lame_close(lame);
    throw std::runtime_error("MP3 encoding failed");
  }
  out.resize(size_t(n + tail));
  // The first frame was kept free for the LAME tag, which tells decoders the encoder's delay and
  // padding, so the sound decodes to its exact length.
  uint8_t tag[2880];
  const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
  lame_close(lame);
  return out;
}

}  // namespace

void SaveWav(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm) {
  WriteBytes(sink, file, vesk::EncodeWav(pcm));
}

void SaveOgg(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm) {
  WriteBytes(sink, file, EncodeVorbis(pcm));
}

void SaveMp3(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm) {
  WriteBytes(sink, file, EncodeLame(pcm));
}

void SaveText(const AudioSink& sink, const std::string& file, const std::string& text) {
  WriteBytes(sink, file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace demo_audio

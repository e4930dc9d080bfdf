/*
 * Encodes interleaved PCM samples into an in-memory Ogg Vorbis file with libvorbis and libogg.
 * EncodeOggVorbis sets up a VBR encoder and writes the three header packets onto pages of their
 * own. It then feeds the samples in chunks of 1024 frames, scaled to floats. After each chunk,
 * Drain pulls the finished blocks through analysis and bitrate management into packets, and
 * AppendPages copies each completed page, header then body, onto the output. Writing zero frames
 * marks the end, and a final drain and flush emit the last page.
 */
#include "platform/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace vesk {
namespace {

void AppendPages(ogg_stream_state& os, std::vector<uint8_t>& out, bool flush) {
  ogg_page page;
  // pageout yields only full pages, while flush also forces out a partly filled page; either loop
  // ends when no page is left.
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
}

// Hands every finished block to the bitstream and collects the pages.
void Drain(vorbis_dsp_state& vd, vorbis_block& vb, ogg_stream_state& os,
           std::vector<uint8_t>& out) {
  // Returns 1 while a complete block is ready, so this loop empties everything the last write made
  // available.
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    // A null packet sends the block through bitrate management, whose packets are collected just
    // below.
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      AppendPages(os, out, false);
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const PcmData& pcm, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A nonzero result means libvorbis refused this channel count, sample rate or quality, so
  // nothing else was set up and only vi needs clearing.
  if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.sampleRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // One logical stream with the fixed serial number 1.
  ogg_stream_init(&os, 1);
  std::vector<uint8_t> out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing here ends the headers on their own pages, so audio data always starts on a fresh
  // page, as Ogg Vorbis requires.
  AppendPages(os, out, true);
  const int64_t frames = pcm.Frames();
  for (int64_t at = 0; at < frames; at += 1024) {
    // Example: 2500 frames go in as chunks of 1024, 1024 and 452.
    const int n = int(std::min<int64_t>(1024, frames - at));
    float** buf = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < pcm.channels; ++c) {
        // Samples are interleaved: at 1024, i 3, two channels, c 1 reads sample (1027 * 2 + 1) =
        // 2055.
        buf[c][i] = pcm.samples[size_t((at + i) * pcm.channels + c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&vd, n);
    Drain(vd, vb, os, out);
  }
  // Writing zero frames tells the encoder the stream has ended, so the remaining partial block is
  // finished and the last packet is marked end-of-stream.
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

}  // namespace vesk

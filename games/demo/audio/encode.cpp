// Writing the synthesised sounds: WAV through the engine's writer, Ogg Vorbis with libvorbisenc
// and MP3 with LAME.
#include <lame/lame.h>

#include <algorithm>
#include <stdexcept>

#include "audio.h"
#include "platform/files.h"
#include "platform/ogg_encode.h"
#include "platform/wav_io.h"

namespace demo_audio {
namespace {

// Joins `file` to the sink's directory and creates any missing parent folders first, so names like
// "bgm/M01.wav" work on an empty output directory. A failed write becomes a runtime_error naming
// the path, which ends the program through main's catch.
void WriteBytes(const AudioSink& sink, const std::string& file, const std::vector<uint8_t>& b) {
  const std::filesystem::path path = sink.dir / file;
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  if (!vesk::WriteFileAtomically(path, b.data(), b.size(), error)) {
    throw std::runtime_error(path.string() + ": " + error);
  }
}

// Encodes at a constant 128 kbit/s with quality 5; one channel is coded as MONO and two as joint
// stereo.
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
  // Output room is 1.25 bytes per frame plus 7200 for the encode call, and another 7200 for the
  // flush, so neither call runs out of buffer.
  std::vector<uint8_t> out(size_t(frames) * 5 / 4 + 7200 + 7200);
  const size_t count = size_t(frames);
  std::vector<short> left(count), right(count);
  for (int i = 0; i < frames; ++i) {
    // For mono the right index is `i * 1 + 0`, the same sample as the left. For stereo, frame 3
    // reads samples 6 and 7.
    left[size_t(i)] = pcm.samples[size_t(i * pcm.channels)];
    right[size_t(i)] = pcm.samples[size_t(i * pcm.channels + pcm.channels - 1)];
  }
  int n = lame_encode_buffer(lame, left.data(), right.data(), frames, out.data(), int(out.size()));
  // The flush runs only after a successful encode and appends its bytes after the first `n`. A
  // `tail` of -1 marks the skipped flush so the check below throws.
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
  // The tag replaces the reserved first frame only when it fits in the output.
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
  lame_close(lame);
  return out;
}

}  // namespace

void SaveWav(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm) {
  WriteBytes(sink, file, vesk::EncodeWav(pcm));
}

void SaveOgg(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm) {
  // Uses Vorbis quality 0.4. An empty result is the encoder's failure signal and is turned into an
  // exception.
  const std::vector<uint8_t> ogg = vesk::EncodeOggVorbis(pcm, 0.4f);
  if (ogg.empty()) throw std::runtime_error(file + ": the Vorbis encoder refused the format");
  WriteBytes(sink, file, ogg);
}

void SaveMp3(const AudioSink& sink, const std::string& file, const vesk::PcmData& pcm) {
  WriteBytes(sink, file, EncodeLame(pcm));
}

void SaveText(const AudioSink& sink, const std::string& file, const std::string& text) {
  WriteBytes(sink, file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace demo_audio

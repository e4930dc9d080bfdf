/*
 * Decodes Ogg Vorbis, WAV or MP3 bytes into interleaved 16-bit PcmData and conforms it for the
 * mixer. DecodeSoundFile chooses by the leading bytes: OggS goes to VorbisReader, RIFF to
 * ParseWav, and anything else is tried as MP3. Vorbis is read from an owned in-memory copy through
 * custom callbacks. Each decoder passes its claimed shape through PlausibleSoundClaim, so a small
 * file cannot demand a huge decode. ConformForMixer then makes stereo at kMixRate through
 * SoundTouch, time-compressed by a factor without a pitch change.
 */
#include "platform/mixer_decode.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <SoundTouch.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/wav_io.h"

namespace vesk {
namespace {

bool PlausibleRate(int rate, std::string& error) {
  if (rate >= kMinSoundRate && rate <= kMaxSoundRate) return true;
  error = "the sound's rate " + std::to_string(rate) + " Hz is outside " +
          std::to_string(kMinSoundRate) + "-" + std::to_string(kMaxSoundRate) + " Hz";
  return false;
}

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Copies up to size x count bytes from the current offset, clamped to what remains, and reports
// whole items read, 0 at the end.
size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
  auto& r = *static_cast<MemoryReader*>(source);
  const size_t want = size * count;
  const size_t n = std::min(want, r.bytes.size() - r.at);
  std::memcpy(dst, r.bytes.data() + r.at, n);
  r.at += n;
  return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& r = *static_cast<MemoryReader*>(source);
  // Any whence other than SEEK_SET or SEEK_CUR counts from the end. A target outside 0..size fails
  // with -1 and leaves the offset unchanged.
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? ogg_int64_t(r.at)
                                          : ogg_int64_t(r.bytes.size());
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(r.bytes.size())) return -1;
  r.at = size_t(to);
  return 0;
}

long TellMemory(void* source) {
  return long(static_cast<MemoryReader*>(source)->at);
}

// Up to `bytes` bytes of 16-bit samples; 0 at the end. A missing or damaged page is skipped as
// players do; any other fault ends the stream, as a retry would meet it again.
long ReadVorbisBytes(OggVorbis_File& vf, char* out, int bytes) {
  int section = 0;
  long n = 0;
  while ((n = ov_read(&vf, out, bytes, 0, 2, 1, &section)) == OV_HOLE) {
  }
  return n < 0 ? 0 : n;
}

bool DecodeVorbis(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  // The reader keeps its own copy, since the span's storage need not outlive it.
  auto reader = VorbisReader::Open(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
  if (!reader) return false;
  const int channels = reader->Channels();
  if (!PlausibleSoundClaim(channels, reader->SampleRate(), reader->Frames(), bytes.size(), error)) {
    return false;
  }
  out.channels = channels;
  out.sampleRate = reader->SampleRate();
  // The length comes from the last page; decoding stops there even if the pages say otherwise.
  out.samples.assign(size_t(reader->Frames()) * size_t(channels), 0);
  out.samples.resize(size_t(reader->Read(out.samples.data(), reader->Frames())) * size_t(channels));
  return true;
}

bool DecodeMp3(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  if (!mh) return error = "MP3 decoder unavailable", false;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Only signed 16-bit output is allowed, at every rate the library supports, so the buffer bytes
  // are int16 samples.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) {
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  // The whole file is fed at once, so running out of input ends the read loop through a non-OK
  // code.
  bool ok =
      mpg123_open_feed(mh) == MPG123_OK && mpg123_feed(mh, bytes.data(), bytes.size()) == MPG123_OK;
  out.samples.clear();
  unsigned char buffer[16384];
  while (ok) {
    size_t done = 0;
    const int rc = mpg123_read(mh, buffer, sizeof buffer, &done);
    const auto* s = reinterpret_cast<const int16_t*>(buffer);
    out.samples.insert(out.samples.end(), s, s + done / 2);
    if (rc == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(mh, &rate, &channels, &encoding);
      out.sampleRate = int(rate);
      out.channels = channels;
    } else if (rc != MPG123_OK) {
      break;
    }
    // MP3 names no length up front: the bound is checked on what has been decoded so far.
    const int64_t frames = int64_t(out.samples.size()) / std::max(1, out.channels);
    // The max calls keep the check meaningful before any format has been reported.
    ok = PlausibleSoundClaim(std::max(1, out.channels), std::max(kMinSoundRate, out.sampleRate),
                             frames, bytes.size(), error);
  }
  mpg123_delete(mh);
  if (!error.empty()) return false;
  if (out.samples.empty()) return error = "not a readable MP3 stream", false;
  out.samples.resize(out.samples.size() / out.channels * out.channels);
  return true;
}

std::vector<float> ToStereoFloat(const PcmData& in) {
  const int64_t frames = in.Frames();
  std::vector<float> f(size_t(frames) * 2);
  for (int64_t i = 0; i < frames; ++i) {
    const int16_t* s = in.samples.data() + i * in.channels;
    f[2 * i] = s[0];
    f[2 * i + 1] = in.channels > 1 ? s[1] : s[0];
  }
  return f;
}

void ReceiveAll(soundtouch::SoundTouch& st, std::vector<float>& out) {
  float buffer[4096 * 2];
  unsigned n = 0;
  while ((n = st.receiveSamples(buffer, 4096)) != 0) out.insert(out.end(), buffer, buffer + n * 2);
}

}  // namespace

bool PlausibleSoundClaim(int channels, int rate, int64_t frames, size_t storedBytes,
                         std::string& error) {
  if (channels < 1 || channels > 2) return error = "the sound is not mono or stereo", false;
  if (!PlausibleRate(rate, error)) return false;
  // The length is bounded in frames per rate, so the limit is in seconds whatever the rate.
  if (frames > kMaxSoundSeconds * rate) {
    return error =
               "the sound claims more than " + std::to_string(kMaxSoundSeconds / 60) + " minutes",
           false;
  }
  const int64_t decoded = frames * channels * 2;
  // The ratio check applies only above a fixed size, so short sounds pass. Above that size, a
  // claim of more than the ratio times the stored size fails. E.g. 1,000,000 stereo frames claim
  // 4,000,000 bytes.
  if (decoded > kSoundBytesFreeOfRatio &&
      decoded / kMaxSoundBytesPerStoredByte > int64_t(storedBytes)) {
    return error = "the sound claims " + std::to_string(decoded >> 20) + " MiB of samples from " +
                   std::to_string(storedBytes) + " bytes",
           false;
  }
  return true;
}

bool DecodeSoundFile(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    return DecodeVorbis(bytes, out, error);
  }
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    return ParseWav(bytes, out, error);
  }
  return DecodeMp3(bytes, out, error);
}

struct VorbisReader::State {
  std::vector<uint8_t> bytes;
  MemoryReader reader;
  OggVorbis_File vf{};
  int channels = 0;
  int rate = 0;
  int64_t frames = 0;
  ~State() { ov_clear(&vf); }
};

VorbisReader::VorbisReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
VorbisReader::~VorbisReader() = default;

std::unique_ptr<VorbisReader> VorbisReader::Open(std::vector<uint8_t> bytes, std::string& error) {
  auto s = std::make_unique<State>();
  s->bytes = std::move(bytes);
  // The span points into the State's own vector. The State stays on the heap, so the pointer given
  // to libvorbis keeps its address when the reader moves.
  s->reader.bytes = s->bytes;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&s->reader, &s->vf, nullptr, 0, callbacks) != 0) {
    s->vf = OggVorbis_File{};  // nothing for ov_clear to free
    return error = "not a readable Ogg Vorbis stream", nullptr;
  }
  const vorbis_info* info = ov_info(&s->vf, -1);
  s->channels = info->channels;
  s->rate = int(info->rate);
  // An error total is negative and becomes 0 frames.
  s->frames = std::max<int64_t>(0, ov_pcm_total(&s->vf, -1));
  // On these failures the State is destroyed, and its destructor clears the opened file.
  if (s->channels < 1 || s->channels > 2) return error = "the sound is not mono or stereo", nullptr;
  if (!PlausibleRate(s->rate, error)) return nullptr;
  return std::unique_ptr<VorbisReader>(new VorbisReader(std::move(s)));
}

int VorbisReader::Channels() const {
  return state_->channels;
}
int VorbisReader::SampleRate() const {
  return state_->rate;
}
int64_t VorbisReader::Frames() const {
  return state_->frames;
}

int64_t VorbisReader::Read(int16_t* out, int64_t frames) {
  const int64_t frameBytes = 2 * state_->channels;
  int64_t done = 0;
  while (done < frames) {
    // At most 8192 bytes go in per call, which is 2048 stereo frames.
    const int64_t want = std::min<int64_t>((frames - done) * frameBytes, 8192);
    const long n = ReadVorbisBytes(
        state_->vf, reinterpret_cast<char*>(out + done * state_->channels), int(want));
    // A result of 0 means the end or a fatal fault; the frames read so far are returned.
    if (n <= 0) break;
    done += n / frameBytes;
  }
  return done;
}

bool VorbisReader::Seek(int64_t frame) {
  return ov_pcm_seek(&state_->vf, frame) == 0;
}

PcmData ConformForMixer(const PcmData& in, double lengthFactor) {
  PcmData out;
  // At the mixer rate with no compression, only the channel layout changes.
  if (in.sampleRate == kMixRate && std::abs(lengthFactor - 1.0) < 1e-9) {
    out.samples.resize(size_t(in.Frames()) * 2);
    std::vector<float> f = ToStereoFloat(in);
    std::copy(f.begin(), f.end(), out.samples.begin());
    return out;
  }
  soundtouch::SoundTouch st;
  st.setChannels(2);
  st.setSampleRate(uint32_t(in.sampleRate));
  // The rate is source over mixer rate: 22050 Hz data gets 0.5, which doubles the frame count so
  // the sound plays at 44100 Hz.
  st.setRate(double(in.sampleRate) / kMixRate);  // resample to the mixer rate
  // The tempo is the inverse factor: 0.8 gives 1.25, so the result ends at 80% of the length.
  st.setTempo(1.0 / lengthFactor);               // shorter by the factor, same pitch
  const std::vector<float> f = ToStereoFloat(in);
  std::vector<float> result;
  result.reserve(size_t(double(f.size()) * lengthFactor * kMixRate / in.sampleRate) + 8192);
  const size_t chunk = 8192;
  // Input goes in 8192-frame pieces and the output is drained after each, keeping SoundTouch's
  // internal buffer small.
  for (size_t at = 0; at < f.size(); at += chunk * 2) {
    const size_t frames = std::min(chunk, (f.size() - at) / 2);
    st.putSamples(f.data() + at, uint32_t(frames));
    ReceiveAll(st, result);
  }
  // Flush pushes out the samples SoundTouch still holds, so the tail is not lost.
  st.flush();
  ReceiveAll(st, result);
  out.samples.resize(result.size());
  for (size_t i = 0; i < result.size(); ++i) {
    out.samples[i] = int16_t(std::clamp(std::lround(result[i]), -32768L, 32767L));
  }
  return out;
}

}  // namespace vesk

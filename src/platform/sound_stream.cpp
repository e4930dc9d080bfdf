// Streams: an Ogg Vorbis decoder per channel and the feeder that keeps each playing stream's
// ring filled ahead of its play position, decoding outside the mixer's lock.
#include "platform/sound_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/input_record.h"
#include "platform/mixer.h"
#include "platform/mixer_decode.h"

namespace vesk {

struct StreamDecoder {
  std::unique_ptr<VorbisReader> reader;
  int generation = 0;  // the channel's generation the reader's position belongs to
};

namespace {

// Frames decoded for one stream before the next gets its turn.
constexpr int64_t kFeedPiece = 8192;

// What the feeder needs to know of a stream, taken under the mixer's lock.
struct FeedOrder {
  std::shared_ptr<StreamDecoder> decoder;
  int generation = 0;
  int64_t at = 0;  // the stream frame the piece starts at
  int64_t frames = 0;
  bool loop = false;
  int64_t loopStart = 0;
};

bool TakeOrder(Mixer& m, size_t handle, FeedOrder& order) {
  std::lock_guard guard(m.lock);
  if (handle >= m.channels.size() || !m.channels[handle]) return false;
  const MixerChannel& c = *m.channels[handle];
  if (!c.decoder || !c.playing || c.ended) return false;
  // The ring keeps every frame from the one now playing on; the rest may be overwritten.
  const int64_t room = int64_t(c.position) + c.pcm->Frames() - c.written;
  if (room <= 0) return false;
  order = {c.decoder, c.generation,    c.written, std::min(room, kFeedPiece),
           c.looping, c.loopStartFrame};
  return true;
}

// Decodes the order's frames; a looping stream goes on from its loop start at the end (from
// the start when the loop start lies past the end). Fewer frames only at the very end.
int64_t Decode(const FeedOrder& order, int channels, int16_t* out) {
  StreamDecoder& d = *order.decoder;
  if (d.generation != order.generation) {
    d.reader->Seek(0);
    d.generation = order.generation;
  }
  int64_t done = 0;
  bool justSought = false;
  while (done < order.frames) {
    const int64_t n = d.reader->Read(out + done * channels, order.frames - done);
    done += n;
    if (n > 0) {
      justSought = false;
      continue;
    }
    // A loop that yields nothing right after its seek would spin: it ends instead.
    if (!order.loop || justSought) break;
    const int64_t to = order.loopStart < d.reader->Frames() ? order.loopStart : 0;
    if (!d.reader->Seek(to)) break;
    justSought = true;
  }
  return done;
}

// Puts a decoded piece into the ring, unless the stream was released or started over meanwhile.
bool Deliver(Mixer& m, size_t handle, const FeedOrder& order, const int16_t* piece,
             int64_t frames) {
  std::lock_guard guard(m.lock);
  if (handle >= m.channels.size() || !m.channels[handle]) return false;
  MixerChannel& c = *m.channels[handle];
  if (c.decoder != order.decoder || c.generation != order.generation) return false;
  const int channels = c.pcm->channels;
  const int64_t ring = c.pcm->Frames();
  for (int64_t i = 0; i < frames; ++i) {
    const int64_t at = (order.at + i) % ring;
    std::memcpy(&c.pcm->samples[size_t(at * channels)], piece + i * channels,
                sizeof(int16_t) * size_t(channels));
  }
  c.written += frames;
  if (frames < order.frames) c.ended = true;
  return true;
}

bool ReadBytes(Platform& p, std::string_view path, std::vector<uint8_t>& out) {
  if (p.readSoundFile) return p.readSoundFile(path, out);
  return ReadWholeFile(std::filesystem::path(std::string(path)), out);
}

}  // namespace

bool HasSoundDevice(Platform& p) {
  return !PlatformMixer(p).deviceMissing;
}

SoundHandle OpenSoundStream(Platform& p, std::string_view path) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(p, path, bytes)) return kNoHandle;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
    return LoadSound(p, path, 3, -1);
  }
  std::string error;
  auto decoder = std::make_shared<StreamDecoder>();
  decoder->reader = VorbisReader::Open(std::move(bytes), error);
  if (!decoder->reader || decoder->reader->Frames() == 0) return kNoHandle;
  auto ring = std::make_shared<PcmData>();
  ring->channels = decoder->reader->Channels();
  ring->sampleRate = decoder->reader->SampleRate();
  ring->samples.assign(size_t(kStreamRingSeconds) * size_t(ring->sampleRate * ring->channels), 0);
  const SoundHandle h = MixerAddStream(PlatformMixer(p), std::move(ring), std::move(decoder));
  SessionSoundAdded(p, h);
  return h;
}

void FeedSoundStreams(Mixer& m) {
  std::lock_guard feeding(m.feedLock);
  for (bool progress = true; progress;) {
    progress = false;
    size_t count = 0;
    {
      std::lock_guard guard(m.lock);
      count = m.channels.size();
    }
    for (size_t h = 0; h < count; ++h) {
      FeedOrder order;
      if (!TakeOrder(m, h, order)) continue;
      const int channels = order.decoder->reader->Channels();
      m.feedBuffer.resize(size_t(order.frames * channels));
      const int64_t got = Decode(order, channels, m.feedBuffer.data());
      if (Deliver(m, h, order, m.feedBuffer.data(), got) && got > 0) progress = true;
    }
  }
}

int64_t HeldSoundFrames(Platform& p) {
  return MixerHeldFrames(PlatformMixer(p));
}

}  // namespace vesk

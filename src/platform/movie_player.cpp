// The platform's movie operations: the decoder is driven by the platform clock, decoding only as
// far as the current time needs; the picture due is kept in one drawable image, and the sound is
// written a little ahead of the clock into a looping ring channel of the mixer.
#include <algorithm>

#include "platform/mixer.h"
#include "platform/movie_decoder.h"
#include "platform/platform.h"

namespace vesk {
namespace {

constexpr int64_t kRingFrames = 2 * kMixRate;  // two seconds of sound
constexpr int64_t kSoundLeadFrames = kMixRate / 4;
constexpr size_t kMaxQueuedPictures = 64;  // how far sound may pull the pictures ahead

}  // namespace

struct MoviePlayer {
  std::unique_ptr<MovieDecoder> decoder;
  std::deque<MovieFrame> pictures;  // decoded, not yet due
  std::vector<int16_t> sound;       // decoded stereo samples not yet in the ring
  size_t soundRead = 0;             // samples of `sound` already written
  bool decoded = false;             // the decoder has given everything
  int64_t pictureEndMs = 0;
  int64_t soundFramesDecoded = 0;
  ImageHandle image = kNoHandle;
  int64_t startMs = 0;
  int64_t pausedAtMs = -1;  // elapsed time at the pause, -1 while running
  SoundHandle channel = kNoHandle;
  int64_t soundWritten = 0;  // frames written into the ring since the start
};

namespace {

int64_t Elapsed(Platform& p, const MoviePlayer& m) {
  return m.pausedAtMs >= 0 ? m.pausedAtMs : GetTimeMs(p) - m.startMs;
}

int64_t PendingSoundFrames(const MoviePlayer& m) {
  return int64_t(m.sound.size() - m.soundRead) / 2;
}

// Decodes until a picture later than `elapsed` is waiting and the sound covers the lead.
void DecodeAhead(MoviePlayer& m, int64_t elapsed) {
  const int64_t soundNeeded = elapsed * kMixRate / 1000 + kSoundLeadFrames - m.soundWritten;
  while (!m.decoded) {
    const bool needPicture = m.pictures.empty() || m.pictures.back().startMs <= elapsed;
    const bool needSound = m.decoder->HasSound() && PendingSoundFrames(m) < soundNeeded &&
                           m.pictures.size() < kMaxQueuedPictures;
    if (!needPicture && !needSound) break;
    const size_t before = m.sound.size();
    if (!m.decoder->DecodeMore(m.pictures, m.sound)) m.decoded = true;
    m.soundFramesDecoded += int64_t(m.sound.size() - before) / 2;
    if (!m.pictures.empty()) m.pictureEndMs = std::max(m.pictureEndMs, m.pictures.back().endMs);
  }
}

// Puts the latest picture that is due into the image; the first picture shows from the start.
void ShowDuePicture(Platform& p, MoviePlayer& m, int64_t elapsed) {
  while (m.pictures.size() >= 2 && m.pictures[1].startMs <= elapsed) m.pictures.pop_front();
  if (m.pictures.empty()) return;
  if (m.image == kNoHandle) {
    m.image = CreateRenderTarget(p, m.decoder->Width(), m.decoder->Height(), false);
  } else if (m.pictures.front().startMs > elapsed) {
    return;
  }
  if (Image* img = GetImage(p, m.image)) img->bgra = std::move(m.pictures.front().bgra);
  m.pictures.pop_front();
}

// Copies `frames` frames of decoded sound (silence once it runs out) into the ring at the write
// position, wrapping at the ring's end.
void WriteRing(Platform& p, MoviePlayer& m, int64_t frames) {
  std::vector<int16_t> block;
  while (frames > 0) {
    const int64_t at = m.soundWritten % kRingFrames;
    const int64_t n = std::min(frames, kRingFrames - at);
    const int64_t fromSound = std::min(n, PendingSoundFrames(m));
    block.assign(size_t(n) * 2, 0);
    std::copy_n(m.sound.begin() + std::ptrdiff_t(m.soundRead), fromSound * 2, block.begin());
    m.soundRead += size_t(fromSound) * 2;
    WriteRingSound(p, m.channel, at, block.data(), n);
    m.soundWritten += n;
    frames -= n;
  }
  if (m.soundRead > m.sound.size() / 2) {
    m.sound.erase(m.sound.begin(), m.sound.begin() + std::ptrdiff_t(m.soundRead));
    m.soundRead = 0;
  }
}

// Keeps the ring filled a lead ahead of the clock. After a stall the sound that was due while
// nothing was written is dropped, so sound and pictures stay together.
void FeedSound(Platform& p, MoviePlayer& m, int64_t elapsed) {
  if (m.channel == kNoHandle) return;
  const int64_t played = elapsed * kMixRate / 1000;
  if (m.soundWritten < played) {
    const int64_t skip = std::min(played - m.soundWritten, PendingSoundFrames(m));
    m.soundRead += size_t(skip) * 2;
    m.soundWritten = played;
  }
  WriteRing(p, m, played + kSoundLeadFrames - m.soundWritten);
}

void Update(Platform& p, MoviePlayer& m) {
  const int64_t elapsed = Elapsed(p, m);
  DecodeAhead(m, elapsed);
  ShowDuePicture(p, m, elapsed);
  if (m.pausedAtMs < 0) FeedSound(p, m, elapsed);
}

double MovieGain(int volume) {
  return volume <= 0 ? 0.0 : AttenuationToGain(10000 - std::min(volume, 10000));
}

void StartSound(Platform& p, MoviePlayer& m) {
  if (!m.decoder->HasSound()) return;
  m.channel = CreateRingSound(p, 2, kMixRate, int(kRingFrames));
  MixerSetGain(PlatformMixer(p), m.channel, MovieGain(p.movieVolume));
  MixerPlay(PlatformMixer(p), m.channel, true, true);
}

}  // namespace

bool MoviePlay(Platform& p, const std::filesystem::path& file, std::string& error) {
  MovieRelease(p);
  auto m = std::make_shared<MoviePlayer>();
  m->decoder = MovieDecoder::Open(file, error);
  if (!m->decoder) return false;
  m->startMs = GetTimeMs(p);
  DecodeAhead(*m, 0);
  ShowDuePicture(p, *m, 0);
  if (m->image == kNoHandle) {
    const std::string problems = m->decoder->Problems();
    error = "no picture in it decodes" + (problems.empty() ? "" : ": " + problems);
    return false;
  }
  StartSound(p, *m);
  p.movie = std::move(m);
  Update(p, *p.movie);
  return true;
}

void MoviePause(Platform& p) {
  if (!p.movie || p.movie->pausedAtMs >= 0) return;
  p.movie->pausedAtMs = Elapsed(p, *p.movie);
  if (p.movie->channel != kNoHandle) MixerStop(PlatformMixer(p), p.movie->channel);
}

bool MovieIsPlaying(Platform& p) {
  if (!p.movie) return false;
  MoviePlayer& m = *p.movie;
  Update(p, m);
  const int64_t soundEndMs = m.soundFramesDecoded * 1000 / kMixRate;
  return !m.decoded || !m.pictures.empty() || Elapsed(p, m) < std::max(m.pictureEndMs, soundEndMs);
}

ImageHandle MovieImage(Platform& p) {
  if (!p.movie) return kNoHandle;
  Update(p, *p.movie);
  return p.movie->image;
}

void MovieRelease(Platform& p) {
  if (!p.movie) return;
  ReleaseImage(p, p.movie->image);
  if (p.movie->channel != kNoHandle) ReleaseSound(p, p.movie->channel);
  p.movie.reset();
}

std::string MovieProblems(Platform& p) {
  return p.movie ? p.movie->decoder->Problems() : std::string();
}

void SetMovieVolume(Platform& p, int volume) {
  p.movieVolume = std::clamp(volume, 0, 10000);
  if (p.movie && p.movie->channel != kNoHandle) {
    MixerSetGain(PlatformMixer(p), p.movie->channel, MovieGain(p.movieVolume));
  }
}

}  // namespace vesk

#include "sound/wady_stream.h"

#include <algorithm>

#include "core/engine.h"
#include "platform/sound_stream.h"
#include "sound/sound_levels.h"
#include "sound/wady_playback.h"

namespace vesk {
namespace {

// Reads up to `count` coded bytes at `pos` into the source buffer; what the file does not hold
// reads as zero bytes (a flat stretch), so a short or damaged file never feeds stale data.
void ReadCoded(MusicStream& s, int64_t pos, size_t count) {
  count = std::min(count, s.sourceBuffer.size());
  size_t got = 0;
  if (s.streamFile && std::fseek(s.streamFile.get(), long(pos), SEEK_SET) == 0) {
    got = std::fread(s.sourceBuffer.data(), 1, count, s.streamFile.get());
  }
  std::fill(s.sourceBuffer.begin() + got, s.sourceBuffer.begin() + count, 0);
}

bool Silenced(const Engine& e) {
  const MusicStream& s = e.music;
  return s.channels == 2 && s.wrapped && e.vars.scene[kCellMusicOnce] != 0;
}

void Decode(Engine& e, int frames, size_t pcmAt) {
  MusicStream& s = e.music;
  DecodeWady(s.decoder, s.sourceBuffer.data(), frames, s.pcmBuffer.data() + pcmAt, Silenced(e));
}

// Decodes `frames` frames from ReadPos into the PCM buffer at sample `pcmAt`. Reading stops
// at `end`: a looping track goes on from its loop start with the stored predictors (as often as
// a short loop needs), anything else is silent from there. Nothing past the track's own data is
// ever read, so the next entry of the container is never heard.
void DecodeAhead(Engine& e, int64_t frames, size_t pcmAt, int64_t end, bool loops) {
  MusicStream& s = e.music;
  const int64_t chunk = int64_t(s.sourceBuffer.size()) / s.channels;
  while (frames > 0) {
    const int64_t left = (end - s.readPos) / s.channels;
    if (left <= 0) {
      if (!loops || s.loopStartPos >= end) break;
      s.decoder.predLeft = s.loopPredLeft;
      s.decoder.predRight = s.loopPredRight;
      s.wrapped = true;
      s.readPos = s.loopStartPos;
      continue;
    }
    const int64_t n = std::min({frames, left, chunk});
    ReadCoded(s, s.readPos, size_t(n * s.channels));
    Decode(e, int(n), pcmAt);
    s.readPos += n * s.channels;
    pcmAt += size_t(n * s.channels);
    frames -= n;
  }
  std::fill_n(s.pcmBuffer.begin() + std::ptrdiff_t(pcmAt), frames * s.channels, 0);
}

// Fills ring segment `segment` with the next second of sound.
void RefillSegment(Engine& e, int segment) {
  MusicStream& s = e.music;
  DecodeAhead(e, s.sampleRate, 0, s.dataEnd, true);
  WriteRingSound(e.platform, s.buffer, int64_t(segment) * s.sampleRate, s.pcmBuffer.data(),
                 s.sampleRate);
}

void ReleaseBuffer(Engine& e) {
  MusicStream& s = e.music;
  if (s.buffer == kNoHandle) return;
  StopSoundHandle(e.platform, s.buffer);
  ReleaseSound(e.platform, s.buffer);
  s.buffer = kNoHandle;
}

bool ReadHeader(MusicStream& s, uint32_t offset, WadyHeader& h) {
  uint8_t bytes[kWadyHeaderSize];
  if (std::fseek(s.streamFile.get(), long(offset), SEEK_SET) != 0 ||
      std::fread(bytes, 1, sizeof bytes, s.streamFile.get()) != sizeof bytes) {
    return false;
  }
  std::string error;
  return ParseWadyHeader(bytes, h, error);
}

// A header that claims more data than its entry holds is cut to the entry, and a loop end past
// the data is held to its end.
void TakeHeader(MusicStream& s, WadyHeader& h, uint32_t offset, uint32_t size) {
  h.dataSize = std::min<uint32_t>(h.dataSize, size - uint32_t(kWadyHeaderSize));
  h.loopEnd = std::min(h.loopEnd, h.dataSize);
  const int64_t dataStart = int64_t(offset) + int64_t(kWadyHeaderSize);
  s.active = true;
  s.channels = h.channels;
  s.sampleRate = int(h.sampleRate);
  s.decoder.scale = h.scale;
  s.decoder.channels = h.channels;
  s.decoder.predLeft = s.decoder.predRight = 0;
  s.pcmBytesPerSecond = s.sampleRate * 2 * s.channels;
  s.dataEnd = dataStart + (h.loopEnd != 0 ? h.loopEnd : h.dataSize);
  s.loopStartPos = dataStart + h.loopStart;
  s.loopPredLeft = h.loopPredictorLeft;
  s.loopPredRight = h.loopPredictorRight;
  s.isShort = IsShortWadyTrack(h);
}

// StartMusicStream for a track of `size` bytes (header and data): nothing after them is read.
void StartTrack(Engine& e, const std::filesystem::path& path, uint32_t offset, uint32_t size) {
  if (!e.sound.soundReady || size < kWadyHeaderSize) return;
  MusicStream& s = e.music;
  s.fadeCounter = 0;
  s.streamFile.reset(std::fopen(path.c_str(), "rb"));
  if (!s.streamFile) return;
  WadyHeader h;
  if (!ReadHeader(s, offset, h)) {
    s.streamFile.reset();
    return;
  }
  TakeHeader(s, h, offset, size);
  // A new track starts unwrapped before its first decode, so play-once silencing of the last
  // track cannot mute this one's opening seconds.
  s.wrapped = false;
  s.readPos = int64_t(offset) + int64_t(kWadyHeaderSize);
  // A short track plays its whole data once; a long one fills four seconds, looping already
  // when its loop is shorter than that.
  const int64_t end = s.isShort ? s.readPos + h.dataSize : s.dataEnd;
  DecodeAhead(e, 4 * int64_t(s.sampleRate), 0, end, !s.isShort);
  ReleaseBuffer(e);
  s.buffer = CreateRingSound(e.platform, s.channels, s.sampleRate, 4 * s.sampleRate);
  if (s.buffer != kNoHandle) {
    WriteRingSound(e.platform, s.buffer, 0, s.pcmBuffer.data(), 4 * s.sampleRate);
    SetSoundPosition(e.platform, s.buffer, 0);
    ApplyMusicStreamVolume(e);
    PlaySoundHandle(e.platform, s.buffer, s.isShort ? PlayMode::kBackground : PlayMode::kLoop,
                    true);
  }
  s.nextSegment = 0;
  s.startupFrames = 0;
  s.state = 1;
}

}  // namespace

// Without an audio device there is nothing to stream to: music stays off (the start-up log
// says so), while voices and effects still run on the mixer's clock.
bool CreateMusicDevice(Engine& e) {
  MusicStream& s = e.music;
  if (!HasSoundDevice(e.platform)) return false;
  s.sourceBuffer.assign(kWadySourceBytes, 0);
  s.pcmBuffer.assign(kWadyPcmSamples, 0);
  s.active = false;
  return true;
}

void OpenMusicStream(Engine& e, int number) {
  const auto entry = FindMusicEntry(e.archives, number);
  if (entry) StartTrack(e, entry->container, entry->offset, entry->size);
}

void StartMusicStream(Engine& e, const std::filesystem::path& path, uint32_t offset) {
  StartTrack(e, path, offset, UINT32_MAX);
}

void StopMusicStream(Engine& e) {
  MusicStream& s = e.music;
  if (s.active) {
    s.active = false;
    ReleaseBuffer(e);
  }
  s.streamFile.reset();
  s.state = 0;
}

// A short track that has already played to its end is not paused, so that resuming cannot
// play it a second time.
void PauseMusicStream(Engine& e) {
  MusicStream& s = e.music;
  if (s.isShort && !IsSoundPlaying(e.platform, s.buffer)) return;
  StopSoundHandle(e.platform, s.buffer);
  s.state = 2;
}

// Only a paused stream resumes. A short track keeps playing once: looping its buffer would
// repeat it after four seconds.
void ResumeMusicStream(Engine& e) {
  MusicStream& s = e.music;
  if (s.state != 2) return;
  PlaySoundHandle(e.platform, s.buffer, s.isShort ? PlayMode::kBackground : PlayMode::kLoop, false);
  s.state = 1;
}

void FadeMusicStream(Engine& e, int step) {
  e.music.fadeCounter = step;
  e.music.fadeStep = step;
}

int MusicStreamAttenuation(int master, int music, int fadeCounter, bool audible, int& base) {
  base = 5420 - master * music / 12;
  int extra = fadeCounter != 0 ? base * fadeCounter / 1000 : 0;
  if (!audible) extra = 9999 - base;
  if (master == 0 || music == 0) {
    base = 9999;
    extra = 0;
  }
  return base + extra;
}

void ApplyMusicStreamVolume(Engine& e) {
  MusicStream& s = e.music;
  const bool audible = e.sound.soundEnabled != 0 && e.game.overlayScreen != kOverlayPanic;
  const int total =
      MusicStreamAttenuation(CategoryLevel(e, kCategoryMaster), CategoryLevel(e, kCategoryMusic),
                             s.fadeCounter, audible, s.attenuation);
  if (s.buffer != kNoHandle) SetSoundAttenuation(e.platform, s.buffer, total);
}

void ServiceMusicStream(Engine& e) {
  MusicStream& s = e.music;
  if (!e.sound.soundReady || s.buffer == kNoHandle || !s.active) return;
  if (s.fadeCounter != 0) {
    s.fadeCounter += s.fadeStep;
    if (s.fadeCounter > 1000) {
      StopMusicStream(e);
      s.fadeCounter = 0;
      return;
    }
  }
  if (s.isShort) return;
  if (++s.startupFrames < 8) return;
  const int64_t cursor = std::max<int64_t>(0, GetSoundPosition(e.platform, s.buffer));
  const int playing = int(std::min<int64_t>(cursor / s.sampleRate, 3));
  while (s.nextSegment != playing) {
    RefillSegment(e, s.nextSegment);
    s.nextSegment = (s.nextSegment + 1) % 4;
  }
}

}  // namespace vesk

#include "sound/wady_stream.h"

#include <algorithm>

#include "core/engine.h"
#include "sound/sound_levels.h"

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

// Fills ring segment `segment` with the next second of sound, wrapping at the loop end.
void RefillSegment(Engine& e, int segment) {
  MusicStream& s = e.music;
  const int64_t half = int64_t(s.pcmBytesPerSecond) / 2;
  if (s.readPos + half <= s.dataEnd) {
    ReadCoded(s, s.readPos, size_t(half));
    Decode(e, s.sampleRate, 0);
    s.readPos += half;
  } else {
    // The stored predictors belong to the loop start, so they are taken at every wrap, also
    // when the loop end falls exactly on a second's boundary (no tail).
    const int64_t tail = std::clamp<int64_t>(s.dataEnd - s.readPos, 0, half);
    if (tail != 0) {
      ReadCoded(s, s.readPos, size_t(tail));
      Decode(e, int(tail / s.channels), 0);
    }
    s.decoder.predLeft = s.loopPredLeft;
    s.decoder.predRight = s.loopPredRight;
    s.wrapped = true;
    ReadCoded(s, s.loopStartPos, size_t(half - tail));
    Decode(e, int((half - tail) / s.channels), size_t(tail));
    s.readPos = s.loopStartPos + half - tail;
  }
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

void TakeHeader(MusicStream& s, const WadyHeader& h, uint32_t offset) {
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
  s.isShort = h.dataSize < 4u * h.sampleRate;
}

}  // namespace

bool CreateMusicDevice(Engine& e) {
  MusicStream& s = e.music;
  s.sourceBuffer.assign(kWadySourceBytes, 0);
  s.pcmBuffer.assign(kWadyPcmSamples, 0);
  s.active = false;
  return true;
}

void OpenMusicStream(Engine& e, int number) {
  const auto entry = FindMusicEntry(e.archives, number);
  if (entry) StartMusicStream(e, entry->container, entry->offset);
}

void StartMusicStream(Engine& e, const std::filesystem::path& path, uint32_t offset) {
  if (!e.sound.soundReady) return;
  MusicStream& s = e.music;
  s.fadeCounter = 0;
  s.streamFile.reset(std::fopen(path.c_str(), "rb"));
  if (!s.streamFile) return;
  WadyHeader h;
  if (!ReadHeader(s, offset, h)) {
    s.streamFile.reset();
    return;
  }
  TakeHeader(s, h, offset);
  // A new track starts unwrapped before its first decode, so play-once silencing of the last
  // track cannot mute this one's opening seconds.
  s.wrapped = false;
  const size_t initial = size_t(2 * s.pcmBytesPerSecond);
  ReadCoded(s, int64_t(offset) + int64_t(kWadyHeaderSize), initial);
  s.readPos = int64_t(offset) + int64_t(kWadyHeaderSize) + int64_t(initial);
  std::fill(s.pcmBuffer.begin(), s.pcmBuffer.end(), 0);
  Decode(e, s.isShort ? int(h.dataSize / uint32_t(s.channels)) : 4 * s.sampleRate, 0);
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

void StopMusicStream(Engine& e) {
  MusicStream& s = e.music;
  if (s.active) {
    s.active = false;
    ReleaseBuffer(e);
  }
  s.streamFile.reset();
  s.state = 0;
}

void PauseMusicStream(Engine& e) {
  StopSoundHandle(e.platform, e.music.buffer);
  e.music.state = 2;
}

// A short track keeps playing once: looping its buffer would repeat it after four seconds.
void ResumeMusicStream(Engine& e) {
  MusicStream& s = e.music;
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

// The music stream: a WADY track decoded a second at a time into a four-second ring sound that
// loops on the mixer, refilled behind its play cursor, with a loop point, a play-once mode, a
// fade-out and a volume in hundredths of a decibel.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "sound/wady.h"

namespace vesk {

struct Engine;

constexpr size_t kWadySourceBytes = 352800;  // four seconds of 44100 Hz stereo coded data
constexpr size_t kWadyPcmSamples = 352800;   // four seconds of 44100 Hz stereo 16-bit samples

struct MusicStream {
  SoundHandle buffer = kNoHandle;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> streamFile{nullptr, &std::fclose};
  bool active = false;
  int state = 0;  // 0 none, 1 playing, 2 paused
  int channels = 0;
  int sampleRate = 0;
  int pcmBytesPerSecond = 0;
  int64_t dataEnd = 0;
  int64_t loopStartPos = 0;
  int64_t readPos = 0;
  int nextSegment = 0;
  bool isShort = false;
  int startupFrames = 0;
  WadyDecoder decoder;
  int16_t loopPredLeft = 0;
  int16_t loopPredRight = 0;
  bool wrapped = false;
  int fadeCounter = 0;
  int fadeStep = 0;
  int attenuation = 0;
  std::vector<uint8_t> sourceBuffer;
  std::vector<int16_t> pcmBuffer;
};

bool CreateMusicDevice(Engine& e);
// Plays music entry "M%02d" of "vq_bgm.vsk"; a missing entry does nothing.
void OpenMusicStream(Engine& e, int number);
void StartMusicStream(Engine& e, const std::filesystem::path& path, uint32_t offset);
void StopMusicStream(Engine& e);
void PauseMusicStream(Engine& e);
void ResumeMusicStream(Engine& e);
void FadeMusicStream(Engine& e, int step);
void ApplyMusicStreamVolume(Engine& e);
void ServiceMusicStream(Engine& e);

// The attenuation, in hundredths of a decibel, for master level m and music level b (raw
// 0-255 levels), a running fade's counter (0 = none) and whether sound is audible.
int MusicStreamAttenuation(int master, int music, int fadeCounter, bool audible, int& base);

}  // namespace vesk

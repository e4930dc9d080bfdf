// The SDL audio device playing our mixer: the device's thread pulls mixed frames, and a decoding
// thread of ours keeps the streams' rings filled, so the frame thread never decodes music.
// Without a device (no sound card, no server) the mixer is still run by the clock at every
// present, so sounds end and streams advance as if heard.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace vesk {

class SdlAudio {
 public:
  explicit SdlAudio(Platform& p);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Called at every present: runs the mixer by the time passed when there is no device.
  void KeepRunning();

 private:
  static void Pull(void* self, Uint8* stream, int bytes);
  void FeedStreams();

  std::shared_ptr<Mixer> mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  uint64_t startTicks_ = 0;
  int64_t framesRun_ = 0;
  std::vector<int16_t> scratch_;
  std::atomic<bool> stopFeeding_{false};
  std::thread feeder_;
};

}  // namespace vesk

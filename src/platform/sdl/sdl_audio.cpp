#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/mixer.h"
#include "platform/sound_stream.h"

namespace vesk {

SdlAudio::SdlAudio(Platform& p) {
  PlatformMixer(p);
  mixer_ = p.mixer;
  startTicks_ = SDL_GetTicks64();
  feeder_ = std::thread(&SdlAudio::FeedStreams, this);
  mixer_->deviceMissing = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "vesk: no sound: %s\n", SDL_GetError());
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms: a level change is heard within a frame or two
  want.callback = &SdlAudio::Pull;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "vesk: no sound device: %s\n", SDL_GetError());
    return;
  }
  mixer_->deviceMissing = false;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  stopFeeding_ = true;
  feeder_.join();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Pull(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  MixFrames(*audio->mixer_, reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// Every 5 ms: a ring of two seconds never runs dry, and a stream just started is fed before
// the device asks for its first samples.
void SdlAudio::FeedStreams() {
  while (!stopFeeding_) {
    FeedSoundStreams(*mixer_);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void SdlAudio::KeepRunning() {
  if (device_ != 0) return;
  const int64_t due = int64_t(SDL_GetTicks64() - startTicks_) * kMixRate / 1000;
  const int n = int(std::min<int64_t>(due - framesRun_, kMixRate));
  framesRun_ = due;
  if (n <= 0) return;
  scratch_.resize(size_t(n) * 2);
  MixFrames(*mixer_, scratch_.data(), n);
}

}  // namespace vesk

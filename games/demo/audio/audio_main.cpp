// demo_audio OUT_DIR: synthesises every sound of the demo game into OUT_DIR: bgm/ (music as WAV
// with its loop points in NAME.loop), cv/ (voices), se/ (effects) and ogm/ (Ogg music).
#include <cstdio>
#include <exception>

#include "audio.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_audio OUT_DIR\n");
    return 2;
  }
  const demo_audio::AudioSink sink{argv[1]};
  try {
    demo_audio::MakeMusic(sink);
    demo_audio::MakeVoices(sink);
    demo_audio::MakeEffects(sink);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "demo_audio: %s\n", ex.what());
    return 1;
  }
  return 0;
}

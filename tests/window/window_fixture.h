// A game folder with procedural window pictures and an engine with its dispatch tables filled:
// style 0 is a 400 x 100 window at (100, 300) with its text 20 px inside.
#pragma once

#include <cstdint>
#include <memory>

#include "app/dispatch_tables.h"
#include "graphics/graphics_fixture.h"
#include "platform/mixer.h"
#include "window/message_window.h"

namespace vesk::test {

class WindowGame : public GraphicsGame {
 public:
  WindowGame() {
    MessageWindowStyle& s = e->settings.messageStyles[0];
    s = MessageWindowStyle{24, 30, 15, 3, 400, 100, 100, 300, 360, 100, 20, 10};
    e->settings.messageStyles[1] = MessageWindowStyle{20, 28, 30, 16, 0, 0, 0, 0, 600, 440, 20, 20};
    e->settings.namePlateOffset = {10, -30};
    e->vars.settings[67] = 255;  // WindowOpacity
    FillDispatchTables(*e);
  }

  // Loads the parts and applies style 0 as a fresh game would have it.
  void Start() {
    LoadWindowParts(*e);
    e->window.style = -1;
    SetWindowStyle(*e, 0);
  }

  // A second of sound on the voice channel, as PlayVoice leaves it; the fake platform mixes
  // nothing, so it plays until something stops it.
  void StartVoice() {
    auto pcm = std::make_shared<PcmData>();
    pcm->samples.assign(size_t(2) * kMixRate, 1000);
    Mixer& m = PlatformMixer(e->platform);
    e->sound.voiceHandle = MixerAdd(m, pcm, false);
    MixerPlay(m, e->sound.voiceHandle, false, true);
  }
};

}  // namespace vesk::test

// Finding sound files: voices in the append containers (extracted to a file) or the voice
// containers from the highest down, effects in the effect containers, all through the
// platform's loader with its length factor.

#include "archive/archives.h"
#include "archive/assets.h"
#include "core/engine.h"
#include "platform/files.h"
#include "sound/sound.h"

namespace vesk {
namespace {

// (255 - VoiceSpeed / 2) / 255: 1.0 at speed 0, about 0.502 at 255.
double VoiceLengthFactor(const Engine& e) {
  const int speed = e.vars.settings[kSlotVoiceSpeed];
  return speed != 0 ? double(255 - speed / 2) / 255.0 : 1.0;
}

}  // namespace

int LoadVoice(Engine& e, std::string_view name) {
  e.sound.voiceSuppressed = 0;
  const std::filesystem::path extracted = ExtractAppendSound(e, name);
  SetNextSoundLengthFactor(e.platform, VoiceLengthFactor(e));
  if (!extracted.empty()) return LoadSound(e.platform, extracted.string(), 3, -1);
  for (int i = 9; i >= 0; --i) {
    const PlatformContainer& c = e.archives.voices[i];
    if (!c.exists) continue;
    const int h = LoadSound(e.platform, c.folderPrefix + std::string(name) + ".ogg", 3, -1);
    if (h == kNoHandle) continue;
    if (i == 1 && e.vars.settings[kSlotSkipSecondVoiceArchive] != 0) {
      ReleaseSound(e.platform, h);
      e.sound.voiceSuppressed = 1;
      return kNoHandle;
    }
    return h;
  }
  return kNoHandle;
}

int LoadEffect(Engine& e, std::string_view name) {
  SetNextSoundLengthFactor(e.platform, 1.0);
  const bool mp3 = ToUpperAscii(name).find(".MP3") != std::string::npos;
  const std::string file = std::string(name) + (mp3 ? "" : ".ogg");
  for (const char* folder : {"vq_se3\\", "vq_se2\\", "vq_se\\"}) {
    const int h = LoadSound(e.platform, folder + file, 3, -1);
    if (h != kNoHandle) return h;
  }
  return kNoHandle;
}

}  // namespace vesk

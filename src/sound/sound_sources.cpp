#include "sound/sound_sources.h"

#include "platform/files.h"
#include "platform/ogg_encode.h"
#include "platform/wav_io.h"

namespace vesk {
namespace {

// Vorbis quality 0.5 (about 160 kbit/s for stereo music): voices and effects stay transparent
// while the container keeps a tenth of the WAV's size.
constexpr float kEncodeQuality = 0.5f;

}  // namespace

bool IsEncodedSoundSource(std::string_view fileName) {
  return fileName.size() > 4 && ToUpperAscii(fileName.substr(fileName.size() - 4)) == ".WAV";
}

std::string PackedSoundName(std::string_view fileName) {
  if (!IsEncodedSoundSource(fileName)) return std::string(fileName);
  return std::string(fileName.substr(0, fileName.size() - 4)) + ".ogg";
}

bool EncodeSoundSource(const std::vector<uint8_t>& wav, std::vector<uint8_t>& ogg,
                       std::string& error) {
  PcmData pcm;
  if (!ParseWav(wav, pcm, error)) return false;
  if (pcm.Frames() == 0) return error = "WAV holds no samples", false;
  ogg = EncodeOggVorbis(pcm, kEncodeQuality);
  if (ogg.empty()) return error = "the Ogg Vorbis encoder refused this WAV's rate", false;
  return true;
}

}  // namespace vesk

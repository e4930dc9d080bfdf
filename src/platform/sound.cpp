// The platform's sound operations on our mixer.
#include "platform/files.h"
#include "platform/input_record.h"
#include "platform/mixer.h"
#include "platform/mixer_decode.h"
#include "platform/platform.h"
#include "platform/wav_io.h"

namespace vesk {
namespace {

bool ReadSoundBytes(Platform& p, std::string_view path, std::vector<uint8_t>& out) {
  // When the hook is set, it replaces reading the file from disk.
  if (p.readSoundFile) return p.readSoundFile(path, out);
  return ReadWholeFile(std::filesystem::path(std::string(path)), out);
}

}  // namespace

Mixer& PlatformMixer(Platform& p) {
  // The mixer is created on first use and then shared through `p`.
  if (!p.mixer) p.mixer = std::make_shared<Mixer>();
  return *p.mixer;
}

SoundHandle LoadSound(Platform& p, std::string_view path, int, int) {
  // The factor last set by SetNextSoundLengthFactor applies to this load; nothing here resets it.
  const double factor = p.nextSoundLengthFactor;
  std::vector<uint8_t> bytes;
  if (!ReadSoundBytes(p, path, bytes)) return kNoHandle;
  PcmData decoded;
  std::string error;
  // A file that fails to decode, or decodes to no frames, gives kNoHandle.
  if (!DecodeSoundFile(bytes, decoded, error) || decoded.Frames() == 0) return kNoHandle;
  auto pcm = std::make_shared<PcmData>(ConformForMixer(decoded, factor));
  pcm->channels = 2;
  // The conformed data is marked as stereo at the mixer's rate.
  pcm->sampleRate = kMixRate;
  const SoundHandle h = MixerAdd(PlatformMixer(p), std::move(pcm), false, factor);
  // The session is told about every new handle, so a recording and its replay can match handles.
  SessionSoundAdded(p, h);
  return h;
}

void ReleaseSound(Platform& p, SoundHandle h) {
  MixerRemove(PlatformMixer(p), h);
  // The session forgets the handle only after the mixer has removed it.
  SessionSoundReleased(p, h);
}

void PlaySoundHandle(Platform& p, SoundHandle h, PlayMode mode, bool fromStart) {
  MixerPlay(PlatformMixer(p), h, mode == PlayMode::kLoop, fromStart);
}

void StopSoundHandle(Platform& p, SoundHandle h) {
  MixerStop(PlatformMixer(p), h);
}

// In a window the mixer runs on the sound device's clock: a recorded session keeps the answers.
bool IsSoundPlaying(Platform& p, SoundHandle h) {
  return SessionSoundPlaying(p, h, MixerIsPlaying(PlatformMixer(p), h));
}

void SetSoundVolume(Platform& p, int level, SoundHandle h) {
  MixerSetGain(PlatformMixer(p), h, LevelToGain(level));
}

void SetSoundLoopStartMs(Platform& p, int ms, SoundHandle h) {
  MixerSetLoopStartMs(PlatformMixer(p), h, ms);
}

void SetNextSoundLengthFactor(Platform& p, double factor) {
  // A factor outside (0.05, 20) falls back to 1.0. Example: 0.05 and 20 both become 1.0, while 2.5
  // is kept.
  p.nextSoundLengthFactor = factor > 0.05 && factor < 20.0 ? factor : 1.0;
}

void FadeOutAndReleaseSound(Platform& p, SoundHandle h, int level, int ms) {
  // Milliseconds become mixer frames in 64-bit arithmetic, so ms * kMixRate cannot overflow an
  // int.
  MixerFadeAndRemove(PlatformMixer(p), h, level, int64_t(ms) * kMixRate / 1000);
  SessionSoundReleased(p, h);
}

int LiveSoundCount(Platform& p) {
  return MixerLiveChannels(PlatformMixer(p));
}

SoundHandle CreateRingSound(Platform& p, int channels, int sampleRate, int frames) {
  // Only one or two channels are accepted, and the rate and length must be positive.
  if (channels < 1 || channels > 2 || sampleRate <= 0 || frames <= 0) return kNoHandle;
  auto pcm = std::make_shared<PcmData>();
  pcm->channels = channels;
  pcm->sampleRate = sampleRate;
  // The ring starts filled with silence.
  pcm->samples.assign(size_t(frames) * channels, 0);
  const SoundHandle h = MixerAdd(PlatformMixer(p), std::move(pcm), true);
  SessionSoundAdded(p, h);
  return h;
}

void WriteRingSound(Platform& p, SoundHandle h, int64_t frame, const int16_t* samples,
                    int64_t frames) {
  MixerWrite(PlatformMixer(p), h, frame, samples, frames);
}

int64_t GetSoundPosition(Platform& p, SoundHandle h) {
  // The mixer's play cursor passes through the session, which can answer with a recorded cursor
  // instead.
  return SessionSoundPosition(p, h, MixerCursor(PlatformMixer(p), h));
}

void SetSoundPosition(Platform& p, SoundHandle h, int64_t frame) {
  MixerSetCursor(PlatformMixer(p), h, frame);
}

void SetSoundAttenuation(Platform& p, SoundHandle h, int hundredthsDb) {
  MixerSetGain(PlatformMixer(p), h, AttenuationToGain(hundredthsDb));
}

void StartAudioCapture(Platform& p) {
  Mixer& m = PlatformMixer(p);
  // The flag is set under the mixer's lock, as the mixer's other shared state is.
  std::lock_guard guard(m.lock);
  m.capturing = true;
}

bool WriteCapturedAudio(Platform& p, const std::filesystem::path& wavFile, std::string& error) {
  Mixer& m = PlatformMixer(p);
  PcmData pcm;
  {
    std::lock_guard guard(m.lock);
    // The captured samples are copied under the lock, so the file is written after the lock is
    // released.
    pcm.samples = m.captured;
  }
  return WriteWavFile(wavFile, pcm, error);
}

}  // namespace vesk

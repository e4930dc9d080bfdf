// Channel bookkeeping and the mixing loop.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

// Volume changes glide over this many output frames so a per-frame level step does not click.
constexpr int kGainGlideFrames = 256;

// A handle is valid only while it is in range and its slot holds a channel; a freed slot stays
// empty until MixerAdd reuses it.
MixerChannel* Find(Mixer& m, int handle) {
  if (handle < 0 || handle >= int(m.channels.size()) || !m.channels[handle]) return nullptr;
  return &*m.channels[handle];
}

// One source frame as a stereo pair; mono is heard on both sides.
void ReadFrame(const PcmData& d, int64_t frame, float& left, float& right) {
  // The caller keeps frame below Frames(); frame times channels indexes the interleaved samples.
  const int16_t* s = d.samples.data() + frame * d.channels;
  left = s[0];
  right = d.channels > 1 ? s[1] : s[0];
}

// Reads the channel at its fractional position, interpolating between neighbouring frames
// (exact when the step is 1 and the position whole).
void Sample(const MixerChannel& c, int64_t frames, float& left, float& right) {
  const int64_t i = int64_t(c.position);
  const float t = float(c.position - double(i));
  ReadFrame(*c.pcm, i, left, right);
  if (t == 0.0f) return;
  int64_t j = i + 1;
  // Past the last frame, a loop blends toward its restart frame (0 for a ring) and a one-shot
  // blends with itself. E.g. position 99.25 of 100 frames, looping from 20, mixes frame 99 with a
  // quarter of frame 20.
  if (j >= frames) j = c.looping ? (c.ring ? 0 : c.loopStartFrame) : i;
  float l2 = 0, r2 = 0;
  ReadFrame(*c.pcm, j, l2, r2);
  left += (l2 - left) * t;
  right += (r2 - right) * t;
}

// Moves past the end: a loop continues at its loop start (a ring at 0), anything else stops.
bool Advance(MixerChannel& c, int64_t frames) {
  // Overshoot carries into the loop: with 100 frames, loop start 20, position 99.5 and step 1, the
  // position becomes 100.5, then 20.5.
  c.position += c.step;
  if (c.position < double(frames)) return true;
  if (!c.looping) {
    c.playing = false;
    c.position = 0;
    return false;
  }
  const int64_t restart = c.ring ? 0 : std::clamp<int64_t>(c.loopStartFrame, 0, frames - 1);
  c.position = double(restart) + (c.position - double(frames));
  return true;
}

// The level curve on a fractional level, so fades fall smoothly between whole levels.
double GainOfLevel(double level) {
  if (level <= 0.0) return 0.0;
  // Same curve as LevelToAttenuation but without integer steps: level 255 gives 5420 - 5418.75 =
  // 1.25 hundredths of a dB, a gain of about 0.9986.
  return std::pow(10.0, -(5420.0 - std::min(level, 255.0) * 255.0 / 12.0) / 2000.0);
}

// The gain of a fading channel at its current step.
double FadeGain(const MixerChannel& c) {
  // The level falls linearly with the frames left: fadeLevel 200 with 50 of 100 frames left reads
  // as level 100.
  return GainOfLevel(double(c.fadeLevel) * double(c.fadeLeft) / double(c.fadeTotal));
}

// Reads a stream at its position from the ring. False while the frame is not decoded yet;
// at the end of a stream that does not loop the channel stops.
bool StreamSample(MixerChannel& c, int64_t ringFrames, float& left, float& right) {
  const int64_t i = int64_t(c.position);
  // Frames at or past written are not in the ring yet. The position does not move, so play resumes
  // there once the decoder catches up.
  if (i >= c.written) {
    if (c.ended) c.playing = false;
    return false;
  }
  const float t = float(c.position - double(i));
  // Stream positions count from the stream start, so the modulo finds the ring slot: frame 70000
  // in a 65536-frame ring is slot 4464.
  ReadFrame(*c.pcm, i % ringFrames, left, right);
  if (t != 0.0f && i + 1 < c.written) {
    float l2 = 0, r2 = 0;
    ReadFrame(*c.pcm, (i + 1) % ringFrames, l2, r2);
    left += (l2 - left) * t;
    right += (r2 - right) * t;
  }
  c.position += c.step;
  return true;
}

// A fade overrides the target gain each frame and stops the channel when its frames run out.
// Otherwise the current gain moves by the fixed glide and is clamped so it never passes the
// target.
void StepGain(MixerChannel& c, double glide) {
  if (c.fadeTotal > 0) {
    c.currentGain = c.gain = FadeGain(c);
    if (--c.fadeLeft <= 0) c.playing = false;
  } else if (c.currentGain != c.gain) {
    c.currentGain += glide;
    if ((glide > 0 && c.currentGain > c.gain) || (glide < 0 && c.currentGain < c.gain)) {
      c.currentGain = c.gain;
    }
  }
}

void MixChannel(MixerChannel& c, float* acc, int frames) {
  const int64_t length = c.pcm ? c.pcm->Frames() : 0;
  if (length <= 0) {
    c.playing = false;
    return;
  }
  // The glide is fixed for the whole call from the gap at its start, so a change reaches its
  // target in kGainGlideFrames frames: from 0.2 to 1.0 that is 0.003125 per frame.
  const double glide = (c.gain - c.currentGain) / kGainGlideFrames;
  for (int i = 0; i < frames && c.playing; ++i) {
    StepGain(c, glide);
    float left = 0, right = 0;
    if (c.decoder) {
      // An unwritten frame adds nothing and does not advance, so a lagging stream drops out rather
      // than replaying old ring data.
      if (!StreamSample(c, length, left, right)) continue;
    } else {
      Sample(c, length, left, right);
      Advance(c, length);
    }
    acc[2 * i] += left * float(c.currentGain);
    acc[2 * i + 1] += right * float(c.currentGain);
  }
}

}  // namespace

// Integer division makes steps: level 128 gives 5420 - 32640/12 = 5420 - 2720 = 2700, a gain of
// 10^(-1.35), about 0.045.
int LevelToAttenuation(int level) {
  if (level <= 0) return 9999;
  return 5420 - std::min(level, 255) * 255 / 12;
}

double LevelToGain(int level) {
  return AttenuationToGain(LevelToAttenuation(level));
}

double AttenuationToGain(int hundredthsDb) {
  if (hundredthsDb >= 9999) return 0.0;
  if (hundredthsDb <= 0) return 1.0;
  return std::pow(10.0, -hundredthsDb / 2000.0);
}

int MixerAdd(Mixer& m, std::shared_ptr<PcmData> pcm, bool ring, double lengthFactor) {
  std::lock_guard guard(m.lock);
  MixerChannel c;
  c.lengthFactor = lengthFactor;
  // The step is source frames per output frame: 22050 Hz data moves 0.5 frames per output frame.
  c.step = double(pcm->sampleRate) / kMixRate;
  c.pcm = std::move(pcm);
  c.ring = ring;
  for (size_t i = 0; i < m.channels.size(); ++i) {
    if (!m.channels[i]) {
      m.channels[i] = std::move(c);
      return int(i);
    }
  }
  m.channels.push_back(std::move(c));
  return int(m.channels.size()) - 1;
}

int MixerAddStream(Mixer& m, std::shared_ptr<PcmData> ring,
                   std::shared_ptr<StreamDecoder> decoder) {
  // MixerAdd takes and releases the lock itself, so the lock is taken again to attach the decoder.
  // The new channel is not playing, so the mixer skips it meanwhile.
  const int handle = MixerAdd(m, std::move(ring), false);
  std::lock_guard guard(m.lock);
  m.channels[size_t(handle)]->decoder = std::move(decoder);
  return handle;
}

void MixerRemove(Mixer& m, int handle) {
  std::lock_guard guard(m.lock);
  if (Find(m, handle)) m.channels[handle].reset();
}

void MixerFadeAndRemove(Mixer& m, int handle, int level, int64_t frames) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  if (!c) return;
  if (!c->playing || frames <= 0 || level <= 0) {
    m.channels[handle].reset();
    return;
  }
  c->fadeLevel = std::clamp(level, 0, 255);
  c->fadeTotal = c->fadeLeft = frames;
}

void MixerPlay(Mixer& m, int handle, bool loop, bool fromStart) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  if (!c) return;
  // A stream's ring holds only frames decoded ahead of the old position, so a restart also empties
  // it and marks the stream as not ended.
  if (fromStart && c->decoder && (c->written > 0 || c->position > 0)) {
    c->written = 0;
    c->ended = false;
    ++c->generation;  // the feeder takes the decoder back to the start
  }
  if (fromStart) c->position = 0;
  c->looping = loop;
  if (!c->playing) c->currentGain = c->gain;  // a sound starts at its level, no glide in
  c->playing = true;
}

void MixerStop(Mixer& m, int handle) {
  std::lock_guard guard(m.lock);
  if (MixerChannel* c = Find(m, handle)) c->playing = false;
}

bool MixerIsPlaying(Mixer& m, int handle) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  return c && c->playing;
}

void MixerSetGain(Mixer& m, int handle, double gain) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  if (!c) return;
  c->gain = gain;
  // A stopped channel takes the gain at once, so its next start has no glide.
  if (!c->playing) c->currentGain = gain;
}

void MixerSetLoopStartMs(Mixer& m, int handle, int ms) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  if (!c || !c->pcm) return;
  // Milliseconds become source frames at the data's rate, scaled by the time compression: 1500 ms
  // at 22050 Hz with factor 0.5 gives 16537.5, rounded to 16538.
  const double frames = double(ms) / 1000.0 * c->pcm->sampleRate * c->lengthFactor;
  c->loopStartFrame = std::max<int64_t>(0, std::llround(frames));
}

int64_t MixerCursor(Mixer& m, int handle) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  return c ? int64_t(c->position) : -1;
}

void MixerSetCursor(Mixer& m, int handle, int64_t frame) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  if (c && c->pcm && !c->decoder) {
    c->position = double(std::clamp<int64_t>(frame, 0, c->pcm->Frames()));
  }
}

void MixerWrite(Mixer& m, int handle, int64_t frame, const int16_t* samples, int64_t frames) {
  std::lock_guard guard(m.lock);
  MixerChannel* c = Find(m, handle);
  if (!c || !c->pcm || frame < 0) return;
  // Writes are clipped at the end of the data, not wrapped: 200 frames written at frame 900 of a
  // 1000-frame ring copy only 100.
  const int64_t room = c->pcm->Frames() - frame;
  const int64_t n = std::min(frames, room);
  if (n <= 0) return;
  std::copy_n(samples, n * c->pcm->channels, c->pcm->samples.begin() + frame * c->pcm->channels);
}

int MixerLiveChannels(Mixer& m) {
  std::lock_guard guard(m.lock);
  return int(std::count_if(m.channels.begin(), m.channels.end(),
                           [](const auto& c) { return c.has_value(); }));
}

int64_t MixerHeldFrames(Mixer& m) {
  std::lock_guard guard(m.lock);
  int64_t frames = 0;
  for (const auto& c : m.channels) {
    if (c && c->pcm) frames += c->pcm->Frames();
  }
  return frames;
}

void MixFrames(Mixer& m, int16_t* out, int frames) {
  std::lock_guard guard(m.lock);
  std::vector<float>& acc = m.accumulator;
  acc.assign(size_t(frames) * 2, 0.0f);
  for (auto& slot : m.channels) {
    if (slot && slot->playing) MixChannel(*slot, acc.data(), frames);
    // A channel whose fade has finished frees its slot here, under the same lock.
    if (slot && slot->fadeTotal > 0 && !slot->playing) slot.reset();
  }
  for (size_t i = 0; i < acc.size(); ++i) {
    // Channels sum in float, then the result is rounded and saturated to 16 bits, so loud overlaps
    // clip instead of wrapping around.
    out[i] = int16_t(std::clamp(std::lround(acc[i]), -32768L, 32767L));
  }
  m.framesMixed += frames;
  if (m.capturing) m.captured.insert(m.captured.end(), out, out + 2 * size_t(frames));
}

}  // namespace vesk

/*
 * Encodes 16-bit PCM into a WADY byte stream. Each sample becomes one code byte, picked by
 * BestWadyCode for the least squared error against a running predictor that WadyStep advances just
 * as playback does. With no scale given, ChooseScale tries every scale from 1 to 255 on up to
 * twelve spread-out trial blocks per channel and keeps the cheapest. EncodeWady checks the input,
 * settles the scale, then codes the interleaved frames while tracking both predictors and the
 * signal and noise energy, and writes the header followed by the codes. Progress gives the first
 * 80 percent to the scale search when one runs.
 */
#include "sound/wady_encoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/wady.h"

namespace vesk {
namespace {

// Block starts are spread evenly from frame 0 to frames - blockFrames; a track of 4096 frames or
// fewer measures the same block at 0 each time.
constexpr int kScaleTrialBlocks = 12;
constexpr int64_t kScaleTrialFrames = 4096;

// Squared in 64 bits, so even a full-range miss (65535 squared) cannot overflow; decoded 100
// against target 90 costs 100.
int64_t Error(int16_t decoded, int target) {
  const int64_t d = int64_t(decoded) - target;
  return d * d;
}

// The absolute code nearest to `target`: values are (c - 128) * 512 for 128..191 and
// (c - 192) * 512 - 32768 for 192..255, i.e. the multiples of 512 from -32768 to 32256.
uint8_t NearestAbsolute(int target) {
  // Adding 256 rounds to the nearest multiple of 512: target 0 gives (33024 / 512) = 64, code 128,
  // value 0; target -32768 gives k 0, code 192; target 32767 gives 128, clamped to 127, code 191,
  // value 32256.
  const int k = std::clamp((target + 32768 + 256) / 512, 0, 127);  // 0 = -32768
  return uint8_t(k < 64 ? 192 + k : 128 + (k - 64));
}

// The magnitude index (0..63) whose scaled value is nearest to `want` (>= 0).
int NearestMagnitude(int want, int scale) {
  // The lower-bound search below assumes the table rises with its index.
  const auto& t = WadyDelta();
  int lo = 0, hi = 63;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (t[mid] * scale < want)
      lo = mid + 1;
    else
      hi = mid;
  }
  // The magnitude below lo is then checked; a tie goes to it. Scaled values 10 and 20 with want 15
  // pick the lower.
  if (lo > 0 && want - t[lo - 1] * scale <= t[lo] * scale - want) return lo - 1;
  return lo;
}

// Squared error of encoding one channel from `first` for `frames` frames at `scale`.
int64_t TrialError(const PcmData& pcm, int channel, int64_t first, int64_t frames, int scale) {
  // The first frame's real sample seeds the predictor, so only the following frames - 1 samples
  // add error.
  int16_t pred = pcm.samples[size_t(first * pcm.channels + channel)];
  int64_t sum = 0;
  for (int64_t i = first + 1; i < first + frames; ++i) {
    const int target = pcm.samples[size_t(i * pcm.channels + channel)];
    // The predictor follows decoded values, so drift from earlier codes counts against the scale
    // as it would in playback.
    pred = WadyStep(pred, BestWadyCode(pred, target, scale), scale);
    sum += Error(pred, target);
  }
  return sum;
}

// Trying the scales is most of the work: it counts for the first 80 percent.
constexpr int kScaleSharePercent = 80;
constexpr int64_t kProgressFrames = 1 << 16;

void Tell(const WadyEncodeOptions& o, int percent) {
  if (o.progress) o.progress(percent);
}

int ChooseScale(const PcmData& pcm, const WadyEncodeOptions& o) {
  const int64_t frames = pcm.Frames();
  const int64_t blockFrames = std::min(kScaleTrialFrames, frames);
  // Under two frames there is no step to measure, and scale 1 is used.
  if (blockFrames < 2) return 1;
  int best = 1;
  int64_t bestError = std::numeric_limits<int64_t>::max();
  for (int scale = 1; scale <= 255; ++scale) {
    int64_t sum = 0;
    // A scale stops being measured once its partial sum reaches the best so far; strict comparison
    // keeps the smaller scale on a tie.
    for (int b = 0; b < kScaleTrialBlocks && sum < bestError; ++b) {
      // With 100000 frames and 4096-frame blocks, block 11 starts at 95904 x 11 / 12 = 87912.
      const int64_t first = (frames - blockFrames) * b / kScaleTrialBlocks;
      for (int c = 0; c < pcm.channels; ++c) sum += TrialError(pcm, c, first, blockFrames, scale);
    }
    if (sum < bestError) {
      bestError = sum;
      best = scale;
    }
    // Reaches 80 at scale 255.
    Tell(o, scale * kScaleSharePercent / 255);
  }
  return best;
}

bool CheckInput(const PcmData& pcm, const WadyEncodeOptions& o, std::string& error) {
  if (pcm.channels != 1 && pcm.channels != 2) return error = "input must be mono or stereo", false;
  // The limit is on samples per second: 44100 Hz stereo and 88200 Hz mono both sit exactly at
  // 88200.
  if (pcm.sampleRate <= 0 || pcm.sampleRate * pcm.channels > 88200) {
    return error =
               "sample rate too high for the music stream (at most 44100 Hz stereo, 88200 mono)",
           false;
  }
  if (o.scale < 0 || o.scale > 255) return error = "scale must be 1..255", false;
  const int64_t frames = pcm.Frames();
  if (frames == 0) return error = "input holds no samples", false;
  // A loop end of -1 stands for the end of the data.
  const int64_t end = o.loopEnd < 0 ? frames : o.loopEnd;
  if (o.loopStart >= 0 && (o.loopStart >= end || end > frames)) {
    return error = "loop points must satisfy 0 <= start < end <= frames", false;
  }
  if (o.loopStart < 0 && o.loopEnd >= 0) return error = "--loop-end needs --loop-start", false;
  return true;
}

double Snr(double signal, double noise) {
  // Noise of zero is reported as 999 dB; silence with noise as 0 dB.
  if (noise <= 0) return 999.0;
  if (signal <= 0) return 0.0;
  return 10.0 * std::log10(signal / noise);
}

}  // namespace

// The absolute code nearest the target is the starting choice. Delta codes at the nearest
// magnitude and its two neighbours are then compared by their actual WadyStep result, and one
// replaces it only when strictly closer.
uint8_t BestWadyCode(int16_t predictor, int target, int scale) {
  const int diff = target - predictor;
  const int m = NearestMagnitude(std::abs(diff), scale);
  uint8_t best = NearestAbsolute(target);
  int64_t bestError = Error(WadyStep(predictor, best, scale), target);
  for (int idx : {m, m - 1, m + 1}) {
    if (idx < 0 || idx > 63) continue;
    // Non-negative differences use codes 0..63 and negative ones 64 + magnitude; magnitude 0 is
    // always code 0.
    const uint8_t code = uint8_t(diff >= 0 || idx == 0 ? idx : 64 + idx);
    const int64_t err = Error(WadyStep(predictor, code, scale), target);
    if (err < bestError) {
      bestError = err;
      best = code;
    }
  }
  return best;
}

bool EncodeWady(const PcmData& pcm, const WadyEncodeOptions& o, WadyEncodeResult& out,
                std::string& error) {
  if (!CheckInput(pcm, o, error)) return false;
  const int scale = o.scale > 0 ? o.scale : ChooseScale(pcm, o);
  // The point where encoding progress starts: 80 after a scale search, 0 for a given scale.
  const int first = o.scale > 0 ? 0 : kScaleSharePercent;
  WadyHeader h;
  h.scale = scale;
  h.channels = pcm.channels;
  h.sampleRate = uint32_t(pcm.sampleRate);
  // One code byte per sample, so the data size equals the sample count.
  h.dataSize = uint32_t(pcm.samples.size());
  std::vector<uint8_t> coded(pcm.samples.size());
  // Both predictors start at zero, as the stream's decoder does when it takes a new header.
  int16_t pred[2] = {0, 0};
  double signal = 0, noise = 0;
  const int64_t frames = pcm.Frames();
  for (int64_t f = 0; f < frames; ++f) {
    if (f % kProgressFrames == 0) Tell(o, first + int((100 - first) * f / frames));
    // The predictors taken before the loop-start frame is coded let playback resume there with the
    // same state; a loopStart of -1 never matches.
    if (f == o.loopStart) {
      h.loopPredictorLeft = pred[0];
      h.loopPredictorRight = pred[1];
    }
    for (int c = 0; c < pcm.channels; ++c) {
      const size_t i = size_t(f * pcm.channels + c);
      const int target = pcm.samples[i];
      coded[i] = BestWadyCode(pred[c], target, scale);
      // Advancing by the decoded value rather than the target keeps the encoder in step with the
      // decoder.
      pred[c] = WadyStep(pred[c], coded[i], scale);
      signal += double(target) * target;
      noise += double(Error(pred[c], target));
    }
  }
  if (o.loopStart >= 0) {
    // Header loop points count samples: a stereo loop start at frame 1000 is stored as 2000.
    h.loopStart = uint32_t(o.loopStart * pcm.channels);
    // A stored loop end of 0 makes the stream play to the end of the data.
    h.loopEnd = o.loopEnd >= 0 ? uint32_t(o.loopEnd * pcm.channels) : 0;
  }
  const auto header = EncodeWadyHeader(h);
  out.bytes.assign(header.begin(), header.end());
  out.bytes.insert(out.bytes.end(), coded.begin(), coded.end());
  out.scale = scale;
  out.snrDb = Snr(signal, noise);
  Tell(o, 100);
  return true;
}

}  // namespace vesk

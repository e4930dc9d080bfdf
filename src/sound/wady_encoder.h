// The WADY encoder of the `vesk wady` tool: picks the delta scale that reproduces the music best
// and, per sample, the code (a scaled delta or an absolute value) closest to the original, so the
// decoder rebuilds the track with the least error. Loop predictors are stored for the loop start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace vesk {

struct WadyEncodeOptions {
  int scale = 0;           // 0: choose the best
  int64_t loopStart = -1;  // frames; -1: no loop points (play from the start again)
  int64_t loopEnd = -1;    // frames; -1: the end of the data
  // Told the share of the work done, 0-100, now and then: a long track takes a while.
  std::function<void(int percent)> progress = nullptr;
};

struct WadyEncodeResult {
  std::vector<uint8_t> bytes;  // header and coded data
  int scale = 0;
  double snrDb = 0;  // signal to noise ratio of the decoded result
};

// False with a message for input the format cannot hold (not mono or stereo, a rate above what
// the stream plays, loop points outside the data or out of order).
bool EncodeWady(const PcmData& pcm, const WadyEncodeOptions& options, WadyEncodeResult& out,
                std::string& error);

// The best code for `target` from `predictor` at `scale`: the byte whose decoded value lies
// closest, with wrapping taken into account.
uint8_t BestWadyCode(int16_t predictor, int target, int scale);

}  // namespace vesk

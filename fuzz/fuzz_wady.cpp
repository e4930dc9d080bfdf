// WADY reader: the header and the coded stream as the `vesk wady decode` tool and the music
// stream read them, with a loop wrap at the header's loop points when they lie inside the data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound/wady.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::WadyHeader h;
  std::string error;
  std::span<const uint8_t> bytes(data, size);
  if (!vesk::ParseWadyHeader(bytes, h, error)) return 0;
  if (h.channels != 1 && h.channels != 2) __builtin_trap();
  const size_t available = size - vesk::kWadyHeaderSize;
  const size_t coded = h.dataSize < available ? h.dataSize : available;
  const int frames = int(coded / size_t(h.channels));
  std::vector<int16_t> pcm(size_t(frames) * size_t(h.channels));
  vesk::WadyDecoder d{h.scale, h.channels, 0, 0};
  vesk::DecodeWady(d, data + vesk::kWadyHeaderSize, frames, pcm.data(), false);
  if (h.loopStart < coded) {
    d.predLeft = h.loopPredictorLeft;
    d.predRight = h.loopPredictorRight;
    const int rest = int((coded - h.loopStart) / size_t(h.channels));
    vesk::DecodeWady(d, data + vesk::kWadyHeaderSize + h.loopStart, rest, pcm.data(), true);
  }
  return 0;
}

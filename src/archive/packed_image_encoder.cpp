#include "archive/packed_image_encoder.h"

#include <algorithm>

#include "archive/lz_encoder.h"
#include "archive/packed_image.h"

namespace vesk {

namespace {

constexpr size_t kMaxRunCount = 8192;
constexpr size_t kMaxLiteralCopy = 128;

// Length in bytes over which `data` repeats its `unit`-byte prefix, in whole units.
size_t RunBytes(std::span<const uint8_t> data, size_t pos, size_t unit) {
  const size_t limit = std::min(data.size() - pos, kMaxRunCount * unit);
  if (limit < 2 * unit) return 0;
  const uint8_t* p = data.data() + pos;
  size_t len = unit;
  while (len < limit && p[len] == p[len - unit]) ++len;
  return len / unit * unit;
}

void FlushLiterals(std::vector<uint8_t>& out, std::span<const uint8_t> data, size_t from,
                   size_t to) {
  while (from < to) {
    const size_t n = std::min(kMaxLiteralCopy, to - from);
    out.push_back(uint8_t(n - 1));
    out.insert(out.end(), data.begin() + long(from), data.begin() + long(from + n));
    from += n;
  }
}

}  // namespace

std::vector<uint8_t> EncodeDeltaStage(std::span<const uint8_t> data) {
  std::vector<uint8_t> out(data.begin(), data.end());
  for (size_t i = out.size(); i-- > 4;) out[i] = uint8_t(data[i] - data[i - 4]);
  return out;
}

std::vector<uint8_t> EncodeRunLengthStage(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  size_t pos = 0;
  size_t literalStart = 0;
  while (pos < data.size()) {
    size_t bestUnit = 0;
    size_t bestBytes = 0;
    long bestGain = 2;  // a run must beat the literal bytes by more than its own break
    for (size_t unit = 1; unit <= 4; ++unit) {
      const size_t bytes = RunBytes(data, pos, unit);
      const long gain = long(bytes) - long(2 + unit);
      if (gain > bestGain) {
        bestGain = gain;
        bestUnit = unit;
        bestBytes = bytes;
      }
    }
    if (!bestUnit) {
      ++pos;
      continue;
    }
    FlushLiterals(out, data, literalStart, pos);
    const size_t count = bestBytes / bestUnit - 1;
    out.push_back(uint8_t(0x80 | ((bestUnit - 1) << 5) | (count >> 8)));
    out.push_back(uint8_t(count & 0xFF));
    out.insert(out.end(), data.begin() + long(pos), data.begin() + long(pos + bestUnit));
    pos += bestBytes;
    literalStart = pos;
  }
  FlushLiterals(out, data, literalStart, pos);
  return out;
}

namespace {

// The bytes the LZ stage must reproduce for a choice of stages.
std::vector<uint8_t> PreStages(std::span<const uint8_t> bgra, int stages) {
  std::vector<uint8_t> data(bgra.begin(), bgra.end());
  if (stages & kStageDelta) data = EncodeDeltaStage(data);
  if (stages & kStageRunLength) data = EncodeRunLengthStage(data);
  return data;
}

// The run-length stage costs a pass over the whole picture when decoding, while the LZ stage
// already codes runs well; it is kept only where it saves more than this share of the size.
constexpr double kRunLengthMinGain = 0.03;

// Bands of whole rows from across a large picture, so comparing stage choices costs a fraction
// of the final encoding while seeing every part of the picture.
std::vector<uint8_t> SampleRows(std::span<const uint8_t> bgra, int width, int height) {
  constexpr int kBand = 16;
  constexpr size_t kSmall = 128 * 1024;  // pixels: smaller pictures are compared whole
  const size_t row = size_t(width) * 4;
  if (size_t(width) * height <= kSmall) return {bgra.begin(), bgra.end()};
  const int step =
      int(std::min<size_t>(height / kBand, size_t(width) * height / kSmall + 1)) * kBand;
  std::vector<uint8_t> sample;
  for (int y = 0; y + kBand <= height; y += step) {
    auto band = bgra.subspan(size_t(y) * row, kBand * row);
    sample.insert(sample.end(), band.begin(), band.end());
  }
  return sample;
}

int ChooseStages(std::span<const uint8_t> bgra, int width, int height) {
  const std::vector<uint8_t> sample = SampleRows(bgra, width, height);
  int best = 0;
  double bestSize = 1e300;
  for (int stages :
       {0, int(kStageDelta), int(kStageRunLength), int(kStageRunLength | kStageDelta)}) {
    double size = double(EncodeLzStage(PreStages(sample, stages), {true, 48}).size());
    if (stages & kStageRunLength) size *= 1 + kRunLengthMinGain;
    if (size < bestSize) {
      bestSize = size;
      best = stages;
    }
  }
  return best;
}

}  // namespace

std::vector<uint8_t> EncodePackedImage(std::span<const uint8_t> bgra, int width, int height,
                                       const PackOptions& options) {
  const int stages = options.stages >= 0 ? options.stages : ChooseStages(bgra, width, height);
  const std::vector<uint8_t> lzInput = PreStages(bgra, stages);
  const std::vector<uint8_t> packed =
      EncodeLzStage(lzInput, {options.optimal, options.optimal ? 48 : 8, options.progress});
  if (options.progress) options.progress(100);
  PackedImageHeader h;
  h.flags = uint8_t(stages);
  h.bytesPerPixel = 4;
  h.packedSize = uint32_t(packed.size());
  h.intermediateSize = uint32_t(lzInput.size());
  h.width = uint16_t(width);
  h.height = uint16_t(height);
  std::vector<uint8_t> out(kPackedHeaderSize);
  WritePackedImageHeader(h, out.data());
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

}  // namespace vesk

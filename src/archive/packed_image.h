// Packed pictures: a 16-byte header and a byte-oriented LZ stream, optionally followed by a
// run-length stage and a per-channel delta stage, decoding to 32-bit blue-green-red-alpha pixels.
// The decoder is a pure function over the entry's bytes and refuses any stream that would read
// past its input or write past a stage's buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vesk {

constexpr size_t kPackedHeaderSize = 16;
constexpr uint8_t kStageRunLength = 0x40;
constexpr uint8_t kStageDelta = 0x80;
// The LZ stage may end its last item past its output by up to this many bytes; the bytes past
// the end are dropped, as the stage's buffer always had this slack.
constexpr size_t kLzSlack = 4096;
constexpr size_t kLzSlackBeforeRunLength = 256;
// The largest decoded picture accepted, so a lying header cannot demand gigabytes.
constexpr uint64_t kMaxPackedRawBytes = 512ull << 20;
// The most the LZ stage can make of one input byte: 4096 bytes from a 3-byte match plus its
// control bit. A header claiming more than this for its packed size is refused at once.
constexpr uint64_t kMaxLzExpansion = 1311;

struct PackedImageHeader {
  uint8_t flags = 0;              // kStageRunLength | kStageDelta
  uint8_t bytesPerPixel = 4;      // B
  uint32_t packedSize = 0;        // P: compressed bytes after the header
  uint32_t intermediateSize = 0;  // M: LZ output length when the run-length stage is present
  uint16_t width = 0;
  uint16_t height = 0;

  uint64_t RawSize() const { return uint64_t(width) * height * bytesPerPixel; }
  // T: what the LZ stage produces.
  uint64_t LzSize() const { return (flags & kStageRunLength) ? intermediateSize : RawSize(); }
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;  // width * height * 4 bytes, rows top to bottom
};

bool ParsePackedImageHeader(std::span<const uint8_t> entry, PackedImageHeader& header,
                            std::string& error);
void WritePackedImageHeader(const PackedImageHeader& header, uint8_t* out);

// Stage 1: decodes `in` into exactly `outSize` bytes of `out`, letting the last item run up to
// `slack` bytes further (those bytes are dropped). False with a message on a broken stream.
bool DecodeLzStage(std::span<const uint8_t> in, size_t outSize, size_t slack,
                   std::vector<uint8_t>& out, std::string& error);
// Stage 2: expands runs from `in` into exactly `outSize` bytes.
bool DecodeRunLengthStage(std::span<const uint8_t> in, size_t outSize, std::vector<uint8_t>& out,
                          std::string& error);
// Stage 3: each of the four byte channels (stride 4) becomes a running sum, in place.
void ApplyDeltaStage(std::span<uint8_t> data);

// Decodes a whole packed picture entry (header and stream).
bool DecodePackedImageBytes(std::span<const uint8_t> entry, DecodedImage& out, std::string& error);

}  // namespace vesk

// Windows bitmap files (".BMP"), read for the panic picture a game keeps beside its containers
// and written for the set previews. Read:
// uncompressed 24- and 32-bit pictures and 8-bit palette pictures, bottom-up or top-down. Every
// read is checked against the file's size, so a short or lying header gives no picture.
#include "platform/bmp_io.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/pixel_ops.h"
#include "platform/platform.h"

namespace vesk {
namespace {

// A 14-byte file header is followed by an info header of at least 40 bytes. The first size check
// in ReadLayout covers every offset read from the header, up to byte 49.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderMinSize = 40;
constexpr uint32_t kUncompressed = 0;
// Bit-field compression is accepted only at 32 bits, and is then read like an uncompressed
// picture.
constexpr uint32_t kBitFields = 3;

// Little-endian reads; callers keep at + 3 inside the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bits = 0;
  size_t pixelsAt = 0;
  size_t stride = 0;
  size_t paletteAt = 0;
  size_t paletteCount = 0;
};

bool ReadLayout(const std::vector<uint8_t>& b, BmpLayout& l) {
  if (b.size() < kFileHeaderSize + kInfoHeaderMinSize || b[0] != 'B' || b[1] != 'M') return false;
  const size_t infoSize = U32(b, 14);
  if (infoSize < kInfoHeaderMinSize || infoSize > b.size() - kFileHeaderSize) return false;
  // The height is read as a signed 32-bit value into 64 bits, so negating the most negative value
  // cannot overflow; that value gives height 0.
  const int64_t height = int32_t(U32(b, 22));  // negative: rows are stored top to bottom
  l.width = int32_t(U32(b, 18));
  l.topDown = height < 0;
  l.height = height < -int64_t(INT32_MAX) ? 0 : int(l.topDown ? -height : height);
  l.bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  const bool plain = compression == kUncompressed || (compression == kBitFields && l.bits == 32);
  if (!plain || U16(b, 26) != 1 || !ValidPictureSize(l.width, l.height)) return false;
  if (l.bits != 8 && l.bits != 24 && l.bits != 32) return false;
  // Rows are padded to 4 bytes: width 3 at 24 bits is 9 bytes, stored as 12.
  l.stride = (size_t(l.width) * size_t(l.bits) / 8 + 3) & ~size_t(3);
  l.pixelsAt = U32(b, 10);
  // The palette follows the info header directly, in 4-byte blue, green, red, reserved entries.
  l.paletteAt = kFileHeaderSize + infoSize;
  const uint32_t used = U32(b, 46);
  // A used-colour count of 0 or more than 256 means the full 256 entries.
  l.paletteCount = l.bits == 8 ? (used == 0 || used > 256 ? 256 : used) : 0;
  if (l.paletteAt + l.paletteCount * 4 > b.size()) return false;
  // Checking pixelsAt first keeps the subtraction from wrapping around.
  return l.pixelsAt <= b.size() && l.stride * size_t(l.height) <= b.size() - l.pixelsAt;
}

// One pixel as blue, green, red, alpha; palette indexes past the palette are black.
void ReadPixel(const std::vector<uint8_t>& b, const BmpLayout& l, const uint8_t* src,
               uint8_t* dst) {
  if (l.bits == 8) {
    const size_t index = *src;
    const uint8_t* entry = index < l.paletteCount ? &b[l.paletteAt + index * 4] : nullptr;
    for (size_t c = 0; c < 3; ++c) dst[c] = entry != nullptr ? entry[c] : 0;
  } else {
    // For 24- and 32-bit pixels the first three bytes are already blue, green, red; a 32-bit
    // pixel's fourth byte is skipped.
    for (size_t c = 0; c < 3; ++c) dst[c] = src[c];
  }
  dst[3] = 255;  // the alpha byte of 32-bit bitmaps is unused in practice
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

PixelsHandle LoadBmpPixelsFile(Platform& p, const std::filesystem::path& file) {
  std::vector<uint8_t> b;
  if (!ReadWholeFile(file, b)) return kNoHandle;
  return LoadBmpPixelsMemory(p, b);
}

PixelsHandle LoadBmpPixelsMemory(Platform& p, const std::vector<uint8_t>& b) {
  BmpLayout l;
  if (!ReadLayout(b, l)) return kNoHandle;
  PixelBuffer buf;
  buf.width = l.width;
  buf.height = l.height;
  buf.hasAlpha = false;
  // The output always has 4 bytes per pixel, with the top row first.
  buf.data.resize(size_t(l.width) * size_t(l.height) * 4);
  const size_t bytesPerPixel = size_t(l.bits) / 8;
  for (int y = 0; y < l.height; ++y) {
    // In a bottom-up file, output row y comes from stored row height - 1 - y.
    const int row = l.topDown ? y : l.height - 1 - y;
    const uint8_t* src = &b[l.pixelsAt + size_t(row) * l.stride];
    uint8_t* dst = &buf.data[size_t(y) * size_t(l.width) * 4];
    for (int x = 0; x < l.width; ++x) ReadPixel(b, l, src + size_t(x) * bytesPerPixel, dst + x * 4);
  }
  return AddPixels(p, std::move(buf));
}

// Rows of 4 * width bytes are already a multiple of 4, so no padding is written. Header fields not
// set stay zero because the vector starts zero-filled. The caller must give bgra of exactly width
// * height * 4 bytes; WriteBmp checks this.
std::vector<uint8_t> EncodeBmp32(const Image& img) {
  const size_t rowBytes = size_t(img.width) * 4;
  const size_t pixelsAt = kFileHeaderSize + kInfoHeaderMinSize;
  std::vector<uint8_t> b(pixelsAt + rowBytes * size_t(img.height));
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, uint32_t(b.size()));
  PutU32(b, 10, uint32_t(pixelsAt));
  PutU32(b, 14, uint32_t(kInfoHeaderMinSize));
  PutU32(b, 18, uint32_t(img.width));
  PutU32(b, 22, uint32_t(img.height));  // positive: the rows run bottom-up
  b[26] = 1;                            // planes
  b[28] = 32;                           // bits per pixel
  PutU32(b, 30, kUncompressed);
  PutU32(b, 34, uint32_t(rowBytes * size_t(img.height)));
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* row = &img.bgra[size_t(y) * rowBytes];
    // Image row 0 goes to the last stored row, matching the positive height.
    std::copy(row, row + rowBytes, &b[pixelsAt + size_t(img.height - 1 - y) * rowBytes]);
  }
  return b;
}

// The size check comes before encoding, so EncodeBmp32 never reads past the end of bgra.
bool WriteBmp(const Image& img, const std::filesystem::path& file, std::string& error) {
  if (!ValidPictureSize(img.width, img.height) ||
      img.bgra.size() != size_t(img.width) * size_t(img.height) * 4) {
    error = file.string() + ": no picture to write";
    return false;
  }
  const std::vector<uint8_t> bytes = EncodeBmp32(img);
  return WriteFileAtomically(file, bytes.data(), bytes.size(), error);
}

}  // namespace vesk

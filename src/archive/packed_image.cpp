#include "archive/packed_image.h"

#include <algorithm>
#include <cstring>

#include "platform/picture_limits.h"

namespace vesk {

namespace {

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Copies `len` bytes from `dist` bytes back; a distance shorter than the length repeats the
// last `dist` bytes. Copies grow by doubling, so a long run of a short pattern stays fast.
inline void CopyMatch(uint8_t* dst, size_t dist, size_t len) {
  if (dist >= len) {
    std::memcpy(dst, dst - dist, len);
    return;
  }
  if (dist == 1) {
    std::memset(dst, dst[-1], len);
    return;
  }
  size_t copied = 0;
  size_t period = dist;
  while (copied < len) {
    size_t chunk = std::min(period, len - copied);
    std::memcpy(dst + copied, dst + copied - period, chunk);
    copied += chunk;
    period += chunk;
  }
}

// Long-match lengths coded by the third byte.
inline size_t LongMatchLength(uint8_t z) {
  switch (z) {
    case 0xFF:
      return 4096;
    case 0xFE:
      return 1024;
    case 0xFD:
      return 256;
    default:
      return size_t(z) + 3;
  }
}

bool Fail(std::string& error, const char* what) {
  error = what;
  return false;
}

}  // namespace

bool ParsePackedImageHeader(std::span<const uint8_t> entry, PackedImageHeader& h,
                            std::string& error) {
  if (entry.size() < kPackedHeaderSize) return Fail(error, "shorter than a packed-picture header");
  const uint8_t* p = entry.data();
  h.flags = p[2];
  h.bytesPerPixel = p[3];
  h.packedSize = Le32(p + 4);
  h.intermediateSize = Le32(p + 8);
  h.width = uint16_t(p[12] | p[13] << 8);
  h.height = uint16_t(p[14] | p[15] << 8);
  if (h.packedSize > entry.size() - kPackedHeaderSize) {
    return Fail(error, "packed size reaches past the end of the entry");
  }
  if (h.bytesPerPixel < 4 && h.width > 0 && h.height > 0) {
    return Fail(error, "fewer than 4 bytes per pixel");
  }
  if (h.RawSize() > kMaxPackedRawBytes || h.LzSize() > kMaxPackedRawBytes) {
    return Fail(error, "picture too large");
  }
  if (!PlausiblePictureClaim(h.width, h.height, entry.size(), error)) return false;
  if (h.LzSize() > uint64_t(h.packedSize) * kMaxLzExpansion + kLzSlack) {
    return Fail(error, "packed size too small for the picture it claims");
  }
  return true;
}

void WritePackedImageHeader(const PackedImageHeader& h, uint8_t* p) {
  p[0] = 'P';  // identification only; never read
  p[1] = 'K';
  p[2] = h.flags;
  p[3] = h.bytesPerPixel;
  for (int i = 0; i < 4; ++i) {
    p[4 + i] = uint8_t(h.packedSize >> (8 * i));
    p[8 + i] = uint8_t(h.intermediateSize >> (8 * i));
  }
  p[12] = uint8_t(h.width);
  p[13] = uint8_t(h.width >> 8);
  p[14] = uint8_t(h.height);
  p[15] = uint8_t(h.height >> 8);
}

bool DecodeLzStage(std::span<const uint8_t> in, size_t outSize, size_t slack,
                   std::vector<uint8_t>& out, std::string& error) {
  out.resize(outSize + slack);
  uint8_t* o = out.data();
  const size_t cap = out.size();
  const uint8_t* ip = in.data();
  const uint8_t* const end = ip + in.size();
  size_t op = 0;
  unsigned control = 0;
  int items = 8;  // the next item reads a fresh control byte
  while (op < outSize) {
    if (items == 8) {
      if (ip == end) return Fail(error, "packed stream ends early");
      control = *ip++;
      items = 0;
      // Eight literals in a row: one copy.
      if (control == 0 && end - ip >= 8 && outSize - op >= 8) {
        std::memcpy(o + op, ip, 8);
        ip += 8;
        op += 8;
        items = 8;
        continue;
      }
    }
    const bool coded = control & 0x80;
    control <<= 1;
    ++items;
    if (!coded) {
      if (ip == end) return Fail(error, "packed stream ends early");
      o[op++] = *ip++;  // op < outSize <= cap
      continue;
    }
    if (ip == end) return Fail(error, "packed stream ends early");
    const uint8_t x = *ip++;
    size_t dist;
    size_t len;
    if (x < 0x80 && (x & 3) == 3) {
      len = size_t(x >> 2) + 9;
      if (size_t(end - ip) < len) return Fail(error, "literal run reads past the packed stream");
      if (cap - op < len) return Fail(error, "literal run writes past the picture");
      std::memcpy(o + op, ip, len);
      ip += len;
      op += len;
      continue;
    }
    if (x < 0x80) {
      dist = size_t(x >> 2) + 1;
      len = size_t(x & 3) + 2;
    } else if (!(x & 0x40)) {
      if (ip == end) return Fail(error, "packed stream ends early");
      const uint8_t y = *ip++;
      dist = (size_t(x & 0x3F) << 4) + (y >> 4) + 1;
      len = size_t(y & 0x0F) + 3;
    } else {
      if (end - ip < 2) return Fail(error, "packed stream ends early");
      const uint8_t y = ip[0];
      const uint8_t z = ip[1];
      ip += 2;
      dist = (size_t(x & 0x3F) << 8) + y + 1;
      len = LongMatchLength(z);
    }
    if (dist > op) return Fail(error, "match reaches before the start of the picture");
    if (cap - op < len) return Fail(error, "match writes past the picture");
    CopyMatch(o + op, dist, len);
    op += len;
  }
  out.resize(outSize);
  return true;
}

bool DecodeRunLengthStage(std::span<const uint8_t> in, size_t outSize, std::vector<uint8_t>& out,
                          std::string& error) {
  // The output grows with what the input really holds, so a header promising a huge picture
  // over a few bytes of runs costs no more than those runs.
  out.assign(std::min(outSize, in.size() * 64 + 64), 0);
  uint8_t* o = out.data();
  auto room = [&](size_t need) {
    if (need <= out.size()) return;
    out.resize(std::min(outSize, std::max(need, out.size() * 2)));
    o = out.data();
  };
  size_t ip = 0;
  size_t op = 0;
  while (op < outSize) {
    if (ip >= in.size()) return Fail(error, "run-length data ends early");
    const uint8_t b = in[ip++];
    if (b < 0x80) {
      const size_t n = size_t(b) + 1;
      if (in.size() - ip < n) return Fail(error, "run-length copy reads past its input");
      if (outSize - op < n) return Fail(error, "run-length copy writes past the picture");
      room(op + n);
      std::memcpy(o + op, in.data() + ip, n);
      ip += n;
      op += n;
      continue;
    }
    if (ip >= in.size()) return Fail(error, "run-length data ends early");
    const size_t unit = size_t((b >> 5) & 3) + 1;
    size_t count = (size_t(b & 0x1F) << 8) + in[ip++] + 1;
    count = std::min(count, (outSize - op) / unit);  // a run never passes the end
    if (in.size() - ip < unit) return Fail(error, "run-length unit reads past its input");
    const uint8_t* u = in.data() + ip;
    ip += unit;
    room(op + count * unit);
    if (unit == 1) {
      std::memset(o + op, u[0], count);
    } else if (unit == 4) {
      uint32_t pixel;
      std::memcpy(&pixel, u, 4);
      for (size_t i = 0; i < count; ++i) std::memcpy(o + op + i * 4, &pixel, 4);
    } else {
      for (size_t i = 0; i < count * unit; ++i) o[op + i] = u[i % unit];
    }
    op += count * unit;
  }
  return true;
}

namespace {

// Adds the four bytes of two words channel by channel, without carries between them.
inline uint32_t AddBytes(uint32_t a, uint32_t b) {
  return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

}  // namespace

void ApplyDeltaStage(std::span<uint8_t> data) {
  const size_t n = data.size();
  uint32_t run = 0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint32_t v;
    std::memcpy(&v, &data[i], 4);
    run = AddBytes(run, v);
    std::memcpy(&data[i], &run, 4);
  }
  for (int c = 0; i < n; ++i, ++c) data[i] = uint8_t(data[i] + (run >> (8 * c)));
}

bool DecodePackedImageBytes(std::span<const uint8_t> entry, DecodedImage& out, std::string& error) {
  PackedImageHeader h;
  if (!ParsePackedImageHeader(entry, h, error)) return false;
  const auto packed = entry.subspan(kPackedHeaderSize, h.packedSize);
  const bool runLength = h.flags & kStageRunLength;
  std::vector<uint8_t> data;
  if (!DecodeLzStage(packed, size_t(h.LzSize()), runLength ? kLzSlackBeforeRunLength : kLzSlack,
                     data, error)) {
    return false;
  }
  if (runLength) {
    std::vector<uint8_t> expanded;
    if (!DecodeRunLengthStage(data, size_t(h.RawSize()), expanded, error)) return false;
    data.swap(expanded);
  }
  if (h.flags & kStageDelta) ApplyDeltaStage(data);
  out.width = h.width;
  out.height = h.height;
  data.resize(size_t(h.width) * h.height * 4);  // B > 4 keeps only the leading bytes
  out.bgra = std::move(data);
  return true;
}

}  // namespace vesk

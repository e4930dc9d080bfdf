#include "archive/packed_image.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/picture_limits.h"

namespace vesk {

namespace {

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Copies `len` bytes from `src` in whole blocks of N bytes, so a short copy is one load and one
// store instead of a call. Up to N - 1 bytes past `len` are read and written: the caller makes
// sure both buffers hold them.
template <size_t N>
inline void CopyBlocks(uint8_t* dst, const uint8_t* src, size_t len) {
  for (size_t i = 0; i < len; i += N) std::memcpy(dst + i, src + i, N);
}

// Copies `len` bytes from `dist` bytes back; a distance shorter than the length repeats the
// last `dist` bytes. `room` is how many bytes the buffer holds from `dst` on. A distance of at
// least the block size lets block copies run front to back: each block reads only bytes that
// are final already, and the bytes written past the match are overwritten by what follows.
inline void CopyMatch(uint8_t* dst, size_t dist, size_t len, size_t room) {
  if (dist >= 16 && room >= len + 15) return CopyBlocks<16>(dst, dst - dist, len);
  if (dist >= 8 && room >= len + 7) return CopyBlocks<8>(dst, dst - dist, len);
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

// Adds the four bytes of two words channel by channel, without carries between them.
inline uint32_t AddBytes(uint32_t a, uint32_t b) {
  return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

// The delta stage over `n` bytes that follow a pixel whose running sums are `run` (channel 0 in
// the low byte); returns the running sums after them. Only the last range may end inside a
// pixel.
uint32_t DeltaRange(uint8_t* p, size_t n, uint32_t run) {
  size_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: a prefix sum over the four lanes in two shifted adds, then the
  // running pixel of the block before added to every lane.
  __m128i carry = _mm_set1_epi32(int(run));
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi8(v, carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
    carry = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
  }
  run = uint32_t(_mm_cvtsi128_si32(carry));
#endif
  for (; i + 4 <= n; i += 4) {
    uint32_t v;
    std::memcpy(&v, p + i, 4);
    run = AddBytes(run, v);
    std::memcpy(p + i, &run, 4);
  }
  for (int c = 0; i < n; ++i, ++c) p[i] = uint8_t(p[i] + (run >> (8 * c)));
  return run;
}

// The delta stage run behind the LZ stage while its output is still in the cache. A match
// reaches at most 16384 bytes back, so everything before that is final and may be summed in
// place; the sums are taken in blocks of 64 KiB.
struct TrailingDelta {
  static constexpr size_t kReach = 16384;
  static constexpr size_t kBlock = 65536;
  size_t done = 0;
  uint32_t run = 0;

  void CatchUp(uint8_t* data, size_t op) {
    if (op < done + kReach + kBlock) return;
    const size_t upTo = (op - kReach) & ~size_t(15);  // whole pixels only
    run = DeltaRange(data + done, upTo - done, run);
    done = upTo;
  }
};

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

namespace {

// The LZ stage; with `delta`, the delta stage follows close behind it over the bytes no match
// can reach any more.
bool DecodeLz(std::span<const uint8_t> in, size_t outSize, size_t slack, std::vector<uint8_t>& out,
              std::string& error, TrailingDelta* delta) {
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
      if (delta) delta->CatchUp(o, op);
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
      if (size_t(end - ip) >= 48 && cap - op >= 48) {
        CopyBlocks<16>(o + op, ip, len);
      } else {
        std::memcpy(o + op, ip, len);
      }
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
    CopyMatch(o + op, dist, len, cap - op);
    op += len;
  }
  out.resize(outSize);
  return true;
}

}  // namespace

bool DecodeLzStage(std::span<const uint8_t> in, size_t outSize, size_t slack,
                   std::vector<uint8_t>& out, std::string& error) {
  return DecodeLz(in, outSize, slack, out, error, nullptr);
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

void ApplyDeltaStage(std::span<uint8_t> data) {
  DeltaRange(data.data(), data.size(), 0);
}

bool DecodePackedImageBytes(std::span<const uint8_t> entry, DecodedImage& out, std::string& error) {
  PackedImageHeader h;
  if (!ParsePackedImageHeader(entry, h, error)) return false;
  const auto packed = entry.subspan(kPackedHeaderSize, h.packedSize);
  const bool runLength = h.flags & kStageRunLength;
  const bool deltaStage = h.flags & kStageDelta;
  // Without the run-length stage the delta stage works on the LZ output and can follow it.
  TrailingDelta trailing;
  TrailingDelta* follow = deltaStage && !runLength ? &trailing : nullptr;
  std::vector<uint8_t> data;
  if (!DecodeLz(packed, size_t(h.LzSize()), runLength ? kLzSlackBeforeRunLength : kLzSlack, data,
                error, follow)) {
    return false;
  }
  if (runLength) {
    std::vector<uint8_t> expanded;
    if (!DecodeRunLengthStage(data, size_t(h.RawSize()), expanded, error)) return false;
    data.swap(expanded);
  }
  if (follow) {
    DeltaRange(data.data() + trailing.done, data.size() - trailing.done, trailing.run);
  } else if (deltaStage) {
    ApplyDeltaStage(data);
  }
  out.width = h.width;
  out.height = h.height;
  data.resize(size_t(h.width) * h.height * 4);  // B > 4 keeps only the leading bytes
  out.bgra = std::move(data);
  return true;
}

}  // namespace vesk

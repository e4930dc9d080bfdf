// The clipping walk shared by the three blend routines, and the row kernels: SSE2 where the
// compiler targets it (every x86-64 machine), with scalar references for the tail and for tests.
#include "graphics/blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk {

namespace {

inline uint8_t Mix(int d, int s, int a) {
  return uint8_t((d * (255 - a) + s * a) >> 8);
}

#if defined(__SSE2__)
// Blends two pixels held as eight 16-bit lanes: (d × (255 − a) + s × a) >> 8 per lane. The sum
// is at most 255 × 255, so it fits an unsigned 16-bit lane.
inline __m128i MixPair(__m128i d16, __m128i s16) {
  __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(d16, inv), _mm_mullo_epi16(s16, a));
  return _mm_srli_epi16(sum, 8);
}

// Four pixels: the blended colour bytes, alpha bytes still the blend of alphas (callers fix them).
inline __m128i MixFour(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = MixPair(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
  const __m128i hi = MixPair(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
  return _mm_packus_epi16(lo, hi);
}

inline __m128i AlphaMask() {
  return _mm_set1_epi32(int(0xFF000000u));
}
#endif

}  // namespace

void BlendOverRowReference(uint8_t* dst, const uint8_t* src, int n) {
  for (int i = 0; i < n; ++i, dst += 4, src += 4) {
    const int a = src[3];
    dst[0] = Mix(dst[0], src[0], a);
    dst[1] = Mix(dst[1], src[1], a);
    dst[2] = Mix(dst[2], src[2], a);
  }
}

void BlendOverKeepCoverageRowReference(uint8_t* dst, const uint8_t* src, int n) {
  for (int i = 0; i < n; ++i, dst += 4, src += 4) {
    const int a = src[3];
    if (a == 0) continue;
    dst[0] = Mix(dst[0], src[0], a);
    dst[1] = Mix(dst[1], src[1], a);
    dst[2] = Mix(dst[2], src[2], a);
    if (dst[3] < a) dst[3] = uint8_t(a);
  }
}

void CopyGreyRowReference(uint8_t* dst, const uint8_t* src, int n) {
  for (int i = 0; i < n; ++i, dst += 4, src += 4) {
    const uint8_t g = uint8_t((src[0] + src[1] + src[2]) / 3);
    dst[0] = dst[1] = dst[2] = g;
  }
}

void BlendOverRow(uint8_t* dst, const uint8_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i keep = AlphaMask();
  for (; i + 4 <= n; i += 4) {
    auto* dp = reinterpret_cast<__m128i*>(dst + 4 * i);
    const __m128i d = _mm_loadu_si128(dp);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
    const __m128i mixed = MixFour(d, s);
    _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(d, keep), _mm_andnot_si128(keep, mixed)));
  }
#endif
  BlendOverRowReference(dst + 4 * i, src + 4 * i, n - i);
}

void BlendOverKeepCoverageRow(uint8_t* dst, const uint8_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alphaBytes = AlphaMask();
  for (; i + 4 <= n; i += 4) {
    auto* dp = reinterpret_cast<__m128i*>(dst + 4 * i);
    const __m128i d = _mm_loadu_si128(dp);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
    const __m128i clear =
        _mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), _mm_setzero_si128());  // a = 0: keep d
    const __m128i colour = _mm_andnot_si128(alphaBytes, MixFour(d, s));
    const __m128i alpha = _mm_and_si128(_mm_max_epu8(d, s), alphaBytes);
    const __m128i blended = _mm_or_si128(colour, alpha);
    _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended)));
  }
#endif
  BlendOverKeepCoverageRowReference(dst + 4 * i, src + 4 * i, n - i);
}

void CopyGreyRow(uint8_t* dst, const uint8_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i third = _mm_set1_epi16(short(0xAAAB));  // x / 3 = (x × 0xAAAB) >> 17 for x < 2^16
  const __m128i alphaBytes = AlphaMask();
  for (; i + 4 <= n; i += 4) {
    auto* dp = reinterpret_cast<__m128i*>(dst + 4 * i);
    const __m128i d = _mm_loadu_si128(dp);
    const __m128i s = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)),
                                    _mm_set1_epi32(0x00FFFFFF));
    // Sum b + g + r of each pixel: horizontal adds of the 16-bit lanes via madd with ones.
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(s, zero), ones);  // (b+g), (r+0) x2
    const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(s, zero), ones);
    const __m128i pairs = _mm_packs_epi32(lo, hi);     // eight partial sums, two per pixel
    const __m128i sums = _mm_madd_epi16(pairs, ones);  // four sums, one per 32-bit lane
    const __m128i grey = _mm_srli_epi32(_mm_mulhi_epu16(sums, third), 1);
    // Spread the grey level (low byte of each lane) into the three colour bytes.
    const __m128i g =
        _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)), _mm_slli_epi32(grey, 16));
    _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(d, alphaBytes), g));
  }
#endif
  CopyGreyRowReference(dst + 4 * i, src + 4 * i, n - i);
}

namespace {

using RowKernel = void (*)(uint8_t*, const uint8_t*, int);

PixelBuffer* ValidBuffer(Platform& p, PixelsHandle h) {
  PixelBuffer* b = GetPixelsAddress(p, h);
  if (!b || b->paletted || b->data.size() != size_t(b->width) * size_t(b->height) * 4)
    return nullptr;
  return b;
}

int Combine(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src, RowKernel kernel) {
  PixelBuffer* d = ValidBuffer(p, dst);
  const PixelBuffer* s = ValidBuffer(p, src);
  if (!d || !s) return 1;
  int startCol = 0;
  int startRow = 0;
  if (x < 0) startCol = -x, x = 0;
  if (y < 0) startRow = -y, y = 0;
  const int cols = std::min(s->width - startCol, d->width - x);
  if (cols <= 0) return 0;
  for (int r = 0; y + r < d->height && r + startRow < s->height; ++r) {
    uint8_t* dp = d->data.data() + (size_t(y + r) * size_t(d->width) + size_t(x)) * 4;
    const uint8_t* sp =
        s->data.data() + (size_t(startRow + r) * size_t(s->width) + size_t(startCol)) * 4;
    kernel(dp, sp, cols);
  }
  return 0;
}

}  // namespace

int BlendOver(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src) {
  return Combine(p, dst, x, y, src, BlendOverRow);
}

int BlendOverKeepCoverage(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src) {
  return Combine(p, dst, x, y, src, BlendOverKeepCoverageRow);
}

int CopyGrey(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src, int mode) {
  if (!ValidBuffer(p, dst) || !ValidBuffer(p, src)) return 1;
  if (mode != 0) return 0;
  return Combine(p, dst, x, y, src, CopyGreyRow);
}

}  // namespace vesk

// The row kernels eight pixels at a time with AVX2. This unit alone is built with AVX2 enabled
// and is only reached through Avx2SpanKernels() once the CPU is known to have it, so it keeps
// every helper in an unnamed namespace (no inline code shared with the rest of the program) and
// has its own scalar tails. Each kernel gives the same bytes as the plain C++ one.
#include <cstdint>
#include <cstring>

#include "platform/span_kernels.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace vesk {

#if defined(__AVX2__)
namespace {

inline int Div255(int x) {
  return (x + 128 + ((x + 128) >> 8)) >> 8;
}

inline void MixPixel(uint8_t* d, const uint8_t* s, int c) {
  for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(Div255(d[k] * (255 - c) + s[k] * c));
  d[3] = 255;
}

inline int BaseCoverage(const uint8_t* s, int alpha, bool useAlpha) {
  return useAlpha ? Div255(s[3] * alpha) : alpha;
}

// Div255 on sixteen 16-bit lanes; exact for lanes up to 255 * 255.
inline __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

inline __m256i Opaque() {
  return _mm256_set1_epi32(static_cast<int>(0xff000000u));
}

// Four pixels widened to 16-bit lanes (two per 128-bit half): each one's coverage over its
// four lanes.
inline __m256i CoverageX4(__m256i s, __m256i blendAlpha, bool useAlpha) {
  if (!useAlpha) return blendAlpha;
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
  return Div255x16(_mm256_mullo_epi16(a, blendAlpha));
}

inline __m256i MixX4(__m256i d, __m256i s, __m256i c) {
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), c);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(d, keep), _mm256_mullo_epi16(s, c)));
}

// Eight pixels of d over-painted by s. The unpacks work inside each 128-bit half, so "lo" holds
// pixels 0, 1, 4, 5 and "hi" pixels 2, 3, 6, 7; the pack puts them back in order.
template <class Coverage>
inline __m256i MixX8(__m256i dv, __m256i sv, Coverage coverage) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i sLo = _mm256_unpacklo_epi8(sv, zero), sHi = _mm256_unpackhi_epi8(sv, zero);
  const __m256i lo = MixX4(_mm256_unpacklo_epi8(dv, zero), sLo, coverage(sLo, false));
  const __m256i hi = MixX4(_mm256_unpackhi_epi8(dv, zero), sHi, coverage(sHi, true));
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi), Opaque());
}

inline __m256i Load(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline void Store(uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

inline bool AllZero(__m256i v) {
  return _mm256_testz_si256(v, v) != 0;
}

void MixAvx2(uint8_t* d, const uint8_t* s, int n, int blendAlpha, bool useAlpha) {
  const __m256i alpha = _mm256_set1_epi16(static_cast<int16_t>(blendAlpha));
  const __m256i opaque = Opaque();
  auto coverage = [&](__m256i s16, bool) { return CoverageX4(s16, alpha, useAlpha); };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = Load(s + 4 * i);
    const __m256i dv = Load(d + 4 * i);
    // Groups fully transparent or fully opaque need no arithmetic.
    if (useAlpha) {
      const __m256i a = _mm256_and_si256(sv, opaque);
      if (AllZero(a)) {
        Store(d + 4 * i, _mm256_or_si256(dv, opaque));
        continue;
      }
      if (blendAlpha == 255 && AllZero(_mm256_xor_si256(a, opaque))) {
        Store(d + 4 * i, sv);
        continue;
      }
    }
    Store(d + 4 * i, MixX8(dv, sv, coverage));
  }
  for (; i < n; ++i) MixPixel(d + 4 * i, s + 4 * i, BaseCoverage(s + 4 * i, blendAlpha, useAlpha));
}

void MixCoverAvx2(uint8_t* d, const uint8_t* s, const uint8_t* cover, int n, int blendAlpha,
                  bool useAlpha) {
  const __m256i alpha = _mm256_set1_epi16(static_cast<int16_t>(blendAlpha));
  const bool plainCopyAtFull = !useAlpha && blendAlpha == 255;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, cover + i, 8);
    const __m256i dv = Load(d + 4 * i);
    if (eight == 0) {  // a wipe is mostly fully in or fully out
      Store(d + 4 * i, _mm256_or_si256(dv, Opaque()));
      continue;
    }
    const __m256i sv = Load(s + 4 * i);
    if (eight == ~uint64_t{0} && plainCopyAtFull) {
      Store(d + 4 * i, _mm256_or_si256(sv, Opaque()));
      continue;
    }
    // Each pixel's extra coverage spread over its four 16-bit lanes, in the unpack order.
    __m256i c32 = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
    c32 = _mm256_or_si256(c32, _mm256_slli_epi32(c32, 16));
    const __m256i extra[2] = {_mm256_unpacklo_epi32(c32, c32), _mm256_unpackhi_epi32(c32, c32)};
    auto coverage = [&](__m256i s16, bool high) {
      return Div255x16(_mm256_mullo_epi16(CoverageX4(s16, alpha, useAlpha), extra[high]));
    };
    Store(d + 4 * i, MixX8(dv, sv, coverage));
  }
  for (; i < n; ++i) {
    MixPixel(d + 4 * i, s + 4 * i,
             Div255(BaseCoverage(s + 4 * i, blendAlpha, useAlpha) * cover[i]));
  }
}

void MixSolidAvx2(uint8_t* d, const uint8_t* bgr, int c, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const auto b = static_cast<int16_t>(bgr[0] * c), g = static_cast<int16_t>(bgr[1] * c),
             r = static_cast<int16_t>(bgr[2] * c);
  // The colour times its coverage, fixed for the whole row, and the share d keeps.
  const __m256i part = _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0);
  const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - c));
  auto mix = [&](__m256i d16) {
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(d16, keep), part));
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i dv = Load(d + 4 * i);
    const __m256i lo = mix(_mm256_unpacklo_epi8(dv, zero));
    const __m256i hi = mix(_mm256_unpackhi_epi8(dv, zero));
    Store(d + 4 * i, _mm256_or_si256(_mm256_packus_epi16(lo, hi), Opaque()));
  }
  for (; i < n; ++i) MixPixel(d + 4 * i, bgr, c);
}

void CopyOpaqueAvx2(uint8_t* d, const uint8_t* s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) Store(d + 4 * i, _mm256_or_si256(Load(s + 4 * i), Opaque()));
  for (; i < n; ++i) {
    std::memcpy(d + 4 * i, s + 4 * i, 3);
    d[4 * i + 3] = 255;
  }
}

constexpr SpanKernels kAvx2Kernels = {"avx2", MixAvx2, MixCoverAvx2, MixSolidAvx2, CopyOpaqueAvx2};

}  // namespace

const SpanKernels* Avx2SpanKernels() {
  return &kAvx2Kernels;
}
#else
const SpanKernels* Avx2SpanKernels() {
  return nullptr;
}
#endif

}  // namespace vesk

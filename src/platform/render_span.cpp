// The renderer's hot loop: a row of straight alpha blending onto an opaque target with full
// brightness, which is what nearly every frame is made of. It computes exactly what
// PixelPainter::Paint does for that case; on x86-64 four pixels at a time with SSE2.
#include <cstring>

#include "platform/render_internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk {
namespace {

// d over-painted by s with coverage c (0..255); the result is opaque.
inline void MixPixel(uint8_t* d, const uint8_t* s, int c) {
  for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(Div255(d[k] * (255 - c) + s[k] * c));
  d[3] = 255;
}

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes; exact for lanes up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16-bit lanes: the coverage of each, spread over its four lanes.
inline __m128i CoverageX2(__m128i s, __m128i blendAlpha, bool useAlpha) {
  if (!useAlpha) return blendAlpha;
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  return Div255x8(_mm_mullo_epi16(a, blendAlpha));
}

inline __m128i MixX2(__m128i d, __m128i s, __m128i c) {
  __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), c);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_mullo_epi16(s, c)));
}

// Returns the number of pixels done (a multiple of four).
int MixSse2(uint8_t* d, const uint8_t* s, int n, int blendAlpha, bool useAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(blendAlpha));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    __m128i* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    __m128i dv = _mm_loadu_si128(dp);
    // Sprites are mostly fully transparent or fully opaque: those groups need no arithmetic
    // (coverage 0 keeps d, coverage 255 gives s, exactly as the mix would).
    if (useAlpha) {
      const __m128i a = _mm_and_si128(sv, opaque);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) {
        _mm_storeu_si128(dp, _mm_or_si128(dv, opaque));
        continue;
      }
      if (blendAlpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
        _mm_storeu_si128(dp, sv);
        continue;
      }
    }
    __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    __m128i lo = MixX2(_mm_unpacklo_epi8(dv, zero), sLo, CoverageX2(sLo, alpha, useAlpha));
    __m128i hi = MixX2(_mm_unpackhi_epi8(dv, zero), sHi, CoverageX2(sHi, alpha, useAlpha));
    __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
    _mm_storeu_si128(dp, out);
  }
  return i;
}
#endif

}  // namespace

bool PixelPainter::SimpleSpan() const {
  return (mode == BlendMode::kNone || mode == BlendMode::kAlpha) && !targetAlpha &&
         bright[0] == 255 && bright[1] == 255 && bright[2] == 255;
}

void PaintSimpleSpan(const PixelPainter& pp, uint8_t* d, const uint8_t* s, int n) {
  const int a = pp.mode == BlendMode::kNone ? 255 : pp.alpha;
  if (!pp.useAlpha && a == 255) {  // an opaque draw is a copy
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
    for (int i = 0; i < n; ++i) d[4 * i + 3] = 255;
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  i = MixSse2(d, s, n, a, pp.useAlpha);
#endif
  for (; i < n; ++i) MixPixel(d + 4 * i, s + 4 * i, pp.useAlpha ? Div255(s[4 * i + 3] * a) : a);
}

}  // namespace vesk

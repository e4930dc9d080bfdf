// The renderer's hot loops: rows of straight alpha blending onto an opaque target with full
// brightness, which is what nearly every frame is made of. They compute exactly what
// PixelPainter::Paint does for that case: plain C++ here, four pixels at a time with SSE2 (every
// x86-64 machine), and eight with AVX2 in render_span_avx2.cpp where the CPU has it.
#include <cstring>

#include "platform/render_internal.h"
#include "platform/span_kernels.h"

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

inline int BaseCoverage(const uint8_t* s, int alpha, bool useAlpha) {
  return useAlpha ? Div255(s[3] * alpha) : alpha;
}

void MixScalar(uint8_t* d, const uint8_t* s, int n, int alpha, bool useAlpha) {
  for (int i = 0; i < n; ++i, d += 4, s += 4) MixPixel(d, s, BaseCoverage(s, alpha, useAlpha));
}

void MixCoverScalar(uint8_t* d, const uint8_t* s, const uint8_t* cover, int n, int alpha,
                    bool useAlpha) {
  for (int i = 0; i < n; ++i, d += 4, s += 4)
    MixPixel(d, s, Div255(BaseCoverage(s, alpha, useAlpha) * cover[i]));
}

void MixSolidScalar(uint8_t* d, const uint8_t* bgr, int c, int n) {
  for (int i = 0; i < n; ++i, d += 4) MixPixel(d, bgr, c);
}

void CopyOpaqueScalar(uint8_t* d, const uint8_t* s, int n) {
  if (n <= 0) return;  // an empty row may come with no buffer at all
  std::memcpy(d, s, static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) d[4 * i + 3] = 255;
}

constexpr SpanKernels kScalarKernels = {"scalar", MixScalar, MixCoverScalar, MixSolidScalar,
                                        CopyOpaqueScalar};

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

inline __m128i Opaque() {
  return _mm_set1_epi32(static_cast<int>(0xff000000u));
}

// Four pixels of d over-painted by s; c(lo/hi source lanes) gives the coverage lanes.
template <class Coverage>
inline __m128i MixX4(__m128i dv, __m128i sv, Coverage coverage) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
  const __m128i lo = MixX2(_mm_unpacklo_epi8(dv, zero), sLo, coverage(sLo, false));
  const __m128i hi = MixX2(_mm_unpackhi_epi8(dv, zero), sHi, coverage(sHi, true));
  return _mm_or_si128(_mm_packus_epi16(lo, hi), Opaque());
}

void MixSse2(uint8_t* d, const uint8_t* s, int n, int blendAlpha, bool useAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(blendAlpha));
  const __m128i opaque = Opaque();
  auto coverage = [&](__m128i s16, bool) { return CoverageX2(s16, alpha, useAlpha); };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    auto* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    const __m128i dv = _mm_loadu_si128(dp);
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
    _mm_storeu_si128(dp, MixX4(dv, sv, coverage));
  }
  MixScalar(d + 4 * i, s + 4 * i, n - i, blendAlpha, useAlpha);
}

void MixCoverSse2(uint8_t* d, const uint8_t* s, const uint8_t* cover, int n, int blendAlpha,
                  bool useAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(blendAlpha));
  const bool plainCopyAtFull = !useAlpha && blendAlpha == 255;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    uint32_t four;
    std::memcpy(&four, cover + i, 4);
    auto* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    const __m128i dv = _mm_loadu_si128(dp);
    if (four == 0) {  // a wipe is mostly fully in or fully out
      _mm_storeu_si128(dp, _mm_or_si128(dv, Opaque()));
      continue;
    }
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    if (four == 0xFFFFFFFFu && plainCopyAtFull) {
      _mm_storeu_si128(dp, _mm_or_si128(sv, Opaque()));
      continue;
    }
    // Each pixel's extra coverage spread over its four 16-bit lanes.
    const __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    const __m128i c32 = _mm_unpacklo_epi16(c16, c16);
    const __m128i extra[2] = {_mm_unpacklo_epi32(c32, c32), _mm_unpackhi_epi32(c32, c32)};
    auto coverage = [&](__m128i s16, bool high) {
      return Div255x8(_mm_mullo_epi16(CoverageX2(s16, alpha, useAlpha), extra[high]));
    };
    _mm_storeu_si128(dp, MixX4(dv, sv, coverage));
  }
  MixCoverScalar(d + 4 * i, s + 4 * i, cover + i, n - i, blendAlpha, useAlpha);
}

void MixSolidSse2(uint8_t* d, const uint8_t* bgr, int c, int n) {
  const __m128i zero = _mm_setzero_si128();
  // The colour times its coverage, fixed for the whole row, and the share d keeps.
  const __m128i part =
      _mm_setr_epi16(static_cast<int16_t>(bgr[0] * c), static_cast<int16_t>(bgr[1] * c),
                     static_cast<int16_t>(bgr[2] * c), 0, static_cast<int16_t>(bgr[0] * c),
                     static_cast<int16_t>(bgr[1] * c), static_cast<int16_t>(bgr[2] * c), 0);
  const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(255 - c));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    const __m128i dv = _mm_loadu_si128(dp);
    const __m128i lo =
        Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), keep), part));
    const __m128i hi =
        Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), keep), part));
    _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(lo, hi), Opaque()));
  }
  MixSolidScalar(d + 4 * i, bgr, c, n - i);
}

void CopyOpaqueSse2(uint8_t* d, const uint8_t* s, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), _mm_or_si128(sv, Opaque()));
  }
  CopyOpaqueScalar(d + 4 * i, s + 4 * i, n - i);
}

constexpr SpanKernels kSse2Kernels = {"sse2", MixSse2, MixCoverSse2, MixSolidSse2, CopyOpaqueSse2};
#endif

const SpanKernels* Avx2IfRunnable() {
  const SpanKernels* avx2 = Avx2SpanKernels();
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  __builtin_cpu_init();  // safe however early the first draw comes
  if (avx2 != nullptr && __builtin_cpu_supports("avx2")) return avx2;
#endif
  (void)avx2;
  return nullptr;
}

const SpanKernels& ChooseSpanKernels() {
  if (const SpanKernels* avx2 = Avx2IfRunnable()) return *avx2;
#if defined(__SSE2__)
  return kSse2Kernels;
#else
  return kScalarKernels;
#endif
}

}  // namespace

const SpanKernels& ActiveSpanKernels() {
  static const SpanKernels& chosen = ChooseSpanKernels();
  return chosen;
}

std::vector<const SpanKernels*> RunnableSpanKernels() {
  std::vector<const SpanKernels*> all = {&kScalarKernels};
#if defined(__SSE2__)
  all.push_back(&kSse2Kernels);
#endif
  if (const SpanKernels* avx2 = Avx2IfRunnable()) all.push_back(avx2);
  return all;
}

bool PixelPainter::SimpleSpan() const {
  return (mode == BlendMode::kNone || mode == BlendMode::kAlpha) && !targetAlpha &&
         bright[0] == 255 && bright[1] == 255 && bright[2] == 255;
}

int PixelPainter::SpanAlpha() const {
  return mode == BlendMode::kNone ? 255 : alpha;
}

void PaintSimpleSpan(const PixelPainter& pp, uint8_t* d, const uint8_t* s, int n) {
  const SpanKernels& k = ActiveSpanKernels();
  const int a = pp.SpanAlpha();
  if (!pp.useAlpha && a == 255) return k.copyOpaque(d, s, n);  // an opaque draw is a copy
  k.mix(d, s, n, a, pp.useAlpha);
}

void PaintSimpleSpanCovered(const PixelPainter& pp, uint8_t* d, const uint8_t* s,
                            const uint8_t* cover, int n) {
  ActiveSpanKernels().mixCover(d, s, cover, n, pp.SpanAlpha(), pp.useAlpha);
}

void PaintSimpleSolidSpan(const PixelPainter& pp, uint8_t* d, const uint8_t* colour, int n) {
  ActiveSpanKernels().mixSolid(d, colour, pp.CoverageOf(colour, 255), n);
}

}  // namespace vesk

// The renderer's row kernels: straight alpha blending of one row onto an opaque target, in
// every form the axis-aligned draws need. There is one set per instruction level (plain C++,
// SSE2, AVX2); all give the same bytes, and the widest one the CPU runs is chosen once, on first
// use. This header holds only plain declarations so the AVX2 unit, built with wider instructions,
// shares no inline code with the rest of the program.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk {

struct SpanKernels {
  const char* name;
  // d over-painted by s for n pixels, with coverage c = Div255(s.alpha * alpha) (useAlpha) or
  // alpha: d = Div255(d × (255 − c) + s × c) per colour byte; d's alpha becomes 255.
  void (*mix)(uint8_t* d, const uint8_t* s, int n, int alpha, bool useAlpha);
  // As mix, with an extra coverage byte per pixel: c = Div255(c × cover[i]).
  void (*mixCover)(uint8_t* d, const uint8_t* s, const uint8_t* cover, int n, int alpha,
                   bool useAlpha);
  // d over-painted by one colour (blue, green, red) at coverage c for n pixels.
  void (*mixSolid)(uint8_t* d, const uint8_t* bgr, int c, int n);
  // d = s with alpha 255, in one pass.
  void (*copyOpaque)(uint8_t* d, const uint8_t* s, int n);
};

// The kernels this CPU runs best, chosen on the first call.
const SpanKernels& ActiveSpanKernels();
// Every kernel set compiled in that this CPU can run, plain C++ first.
std::vector<const SpanKernels*> RunnableSpanKernels();

// The AVX2 set (render_span_avx2.cpp); null when the build has none.
const SpanKernels* Avx2SpanKernels();

}  // namespace vesk

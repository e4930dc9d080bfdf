// Every compiled kernel set this CPU can run gives the same bytes as the plain C++ set, which
// the per-pixel rule tests (render_blend_test.cpp) pin down.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/span_kernels.h"

namespace vesk {
namespace {

// Rows that reach every branch: runs of fully transparent and fully opaque pixels (the groups the
// vector kernels skip), runs of zero and full extra coverage, and noise; lengths that leave every
// tail size.
struct Rows {
  std::vector<uint8_t> d, s, cover;
};

Rows MakeRows(int n, uint32_t seed) {
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xff; };
  Rows r;
  for (int i = 0; i < n; ++i) {
    const int run = (i / 16) % 4;  // transparent, opaque, noise, noise
    for (int k = 0; k < 3; ++k) {
      r.d.push_back(uint8_t(next()));
      r.s.push_back(uint8_t(next()));
    }
    r.d.push_back(uint8_t(next()));
    r.s.push_back(run == 0 ? 0 : run == 1 ? 255 : uint8_t(next()));
    r.cover.push_back(run == 0 ? 255 : run == 1 ? 0 : uint8_t(next()));
  }
  return r;
}

TEST(SpanKernelsTest, EveryCompiledPathGivesTheSameBytes) {
  const std::vector<const SpanKernels*> all = RunnableSpanKernels();
  ASSERT_GE(all.size(), 1u);
  const SpanKernels& ref = *all[0];
  ASSERT_STREQ(ref.name, "scalar");
#if defined(__x86_64__)
  ASSERT_GE(all.size(), 2u) << "the SSE2 set is always built on x86-64";
#endif
  for (const SpanKernels* k : all) {
    SCOPED_TRACE(k->name);
    for (int n : {0, 1, 3, 4, 7, 8, 9, 15, 17, 31, 200}) {
      const Rows r = MakeRows(n, uint32_t(n) * 7919u + 1);
      for (int alpha : {0, 1, 128, 254, 255}) {
        for (bool useAlpha : {true, false}) {
          std::vector<uint8_t> want = r.d, got = r.d;
          ref.mix(want.data(), r.s.data(), n, alpha, useAlpha);
          k->mix(got.data(), r.s.data(), n, alpha, useAlpha);
          ASSERT_EQ(got, want) << "mix n " << n << " alpha " << alpha << " useAlpha " << useAlpha;
          want = got = r.d;
          ref.mixCover(want.data(), r.s.data(), r.cover.data(), n, alpha, useAlpha);
          k->mixCover(got.data(), r.s.data(), r.cover.data(), n, alpha, useAlpha);
          ASSERT_EQ(got, want) << "mixCover n " << n << " alpha " << alpha << " useAlpha "
                               << useAlpha;
        }
        const uint8_t colour[3] = {17, 200, 255};
        std::vector<uint8_t> want = r.d, got = r.d;
        ref.mixSolid(want.data(), colour, alpha, n);
        k->mixSolid(got.data(), colour, alpha, n);
        ASSERT_EQ(got, want) << "mixSolid n " << n << " coverage " << alpha;
      }
      std::vector<uint8_t> want = r.d, got = r.d;
      ref.copyOpaque(want.data(), r.s.data(), n);
      k->copyOpaque(got.data(), r.s.data(), n);
      ASSERT_EQ(got, want) << "copyOpaque n " << n;
    }
  }
}

// The set in use is the widest one this CPU runs, and stays the same.
TEST(SpanKernelsTest, ActiveSetIsTheWidestRunnable) {
  const std::vector<const SpanKernels*> all = RunnableSpanKernels();
  EXPECT_EQ(&ActiveSpanKernels(), all.back());
  EXPECT_EQ(&ActiveSpanKernels(), &ActiveSpanKernels());
}

}  // namespace
}  // namespace vesk

// Lane arithmetic of the corner family's derivative stencils: one formula, written once over these
// policies, serves the scalar tails and the eight-pixel groups. Float sources add in single
// precision; bytes are widened to 16 bits, and no value of the Sobel 3x3 / 5x5 or Scharr stencils
// leaves the 16-bit range, so the 32-bit scalar arithmetic gives the 16-bit lane results.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk::corners {

struct Vec32f {
    using V = __m256;
    static OZK_INLINE V load(const float* p) { return simd::loadu8f(p); }
    static OZK_INLINE V add(V a, V b) { return _mm256_add_ps(a, b); }
    static OZK_INLINE V sub(V a, V b) { return _mm256_sub_ps(a, b); }
    static OZK_INLINE V mul(V a, int k) { return _mm256_mul_ps(a, _mm256_set1_ps(float(k))); }
    static OZK_INLINE void store(float* p, V v) { simd::storeu8f(p, v); }
};
struct Ops32f {
    using S = float;
    using D = float;
    using V = float;
    using Vec = Vec32f;
    static OZK_INLINE V load(const float* p) { return *p; }
    static OZK_INLINE V add(V a, V b) { return a + b; }
    static OZK_INLINE V sub(V a, V b) { return a - b; }
    static OZK_INLINE V mul(V a, int k) { return a * float(k); }
    static OZK_INLINE void store(float* p, V v) { *p = v; }
};

struct Vec8u16s {
    using V = __m128i;
    static OZK_INLINE V load(const uint8_t* p) { return simd::widenLo8u16(simd::loadLow64(p)); }
    static OZK_INLINE V add(V a, V b) { return _mm_add_epi16(a, b); }
    static OZK_INLINE V sub(V a, V b) { return _mm_sub_epi16(a, b); }
    static OZK_INLINE V mul(V a, int k) { return _mm_mullo_epi16(a, _mm_set1_epi16(int16_t(k))); }
    static OZK_INLINE void store(int16_t* p, V v) { simd::storeu(p, v); }
};
struct Ops8u16s {
    using S = uint8_t;
    using D = int16_t;
    using V = int32_t;
    using Vec = Vec8u16s;
    static OZK_INLINE V load(const uint8_t* p) { return *p; }
    static OZK_INLINE V add(V a, V b) { return a + b; }
    static OZK_INLINE V sub(V a, V b) { return a - b; }
    static OZK_INLINE V mul(V a, int k) { return a * k; }
    static OZK_INLINE void store(int16_t* p, V v) { *p = int16_t(v); }
};

// Runs f(ops, x) over a row of w pixels: eight-pixel groups with the vector policy, then the
// scalar policy one pixel at a time.
template <class O, class F>
OZK_INLINE void forEachGroup(int32_t w, F f) {
    int32_t x = 0;
    for (; x + 8 <= w; x += 8) f(typename O::Vec{}, x);
    for (; x < w; ++x) f(O{}, x);
}

}  // namespace ozk::corners

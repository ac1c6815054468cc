// One output row (or row pair) of the sub-pixel copies: eight pixels per step while the two
// samples of each pixel are readable, then pixel by pixel. Vector and scalar paths give the same
// values (the float sums are formed in the same order, the Q14 sums are exact).
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "motion/subpix.h"

namespace ozk {

// (tl a + tr b) + (bl c + br d): the one bilinear grouping of every float kernel, for a float
// or eight float lanes.
template <class V>
OZK_INLINE V bilinear(V a, V b, V c, V d, V tl, V tr, V bl, V br) {
    return (tl * a + tr * b) + (bl * c + br * d);
}

struct SubpixLanes {
    __m256 tl, tr, bl, br, ratio;
    explicit SubpixLanes(const SubpixWeights& w)
        : tl(_mm256_set1_ps(w.wTL[0])), tr(_mm256_set1_ps(w.wTR[0])), bl(_mm256_set1_ps(w.wBL[0])),
          br(_mm256_set1_ps(w.wBR[0])), ratio(_mm256_set1_ps(w.ratio[0])) {}
};

// Direct rows: out = bilinear(r0[x], r0[x + 1], r1[x], r1[x + 1]).
template <class S>
OZK_INLINE void subpixRowDirect(const S* r0, const S* r1, float* d, int32_t width, const SubpixWeights& w) {
    const SubpixLanes v(w);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8)
        simd::storeu8f(d + x, bilinear(simd::load8AsFloat(r0 + x), simd::load8AsFloat(r0 + x + 1), simd::load8AsFloat(r1 + x),
                                       simd::load8AsFloat(r1 + x + 1), v.tl, v.tr, v.bl, v.br));
    for (; x < width; ++x)
        d[x] = bilinear(float(r0[x]), float(r0[x + 1]), float(r1[x]), float(r1[x + 1]), w.wTL[0], w.wTR[0], w.wBL[0],
                        w.wBR[0]);
}

// A row pair from three source rows: m = bl c + br d serves row y as its lower part and row y + 1,
// times ratio, as its upper part.
template <class V>
OZK_INLINE void pairValues(V a, V b, V c, V d, V e, V f, V tl, V tr, V bl, V br, V ratio, V& o0, V& o1) {
    const V m = bl * c + br * d;
    o0 = (tl * a + tr * b) + m;
    o1 = ratio * m + (bl * e + br * f);
}

template <class S>
OZK_INLINE void subpixRowPair(const S* r0, const S* r1, const S* r2, float* d0, float* d1, int32_t width,
                              const SubpixWeights& w) {
    const SubpixLanes v(w);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256 o0, o1;
        pairValues(simd::load8AsFloat(r0 + x), simd::load8AsFloat(r0 + x + 1), simd::load8AsFloat(r1 + x), simd::load8AsFloat(r1 + x + 1),
                   simd::load8AsFloat(r2 + x), simd::load8AsFloat(r2 + x + 1), v.tl, v.tr, v.bl, v.br, v.ratio, o0, o1);
        simd::storeu8f(d0 + x, o0);
        simd::storeu8f(d1 + x, o1);
    }
    for (; x < width; ++x)
        pairValues(float(r0[x]), float(r0[x + 1]), float(r1[x]), float(r1[x + 1]), float(r2[x]), float(r2[x + 1]),
                   w.wTL[0], w.wTR[0], w.wBL[0], w.wBR[0], w.ratio[0], d0[x], d1[x]);
}

// The same with the first two source rows already converted (columns x and x + 1 in a / b).
template <class S>
OZK_INLINE void subpixRowPairConverted(const float* a0, const float* b0, const float* a1, const float* b1,
                                       const S* r2, float* d0, float* d1, int32_t width, const SubpixWeights& w) {
    const SubpixLanes v(w);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256 o0, o1;
        pairValues(simd::loadu8f(a0 + x), simd::loadu8f(b0 + x), simd::loadu8f(a1 + x), simd::loadu8f(b1 + x),
                   simd::load8AsFloat(r2 + x), simd::load8AsFloat(r2 + x + 1), v.tl, v.tr, v.bl, v.br, v.ratio, o0, o1);
        simd::storeu8f(d0 + x, o0);
        simd::storeu8f(d1 + x, o1);
    }
    for (; x < width; ++x)
        pairValues(a0[x], b0[x], a1[x], b1[x], float(r2[x]), float(r2[x + 1]), w.wTL[0], w.wTR[0], w.wBL[0],
                   w.wBR[0], w.ratio[0], d0[x], d1[x]);
}

// 16u rows: the direct value rounded in the current mode.
OZK_INLINE void subpixRow16u(const uint16_t* r0, const uint16_t* r1, uint16_t* d, int32_t width,
                             const SubpixWeights& w) {
    const SubpixLanes v(w);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i i = simd::roundToInt8(bilinear(simd::load8AsFloat(r0 + x), simd::load8AsFloat(r0 + x + 1), simd::load8AsFloat(r1 + x),
                                                     simd::load8AsFloat(r1 + x + 1), v.tl, v.tr, v.bl, v.br));
        simd::storeu(d + x, simd::packSat32s16u(simd::lo128(i), simd::hi128(i)));
    }
    for (; x < width; ++x)
        d[x] = saturate<uint16_t>(roundCurrent(bilinear(float(r0[x]), float(r0[x + 1]), float(r1[x]), float(r1[x + 1]),
                                                        w.wTL[0], w.wTR[0], w.wBL[0], w.wBR[0])));
}

// Q14 rows: (a tl + b tr + c bl + d br + addend) >> shift, eight pixels per multiply-add pass.
OZK_INLINE int32_t q14Value(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const SubpixWeightsQ14& w) {
    const int32_t s = int32_t(a * w.top[0] + b * w.top[1] + c * w.bottom[0] + d * w.bottom[1]) + w.addend[0];
    return s >> int32_t(w.shift);
}

// Eight Q14 pixels from x (reads columns x .. x + 8 of both rows).
template <class D>
OZK_INLINE void q14Block(const uint8_t* r0, const uint8_t* r1, D* dst, int32_t x, __m128i top, __m128i bottom,
                         __m128i add, __m128i count) {
    const __m128i a = simd::widenLo8u16(simd::loadLow64(r0 + x)), b = simd::widenLo8u16(simd::loadLow64(r0 + x + 1));
    const __m128i c = simd::widenLo8u16(simd::loadLow64(r1 + x)), d = simd::widenLo8u16(simd::loadLow64(r1 + x + 1));
    const __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), top),
                                     _mm_madd_epi16(_mm_unpacklo_epi16(c, d), bottom));
    const __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), top),
                                     _mm_madd_epi16(_mm_unpackhi_epi16(c, d), bottom));
    const __m128i v = simd::packSat32s16u(_mm_sra_epi32(_mm_add_epi32(lo, add), count),
                                          _mm_sra_epi32(_mm_add_epi32(hi, add), count));
    if constexpr (sizeof(D) == 1)
        simd::storeLow64(dst + x, simd::packSat16s8u(v, v));
    else
        simd::storeu(dst + x, v);
}

// Rows of eight or more end with one block that overlaps the previous one (the same values are
// stored again), so no pixel runs singly.
template <class D>
OZK_INLINE void subpixRowQ14(const uint8_t* r0, const uint8_t* r1, D* dst, int32_t width, const SubpixWeightsQ14& w) {
    const __m128i top = simd::load(w.top), bottom = simd::load(w.bottom), add = simd::load(w.addend);
    const __m128i count = _mm_cvtsi32_si128(int32_t(w.shift));
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) q14Block(r0, r1, dst, x, top, bottom, add, count);
    if (x < width && width >= 8) {
        q14Block(r0, r1, dst, width - 8, top, bottom, add, count);
        return;
    }
    for (; x < width; ++x) {
        const int32_t v = q14Value(r0[x], r0[x + 1], r1[x], r1[x + 1], w);
        dst[x] = D(v < 0 ? 0 : (v > 65535 ? 65535 : v));
    }
}

}  // namespace ozk

// Resampling rules of the layer-down shared by the whole-image passes and the fused smoothing
// pipeline: the work-to-output conversion, the scalar interpolation and its eight-lane form.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/common.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "pyramid/layer_state.h"
#include "pyramid_kernels/down_frame.h"

namespace ozk::pyr {

// Work value to output sample: 32f as is, integers (v + 4) >> 3 limited to the type.
template <class D, class W>
OZK_INLINE D toOutput(W v) {
    if constexpr (std::is_floating_point_v<D>)
        return v;
    else
        return pyrdown::workToSample<D>(int32_t(v));
}

// Every second work value of every second work row.
template <class D, class W, int NC>
void halveWork(const W* work, int32_t workStep, D* dst, int32_t dstStep, int32_t width, int32_t height) {
    for (int32_t y = 0; 2 * y < height; ++y) {
        const W* w = work + std::ptrdiff_t(2 * y) * workStep;
        D* d = byteOffset(dst, std::ptrdiff_t(y) * dstStep);
        for (int32_t x = 0; 2 * x < width; ++x)
            for (int c = 0; c < NC; ++c) d[x * NC + c] = toOutput<D>(w[2 * x * NC + c]);
    }
}

// Linear interpolation at fraction f between a and b.
template <class W>
OZK_INLINE W interpolate(W a, W b, float f) {
    if constexpr (std::is_floating_point_v<W>)
        return f * b + (1.0f - f) * a;
    else
        return W(truncate((0.5f + float(b) * f) + float(a) * (1.0f - f)));
}

// Element e (channel e mod NC of pixel e / NC) of a row of `width` pixels resampled at `rate`:
// pixels i = trunc(rate x pixel) and i + 1 interpolated, pixel i where i + 1 lies past the row.
template <int NC, class W>
OZK_INLINE W resampledElement(const W* row, int32_t width, float rate, int32_t e) {
    const int32_t j = e / NC, c = e % NC;
    const float pos = rate * float(j);
    const int32_t i = truncate(pos);
    return i + 1 < width ? interpolate(row[i * NC + c], row[(i + 1) * NC + c], pos - float(i)) : row[i * NC + c];
}

// ---- Eight lanes at a time: the same operations in the same order as the scalar rules above ----

// Eight work values as floats (the integer conversions round as the scalar ones do).
OZK_INLINE __m256 workLanes(const int16_t* p) { return simd::load8f(p); }
OZK_INLINE __m256 workLanes(const int32_t* p) { return simd::load8f(p); }
OZK_INLINE __m256 workLanes(const float* p) { return simd::loadu8f(p); }

// interpolate() on eight lanes, g = 1 - f; the integer work types come back truncated, as int32
// lanes in two halves (16-bit work values wrapped to 16 bits, as the conversion to W does).
template <class W>
OZK_INLINE __m256 interpolate8(__m256 a, __m256 b, __m256 f, __m256 g) {
    if constexpr (std::is_floating_point_v<W>)
        return _mm256_add_ps(_mm256_mul_ps(f, b), _mm256_mul_ps(g, a));
    else
        return _mm256_add_ps(_mm256_add_ps(_mm256_set1_ps(0.5f), _mm256_mul_ps(b, f)), _mm256_mul_ps(a, g));
}
template <class W>
OZK_INLINE void workValues8(__m256 v, __m128i& lo, __m128i& hi) {
    const __m256i t = simd::truncToInt8(v);
    lo = simd::lo128(t);
    hi = simd::hi128(t);
    if constexpr (sizeof(W) == 2) {
        lo = simd::low16s32(lo);
        hi = simd::low16s32(hi);
    }
}

// Eight interpolated values stored as work values (D = W, Output false) or as output samples
// (toOutput of each).
template <class D, class W, bool Output>
OZK_INLINE void store8(D* p, __m256 v) {
    if constexpr (std::is_floating_point_v<W>) {
        simd::storeu8f(p, v);
    } else {
        __m128i lo, hi;
        workValues8<W>(v, lo, hi);
        if constexpr (Output) {
            simd::storeSat8<D>(p, simd::join(pyrdown::workToSample4(lo), pyrdown::workToSample4(hi)));
        } else if constexpr (sizeof(W) == 2) {
            simd::storeu(p, simd::packSat32s16s(lo, hi));  // already in range: the pack keeps them
        } else {
            simd::storeu32(p, simd::join(lo, hi));
        }
    }
}

// The samples at row[at[l]] (a) and row[at[l] + 1] (b) of eight lanes as floats, one load per
// neighbour pair: 16-bit pairs as one 32-bit word, 32-bit pairs as one 64-bit word.
OZK_INLINE void neighbours8(const int16_t* row, const int32_t* at, __m256& a, __m256& b) {
    auto pairs = [&](int l) {
        __m128i v = _mm_cvtsi32_si128(loadElement(reinterpret_cast<const int32_t*>(row + at[l])));
        v = _mm_insert_epi32(v, loadElement(reinterpret_cast<const int32_t*>(row + at[l + 1])), 1);
        v = _mm_insert_epi32(v, loadElement(reinterpret_cast<const int32_t*>(row + at[l + 2])), 2);
        return _mm_insert_epi32(v, loadElement(reinterpret_cast<const int32_t*>(row + at[l + 3])), 3);
    };
    const __m128i lo = pairs(0), hi = pairs(4);
    a = simd::toFloat8(simd::low16s32(lo), simd::low16s32(hi));
    b = simd::toFloat8(simd::high16s32(lo), simd::high16s32(hi));
}
template <class W>
OZK_INLINE void neighbours8(const W* row, const int32_t* at, __m256& a, __m256& b) {
    static_assert(sizeof(W) == 4);
    auto two = [&](int l) {
        const __m128 v = _mm_castsi128_ps(simd::loadLow64(row + at[l]));
        return _mm_loadh_pi(v, reinterpret_cast<const __m64*>(row + at[l + 1]));
    };
    auto four = [&](int l, __m128& ea, __m128& eb) {
        const __m128 p = two(l), q = two(l + 2);
        ea = _mm_shuffle_ps(p, q, _MM_SHUFFLE(2, 0, 2, 0));
        eb = _mm_shuffle_ps(p, q, _MM_SHUFFLE(3, 1, 3, 1));
    };
    __m128 a0, b0, a1, b1;
    four(0, a0, b0);
    four(4, a1, b1);
    if constexpr (std::is_floating_point_v<W>) {
        a = simd::join(a0, a1);
        b = simd::join(b0, b1);
    } else {
        a = simd::toFloat8(_mm_castps_si128(a0), _mm_castps_si128(a1));
        b = simd::toFloat8(_mm_castps_si128(b0), _mm_castps_si128(b1));
    }
}

// One-channel outputs 0 .. the returned count - 1 of a work row into out, eight at a time while
// every sample of the eight has its right neighbour inside the row. The positions and fractions
// are those of the scalar rule (rate * float(j), truncated).
template <class W>
int32_t resampleRow8(const W* row, W* out, int32_t width, int32_t dstW, float rate) {
    const __m256 r = _mm256_set1_ps(rate), one = _mm256_set1_ps(1.0f);
    __m128i jlo = _mm_setr_epi32(0, 1, 2, 3), jhi = _mm_setr_epi32(4, 5, 6, 7);
    const __m128i eight = _mm_set1_epi32(8);
    alignas(32) int32_t at[8];
    int32_t j = 0;
    for (; dstW - j >= 8; j += 8) {
        const __m256 pos = _mm256_mul_ps(r, _mm256_cvtepi32_ps(simd::join(jlo, jhi)));
        const __m256i i = simd::truncToInt8(pos);
        simd::store32(at, i);
        if (at[7] < 0 || int64_t(at[7]) + 1 >= width) break;  // positions never decrease along the row
        __m256 a, b;
        neighbours8(row, at, a, b);
        const __m256 f = _mm256_sub_ps(pos, _mm256_cvtepi32_ps(i));
        store8<W, W, false>(out + j, interpolate8<W>(a, b, f, _mm256_sub_ps(one, f)));
        jlo = _mm_add_epi32(jlo, eight);
        jhi = _mm_add_epi32(jhi, eight);
    }
    return j;
}

// The three channels of one pixel and the next element as four float lanes (integer work values
// converted exactly).
OZK_INLINE __m128 pixelLanes(const int16_t* p) { return _mm_cvtepi32_ps(simd::load4i32(p)); }
OZK_INLINE __m128 pixelLanes(const int32_t* p) { return _mm_cvtepi32_ps(simd::load4i32(p)); }
OZK_INLINE __m128 pixelLanes(const float* p) { return _mm_loadu_ps(p); }

// interpolate() on four lanes, g = 1 - f, stored as four work values at p (integers truncated,
// 16-bit ones wrapped as the conversion to W does).
template <class W>
OZK_INLINE void interpolateStore4(W* p, __m128 a, __m128 b, __m128 f, __m128 g) {
    if constexpr (std::is_floating_point_v<W>) {
        _mm_storeu_ps(p, _mm_add_ps(_mm_mul_ps(f, b), _mm_mul_ps(g, a)));
    } else {
        const __m128 v = _mm_add_ps(_mm_add_ps(_mm_set1_ps(0.5f), _mm_mul_ps(b, f)), _mm_mul_ps(a, g));
        const __m128i t = _mm_cvttps_epi32(v);
        if constexpr (sizeof(W) == 2) {
            const __m128i w = simd::low16s32(t);
            simd::storeLow64(p, simd::packSat32s16s(w, w));
        } else {
            simd::storeu(p, t);
        }
    }
}

// Three-channel outputs 0 .. the returned count - 1 of a work row into out, a pixel's three
// channels at a time in four lanes, eight pixels per step while the step's last pixel has two
// pixels to its right in the row (the fourth lane reads the next pixel's first channel) and
// another output after it (the fourth lane's store lands on that output's first channel, which
// is written after it). Positions and fractions as in the scalar rule.
template <class W>
int32_t resampleRow8C3(const W* row, W* out, int32_t width, int32_t dstW, float rate) {
    const __m256 r = _mm256_set1_ps(rate);
    const __m128 one = _mm_set1_ps(1.0f);
    __m128i jlo = _mm_setr_epi32(0, 1, 2, 3), jhi = _mm_setr_epi32(4, 5, 6, 7);
    const __m128i eight = _mm_set1_epi32(8);
    alignas(32) int32_t at[8];
    alignas(32) float frac[8];
    int32_t j = 0;
    for (; dstW - j > 8; j += 8) {
        const __m256 pos = _mm256_mul_ps(r, _mm256_cvtepi32_ps(simd::join(jlo, jhi)));
        const __m256i i = simd::truncToInt8(pos);
        simd::store32(at, i);
        if (at[7] < 0 || int64_t(at[7]) + 2 >= width) break;  // positions never decrease along the row
        _mm256_store_ps(frac, _mm256_sub_ps(pos, _mm256_cvtepi32_ps(i)));
        for (int l = 0; l < 8; ++l) {
            const W* a = row + std::ptrdiff_t(at[l]) * 3;
            const __m128 f = _mm_set1_ps(frac[l]);
            interpolateStore4<W>(out + std::ptrdiff_t(j + l) * 3, pixelLanes(a), pixelLanes(a + 3), f, _mm_sub_ps(one, f));
        }
        jlo = _mm_add_epi32(jlo, eight);
        jhi = _mm_add_epi32(jhi, eight);
    }
    return j;
}

// The fused smoothing and resampling of an 8u layer at a fractional rate (large
// images, not halving), over the state's work buffer of areaElements 16-bit values. Returns false,
// having written nothing, where the taps or the buffer do not allow it.
bool fusedLayerDown_8u_C1(const uint8_t* src, int32_t srcStep, int32_t w, int32_t h, uint8_t* dst, int32_t dstStep,
                          int32_t dstW, int32_t dstH, const PyramidLayerState* st, int32_t shift, int64_t areaElements);
// The same for 8u three-channel layers.
bool fusedLayerDown_8u_C3(const uint8_t* src, int32_t srcStep, int32_t w, int32_t h, uint8_t* dst, int32_t dstStep,
                          int32_t dstW, int32_t dstH, const PyramidLayerState* st, int32_t shift, int64_t areaElements);

}  // namespace ozk::pyr

// Column kernels for 16s rows (into 8s, 8u and 16s), 16u rows and 32f rows.
#include <immintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "filter_column/column_filter.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"
#include "frame/simd.h"

namespace ozk {
namespace {

// ---- 16s rows ------------------------------------------------------------------------------------
// Block samples are widened to 32 bits by sign-extending loads and converted exactly to float.

// Longest kernel whose scaled taps the grouped any-length path keeps on the stack.
constexpr int32_t kMaxGroupedTaps = 64;

OZK_INLINE __m256 load8Widened(const int16_t* p) { return simd::load8f(p); }

OZK_INLINE __m128 load4Widened(const int16_t* p) {
    return _mm_cvtepi32_ps(simd::widenLo16s32(simd::loadLow64(p)));
}

// Narrows eight 16-bit results (already saturated to 16 bits) to D and stores them.
template <class D>
OZK_INLINE void storeNarrowed8(D* p, __m128i w) {
    if constexpr (std::is_same_v<D, int16_t>)
        simd::storeu(p, w);
    else if constexpr (std::is_same_v<D, int8_t>)
        simd::storeLow64(p, _mm_packs_epi16(w, w));
    else
        simd::storeLow64(p, _mm_packus_epi16(w, w));
}

template <class D, bool Clamp>
OZK_INLINE void convertStore8(D* p, __m256 v) {
    const __m256i i = Clamp ? clampRound8<int16_t>(v) : simd::roundToInt8(v);
    storeNarrowed8(p, _mm_packs_epi32(_mm256_castsi256_si128(i), _mm256_extractf128_si256(i, 1)));
}

template <class D, bool Clamp>
OZK_INLINE void convertStore4(D* p, __m128 v) {
    const __m128i i = Clamp ? clampRound4<int16_t>(v) : _mm_cvtps_epi32(v);
    __m128i w = _mm_packs_epi32(i, i);
    if constexpr (std::is_same_v<D, int16_t>) {
        simd::storeLow64(p, w);
    } else {
        w = std::is_same_v<D, int8_t> ? _mm_packs_epi16(w, w) : _mm_packus_epi16(w, w);
        const int32_t four = _mm_cvtsi128_si32(w);
        std::memcpy(p, &four, 4);
    }
}

// True when every sum of the grouped 16s paths converts to 32 bits without overflow: samples are
// at most 32768 in magnitude, so |sum| <= 32768 sum(|t|) / |divisor| up to the float rounding of
// the products and sums (a relative k 2^-24 at most); keeping the bound below 2^30 leaves the sums
// far below 2^31.
OZK_INLINE bool sumsConvertUnclamped(const int16_t* taps, int32_t k, int32_t divisor) {
    int64_t magnitude = 0;
    for (int32_t l = 0; l < k; ++l) {
        const int32_t t = loadElement(taps + l);
        magnitude += t < 0 ? -t : t;
    }
    const int64_t d = divisor < 0 ? -int64_t(divisor) : int64_t(divisor);
    return magnitude * 32768 < (int64_t(1) << 30) * d;
}

// One sample computed alone: the exact integer products converted to float and added in tap
// order, then scaled by the reciprocal, rounded with the current mode and saturated.
template <class D>
OZK_INLINE D oneSample16s(const int16_t* const* rows, const int16_t* taps, int32_t k, float recip,
                          int32_t x) {
    float acc = float(int32_t(loadElement(taps)) * int32_t(loadElement(rows[0] + x)));
    for (int32_t l = 1; l < k; ++l) acc += float(int32_t(loadElement(taps + l)) * int32_t(loadElement(rows[l] + x)));
    return saturateRound<D>(recip * acc);
}

template <class D>
OZK_INLINE void tail16s(const int16_t* const* rows, D* d, const int16_t* taps, int32_t k, float recip,
                        int32_t from, int32_t width) {
    for (int32_t x = from; x < width; ++x) storeElement(d + x, oneSample16s<D>(rows, taps, k, recip, x));
}

// Length 3. Row 0 of a call sums ((s0 e0 + s1 e1) + s2 e2) in blocks of 4 (then one sample at a
// time); later rows sum s1 m + s0 (t + n) when tap 0 equals tap 2, else s2 n + (s0 t + s1 m)
// (t, m, n their three entries), in blocks of 8. Rows go in groups of up to kGroup3: across a
// block of 8 samples each entry of the group is widened once and the rows follow one another,
// the last three entries held in registers. Widening is exact, so a row's value does not depend
// on which group computes it; the blocks of 4 left after the blocks of 8 serve row 0 alone.
constexpr int32_t kGroup3 = 8;

template <class D, bool Clamp, bool Symmetric>
void column3Rows16s(const int16_t* const* src, D* dst, int32_t step, int32_t width, int32_t height,
                    const int16_t* taps, float recip) {
    const int16_t t0 = loadElement(taps), t1 = loadElement(taps + 1), t2 = loadElement(taps + 2);
    const float s0 = recip * float(t0), s1 = recip * float(t1), s2 = recip * float(t2);
    const int32_t n4 = width & ~3, n8 = width & ~7;
    const __m256 b0 = _mm256_set1_ps(s0), b1 = _mm256_set1_ps(s1),
                 b2 = _mm256_set1_ps(s2);
    auto later = [&](__m256 t, __m256 m, __m256 n) {
        return Symmetric ? _mm256_add_ps(_mm256_mul_ps(b1, m), _mm256_mul_ps(b0, _mm256_add_ps(t, n)))
                         : _mm256_add_ps(_mm256_mul_ps(b2, n), _mm256_add_ps(_mm256_mul_ps(b0, t), _mm256_mul_ps(b1, m)));
    };
    for (int32_t y0 = 0; y0 < height; y0 += kGroup3) {
        const int32_t rows = height - y0 < kGroup3 ? height - y0 : kGroup3;
        const int16_t* const* e = src + y0;
        D* d0 = dst + std::ptrdiff_t(y0) * step;
        for (int32_t x = 0; x < n8; x += 8) {
            __m256 t = load8Widened(e[0] + x), m = load8Widened(e[1] + x);
            for (int32_t i = 0; i < rows; ++i) {
                const __m256 n = load8Widened(e[i + 2] + x);
                const __m256 v = y0 + i == 0 ? _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(b0, t), _mm256_mul_ps(b1, m)),
                                                             _mm256_mul_ps(b2, n))
                                             : later(t, m, n);
                convertStore8<D, Clamp>(d0 + std::ptrdiff_t(i) * step + x, v);
                t = m;
                m = n;
            }
        }
        for (int32_t i = 0; i < rows; ++i) {
            int32_t from = n8;
            if (y0 + i == 0) {
                const __m128 a0 = _mm256_castps256_ps128(b0), a1 = _mm256_castps256_ps128(b1),
                             a2 = _mm256_castps256_ps128(b2);
                for (; from < n4; from += 4) {
                    const __m128 e0 = load4Widened(e[0] + from), e1 = load4Widened(e[1] + from),
                                 e2 = load4Widened(e[2] + from);
                    convertStore4<D, Clamp>(dst + from, _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, e0), _mm_mul_ps(a1, e1)),
                                                                   _mm_mul_ps(a2, e2)));
                }
            }
            tail16s(e + i, d0 + std::ptrdiff_t(i) * step, taps, 3, recip, from, width);
        }
    }
}

template <class D>
OzkResult column3Kernel16s(const int16_t* const* src, D* dst, int32_t step, int32_t width, int32_t height,
                           const int16_t* taps, int32_t divisor, uint8_t*) {
    const float recip = 1.0f / float(divisor);
    const float magnitude = std::fabs(float(loadElement(taps))) + std::fabs(float(loadElement(taps + 1))) +
                            std::fabs(float(loadElement(taps + 2)));
    const bool symmetric = loadElement(taps) == loadElement(taps + 2);
    if (magnitude < 65535.0f) {
        if (symmetric)
            column3Rows16s<D, false, true>(src, dst, step, width, height, taps, recip);
        else
            column3Rows16s<D, false, false>(src, dst, step, width, height, taps, recip);
    } else {
        if (symmetric)
            column3Rows16s<D, true, true>(src, dst, step, width, height, taps, recip);
        else
            column3Rows16s<D, true, false>(src, dst, step, width, height, taps, recip);
    }
    return ozkResultNoError;
}

// One row of the length-5 kernel in blocks of 4: float products of the widened samples,
// (s2 e2 + s3 e3) + (s4 e4 + (s0 e0 + s1 e1)), clamped in float. Returns where the blocks end.
template <class D>
int32_t column5NarrowRow(const int16_t* const* rows, D* d, int32_t width, const float* s) {
    const int16_t *r0 = rows[0], *r1 = rows[1], *r2 = rows[2], *r3 = rows[3], *r4 = rows[4];
    const __m128 q0 = _mm_set1_ps(s[0]), q1 = _mm_set1_ps(s[1]), q2 = _mm_set1_ps(s[2]), q3 = _mm_set1_ps(s[3]),
                 q4 = _mm_set1_ps(s[4]);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128 e0 = load4Widened(r0 + x), e1 = load4Widened(r1 + x), e2 = load4Widened(r2 + x),
                     e3 = load4Widened(r3 + x), e4 = load4Widened(r4 + x);
        const __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(q2, e2), _mm_mul_ps(q3, e3)),
                                    _mm_add_ps(_mm_mul_ps(q4, e4), _mm_add_ps(_mm_mul_ps(q0, e0), _mm_mul_ps(q1, e1))));
        convertStore4<D, true>(d + x, v);
    }
    return x;
}

// R output rows in blocks of 8 (their entries and a 16s destination on 16-byte boundaries):
// consecutive output rows share four of their five entries, so each of the R + 4 entries is
// widened once for all R rows. The same sum as column5NarrowRow.
template <class D, int R, bool Clamp = true>
int32_t column5FloatRows(const int16_t* const* rows, D* d, int32_t step, int32_t width, const float* s) {
    const __m256 c0 = _mm256_set1_ps(s[0]), c1 = _mm256_set1_ps(s[1]), c2 = _mm256_set1_ps(s[2]),
                 c3 = _mm256_set1_ps(s[3]), c4 = _mm256_set1_ps(s[4]);
    const int16_t* r[R + 4];
    for (int i = 0; i < R + 4; ++i) r[i] = rows[i];
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256 e[R + 4];
        for (int i = 0; i < R + 4; ++i) e[i] = load8Widened(r[i] + x);
        for (int i = 0; i < R; ++i)
            convertStore8<D, Clamp>(d + std::ptrdiff_t(i) * step + x,
                               _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(c2, e[i + 2]), _mm256_mul_ps(c3, e[i + 3])),
                                             _mm256_add_ps(_mm256_mul_ps(c4, e[i + 4]),
                                                           _mm256_add_ps(_mm256_mul_ps(c0, e[i]), _mm256_mul_ps(c1, e[i + 1])))));
    }
    return x;
}

// Length 5: every row reads its five entries afresh, in blocks of 8 when the entries (and a 16s
// destination row) lie on 16-byte boundaries, else in blocks of 4.
template <class D, bool Clamp>
void column5Rows16s(const int16_t* const* src, D* dst, int32_t step, int32_t width, int32_t height,
                    const int16_t* taps, int32_t divisor) {
    const float recip = 1.0f / float(divisor);
    float s[5];
    for (int l = 0; l < 5; ++l) s[l] = recip * float(loadElement(taps + l));
    constexpr int kGroup = 6;  // output rows widened together; larger groups run out of registers
    auto isWide = [&](const int16_t* const* rows, const D* d) {
        bool wide = isAligned(rows[0], 16) && isAligned(rows[1], 16) && isAligned(rows[2], 16) && isAligned(rows[3], 16) &&
                    isAligned(rows[4], 16);
        if constexpr (std::is_same_v<D, int16_t>) wide = wide && isAligned(d, 16);
        return wide;
    };
    // Groups of kGroup rows, then of 4 and 2 for what a strip leaves over.
    auto group = [&]<int R>(const int16_t* const* rows, D* d, int32_t y) {
        if (y + R > height) return false;
        for (int i = 1; i < R; ++i)
            if (!isWide(rows + i, d + std::ptrdiff_t(i) * step)) return false;
        const int32_t x = column5FloatRows<D, R, Clamp>(rows, d, step, width, s);
        for (int i = 0; i < R; ++i) tail16s(rows + i, d + std::ptrdiff_t(i) * step, taps, 5, recip, x, width);
        return true;
    };
    for (int32_t y = 0; y < height;) {
        const int16_t* const* rows = src + y;
        D* d = dst + std::ptrdiff_t(y) * step;
        const bool wide = isWide(rows, d);
        if (wide) {
            if (group.template operator()<kGroup>(rows, d, y)) {
                y += kGroup;
                continue;
            }
            if (group.template operator()<4>(rows, d, y)) {
                y += 4;
                continue;
            }
            if (group.template operator()<2>(rows, d, y)) {
                y += 2;
                continue;
            }
        }
        const int32_t x =
            wide ? column5FloatRows<D, 1, Clamp>(rows, d, step, width, s) : column5NarrowRow(rows, d, width, s);
        tail16s(rows, d, taps, 5, recip, x, width);
        ++y;
    }
}

template <class D>
OzkResult column5Kernel16s(const int16_t* const* src, D* dst, int32_t step, int32_t width, int32_t height,
                           const int16_t* taps, int32_t divisor, uint8_t*) {
    if (sumsConvertUnclamped(taps, 5, divisor))
        column5Rows16s<D, false>(src, dst, step, width, height, taps, divisor);
    else
        column5Rows16s<D, true>(src, dst, step, width, height, taps, divisor);
    return ozkResultNoError;
}

// R output rows of any length in blocks of 8: each of the R + k - 1 entries is widened once and
// added into every output row it belongs to, so each row still sums its taps in order. Returns
// where the blocks end.
template <class D, int R, bool Clamp = true>
int32_t columnFloatRows(const int16_t* const* rows, D* d, int32_t step, int32_t width, const __m256* s,
                        int32_t k) {
    // Blocks stop where the single-row path's blocks of 16 stop, so the tail is the same. Needs
    // k >= R: entries 0 .. R-1 start the rows, R .. k-1 go into all of them, the last R - 1 finish them.
    const int32_t n16 = width & ~15;
    int32_t x = 0;
    for (; x < n16; x += 8) {
        __m256 acc[R];
        for (int j = 0; j < R; ++j) {
            const __m256 e = load8Widened(rows[j] + x);
            for (int i = 0; i < j; ++i) acc[i] = _mm256_add_ps(acc[i], _mm256_mul_ps(s[j - i], e));
            acc[j] = _mm256_mul_ps(s[0], e);
        }
        for (int32_t j = R; j < k; ++j) {
            const __m256 e = load8Widened(rows[j] + x);
            for (int i = 0; i < R; ++i) acc[i] = _mm256_add_ps(acc[i], _mm256_mul_ps(s[j - i], e));
        }
        for (int t = 1; t < R; ++t) {
            const int32_t j = k - 1 + t;
            const __m256 e = load8Widened(rows[j] + x);
            for (int i = t; i < R; ++i) acc[i] = _mm256_add_ps(acc[i], _mm256_mul_ps(s[j - i], e));
        }
        for (int i = 0; i < R; ++i) convertStore8<D, Clamp>(d + std::ptrdiff_t(i) * step + x, acc[i]);
    }
    return x;
}

// Any length: groups of six, four or two output rows share their widened entries; single rows
// go in blocks of 16. Both accumulate the taps in order. Up to kMaxGroupedTaps taps, the scaled taps are
// broadcast once a call (the products then take them straight from memory).
template <class D, bool Clamp>
void columnRows16s(const int16_t* const* src, D* dst, int32_t step, int32_t width, int32_t height,
                   const int16_t* taps, int32_t k, int32_t divisor) {
    const float recip = 1.0f / float(divisor);
    const int32_t n16 = width & ~15;
    constexpr int kGroup = 4;
    auto scaledTap = [&](int32_t l) { return _mm256_set1_ps(recip * float(loadElement(taps + l))); };
    __m256 s[kMaxGroupedTaps];
    const bool held = k <= kMaxGroupedTaps;
    if (held)
        for (int32_t l = 0; l < k; ++l) s[l] = scaledTap(l);
    const bool grouped = held && k >= kGroup;
    int32_t y = 0;
    // Groups of six rows where the kernel is that long, then of four and two (larger groups run out
    // of registers).
    auto groups = [&]<int R>() {
        for (; y + R <= height; y += R) {
            const int16_t* const* rows = src + y;
            D* d = dst + std::ptrdiff_t(y) * step;
            const int32_t x = columnFloatRows<D, R, Clamp>(rows, d, step, width, s, k);
            for (int i = 0; i < R; ++i) tail16s(rows + i, d + std::ptrdiff_t(i) * step, taps, k, recip, x, width);
        }
    };
    if (grouped) {
        if (k >= 6) groups.template operator()<6>();
        groups.template operator()<kGroup>();
        groups.template operator()<kGroup / 2>();
    }
    for (; y < height; ++y) {
        const int16_t* const* rows = src + y;
        D* d = dst + std::ptrdiff_t(y) * step;
        for (int32_t x = 0; x < n16; x += 16) {
            __m256 c = held ? s[0] : scaledTap(0);
            __m256 lo = _mm256_mul_ps(c, load8Widened(rows[0] + x));
            __m256 hi = _mm256_mul_ps(c, load8Widened(rows[0] + x + 8));
            for (int32_t l = 1; l < k; ++l) {
                c = held ? s[l] : scaledTap(l);
                lo = _mm256_add_ps(lo, _mm256_mul_ps(c, load8Widened(rows[l] + x)));
                hi = _mm256_add_ps(hi, _mm256_mul_ps(c, load8Widened(rows[l] + x + 8)));
            }
            convertStore8<D, Clamp>(d + x, lo);
            convertStore8<D, Clamp>(d + x + 8, hi);
        }
        tail16s(rows, d, taps, k, recip, n16, width);
    }
}

template <class D>
OzkResult columnKernel16s(const int16_t* const* src, D* dst, int32_t step, int32_t width, int32_t height,
                          const int16_t* taps, int32_t k, int32_t divisor, uint8_t*) {
    // The bound is only worth reading the taps for where they are few.
    if (k <= kMaxGroupedTaps && sumsConvertUnclamped(taps, k, divisor))
        columnRows16s<D, false>(src, dst, step, width, height, taps, k, divisor);
    else
        columnRows16s<D, true>(src, dst, step, width, height, taps, k, divisor);
    return ozkResultNoError;
}

// ---- 16u rows ------------------------------------------------------------------------------------
// Taps as four-lane float vectors; sums in tap order, then scaled by the reciprocal, clamped to
// 0 .. 65535 and rounded with the current mode.

OZK_INLINE __m128 sum4x16u(const uint16_t* const* rows, const float* tv, int32_t k, int32_t x) {
    __m128 s = _mm_mul_ps(simd::loadu4f(tv),
                          _mm_cvtepi32_ps(_mm_cvtepu16_epi32(simd::loadLow64(rows[0] + x))));
    for (int32_t l = 1; l < k; ++l)
        s = _mm_add_ps(s, _mm_mul_ps(simd::loadu4f(tv + 4 * l),
                                     _mm_cvtepi32_ps(_mm_cvtepu16_epi32(
                                         simd::loadLow64(rows[l] + x)))));
    return s;
}

OZK_INLINE __m128i convert4x16u(__m128 s, __m128 recip) {
    __m128 v = _mm_mul_ps(s, recip);
    return clampRound4<uint16_t>(v);
}

OZK_INLINE uint16_t oneSample16u(const uint16_t* const* rows, const float* tv, int32_t k, float recip, int32_t x) {
    float s = loadElement(tv) * float(loadElement(rows[0] + x));
    for (int32_t l = 1; l < k; ++l) s += loadElement(tv + 4 * l) * float(loadElement(rows[l] + x));
    return clampRound<uint16_t>(s * recip);
}

// Block = 4 (lengths 3 and 5, the tap count fixed) or 8 (any length).
template <int K, int Block>
OzkResult column16uBody(const uint16_t* const* src, uint16_t* dst, int32_t step, int32_t width, int32_t height,
                        const float* tv, int32_t kRun, int32_t divisor) {
    const int32_t k = K > 0 ? K : kRun;
    const float recipS = 1.0f / float(divisor);
    const __m128 recip = _mm_set1_ps(recipS);
    const int32_t nBlocks = width - width % Block;
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* const* rows = src + y;
        uint16_t* d = dst + std::ptrdiff_t(y) * step;
        for (int32_t x = 0; x < nBlocks; x += Block) {
            if constexpr (Block == 4) {
                const __m128i i = convert4x16u(sum4x16u(rows, tv, k, x), recip);
                simd::storeLow64(d + x, _mm_packus_epi32(i, i));
            } else {
                const __m128i a = convert4x16u(sum4x16u(rows, tv, k, x), recip);
                const __m128i b = convert4x16u(sum4x16u(rows, tv, k, x + 4), recip);
                simd::storeu(d + x, _mm_packus_epi32(a, b));
            }
        }
        for (int32_t x = nBlocks; x < width; ++x) storeElement(d + x, oneSample16u(rows, tv, k, recipS, x));
    }
    return ozkResultNoError;
}

OZK_INLINE float* writeTapVectors16u(uint8_t* buffer, const uint16_t* taps, int32_t k) {
    float* tv = alignUpAs<float>(buffer, 16);
    for (int32_t l = 0; l < k; ++l)
        for (int i = 0; i < 4; ++i) tv[4 * l + i] = float(loadElement(taps + l));
    return tv;
}

// ---- 32f rows ------------------------------------------------------------------------------------
// Sums in tap order; whole 256-bit accesses on 32-byte boundaries, else two 128-bit halves; the
// last width mod 8 samples go through masked loads and stores.


// Tap vectors of a fixed-length kernel are loaded once; K = 0 reads them per block.
template <int K>
struct TapVectors32f {
    __m256 v[K];
    explicit TapVectors32f(const float* tv, int32_t) {
        for (int l = 0; l < K; ++l) v[l] = simd::loadu8f(tv + 8 * l);
    }
    OZK_INLINE __m256 operator[](int32_t l) const { return v[l]; }
    static constexpr int32_t count(int32_t) { return K; }
};
template <>
struct TapVectors32f<0> {
    const float* tv;
    int32_t k;
    TapVectors32f(const float* p, int32_t kRun) : tv(p), k(kRun) {}
    OZK_INLINE __m256 operator[](int32_t l) const { return simd::loadu8f(tv + 8 * l); }
    int32_t count(int32_t) const { return k; }
};

template <int K, bool SplitLoad, bool SplitStore>
void column32fRow(const float* const* rows, float* d, int32_t width, const TapVectors32f<K>& t) {
    const int32_t k = t.count(0);
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        __m256 a = _mm256_mul_ps(t[0], simd::load8fAs<SplitLoad>(rows[0] + x));
        __m256 b = _mm256_mul_ps(t[0], simd::load8fAs<SplitLoad>(rows[0] + x + 8));
        for (int32_t l = 1; l < k; ++l) {
            a = _mm256_add_ps(a, _mm256_mul_ps(t[l], simd::load8fAs<SplitLoad>(rows[l] + x)));
            b = _mm256_add_ps(b, _mm256_mul_ps(t[l], simd::load8fAs<SplitLoad>(rows[l] + x + 8)));
        }
        simd::store8fAs<SplitStore>(d + x, a);
        simd::store8fAs<SplitStore>(d + x + 8, b);
    }
    if (x + 8 <= width) {
        __m256 a = _mm256_mul_ps(t[0], simd::load8fAs<SplitLoad>(rows[0] + x));
        for (int32_t l = 1; l < k; ++l) a = _mm256_add_ps(a, _mm256_mul_ps(t[l], simd::load8fAs<SplitLoad>(rows[l] + x)));
        simd::store8fAs<SplitStore>(d + x, a);
        x += 8;
    }
    if (x < width) {
        const __m256i m = simd::laneMask8(width - x);
        __m256 a = _mm256_mul_ps(t[0], _mm256_maskload_ps(rows[0] + x, m));
        for (int32_t l = 1; l < k; ++l) a = _mm256_add_ps(a, _mm256_mul_ps(t[l], _mm256_maskload_ps(rows[l] + x, m)));
        _mm256_maskstore_ps(d + x, m, a);
    }
}

template <int K>
OzkResult column32fFixed(const float* const* src, float* dst, int32_t step, int32_t width, int32_t height,
                         const float* tapVectors) {
    const TapVectors32f<K> t(tapVectors, K);
    for (int32_t y = 0; y < height; ++y) {
        const float* const* rows = src + y;
        float* d = dst + std::ptrdiff_t(y) * step;
        bool whole = isAligned(d, 32);
        for (int l = 0; l < K; ++l) whole = whole && isAligned(rows[l], 32);
        if (whole)
            column32fRow<K, false, false>(rows, d, width, t);
        else
            column32fRow<K, true, true>(rows, d, width, t);
    }
    return ozkResultNoError;
}

}  // namespace

OzkResult colFilter3Kernel_16s8s(const int16_t* const* src, int8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    return column3Kernel16s(src, dst, dstStep, width, height, taps, divisor, buffer);
}
OzkResult colFilter5Kernel_16s8s(const int16_t* const* src, int8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    return column5Kernel16s(src, dst, dstStep, width, height, taps, divisor, buffer);
}
OzkResult colFilterKernel_16s8s(const int16_t* const* src, int8_t* dst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor,
                                uint8_t* buffer) {
    return columnKernel16s(src, dst, dstStep, width, height, taps, kernelSize, divisor, buffer);
}
OzkResult colFilter3Kernel_16s8u(const int16_t* const* src, uint8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    return column3Kernel16s(src, dst, dstStep, width, height, taps, divisor, buffer);
}
OzkResult colFilter5Kernel_16s8u(const int16_t* const* src, uint8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    return column5Kernel16s(src, dst, dstStep, width, height, taps, divisor, buffer);
}
OzkResult colFilterKernel_16s8u(const int16_t* const* src, uint8_t* dst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor,
                                uint8_t* buffer) {
    return columnKernel16s(src, dst, dstStep, width, height, taps, kernelSize, divisor, buffer);
}
OzkResult colFilter3Kernel_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    return column3Kernel16s(src, dst, dstStep, width, height, taps, divisor, buffer);
}
OzkResult colFilter5Kernel_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    return column5Kernel16s(src, dst, dstStep, width, height, taps, divisor, buffer);
}
OzkResult colFilterKernel_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                              int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor,
                              uint8_t* buffer) {
    return columnKernel16s(src, dst, dstStep, width, height, taps, kernelSize, divisor, buffer);
}

OzkResult colFilter3Body_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                             int32_t height, const float* tapVectors, int32_t divisor) {
    return column16uBody<3, 4>(src, dst, dstStep, width, height, tapVectors, 3, divisor);
}
OzkResult colFilter5Body_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                             int32_t height, const float* tapVectors, int32_t divisor) {
    return column16uBody<5, 4>(src, dst, dstStep, width, height, tapVectors, 5, divisor);
}
OzkResult colFilterBody_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                            int32_t height, const float* tapVectors, int32_t kernelSize, int32_t divisor) {
    return column16uBody<0, 8>(src, dst, dstStep, width, height, tapVectors, kernelSize, divisor);
}
OzkResult colFilter3Kernel_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const uint16_t* taps, int32_t divisor, uint8_t* buffer) {
    return colFilter3Body_16u(src, dst, dstStep, width, height, writeTapVectors16u(buffer, taps, 3), divisor);
}
OzkResult colFilter5Kernel_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const uint16_t* taps, int32_t divisor, uint8_t* buffer) {
    return colFilter5Body_16u(src, dst, dstStep, width, height, writeTapVectors16u(buffer, taps, 5), divisor);
}
OzkResult colFilterKernel_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                              int32_t height, const uint16_t* taps, int32_t kernelSize, int32_t divisor,
                              uint8_t* buffer) {
    return colFilterBody_16u(src, dst, dstStep, width, height, writeTapVectors16u(buffer, taps, kernelSize),
                             kernelSize, divisor);
}

int32_t anyRowUnaligned32(const float* const* rows, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (!isAligned(rows[i], 32)) return 1;
    return 0;
}

OzkResult colFilter3Kernel_32f(const float* const* src, float* dst, int32_t dstStep, int32_t width,
                               int32_t height, const float* tapVectors) {
    return column32fFixed<3>(src, dst, dstStep, width, height, tapVectors);
}
OzkResult colFilter5Kernel_32f(const float* const* src, float* dst, int32_t dstStep, int32_t width,
                               int32_t height, const float* tapVectors) {
    return column32fFixed<5>(src, dst, dstStep, width, height, tapVectors);
}
OzkResult colFilterKernel_32f(const float* const* src, float* dst, int32_t dstStep, int32_t width,
                              int32_t height, const float* tapVectors, int32_t kernelSize) {
    const TapVectors32f<0> t(tapVectors, kernelSize);
    const int64_t entries = int64_t(height) + kernelSize - 1;
    const bool splitLoads = anyRowUnaligned32(src, int32_t(entries)) != 0;
    for (int32_t y = 0; y < height; ++y) {
        const float* const* rows = src + y;
        float* d = dst + std::ptrdiff_t(y) * dstStep;
        const bool splitStore = !isAligned(d, 32);
        if (splitLoads)
            splitStore ? column32fRow<0, true, true>(rows, d, width, t) : column32fRow<0, true, false>(rows, d, width, t);
        else
            splitStore ? column32fRow<0, false, true>(rows, d, width, t) : column32fRow<0, false, false>(rows, d, width, t);
    }
    return ozkResultNoError;
}

}  // namespace ozk

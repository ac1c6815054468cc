// Row kernels for 16-bit signed rows, scaled by 1/divisor, rounded with the current mode and
// saturated.
//
// One channel, lengths 3 and 5: exact 32-bit sums in the interior while the taps' magnitudes add
// up to less than 65535 (no sum can leave 32 bits), otherwise products with the scaled taps
// r * tap in single precision. Any other length: runs of four taps summed exactly in 32 bits and
// added in single precision, unless a tap is -32768 or a run's magnitudes reach 65536 (then a run
// could leave 32 bits), in which case the scaled taps are used. The ends of the row multiply the
// single-precision sum by r (lengths 3, 5) or sum with the scaled taps (any length).
//
// Three channels: the interior in groups of four pixels with the scaled taps; the ends and the
// pixels outside the groups with the products tap * pixel, summed and then multiplied by r.
#include <immintrin.h>

#include <cmath>

#include "filter_row/row_common.h"
#include "filter_row/row_int.h"
#include "filter_row/row_kernels.h"
#include "frame/simd.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"

namespace ozk {

namespace {

using namespace rowint;

// Four outputs clamped from the top (a NaN gives 32767), rounded and stored.
OZK_INLINE void store4(int16_t* d, __m128 v) {
    const __m128i i = clampRound4HighFirst<int16_t>(v);
    simd::storeLow64(d, simd::packSat32s16s(i, i));
}

// Outputs 0 .. vectorCount-1 (a multiple of four) by `vec` on four elements at a time, the rest by
// `one`.
template <class Vec, class One>
OZK_INLINE void splitInterior(const int16_t* src, int16_t* dst, int32_t total, int32_t vectorCount, Vec&& vec,
                              One&& one) {
    int32_t e = 0;
    for (; e < vectorCount; e += 4) store4(dst + e, vec(src + e));
    for (; e < total; ++e) dst[e] = clampRound<int16_t>(one(src + e));
}

// ---- End sums ----------------------------------------------------------------------------------

// Products tap * pixel in single precision in tap order, times r.
template <int C>
OZK_INLINE float productSum(const int16_t* p, const int16_t* taps, int32_t k, float r) {
    float s = float(taps[0]) * float(loadElement(p));
    for (int32_t j = 1; j < k; ++j) s = s + float(taps[j]) * float(loadElement(p + C * j));
    return s * r;
}
// Exact products converted one at a time, in tap order, times r.
template <int C>
OZK_INLINE float exactProductSum(const int16_t* p, const int16_t* taps, int32_t k, float r) {
    float s = float(int32_t(taps[0]) * loadElement(p));
    for (int32_t j = 1; j < k; ++j) s = s + float(int32_t(taps[j]) * loadElement(p + C * j));
    return s * r;
}
// Pixels times the scaled taps (f[4j] the first copy of r * tap j), in tap order.
template <int C>
OZK_INLINE float scaledTapSum(const int16_t* p, const float* f, int32_t k) {
    float s = float(loadElement(p)) * f[0];
    for (int32_t j = 1; j < k; ++j) s = s + float(loadElement(p + C * j)) * f[4 * j];
    return s;
}

template <int C, class Sum>
OZK_INLINE void endPixel(const int16_t* win, int16_t* out, Sum&& sum) {
    for (int c = 0; c < C; ++c) out[c] = clampRound<int16_t>(sum(win + c));
}

// Scaled taps r * tap j, each four times.
OZK_INLINE float* writeScaledTaps(float* f, const int16_t* t, int32_t k, float r) {
    for (int32_t j = 0; j < k; ++j)
        for (int l = 0; l < 4; ++l) f[4 * j + l] = float(t[j]) * r;
    return f;
}

OZK_INLINE bool integerPathFixed(const int16_t* t, int k) {
    float s = std::fabs(float(t[0]));
    for (int j = 1; j < k; ++j) s = s + std::fabs(float(t[j]));
    return s < 65535.0f;
}

// Any length: no tap -32768, and no run of four taps whose magnitudes reach 65536.
OZK_INLINE bool integerPathAny(const int16_t* t, int32_t k) {
    for (int32_t j = 0; j < k; ++j)
        if (t[j] == -32768) return false;
    for (int32_t g = 0; g + 4 <= k; g += 4) {
        int32_t m = 0;
        for (int i = 0; i < 4; ++i) m += t[g + i] < 0 ? -t[g + i] : t[g + i];
        if (m > 65535) return false;
    }
    return true;
}

// Vector outputs of the symmetric and float-tap interiors of lengths 3 and 5: four a step while
// at least eight remain.
OZK_INLINE int32_t fourWhileEight(int32_t n) { return n >= 8 ? 4 * ((n - 4) / 4) : 0; }

}  // namespace

// ---- One-channel interiors -----------------------------------------------------------------------

void rowInterior3Kernel_16s_C1(const int16_t* src, int16_t* dst, const void* record, int32_t n) {
    interiorExact<int16_t, 1, 3, TapForm::Broadcast, true>(src, dst, record,
                                                           static_cast<const uint8_t*>(record) + 80, n, 3);
}
void rowInterior5Kernel_16s_C1(const int16_t* src, int16_t* dst, const void* record, int32_t n) {
    interiorExact<int16_t, 1, 5, TapForm::Broadcast, true>(src, dst, record,
                                                           static_cast<const uint8_t*>(record) + 80, n, 5);
}

void rowInterior3FloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n) {
    if (n < 1) return;
    const __m128 f0 = simd::load4f(f), f1 = simd::load4f(f + 4), f2 = simd::load4f(f + 8);
    splitInterior(
        src, dst, n, n & ~3,
        [&](const int16_t* p) {
            return _mm_add_ps(_mm_add_ps(_mm_mul_ps(simd::load4AsFloat(p), f0), _mm_mul_ps(simd::load4AsFloat(p + 1), f1)),
                              _mm_mul_ps(simd::load4AsFloat(p + 2), f2));
        },
        [&](const int16_t* p) { return scaledTapSum<1>(p, f, 3); });
}

void rowInterior3SymFloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n) {
    if (n < 1) return;
    const __m128 f0 = simd::load4f(f), f1 = simd::load4f(f + 4);
    splitInterior(
        src, dst, n, fourWhileEight(n),
        [&](const int16_t* p) {
            return _mm_add_ps(_mm_mul_ps(_mm_add_ps(simd::load4AsFloat(p), simd::load4AsFloat(p + 2)), f0), _mm_mul_ps(simd::load4AsFloat(p + 1), f1));
        },
        [&](const int16_t* p) { return (float(p[0]) * f[0] + float(p[1]) * f[4]) + float(p[2]) * f[0]; });
}

void rowInterior5FloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n) {
    if (n < 1) return;
    splitInterior(
        src, dst, n, n & ~3,
        [&](const int16_t* p) {
            __m128 s = _mm_mul_ps(simd::load4AsFloat(p), simd::load4f(f));
            for (int j = 1; j < 5; ++j) s = _mm_add_ps(s, _mm_mul_ps(simd::load4AsFloat(p + j), simd::load4f(f + 4 * j)));
            return s;
        },
        [&](const int16_t* p) { return scaledTapSum<1>(p, f, 5); });
}

void rowInterior5SymFloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n) {
    if (n < 1) return;
    const __m128 f2 = simd::load4f(f + 8), f3 = simd::load4f(f + 12), f4 = simd::load4f(f + 16);
    splitInterior(
        src, dst, n, fourWhileEight(n),
        [&](const int16_t* p) {
            const __m128 outer = _mm_mul_ps(_mm_add_ps(simd::load4AsFloat(p), simd::load4AsFloat(p + 4)), f4);
            const __m128 inner = _mm_add_ps(_mm_mul_ps(_mm_add_ps(simd::load4AsFloat(p + 1), simd::load4AsFloat(p + 3)), f3),
                                            _mm_mul_ps(simd::load4AsFloat(p + 2), f2));
            return _mm_add_ps(outer, inner);
        },
        [&](const int16_t* p) { return scaledTapSum<1>(p, f, 5); });
}

// Runs of three scaled taps, ((acc + f0 p0) + (f1 p1 + f2 p2)), then the rest one at a time.
void rowInteriorFloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n, int32_t k) {
    auto vterm = [&](__m128 px, int32_t j) { return _mm_mul_ps(px, simd::load4f(f + 4 * j)); };
    auto term = [&](float px, int32_t j) { return px * f[4 * j]; };
    const int32_t runs = k / 3;
    splitInterior(
        src, dst, n, n & ~3,
        [&](const int16_t* p) {
            __m128 acc = _mm_setzero_ps();
            for (int32_t g = 0; g < runs; ++g) {
                const int32_t j = 3 * g;
                acc = _mm_add_ps(_mm_add_ps(acc, vterm(simd::load4AsFloat(p + j), j)),
                                 _mm_add_ps(vterm(simd::load4AsFloat(p + j + 1), j + 1), vterm(simd::load4AsFloat(p + j + 2), j + 2)));
            }
            for (int32_t j = 3 * runs; j < k; ++j) acc = _mm_add_ps(acc, vterm(simd::load4AsFloat(p + j), j));
            return acc;
        },
        [&](const int16_t* p) {
            float acc = 0.0f;
            for (int32_t g = 0; g < runs; ++g) {
                const int32_t j = 3 * g;
                acc = (acc + term(float(p[j]), j)) + (term(float(p[j + 1]), j + 1) + term(float(p[j + 2]), j + 2));
            }
            for (int32_t j = 3 * runs; j < k; ++j) acc = acc + term(float(p[j]), j);
            return acc;
        });
}

// Runs of four taps summed exactly, converted and added in single precision, then the remaining
// products one at a time; the last 8 .. 15 outputs of a row add every product on its own.
//
// The vector steps form a run's sum with two multiply-adds per four lanes (pixels j, j + 1
// interleaved against taps j, j + 1): with no tap -32768 and the run's magnitudes below 65536 the
// sum stays inside 32 bits, so it is the same integer as the products added one by one. Eight
// outputs share one 256-bit float accumulator; the float additions are those of the tap order.
namespace {

constexpr int32_t kMaxPairedRuns = 16;  // kernels up to 64 taps keep their pair fields in registers

OZK_INLINE __m128i tapPair(const int16_t* lane0, int32_t j, bool second) {
    const int32_t t0 = lane0[8 * j], t1 = second ? lane0[8 * (j + 1)] : 0;
    return simd::splatPair16(t0, t1);
}

// Eight outputs are summed in two halves, the even outputs (0, 2, 4, 6) in lanes 0-3 and the odd
// ones in lanes 4-7: a multiply-add of the pixels from p on pairs (tap j, tap j + 1) gives the
// even outputs' pair terms, one from p + 1 the odd outputs', with no interleaving. store8 puts the
// outputs back in order. The integers are those of the pixels interleaved in output order.

// Outputs 0..7 of taps g .. g + 3 (pairs (g, g+1) and (g+2, g+3)), p at output 0's pixel g.
OZK_INLINE __m256 pairSum8(const int16_t* p, __m128i pair, __m128i pair2) {
    const __m128i even = _mm_add_epi32(_mm_madd_epi16(simd::loadu(p), pair), _mm_madd_epi16(simd::loadu(p + 2), pair2));
    const __m128i odd = _mm_add_epi32(_mm_madd_epi16(simd::loadu(p + 1), pair), _mm_madd_epi16(simd::loadu(p + 3), pair2));
    return _mm256_cvtepi32_ps(simd::join(even, odd));
}

// One tap t: `single` holds (t, 0) in each 32-bit lane, so the even lanes' pixels pick it up; the
// same load shifted by one lane pair's half (0, t) serves the odd outputs.
OZK_INLINE __m256 product8(const int16_t* p, __m128i single) {
    const __m128i x = simd::loadu(p);
    return _mm256_cvtepi32_ps(simd::join(_mm_madd_epi16(x, single), _mm_madd_epi16(x, _mm_slli_epi32(single, 16))));
}

// Eight outputs in the even/odd order: scaled, clamped unless the sums are known to convert
// without overflow (then the pack saturates them to the same values), rounded, packed, reordered.
template <bool Clamp>
OZK_INLINE void store8(int16_t* d, __m256 v) {
    if constexpr (Clamp)
        v = _mm256_max_ps(_mm256_min_ps(v, _mm256_set1_ps(32767.0f)), _mm256_set1_ps(-32768.0f));
    const __m256i i = _mm256_cvtps_epi32(v);
    simd::storeu(d, simd::interleaveHalves16(_mm_packs_epi32(simd::lo128(i), simd::hi128(i))));
}

template <bool Clamp, int K>
void pairedRuns16s(const int16_t* src, int16_t* dst, const int16_t* lane0, int32_t vectorCount, int32_t kArg,
                   float r) {
    const int32_t k = K != 0 ? K : kArg;
    const int32_t blocked = k & ~3;
    __m128i pairs[2 * kMaxPairedRuns];
    for (int32_t g = 0; g < blocked; g += 4) {
        pairs[g / 2] = tapPair(lane0, g, true);
        pairs[g / 2 + 1] = tapPair(lane0, g + 2, true);
    }
    __m128i singles[3];
    for (int32_t j = blocked; j < k; ++j) singles[j - blocked] = tapPair(lane0, j, false);
    const __m256 rv = _mm256_set1_ps(r);
    for (int32_t e = 0; e < vectorCount; e += 8) {
        const int16_t* p = src + e;
        __m256 s = _mm256_setzero_ps();
        for (int32_t g = 0; g < blocked; g += 4)
            s = _mm256_add_ps(s, pairSum8(p + g, pairs[g / 2], pairs[g / 2 + 1]));
        for (int32_t j = blocked; j < k; ++j) s = _mm256_add_ps(s, product8(p + j, singles[j - blocked]));
        store8<Clamp>(dst + e, _mm256_mul_ps(s, rv));
    }
}

}  // namespace

void rowInteriorKernel_16s_C1(const int16_t* src, int16_t* dst, const void* record, int32_t n, int32_t k) {
    const __m128i* fields = static_cast<const __m128i*>(record);
    const float r = *(static_cast<const float*>(record) - 4);
    const int16_t* lane0 = static_cast<const int16_t*>(record);
    const int32_t vectorCount = n >= 16 ? 8 * ((n - 8) / 8) : 0;
    int32_t e = 0;
    if (k <= 4 * kMaxPairedRuns) {
        // |sum| <= 32768 sum(|taps|); times |r| <= 1 it converts without overflow below 2^30.
        int64_t magnitude = 0;
        for (int32_t j = 0; j < k; ++j) magnitude += lane0[8 * j] < 0 ? -lane0[8 * j] : lane0[8 * j];
        const bool clamp = magnitude * 32768 > (int64_t(1) << 30);
        // The common odd lengths get their own unrolled steps.
        auto run = [&]<int L>() {
            if (clamp)
                pairedRuns16s<true, L>(src, dst, lane0, vectorCount, k, r);
            else
                pairedRuns16s<false, L>(src, dst, lane0, vectorCount, k, r);
        };
        withUnrolledLength(k, run);
        e = vectorCount;
    }
    const __m128 rv = _mm_set1_ps(r);
    const int32_t blocked = k & ~3;
    for (; e < vectorCount; e += 8) {
        __m128 s0 = _mm_setzero_ps(), s1 = _mm_setzero_ps();
        for (int32_t g = 0; g < blocked; g += 4) {
            __m128i a0 = _mm_setzero_si128(), a1 = _mm_setzero_si128();
            for (int32_t j = g; j < g + 4; ++j)
                addProducts<TapForm::Broadcast>(simd::load8As16(src + e + j), fields + j, a0, a1);
            s0 = _mm_add_ps(s0, _mm_cvtepi32_ps(a0));
            s1 = _mm_add_ps(s1, _mm_cvtepi32_ps(a1));
        }
        for (int32_t j = blocked; j < k; ++j) {
            __m128i a0 = _mm_setzero_si128(), a1 = _mm_setzero_si128();
            addProducts<TapForm::Broadcast>(simd::load8As16(src + e + j), fields + j, a0, a1);
            s0 = _mm_add_ps(s0, _mm_cvtepi32_ps(a0));
            s1 = _mm_add_ps(s1, _mm_cvtepi32_ps(a1));
        }
        const __m128i lo = clampRound4HighFirst<int16_t>(_mm_mul_ps(s0, rv));
        const __m128i hi = clampRound4HighFirst<int16_t>(_mm_mul_ps(s1, rv));
        simd::storeu(dst + e, _mm_packs_epi32(lo, hi));
    }
    for (; e < n; ++e) {
        float s = 0.0f;
        for (int32_t j = 0; j < k; ++j) s = s + float(int32_t(lane0[8 * j]) * src[e + j]);
        dst[e] = clampRound<int16_t>(s * r);
    }
}

// ---- One-channel kernels -------------------------------------------------------------------------

OzkResult rowFilter3Kernel_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor, int32_t border,
                                  int32_t value, int32_t divisor) {
    const float r = rowScale(divisor);
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    void* rec = alignUpAs<void>(byteOffset(buffer, 24), 16);
    auto build = [&](const int16_t* row) { return buildBorderRow3_16s_C1(row, work, width, 3, anchor, border, value); };
    auto end = [&](const int16_t* win, int16_t* out) {
        endPixel<1>(win, out, [&](const int16_t* p) { return productSum<1>(p, taps, 3, r); });
    };
    if (integerPathFixed(taps, 3)) {
        writeRecord3_C1(static_cast<int16_t*>(rec), taps, true, r);
        return rowfilter::runRows<int16_t, int16_t, 1, true>(
            src, srcStep, dst, work, width, height, 3, anchor, build, end,
            [&](const int16_t* row, int16_t* out, int32_t n) { rowInterior3Kernel_16s_C1(row, out, rec, n); });
    }
    const float* f = writeScaledTaps(static_cast<float*>(rec), taps, 3, r);
    const bool sym = taps[0] == taps[2];
    return rowfilter::runRows<int16_t, int16_t, 1, true>(
        src, srcStep, dst, work, width, height, 3, anchor, build, end, [&](const int16_t* row, int16_t* out, int32_t n) {
            if (sym)
                rowInterior3SymFloatTapsKernel_16s_C1(row, out, f, n);
            else
                rowInterior3FloatTapsKernel_16s_C1(row, out, f, n);
        });
}

OzkResult rowFilter5Kernel_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor, int32_t border,
                                  int32_t value, int32_t divisor) {
    const float r = rowScale(divisor);
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    void* rec = alignUpAs<void>(byteOffset(buffer, 40), 16);
    auto build = [&](const int16_t* row) { return buildBorderRow5_16s_C1(row, work, width, 5, anchor, border, value); };
    auto end = [&](const int16_t* win, int16_t* out) {
        endPixel<1>(win, out, [&](const int16_t* p) { return productSum<1>(p, taps, 5, r); });
    };
    if (integerPathFixed(taps, 5)) {
        writeRecord5_C1(static_cast<int16_t*>(rec), taps, r);
        return rowfilter::runRows<int16_t, int16_t, 1, true>(
            src, srcStep, dst, work, width, height, 5, anchor, build, end,
            [&](const int16_t* row, int16_t* out, int32_t n) { rowInterior5Kernel_16s_C1(row, out, rec, n); });
    }
    const float* f = writeScaledTaps(static_cast<float*>(rec), taps, 5, r);
    const bool sym = taps[0] == taps[4] && taps[1] == taps[3];
    return rowfilter::runRows<int16_t, int16_t, 1, true>(
        src, srcStep, dst, work, width, height, 5, anchor, build, end, [&](const int16_t* row, int16_t* out, int32_t n) {
            if (sym)
                rowInterior5SymFloatTapsKernel_16s_C1(row, out, f, n);
            else
                rowInterior5FloatTapsKernel_16s_C1(row, out, f, n);
        });
}

OzkResult rowFilterKernel_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 int32_t value, int32_t divisor) {
    const float r = rowScale(divisor);
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    float* f = writeScaledTaps(alignUpAs<float>(byteOffset(buffer, 8 * std::ptrdiff_t(k)), 16), taps, k, r);
    const bool integer = integerPathAny(taps, k);
    const int16_t* intTaps = integer ? writeRecordAny_C1(reinterpret_cast<int16_t*>(f + 4 * k), taps, k, r) : nullptr;
    auto one = [&](const int16_t* p) { return scaledTapSum<1>(p, f, k); };
    return rowfilter::runRows<int16_t, int16_t, 1, true>(
        src, srcStep, dst, work, width, height, k, anchor,
        [&](const int16_t* row) { return buildBorderRow_16s_C1(row, work, width, k, anchor, border, value); },
        [&](const int16_t* win, int16_t* out) { endPixel<1>(win, out, one); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            if (width - k <= 15)
                for (int32_t i = 0; i < n; ++i) out[i] = clampRound<int16_t>(one(row + i));
            else if (integer)
                rowInteriorKernel_16s_C1(row, out, intTaps, n, k);
            else
                rowInteriorFloatTapsKernel_16s_C1(row, out, f, n, k);
        });
}

// ---- Three channels ------------------------------------------------------------------------------
// Groups of four pixels (twelve values) while at least five interior pixels remain.

namespace {

template <int K, class Build, class EndSum>
OZK_INLINE OzkResult rows16sC3(const int16_t* src, int32_t srcStep, int16_t** dst, int16_t* work, int32_t width,
                               int32_t height, int32_t kArg, int32_t anchor, const float* f, Build&& build,
                               EndSum&& endSum) {
    const int32_t k = K != 0 ? K : kArg;
    return rowfilter::runRows<int16_t, int16_t, 3, true>(
        src, srcStep, dst, work, width, height, k, anchor, build,
        [&](const int16_t* win, int16_t* out) { endPixel<3>(win, out, endSum); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            const int32_t grouped = n >= 5 ? 4 * ((n - 1) / 4) : 0;
            splitInterior(
                row, out, 3 * n, 3 * grouped,
                [&](const int16_t* p) {
                    __m128 s = _mm_mul_ps(simd::load4AsFloat(p), simd::load4f(f));
                    for (int32_t j = 1; j < k; ++j) s = _mm_add_ps(s, _mm_mul_ps(simd::load4AsFloat(p + 3 * j), simd::load4f(f + 4 * j)));
                    return s;
                },
                endSum);
        });
}

}  // namespace

OzkResult rowFilter3Body_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                                int32_t height, const int16_t* taps, int32_t anchor, int32_t border,
                                const int16_t* value, int32_t divisor) {
    const float r = rowScale(divisor);
    alignas(16) float f[12];
    writeScaledTaps(f, taps, 3, r);
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    return rows16sC3<3>(
        src, srcStep, dst, work, width, height, 3, anchor, f,
        [&](const int16_t* row) { return buildBorderRow<int16_t, 3, 3>(row, work, width, 3, anchor, border, value); },
        [&](const int16_t* p) { return productSum<3>(p, taps, 3, r); });
}

OzkResult rowFilter5Body_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                                int32_t height, const int16_t* taps, int32_t anchor, int32_t border,
                                const int16_t* value, int32_t divisor) {
    const float r = rowScale(divisor);
    alignas(16) float f[20];
    writeScaledTaps(f, taps, 5, r);
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    return rows16sC3<5>(
        src, srcStep, dst, work, width, height, 5, anchor, f,
        [&](const int16_t* row) { return buildBorderRow5_16s_C3(row, work, width, 5, anchor, border, value); },
        [&](const int16_t* p) { return productSum<3>(p, taps, 5, r); });
}

OzkResult rowFilterBody_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                               int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                               const int16_t* value, int32_t divisor) {
    const float r = rowScale(divisor);
    const float* f = writeScaledTaps(alignUpAs<float>(byteOffset(buffer, 24 * std::ptrdiff_t(k)), 16), taps, k, r);
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    return rows16sC3<0>(
        src, srcStep, dst, work, width, height, k, anchor, f,
        [&](const int16_t* row) { return buildBorderRow_16s_C3(row, work, width, k, anchor, border, value); },
        [&](const int16_t* p) { return exactProductSum<3>(p, taps, k, r); });
}

OzkResult rowFilter3Kernel_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor, int32_t border,
                                  const int16_t* value, int32_t divisor) {
    return rowFilter3Body_16s_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value, divisor);
}
OzkResult rowFilter5Kernel_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor, int32_t border,
                                  const int16_t* value, int32_t divisor) {
    return rowFilter5Body_16s_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value, divisor);
}
OzkResult rowFilterKernel_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 const int16_t* value, int32_t divisor) {
    return rowFilterBody_16s_C3(src, srcStep, dst, buffer, width, height, taps, k, anchor, border, value, divisor);
}

}  // namespace ozk

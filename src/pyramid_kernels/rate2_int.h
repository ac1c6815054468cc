// Rate 2 over the integer smoothing policy (down_frame.h): only the samples the halving keeps,
// bit for bit the whole-image passes followed by taking every second value of every second row.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "pyramid_kernels/down_frame.h"
#include "pyramid_kernels/rate2.h"

namespace ozk::pyrdown {

// Ring rows hold the horizontal sums at the even pixels only (ceil(width / 2) pixels of NC
// values); runRate2 runs the column pass on the even rows, which rounds each kept element as its
// place in the full row asks (block or tail element of IntPolicy::column) and writes
// (v + 4) >> 3 limited to the source type straight into the destination.
template <class S, int NC, int Taps, int HShift>
struct Rate2IntPolicy : IntPolicy<S, int32_t, NC, Taps, HShift> {
    using Base = IntPolicy<S, int32_t, NC, Taps, HShift>;
    using Src = S;
    using Base::Base;
    static constexpr bool mirroredTop = true;
    int32_t kernelSize() const { return 2 * this->r + 1; }
    int32_t kept() const { return (this->width + 1) / 2; }

    void row(const S* p, int32_t* h) const {
        if (this->narrow)
            keptRow<int32_t>(p, h);
        else
            keptRow<int64_t>(p, h);
    }

    template <class Acc>
    void keptRow(const S* p, int32_t* h) const {
        const int32_t w = this->width, m = kept(), R = this->radius();
        auto edge = [&](int32_t x) {
            for (int c = 0; c < NC; ++c)
                h[x * NC + c] = this->template hsum<Acc>([&](int32_t k) { return p[mirror(2 * x + k, w) * NC + c]; });
        };
        // Kept pixels whose taps all lie inside the row: from = ceil(R / 2) .. to - 1.
        const int32_t from = (R + 1) / 2, to = (w - 1 - R) / 2 + 1;
        int32_t x = 0;
        for (; x < from; ++x) edge(x);
        if constexpr (sizeof(S) == 2 && sizeof(Acc) == 4) {
            if (R < kMaxPairs) {
                const MadTaps taps = madTaps();
                if constexpr (NC == 1) {
                    for (; 2 * x + R + 15 <= w - 1; x += 8) {
                        simd::storeu(h + x, interior4(p + 2 * x, taps));
                        simd::storeu(h + x + 4, interior4(p + 2 * x + 8, taps));
                    }
                    for (; 2 * x + R + 7 <= w - 1; x += 4) simd::storeu(h + x, interior4(p + 2 * x, taps));
                    // The values left before the right edge from one more step, overlapping the last.
                    const int32_t last = (w - 8 - R) / 2;
                    if (x < to && last >= from && 2 * last + R + 7 <= w - 1) {
                        simd::storeu(h + last, interior4(p + 2 * last, taps));
                        x = last + 4;
                    }
                } else {
                    for (; 6 * x + 3 * R + 8 <= 3 * w; ++x) simd::storeu(h + 3 * x, interiorPixel(p + 6 * x, taps));
                }
            }
        }
        for (; x < to; ++x)
            for (int c = 0; c < NC; ++c) {
                const S* pc = p + 2 * x * NC + c;
                h[x * NC + c] = this->template hsum<Acc>([&](int32_t k) { return pc[k * NC]; });
            }
        for (; x < m; ++x) edge(x);
    }

    // The horizontal sum over 16u samples with 32-bit sums from 16-bit multiply-adds: each sample
    // enters as a - 32768 (its top bit flipped), and 32768 times the tap total is added back. Two
    // neighbouring taps share one multiply-add; no product pair can wrap (that would take two taps
    // of -32768, whose magnitudes alone rule out 32-bit sums), and the total is exact, so the
    // shifted result is hsum's. pair[i]: the taps at distances k = 2i - R and k + 1 (0 past R).
    static constexpr int32_t kMaxPairs = 32;
    struct MadTaps {
        __m128i pair[kMaxPairs];
        __m128i offset;
    };
    MadTaps madTaps() const {
        const int32_t R = this->radius();
        MadTaps m;
        int64_t total = this->tap(0);
        for (int32_t d = 1; d <= R; ++d) total += 2 * int64_t(this->tap(d));
        m.offset = _mm_set1_epi32(int32_t(uint32_t(uint64_t(total) << 15)));
        for (int32_t k = -R, i = 0; k <= R; k += 2, ++i) {
            const int32_t t0 = this->tap(k < 0 ? -k : k), t1 = k + 1 <= R ? this->tap(k + 1 < 0 ? -k - 1 : k + 1) : 0;
            m.pair[i] = simd::splatPair16(t0, t1);
        }
        return m;
    }
    // pairs(flip, k) gives the samples at distance k and k + 1 as pairs, top bits flipped.
    template <class Pairs>
    OZK_INLINE __m128i madSum(Pairs pairs, const MadTaps& m) const {
        const int32_t R = this->radius();
        const __m128i flip = _mm_set1_epi16(int16_t(0x8000));
        __m128i s = m.offset;
        for (int32_t k = -R, i = 0; k <= R; k += 2, ++i) s = _mm_add_epi32(s, _mm_madd_epi16(pairs(flip, k), m.pair[i]));
        return _mm_srai_epi32(s, HShift);
    }
    // Four kept one-channel values at pc, pc + 2, pc + 4, pc + 6: the load at distance k holds the
    // samples at k (even lanes) and k + 1 (odd lanes) of each.
    OZK_INLINE __m128i interior4(const uint16_t* pc, const MadTaps& m) const {
        return madSum([&](__m128i flip, int32_t k) { return _mm_xor_si128(simd::loadu(pc + k), flip); }, m);
    }
    // The three channels of the kept pixel at pc (and a fourth lane to be overwritten): the
    // samples of the pixels at k and k + 1 paired channel by channel (flipped as loaded, so the
    // load folds into the xor).
    OZK_INLINE __m128i interiorPixel(const uint16_t* pc, const MadTaps& m) const {
        const __m128i order = _mm_setr_epi8(0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11, 12, 13, 14, 15);
        return madSum(
            [&](__m128i flip, int32_t k) { return _mm_shuffle_epi8(_mm_xor_si128(simd::loadu(pc + 3 * k), flip), order); },
            m);
    }


    void column(int32_t* const* F, S* d) const {
        const int32_t L = kept() * NC, nb = (this->width * NC) & ~7;
        int32_t j = 0;
        if constexpr (sizeof(S) == 2) {
            if (this->narrowRing) {
                if constexpr (Taps != 0) {
                    if (this->shift > 0 && this->shift < 64) {
                        if (smallRing)
                            j = keptBlocks<true>(F, d, L, nb);
                        else
                            j = keptBlocks<false>(F, d, L, nb);
                    }
                } else {
                    for (; j + 8 <= L && full(j + 7) < nb; j += 8) store8(d + j, this->blockLanes(F, j));
                }
            }
        }
        for (; j < L; ++j)
            d[j] = workToSample<S>(full(j) < nb ? this->blockValue(this->floatSum(F, j)) : this->tailValue(F, j));
    }

    // The element's place in the full row of the kept element j.
    OZK_INLINE static int32_t full(int32_t j) { return 2 * j - j % NC; }

    // Eight work values (32-bit lanes) as output samples.
    OZK_INLINE static void store8(S* d, __m256i q) {
        simd::storeu(d, simd::packSat32s16u(workToSample4(simd::lo128(q)), workToSample4(simd::hi128(q))));
    }

    // blockLanes for three and five taps with the rows and taps held in registers. SmallRing: every
    // ring value lies below 2^24 in magnitude, so the rows convert exactly and a pair's float sum
    // is the float of its integer sum. The float taps carry the factor 2^-shift:
    // scaling by a power of two is exact at every step for these magnitudes, so the products and
    // sums are those of the unscaled taps times 2^-shift. Where no work value can reach 2^31 the
    // clamp to INT32_MAX is left out.
    template <bool SmallRing>
    int32_t keptBlocks(int32_t* const* F, S* d, int32_t L, int32_t nb) const {
        constexpr int32_t R = Taps / 2;
        const int32_t* row[2 * R + 1];
        for (int32_t i = 0; i <= 2 * R; ++i) row[i] = F[i];
        float ft[R + 1];
        for (int32_t i = 0; i <= R; ++i) ft[i] = this->ftap(i) * this->sigma;
        const __m256 big = _mm256_set1_ps(2147483648.0f);
        const __m256i maxLane = _mm256_set1_epi32(INT32_MAX);
        int32_t j = 0;
        for (; j + 8 <= L && full(j + 7) < nb; j += 8) {
            auto C = [&]() { return simd::load8f(row[R] + j); };
            auto D = [&](int32_t k) {
                if constexpr (SmallRing) {
                    return _mm256_add_ps(simd::load8f(row[R - k] + j), simd::load8f(row[R + k] + j));
                } else {
                    auto ld = [&](const int32_t* q, int32_t half) { return simd::loadu(q + j + 4 * half); };
                    return simd::toFloat8(_mm_add_epi32(ld(row[R - k], 0), ld(row[R + k], 0)),
                                          _mm_add_epi32(ld(row[R - k], 1), ld(row[R + k], 1)));
                }
            };
            const __m256 v = verticalSum8<Taps>(R, C, D, [&](int32_t k) { return ft[k]; });
            __m256i q = simd::roundToInt8(v);
            if (!boundedWork)
                q = _mm256_castps_si256(simd::select8f(_mm256_cmp_ps(v, big, _CMP_GE_OQ), _mm256_castsi256_ps(maxLane),
                                                       _mm256_castsi256_ps(q)));
            store8(d + j, q);
        }
        return j;
    }

    // Bounds from the tap magnitudes: ring values (below 2^24: smallRing) and work values (below
    // 2^30, far enough from 2^31 for the rounding of the float sums: boundedWork).
    bool smallRing = ringBound() < 16777216.0;
    bool boundedWork = ringBound() * this->tapMagnitude() * double(this->sigma) < 1073741824.0;
    double ringBound() const {
        return this->tapMagnitude() * double(std::numeric_limits<S>::max()) / double(1 << HShift) + 1.0;
    }
};

// Runs a rate-2 policy with the kernel's eleven arguments (work: the destination, workStep its
// row step in bytes).
template <class P>
OZK_INLINE void runRate2Kernel(const typename P::Src* src, int32_t srcStep, typename P::Src* dst,
                               PyramidDownKernelState* ks, int32_t dstStep, int32_t width, int32_t height,
                               int32_t kernelSize, int32_t shift, int32_t stripFlags, int32_t slot) {
    P pol(ks, width, kernelSize, shift);
    PyramidDownKernelState* st = ks->slotTable[slot];
    runRate2(pol, src, srcStep, dst, dstStep, reinterpret_cast<const typename P::Src**>(st->srcRowTable),
             reinterpret_cast<int32_t**>(st->filteredRowTable), height, stripFlags);
}

}  // namespace ozk::pyrdown

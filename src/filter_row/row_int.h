// Integer row arithmetic shared by the 8u16s and 16s kernels: tap-record fields, the conversion of
// an exact sum to a 16-bit output, and the exact-sum interior.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "filter_row/row_common.h"
#include "frame/simd.h"
#include "frame/saturate.h"

namespace ozk {

namespace rowint {

// ---- Conversion of a sum -------------------------------------------------------------------------

OZK_INLINE int16_t scaledOutput(int32_t s, float r) {
    float v = float(s) * r;
    v = v > 32767.0f ? 32767.0f : maxFirstIfGreater(v, -32768.0f);
    return int16_t(roundCurrent(v));
}

template <bool Scaled>
OZK_INLINE int16_t output(int32_t s, float r) {
    if constexpr (Scaled)
        return scaledOutput(s, r);
    else
        return saturate<int16_t>(s);
}

// Eight 32-bit sums in two vectors to eight 16-bit outputs.
template <bool Scaled>
OZK_INLINE __m128i packOutputs(__m128i lo, __m128i hi, __m128 r) {
    if constexpr (Scaled) {
        lo = clampRound4HighFirst<int16_t>(_mm_mul_ps(_mm_cvtepi32_ps(lo), r));
        hi = clampRound4HighFirst<int16_t>(_mm_mul_ps(_mm_cvtepi32_ps(hi), r));
    }
    return _mm_packs_epi32(lo, hi);
}

// ---- Tap records ---------------------------------------------------------------------------------
// A record is a run of 16-byte fields: eight 16-bit lanes or four floats.

OZK_INLINE void lanes(int16_t* f, int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t g, int16_t h,
                      int16_t i) {
    f[0] = a, f[1] = b, f[2] = c, f[3] = d, f[4] = e, f[5] = g, f[6] = h, f[7] = i;
}
OZK_INLINE int16_t* broadcastField(int16_t* f, int16_t t) {
    lanes(f, t, t, t, t, t, t, t, t);
    return f + 8;
}
// [t 0 t 0 ...] then [0 t 0 t ...]: the even and the odd elements of eight widened pixels.
OZK_INLINE int16_t* pairFields(int16_t* f, int16_t t) {
    lanes(f, t, 0, t, 0, t, 0, t, 0);
    lanes(f + 8, 0, t, 0, t, 0, t, 0, t);
    return f + 16;
}
OZK_INLINE int16_t* scaleField(int16_t* f, float r) {
    float* s = reinterpret_cast<float*>(f);
    s[0] = s[1] = s[2] = s[3] = r;
    return f + 8;
}

OZK_INLINE float rowScale(int32_t divisor) { return 1.0f / float(divisor); }

// Three taps, one channel: t0..t2 broadcast, the two lane-pair patterns, 1/divisor when scaled
// (96 bytes at a 16-byte boundary).
inline int16_t* writeRecord3_C1(int16_t* rec, const int16_t* t, bool scaled, float r) {
    int16_t* f = rec;
    for (int j = 0; j < 3; ++j) f = broadcastField(f, t[j]);
    lanes(f, t[0], t[1], t[2], 0, t[0], t[1], t[2], 0);
    lanes(f + 8, 0, t[0], t[1], t[2], 0, t[0], t[1], t[2]);
    if (scaled) scaleField(f + 16, r);
    return rec;
}

// Five taps, one channel: t0..t4 broadcast, 1/divisor, the first four taps twice (112 bytes).
inline int16_t* writeRecord5_C1(int16_t* rec, const int16_t* t, float r) {
    int16_t* f = rec;
    for (int j = 0; j < 5; ++j) f = broadcastField(f, t[j]);
    f = scaleField(f, r);
    lanes(f, t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3]);
    return rec;
}

// Any length, one channel: 1/divisor, each tap broadcast, then the taps in runs of four twice.
// Returns the address of the first tap field.
inline int16_t* writeRecordAny_C1(int16_t* rec, const int16_t* t, int32_t k, float r) {
    int16_t* f = scaleField(rec, r);
    int16_t* first = f;
    for (int32_t j = 0; j < k; ++j) f = broadcastField(f, t[j]);
    for (int32_t g = 0; g < k / 4; ++g, f += 8) {
        const int16_t* q = t + 4 * g;
        lanes(f, q[0], q[1], q[2], q[3], q[0], q[1], q[2], q[3]);
    }
    return first;
}

// Runs step(e), which writes the eight outputs from dst + e, for e = 0, 8, .. while eight
// elements remain, then once at total - 8 for the rest (recomputing a few outputs with the same
// values); total >= 8. With AlignStores the steps after the first start where dst + e is 16-byte
// aligned instead: that paid for the 16-bit rows (their loads are unaligned anyway) and cost
// about 10% on the 8u rows, whose 8-byte loads then cross cache lines.
template <bool AlignStores = false, class Step>
OZK_INLINE void stepsOfEight(int32_t total, const int16_t* dst, Step&& step) {
    int32_t e = 0;
    if constexpr (AlignStores) {
        e = alignedSteps<8>(dst, total, step);
    } else {
        for (; e + 8 <= total; e += 8) step(e);
    }
    if (e < total) step(total - 8);
}

// run.template operator()<L>() with L = k for the common odd lengths of the any-length kernels
// (whose steps then unroll), L = 0 (the length read at run time) for the others.
template <class Run>
OZK_INLINE void withUnrolledLength(int32_t k, Run&& run) {
    switch (k) {
        case 7: run.template operator()<7>(); break;
        case 9: run.template operator()<9>(); break;
        case 11: run.template operator()<11>(); break;
        case 13: run.template operator()<13>(); break;
        default: run.template operator()<0>(); break;
    }
}

// ---- Symmetric 8u interior -----------------------------------------------------------------------
// With t[j] == t[k-1-j] the two pixels of a pair are added first (at most 510, so 16-bit lanes
// hold them) and one multiply-add forms two pair terms: (a0 t0 + a1 t1) per 32-bit lane, each
// term below 2^25. The sums are the same integers as those formed tap by tap (modulo 2^32, like
// those), so every output is unchanged.
//
// The float clamp before the conversion is dropped when 255 sum(|t|) <= 2^24: then |sum| <= 2^24
// and |sum / divisor| <= 2^24 (the divisor is a nonzero integer), so the conversion to 32 bits
// cannot overflow, and saturating the rounded value to 16 bits (the pack) gives what rounding the
// clamped value gives: both are the nearest bound outside the range and the same value inside it.

constexpr int32_t kMaxPairedTaps = 64;

// Eight 32-bit sums to eight 16-bit outputs, the scaled ones without the float clamp (see above).
template <bool Scaled>
OZK_INLINE __m128i packUnclamped(__m128i lo, __m128i hi, __m128 r) {
    if constexpr (Scaled) {
        // Both halves in one 256-bit register: the same conversions, products and roundings.
        const __m256 v = _mm256_cvtepi32_ps(simd::join(lo, hi));
        return simd::packSat8<int16_t>(simd::roundToInt8(_mm256_mul_ps(v, simd::join(r, r))));
    }
    return _mm_packs_epi32(lo, hi);
}

template <int C, int K, bool Scaled, bool Clamp>
OZK_INLINE void pairedSteps8u(const uint8_t* src, int16_t* dst, const __m128i* tapPairs, int32_t k, int32_t total,
                              __m128 rv) {
    const int32_t terms = (k + 1) / 2;  // the pair sums, then the middle pixel when k is odd
    const int32_t half = k / 2;
    auto term = [&](const uint8_t* p, int32_t i) {
        if (i >= terms) return _mm_setzero_si128();
        const __m128i a = simd::load8As16(p + C * i);
        return i < half ? _mm_add_epi16(a, simd::load8As16(p + C * (k - 1 - i))) : a;
    };
    auto step = [&](int32_t e) {
        const uint8_t* p = src + e;
        __m128i a0 = _mm_setzero_si128(), a1 = _mm_setzero_si128();
        for (int32_t q = 0; 2 * q < terms; ++q) {
            const __m128i x0 = term(p, 2 * q), x1 = term(p, 2 * q + 1);
            a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi16(x0, x1), tapPairs[q]));
            a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi16(x0, x1), tapPairs[q]));
        }
        if constexpr (Clamp)
            simd::storeu(dst + e, packOutputs<Scaled>(a0, a1, rv));
        else
            simd::storeu(dst + e, packUnclamped<Scaled>(a0, a1, rv));
    };
    stepsOfEight(total, dst, step);
}

// The interior over total >= 8 elements when the taps (tap j at taps[stride j]) are symmetric;
// false, with nothing written, when they are not or there are more than kMaxPairedTaps.
template <int C, int K, bool Scaled>
OZK_INLINE bool pairedInterior8u(const uint8_t* src, int16_t* dst, const int16_t* taps, std::ptrdiff_t stride,
                                 int32_t k, int32_t total, float r) {
    if (k > kMaxPairedTaps) return false;
    int64_t magnitude = 0;
    for (int32_t j = 0; j < k; ++j) {
        const int32_t t = taps[stride * j];
        if (t != taps[stride * (k - 1 - j)]) return false;
        magnitude += t < 0 ? -t : t;
    }
    const int32_t terms = (k + 1) / 2;
    __m128i tapPairs[(kMaxPairedTaps / 2 + 1) / 2];
    for (int32_t q = 0; 2 * q < terms; ++q) {
        const int32_t t0 = taps[stride * 2 * q];
        const int32_t t1 = 2 * q + 1 < terms ? taps[stride * (2 * q + 1)] : 0;
        tapPairs[q] = simd::splatPair16(t0, t1);
    }
    const __m128 rv = _mm_set1_ps(r);
    const bool clamp = magnitude * 255 > (int64_t(1) << 24);
    // The common odd lengths of the any-length kernels get their own unrolled steps.
    auto run = [&]<int L>() {
        if (clamp)
            pairedSteps8u<C, L, Scaled, true>(src, dst, tapPairs, L != 0 ? L : k, total, rv);
        else
            pairedSteps8u<C, L, Scaled, false>(src, dst, tapPairs, L != 0 ? L : k, total, rv);
    };
    if constexpr (K != 0) {
        run.template operator()<K>();
    } else {
        withUnrolledLength(k, run);
    }
    return true;
}

// ---- Interior ------------------------------------------------------------------------------------
// Element e of the output (e < channels * n) is the exact sum over j of tap j times source element
// e + channels * j. Eight elements a step; the last step of a row moves back so that it ends on
// the last output (recomputing a few, with the same values), so no step reads past the last
// needed element. Rows of fewer than eight elements go one element at a time.

enum class TapForm {
    Broadcast,  // one field per tap: the tap in all eight lanes
    Pairs,      // two fields per tap: the tap in the even lanes, then in the odd lanes
};

template <TapForm F>
constexpr int kFieldsPerTap = F == TapForm::Broadcast ? 1 : 2;

template <TapForm F>
OZK_INLINE void addProducts(__m128i p, const __m128i* f, __m128i& a0, __m128i& a1) {
    if constexpr (F == TapForm::Broadcast) {
        const __m128i lo = _mm_mullo_epi16(p, f[0]), hi = _mm_mulhi_epi16(p, f[0]);
        a0 = _mm_add_epi32(a0, _mm_unpacklo_epi16(lo, hi));
        a1 = _mm_add_epi32(a1, _mm_unpackhi_epi16(lo, hi));
    } else {
        a0 = _mm_add_epi32(a0, _mm_madd_epi16(p, f[0]));
        a1 = _mm_add_epi32(a1, _mm_madd_epi16(p, f[1]));
    }
}

// Sums of elements 0..3 and 4..7 from the two accumulators.
template <TapForm F>
OZK_INLINE void orderSums(__m128i& a0, __m128i& a1) {
    if constexpr (F == TapForm::Pairs) {
        const __m128i lo = _mm_unpacklo_epi32(a0, a1), hi = _mm_unpackhi_epi32(a0, a1);
        a0 = lo, a1 = hi;
    }
}

template <class S, int C, int K, TapForm F, bool Scaled>
OZK_INLINE void interiorExact(const S* src, int16_t* dst, const void* record, const void* scale, int32_t n,
                           int32_t kArg) {
    constexpr int P = kFieldsPerTap<F>;
    const int32_t k = K != 0 ? K : kArg;
    const __m128i* fields = static_cast<const __m128i*>(record);
    const float r = Scaled ? *static_cast<const float*>(scale) : 0.0f;
    if constexpr (Scaled) {
        // A scale of exactly 1 changes no sum: saturate directly (same values, no conversions).
        if (r == 1.0f) return interiorExact<S, C, K, F, false>(src, dst, record, nullptr, n, kArg);
    }
    const int32_t total = C * n;
    if (total < 8) {
        const int16_t* lane0 = static_cast<const int16_t*>(record);
        for (int32_t e = 0; e < total; ++e) {
            uint32_t s = 0;
            for (int32_t j = 0; j < k; ++j) s += uint32_t(int32_t(lane0[8 * P * j]) * src[e + C * j]);
            dst[e] = output<Scaled>(int32_t(s), r);
        }
        return;
    }
    __m128i held[K != 0 ? P * K : 1];
    if constexpr (K != 0)
        for (int i = 0; i < P * K; ++i) held[i] = _mm_load_si128(fields + i);
    const __m128 rv = _mm_set1_ps(r);
    // 8u rows whose taps do not fit the 16-bit path below take the symmetric-pair path when they can.
    auto paired = [&] {
        if constexpr (std::is_same_v<S, uint8_t>)
            return pairedInterior8u<C, K, Scaled>(src, dst, static_cast<const int16_t*>(record), 8 * P, k, total, r);
        else
            return false;
    };
    if constexpr (F == TapForm::Broadcast && K != 0) {
        // When 255 times the sum of |taps| fits 16 bits, every partial sum does: the exact sums
        // of 8u rows can then be formed in 16-bit lanes, eight pixels per multiply.
        const int16_t* lane0 = static_cast<const int16_t*>(record);
        int32_t magnitude = 0;
        for (int32_t j = 0; j < K; ++j) magnitude += lane0[8 * j] < 0 ? -lane0[8 * j] : lane0[8 * j];
        if (std::is_same_v<S, uint8_t> && magnitude * 255 <= 32767) {
            auto step16 = [&](int32_t e) {
                __m128i a = _mm_setzero_si128();
                const S* p = src + e;
                for (int32_t j = 0; j < K; ++j, p += C) a = _mm_add_epi16(a, _mm_mullo_epi16(simd::load8As16(p), held[j]));
                __m128i out = a;
                if constexpr (Scaled)
                    out = packOutputs<true>(_mm_cvtepi16_epi32(a), _mm_cvtepi16_epi32(_mm_srli_si128(a, 8)), rv);
                simd::storeu(dst + e, out);
            };
            stepsOfEight(total, dst, step16);
            return;
        }
        if (paired()) return;
        if constexpr (C == 1) {
            // Otherwise two taps per multiply-add: the pixels at j and j + 1 interleaved against
            // (tap j, tap j + 1). A pair sum is exact (the one case beyond 32 bits, both products
            // (-32768)^2, gives 2^31 modulo 2^32), so the sums are the tap-by-tap ones modulo 2^32.
            // 16s rows drop the float clamp when 32768 sum(|taps|) <= 2^30: the scaled sums then
            // convert without overflow and the pack saturates them to the clamped values.
            constexpr int kPairs = (K + 1) / 2;
            __m128i pairs[kPairs];
            for (int q = 0; q < kPairs; ++q) {
                const int32_t t0 = lane0[8 * 2 * q];
                const int32_t t1 = 2 * q + 1 < K ? lane0[8 * (2 * q + 1)] : 0;
                pairs[q] = simd::splatPair16(t0, t1);
            }
            const bool unclamped = std::is_same_v<S, int16_t> && int64_t(magnitude) * 32768 <= (int64_t(1) << 30);
            // The even outputs of a step (0, 2, 4, 6) take the multiply-adds of the pixels from
            // p + 2q, the odd ones those from p + 2q + 1, so no pixels need interleaving; a lone
            // last tap (t, 0) reaches the odd outputs from the same load as (0, t). The halves
            // are put back in order after the pack.
            auto stepPairs = [&](int32_t e) {
                __m128i even = _mm_setzero_si128(), odd = _mm_setzero_si128();
                const S* p = src + e;
                for (int q = 0; q < kPairs; ++q) {
                    const __m128i x0 = simd::load8As16(p + 2 * q);
                    even = _mm_add_epi32(even, _mm_madd_epi16(x0, pairs[q]));
                    if (2 * q + 1 < K)
                        odd = _mm_add_epi32(odd, _mm_madd_epi16(simd::load8As16(p + 2 * q + 1), pairs[q]));
                    else
                        odd = _mm_add_epi32(odd, _mm_madd_epi16(x0, _mm_slli_epi32(pairs[q], 16)));
                }
                const __m128i out = unclamped ? packUnclamped<Scaled>(even, odd, rv) : packOutputs<Scaled>(even, odd, rv);
                simd::storeu(dst + e, simd::interleaveHalves16(out));
            };
            stepsOfEight<std::is_same_v<S, int16_t>>(total, dst, stepPairs);
            return;
        }
    }
    if constexpr (!(std::is_same_v<S, uint8_t> && F == TapForm::Broadcast && K != 0 && C == 1))
        if (paired()) return;
    auto step = [&](int32_t e) {
        __m128i a0 = _mm_setzero_si128(), a1 = _mm_setzero_si128();
        const S* p = src + e;
        for (int32_t j = 0; j < k; ++j, p += C) {
            const __m128i px = simd::load8As16(p);
            if constexpr (K != 0)
                addProducts<F>(px, held + P * j, a0, a1);
            else
                addProducts<F>(px, fields + P * j, a0, a1);
        }
        orderSums<F>(a0, a1);
        simd::storeu(dst + e, packOutputs<Scaled>(a0, a1, rv));
    };
    stepsOfEight(total, dst, step);
}

}  // namespace rowint

}  // namespace ozk

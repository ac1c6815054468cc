// Rounding, saturation and alignment shared by every kernel family: the only place these are
// written. Scalar and eight-lane forms agree bit for bit.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/common.h"

namespace ozk {

// Float to int32 with the current rounding mode (round half to even by default); values out of
// range give INT32_MIN, as the processor's conversion does.
OZK_INLINE int32_t roundCurrent(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }
OZK_INLINE int32_t roundCurrent(double v) { return _mm_cvtsd_si32(_mm_set_sd(v)); }

// Float to int32 by truncation (INT32_MIN when out of range).
OZK_INLINE int32_t truncate(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }
OZK_INLINE int32_t truncate(double v) { return _mm_cvttsd_si32(_mm_set_sd(v)); }

// 32-bit sums and products that wrap modulo 2^32 instead of overflowing.
OZK_INLINE int32_t wrapAdd32(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
OZK_INLINE int32_t wrapMul32(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

// Clamp an integer to the range of T.
template <class T, class I>
OZK_INLINE T saturate(I v) {
    static_assert(std::is_integral_v<T> && std::is_integral_v<I>);
    using L = std::numeric_limits<T>;
    if constexpr (std::is_signed_v<I>) {
        if (v < I(0) && (!std::is_signed_v<T> || int64_t(v) < int64_t(L::min()))) return L::min();
        if (v > I(0) && uint64_t(v) > uint64_t(L::max())) return L::max();
    } else {
        if (uint64_t(v) > uint64_t(L::max())) return L::max();
    }
    return T(v);
}

// Round a float with the current mode, then clamp to T. Values beyond the int32 range clamp by
// their sign (NaN gives the minimum of T, as the processor's conversion does).
template <class T>
OZK_INLINE T saturateRound(float v) {
    if (v >= 2147483648.0f) return saturate<T>(int64_t(INT32_MAX) + 1);
    return saturate<T>(roundCurrent(v));
}
template <class T>
OZK_INLINE T saturateRound(double v) {
    if (v >= 2147483648.0) return saturate<T>(int64_t(INT32_MAX) + 1);
    return saturate<T>(roundCurrent(v));
}

// Explicit max/min: the first operand only if strictly greater (smaller), else the second; this
// fixes the NaN and signed-zero results.
template <class T>
OZK_INLINE T maxFirstIfGreater(T a, T b) { return a > b ? a : b; }
template <class T>
OZK_INLINE T minFirstIfSmaller(T a, T b) { return a < b ? a : b; }

// A float held to the finite range: +-infinity gives +-FLT_MAX, every other value (NaN, -0)
// stays. The vector form is simd::finite8f.
OZK_INLINE float finiteOrNaN(float v) {
    return maxFirstIfGreater(-std::numeric_limits<float>::max(), minFirstIfSmaller(std::numeric_limits<float>::max(), v));
}

// Clamp a float to the range of T, then round with the current mode: the scalar form of the
// vector clampRound8. A NaN gives the minimum of T (as max(v, lo) with the vector operand rule).
// T is an 8- or 16-bit integer type, whose range floats hold exactly.
template <class T>
OZK_INLINE T clampRound(float v) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 2, "clampRound: 8- or 16-bit types");
    constexpr float lo = float(std::numeric_limits<T>::min()), hi = float(std::numeric_limits<T>::max());
    v = v > lo ? v : lo;
    v = v < hi ? v : hi;
    return T(roundCurrent(v));
}

// Eight lanes: max(v, lo), min(., hi), then the current-mode conversion; lanes are int32.
template <class T>
OZK_INLINE __m256i clampRound8(__m256 v) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 2, "clampRound8: 8- or 16-bit types");
    constexpr float lo = float(std::numeric_limits<T>::min()), hi = float(std::numeric_limits<T>::max());
    v = _mm256_min_ps(_mm256_max_ps(v, _mm256_set1_ps(lo)), _mm256_set1_ps(hi));
    return _mm256_cvtps_epi32(v);
}

// The range of an 8- or 16-bit integer type as floats (exact).
template <class T>
struct FloatRange {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 2, "8- or 16-bit integer types");
    static constexpr float lo = float(std::numeric_limits<T>::min()), hi = float(std::numeric_limits<T>::max());
};

// Four lanes under the same rule as clampRound8: max(v, lo), min(., hi), then the current-mode
// conversion; lanes are int32.
template <class T>
OZK_INLINE __m128i clampRound4(__m128 v) {
    using R = FloatRange<T>;
    return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_set1_ps(R::lo)), _mm_set1_ps(R::hi)));
}

// Four lanes clamped from the top first: min(v, hi), max(., lo), then the current-mode
// conversion. A NaN lane gives the maximum of T (clampRound4 gives the minimum).
template <class T>
OZK_INLINE __m128i clampRound4HighFirst(__m128 v) {
    using R = FloatRange<T>;
    return _mm_cvtps_epi32(_mm_max_ps(_mm_min_ps(v, _mm_set1_ps(R::hi)), _mm_set1_ps(R::lo)));
}

// The scalar form of clampRound4HighFirst: min(v, hi), max(., lo), then the current-mode
// rounding; a NaN gives the maximum of T.
template <class T>
OZK_INLINE T clampRoundHighFirst(float v) {
    using R = FloatRange<T>;
    v = v < R::hi ? v : R::hi;
    v = v > R::lo ? v : R::lo;
    return T(roundCurrent(v));
}

// ---- Alignment ------------------------------------------------------------------------------------

// p moved up to the next multiple of a (a power of two).
template <class T>
OZK_INLINE T* alignUp(T* p, uintptr_t a) {
    return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(p) + a - 1) & ~(a - 1));
}
// The buffer start aligned up to a and cast to the element type the caller carves.
template <class T>
OZK_INLINE T* alignUpAs(void* p, uintptr_t a) {
    return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(p) + a - 1) & ~(a - 1));
}
// v rounded up to a multiple of a (a power of two), in 64 bits.
OZK_INLINE int64_t roundUpTo(int64_t v, int64_t a) { return (v + a - 1) & ~(a - 1); }
// Half of a non-negative count, rounded up ((n + 1) / 2 without forming n + 1, so INT32_MAX is fine).
OZK_INLINE int32_t halfUp(int32_t n) { return n / 2 + (n & 1); }
OZK_INLINE bool isAligned(const void* p, uintptr_t a) { return (reinterpret_cast<uintptr_t>(p) & (a - 1)) == 0; }

}  // namespace ozk

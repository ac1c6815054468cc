// Rounding and saturation shared by every kernel family.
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

}  // namespace ozk

// The wide 32f fixed row kernels: vector variants with built-in borders in single precision, one
// template over the kernel and the border rule (the named instances are split over two files).
#pragma once

#include <immintrin.h>

#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"

namespace ozk {
namespace fixed {

// One wide row; the reflected first differences subtract pixel w-2 from itself at the last
// output, which is stored as +0.
template <class K, int E>
void wideRow32f(const float* s, float* out, float* out2, int w, float value, int32_t border,
                const WideOutside<E, K::k / 2>& outside) {
    wideRow<K, E, Lanes32f>(s, out, out2, w, value, outside);
    if constexpr (E == kReflect && (K::number == kRowDiff3 || K::number == kRowNegDiff3))
        if (!(border & ozkEdgeMemRight)) out[w - 1] = 0.0f;
}

template <class K, int E>
void wide32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
             int32_t planeOffsetBytes, float value, int32_t border) {
    const int w = n + K::k / 2;
    const WideOutside<E, K::k / 2> outside(w, border);
    for (int32_t i = 0; i < rowCount; ++i) {
        float* out = rows[i];
        float* out2 = kTwoPlanes<K> ? byteOffset(out, planeOffsetBytes) : nullptr;
        wideRow32f<K, E>(src, out, out2, w, value, border, outside);
        src = byteOffset(src + w, gapBytes);
    }
}

}  // namespace fixed
}  // namespace ozk

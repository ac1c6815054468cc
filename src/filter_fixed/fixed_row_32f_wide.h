// The wide 32f fixed row kernels: vector variants with built-in borders in single precision, one
// template over the kernel and the border rule (the named instances are split over two files).
#pragma once

#include <immintrin.h>

#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"

namespace ozk {
namespace fixed {

template <class K, int E>
void wide32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
             int32_t planeOffsetBytes, float value, int32_t border) {
    wideRows<K, E, Lanes32f>(src, rows, n, rowCount, gapBytes, planeOffsetBytes, value, border);
}

}  // namespace fixed
}  // namespace ozk

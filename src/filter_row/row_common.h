// The per-row frame shared by every row kernel: work row, left end, interior, right end.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/common.h"
#include "frame/saturate.h"

namespace ozk {

namespace rowfilter {

// Filters `height` rows. `build(srcRow)` fills the work row and returns the element index of the
// right-end windows; `end(window, out)` computes one output pixel from the work row;
// `interior(srcRow, out, n)` computes n outputs from the source row, output i from source pixels
// i .. i+k-1. With testRows, a null row entry stops the call with ozkResultNullPointer.
template <class S, class D, int C, bool TestRows, class Build, class End, class Interior>
OZK_INLINE OzkResult runRows(const S* src, std::ptrdiff_t srcStep, D* const* dst, const S* work, int32_t width,
                             int32_t height, int32_t k, int32_t anchor, Build&& build, End&& end,
                             Interior&& interior) {
    const int32_t left = anchor < width ? anchor : width;
    const int32_t n = width - k + 1;
    const int32_t rightStart = anchor + (n > 0 ? n : 0);
    const int32_t right = width - rightStart;
    for (int32_t y = 0; y < height; ++y, src += srcStep) {
        D* out = dst[y];
        if constexpr (TestRows)
            if (out == nullptr) return ozkResultNullPointer;
        const int32_t r = build(src);
        for (int32_t x = 0; x < left; ++x) end(work + std::ptrdiff_t(x) * C, out + std::ptrdiff_t(x) * C);
        if (n > 0) interior(src, out + std::ptrdiff_t(anchor) * C, n);
        for (int32_t j = 0; j < right; ++j)
            end(work + r + std::ptrdiff_t(j) * C, out + std::ptrdiff_t(rightStart + j) * C);
    }
    return ozkResultNoError;
}

// Lanes 0..count-1 set, for masked loads and stores of the last elements of a row.
OZK_INLINE __m256i laneMask(int32_t count) {
    alignas(64) static constexpr int32_t kLanes[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 8 - count));
}

}  // namespace rowfilter

}  // namespace ozk

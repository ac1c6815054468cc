// The rate-2 order of work shared by the halving kernels, and the binomial rate-2 pass for callers
// with their own row table and ring (the Gaussian 5x5 pyramid reuses it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "frame/common.h"

namespace ozk::pyrdown {

// The rate-2 order of work over a policy with kernelSize K, row(srcRow, ringRow),
// column(ring, dstRow) over window entries 0 .. K - 1, and, for five taps, possibly top(ring, dstRow) from
// window entries 1 .. 3 holding rows 0, 1, 2 (mirroredTop false; with mirroredTop the top window
// is made of the mirrored rows r, .., 1, 0, 1, .., r instead). Every source row is filtered once
// into the ring (the mirrored top rows as often as they appear); the column pass runs on the even
// rows only. srcStep in elements, dstStep in bytes; rows and ring hold K entries.
template <class P, class S, class R, class D>
void runRate2(P& pol, const S* src, int32_t srcStep, D* dst, int32_t dstStep, const S** rows, R** ring,
              int32_t height, int32_t stripFlags) {
    const int32_t K = pol.kernelSize(), r = K / 2;
    auto rowAt = [&](int32_t y) { return src + std::ptrdiff_t(y) * srcStep; };
    int32_t first = 0;
    if constexpr (requires { pol.top(ring, dst); }) {
        if ((stripFlags & 1) && !pol.mirroredTop) {
            for (int32_t j = 1; j <= 4; ++j) {
                rows[j] = rowAt(j - 1);
                pol.row(rows[j], ring[j]);
            }
            pol.top(ring, dst);
            first = 2;
        }
    }
    if (first == 0) {
        for (int32_t j = 0; j < K; ++j) {
            rows[j] = (stripFlags & 1) ? rowAt(j < r ? r - j : j - r) : rowAt(j - r);
            pol.row(rows[j], ring[j]);
        }
        pol.column(ring, dst);
        first = 1;
    }
    for (int32_t y = first; y < height; ++y) {
        for (int32_t j = 0; j < K - 1; ++j) {
            rows[j] = rows[j + 1];
            std::swap(ring[j], ring[j + 1]);
        }
        const int32_t q = ((stripFlags & 2) && y + r >= height) ? 2 * (height - 1) - (y + r) : y + r;
        rows[K - 1] = rowAt(q);
        pol.row(rows[K - 1], ring[K - 1]);
        if ((y & 1) == 0) pol.column(ring, byteOffset(dst, std::ptrdiff_t(y / 2) * dstStep));
    }
}

// One source row of width W >= 3 into ceil(W / 2) binomial sums at the even columns.
void binomialFilterRow(const uint8_t* p, uint16_t* h, int32_t W, bool aligned);

// Halves an 8u plane of width, height >= 3 with 1 4 6 4 1 in both directions into
// ceil(width / 2) x ceil(height / 2) pixels; rows: five entries, ring: five rows of ceil(width / 2)
// values on 16-byte boundaries.
void binomialRate2(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width, int32_t height,
                   const uint8_t** rows, uint16_t** ring, int32_t stripFlags);

}  // namespace ozk::pyrdown

// The binomial rate-2 pass for callers with their own row table and ring (the Gaussian 5x5
// pyramid reuses it).
#pragma once

#include <cstdint>

namespace ozk::pyrdown {

// One source row of width W >= 3 into ceil(W / 2) binomial sums at the even columns.
void binomialFilterRow(const uint8_t* p, uint16_t* h, int32_t W, bool aligned);

// Halves an 8u plane of width, height >= 3 with 1 4 6 4 1 in both directions into
// ceil(width / 2) x ceil(height / 2) pixels; rows: five entries, ring: five rows of ceil(width / 2)
// values on 16-byte boundaries.
void binomialRate2(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width, int32_t height,
                   const uint8_t** rows, uint16_t** ring, int32_t stripFlags);

}  // namespace ozk::pyrdown

// Level sizes of the fractional-rate pyramid (the upper range of a size and the down size), and
// the chain of down sizes from a base to 1x1.
#pragma once

#include <cstdint>

#include "frame/border.h"
#include "ozkcv.h"

namespace ozk::pyr {

// Index q of a line of n samples reflected without repeating the edge, folded as often as needed
// (one sample repeats): the pyramid border.
OZK_INLINE int32_t reflectIndex(int32_t q, int32_t n) {
    return q >= 0 && q < n ? q : border::outsideIndex(q, n, ozkEdgeReflect);
}

// !(rate > 1 && rate <= 10): refuses NaN too.
inline bool badRate(float rate) { return !(rate > 1.0f && rate <= 10.0f); }

// The sizes the next larger level of a level of size n may have, in 64 bits.
void upRange(int32_t n, float rate, int64_t& lo, int64_t& hi);

// The down size of one dimension (the unique d whose upper range holds n).
OzkRoiSize downSize(OzkRoiSize src, float rate);

// Fills chain[0 ..] with src and its down sizes until 1x1; returns the number of steps. chain
// holds max(width, height) entries.
int32_t downChain(OzkRoiSize src, float rate, OzkRoiSize* chain);

}  // namespace ozk::pyr

// In-place ascending sort of 64-bit floats: an iterative quicksort (median-of-three pivot, keys
// equal to the pivot set aside, at most 31 pending segments) finishing short segments with a
// selection sort. Values without order (NaN) are placed after every number, so the sort always
// ends and the array stays a permutation of its input.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

OzkResult vecSortIncreasing_64f(double* pData, int32_t n);

// The sort itself (n >= 1, no checks). When pMaxPending is given it receives the largest number of
// segments that waited on the stack at once.
void sortIncreasingKernel_64f(double* pData, int32_t n, int32_t* pMaxPending = nullptr);

// Segments of at most this many elements are finished by the selection sort.
constexpr int32_t kSortSelectionMax = 9;
constexpr int32_t kSortStackSize = 31;

}  // namespace ozk

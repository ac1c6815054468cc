// Vector square roots. vecSqrt_32f refines the processor's reciprocal-square-root estimate by one
// Newton step in blocks of 16 ordinary values and takes the exact root elsewhere (head, tail and
// any block holding zero, a negative, infinite, NaN or denormal value).
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// pDst may equal pSrc. Returns ozkResultNegativeSqrtArgument when an input below zero was met
// (its result is the default NaN; every result is written).
OzkResult vecSqrt_32f(const float* pSrc, float* pDst, int32_t n);

// n >= 1, no checks. Non-zero when an input was below zero (NaN never is). The caller's MXCSR
// control bits and its invalid and divide-by-zero flags are kept; the other flags it had stay
// set, joined by those the work raised.
int32_t vecSqrtKernel_32f(const float* pSrc, float* pDst, int32_t n);

// Elements per block of the estimate path.
constexpr int32_t kSqrtBlock = 16;

}  // namespace ozk

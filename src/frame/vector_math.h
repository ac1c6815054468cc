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

// Further root and magnitude kernels (n >= 1 elements, complex ones n values of interleaved real
// and imaginary parts, any alignment). Those returning int32_t report an input below zero with a
// non-zero result. The caller's MXCSR is kept as by vecSqrtKernel_32f.

// Root of the mantissa from the single-precision estimate and two Newton steps in double, scaled
// by half the exponent (relative error below 2^-40); exact roots for zero, negative, NaN,
// infinite and denormal inputs and for an odd last element.
int32_t vecSqrtKernel_64f(const double* pSrc, double* pDst, int32_t n);
// Principal complex roots: real part sqrt((|re| + |z|) / 2), imaginary part |im| / (2 * that
// root), the two swapped for re < 0 and the imaginary part negated for im < 0; 0 gives 0.
void vecSqrtKernel_32fc(const float* pSrc, float* pDst, int32_t n);
void vecSqrtKernel_64fc(const double* pSrc, double* pDst, int32_t n);
// The same root of 16-bit integer pairs, rounded with the current rounding mode.
void vecSqrtKernel_16sc(const int16_t* pSrc, int16_t* pDst, int32_t n);
// sqrt(x) * 2^-scaleFactor rounded to nearest (ties to even) and saturated; inputs below zero
// give 0.
int32_t vecSqrtKernel_16s_Sfs(const int16_t* pSrc, int16_t* pDst, int32_t n, int32_t scaleFactor);
void vecSqrtKernel_16u_Sfs(const uint16_t* pSrc, uint16_t* pDst, int32_t n, int32_t scaleFactor);
int32_t vecSqrtKernel_32s16s_Sfs(const int32_t* pSrc, int16_t* pDst, int32_t n, int32_t scaleFactor);
int32_t vecSqrtKernel_64s16s_Sfs(const int64_t* pSrc, int16_t* pDst, int32_t n, int32_t scaleFactor);
// sqrt(re^2 + im^2) in single precision: the estimate with one Newton step, the exact root where
// the sum of squares is at most the smallest normal float, infinite or NaN.
void vecMagnitudeKernel_32fc(const float* pSrc, float* pDst, int32_t n);

// Elements per block of the estimate path.
constexpr int32_t kSqrtBlock = 16;

}  // namespace ozk

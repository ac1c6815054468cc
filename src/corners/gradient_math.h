// Element-wise vector primitives of the gradient filters, for any family that needs gradient
// magnitudes or directions of derivative rows:
//
//   vecMagnitude_32f      sqrt(a^2 + b^2) of float pairs (products and sum in single precision,
//                         the root correctly rounded);
//   vecMagnitude_16s_Sfs  sqrt(a^2 + b^2) * 2^-scaleFactor of 16-bit pairs, rounded to nearest
//                         (halves to even) and saturated to 0..32767, exactly;
//   vecAtan2_32f          atan2(y, x) in radians in [-pi, pi], four quadrants, every special
//                         operand (zeros, infinities, NaN, subnormals) as the C library defines it;
//                         the caller's MXCSR is restored exactly and no exception traps.
//
// Checks: the magnitudes test pointers (ozkResultNullPointer) before the length
// (ozkResultBadSize); the arctangent tests the length first. Nothing is written on failure.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

OzkResult vecMagnitude_32f(const float* pSrcA, const float* pSrcB, float* pDst, int32_t len);
OzkResult vecMagnitude_16s_Sfs(const int16_t* pSrcA, const int16_t* pSrcB, int16_t* pDst, int32_t len,
                               int32_t scaleFactor);
OzkResult vecAtan2_32f(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len);

// The layers below the entries (no checks; len >= 1; the 16-bit kernel for -14 <= sf <= 15).
void vecMagnitudeBody_16s_Sfs(const int16_t* pSrcA, const int16_t* pSrcB, int16_t* pDst, int32_t len,
                              int32_t scaleFactor);
void vecMagnitudeKernel_16s_Sfs(const int16_t* pSrcA, const int16_t* pSrcB, int16_t* pDst, int32_t len,
                                int32_t scaleFactor);
OzkResult vecAtan2Kernel_32f(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len);
// Two further accuracies with the same frame, checks, special lanes and exception handling: a
// reduction at the breakpoints 0.5, 1, 2 and infinity with the reduced argument divided in double
// precision (within a few units in the last place), and a division-free form (reciprocal
// estimate and one Newton step; error about 1.7e-4). vecAtan2_32f uses neither.
OzkResult vecAtan2HighAccuracyKernel_32f(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len);
OzkResult vecAtan2LowAccuracyKernel_32f(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len);
// The arctangent kernels by accuracy: 0 the polynomial one (the only one vecAtan2_32f calls),
// 1 high, 2 low.
using Atan2Kernel = OzkResult (*)(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len);
extern const Atan2Kernel vecAtan2VariantTable[3];
// One lane with an extreme operand, in double precision.
void vecAtan2SpecialKernel_32f(const float* pY, const float* pX, float* pResult);

// atan2(gy, gx) of 16-bit rows, converted to float in blocks of 64.
void angleRowKernel_16s(const int16_t* pGy, const int16_t* pGx, float* pAngle, int32_t len);

// atan(c_k) as head (at most 26 significant bits) and tail, c_k = 2^(e-3) * (1.25 + 0.5 b), k = 2e + b.
extern const double atan2BreakpointTable[114][2];

}  // namespace ozk

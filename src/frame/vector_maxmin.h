// Element-wise maximum and minimum of two vectors of equal length, written to a third. The result
// element is the first source's only when it is strictly greater (smaller) than the second's, else
// the second's: a NaN in either source and equal values (-0.0 against +0.0 included) give the
// second source's element. The destination may be the same array as either source; partly
// overlapping ranges are not supported.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Entries: null pointers (pSrc1, pSrc2, pDst) give ozkResultNullPointer, n = 0 ozkResultBadSize.
OzkResult vecMax_8u(const uint8_t* pSrc1, const uint8_t* pSrc2, uint8_t* pDst, uint32_t n);
OzkResult vecMax_16u(const uint16_t* pSrc1, const uint16_t* pSrc2, uint16_t* pDst, uint32_t n);
OzkResult vecMax_32f(const float* pSrc1, const float* pSrc2, float* pDst, uint32_t n);
OzkResult vecMax_64f(const double* pSrc1, const double* pSrc2, double* pDst, uint32_t n);
OzkResult vecMin_8u(const uint8_t* pSrc1, const uint8_t* pSrc2, uint8_t* pDst, uint32_t n);
OzkResult vecMin_16u(const uint16_t* pSrc1, const uint16_t* pSrc2, uint16_t* pDst, uint32_t n);
OzkResult vecMin_32f(const float* pSrc1, const float* pSrc2, float* pDst, uint32_t n);
OzkResult vecMin_64f(const double* pSrc1, const double* pSrc2, double* pDst, uint32_t n);

// Kernels: no checks, n at least 1.
void vecMaxKernel_8u(const uint8_t* pSrc1, const uint8_t* pSrc2, uint8_t* pDst, uint32_t n);
void vecMaxKernel_16u(const uint16_t* pSrc1, const uint16_t* pSrc2, uint16_t* pDst, uint32_t n);
void vecMaxKernel_32f(const float* pSrc1, const float* pSrc2, float* pDst, uint32_t n);
void vecMaxKernel_64f(const double* pSrc1, const double* pSrc2, double* pDst, uint32_t n);
void vecMinKernel_8u(const uint8_t* pSrc1, const uint8_t* pSrc2, uint8_t* pDst, uint32_t n);
void vecMinKernel_16u(const uint16_t* pSrc1, const uint16_t* pSrc2, uint16_t* pDst, uint32_t n);
void vecMinKernel_32f(const float* pSrc1, const float* pSrc2, float* pDst, uint32_t n);
void vecMinKernel_64f(const double* pSrc1, const double* pSrc2, double* pDst, uint32_t n);

}  // namespace ozk

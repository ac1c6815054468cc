// Scaled subtraction of two planes: destination = (second - first) * 2^-scaleFactor, rounded to
// nearest with ties to even and saturated to the element type. The destination may be either
// source (same pointer and step). Steps are used as given (any value); only the pointers and the
// ROI size are tested.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

OzkResult subPlane_8u_C1Sfs(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step,
                            uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor);
OzkResult subPlane_16s_C1Sfs(const int16_t* pSrc1, int32_t src1Step, const int16_t* pSrc2, int32_t src2Step,
                             int16_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor);
OzkResult subPlane_16u_C1Sfs(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                             int32_t src2Step, uint16_t* pDst, int32_t dstStep, int32_t width, int32_t height,
                             int32_t scaleFactor);
// IEEE single-precision second - first with the current rounding mode.
OzkResult subPlane_32f_C1(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step,
                          float* pDst, int32_t dstStep, int32_t width, int32_t height);

// Row kernels (no checks, n >= 1). Each serves one range of scale factors.
void subKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n);
void subScale1Kernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n);
void subScaleRightKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n, int32_t shift);  // 2..8
void subScaleLeftKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n, int32_t shift);   // 1..7
void subScaleSatKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n);
void subKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n);
void subScale1Kernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n);
void subScaleRightKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n, int32_t shift);  // 2..16
void subScaleLeftKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n, int32_t shift);   // 1..15
void subScaleSatKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n);
// Every scale factor up to 16 (the zero fill above that is the entry's).
void subScaledKernel_16u(const uint16_t* a, const uint16_t* b, uint16_t* d, int32_t n, int32_t scaleFactor);

}  // namespace ozk

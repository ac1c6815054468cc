// Plane operations that prepare the tracker's derivative planes: 16u to 32f widening, scaling of
// 32f planes and of 16s planes with a power-of-two scale, rounding and saturation. Both
// multiplications may run in place.
#pragma once

#include <cstdint>

#include "ozkcv.h"

namespace ozk {

OzkResult convertPlane_16u32f(const uint16_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize);
OzkResult mulConstPlane_32f(const float* pSrc, int32_t srcStep, float value, float* pDst, int32_t dstStep,
                            OzkRoiSize roiSize);
OzkResult mulConstPlane_16s_Sfs(const int16_t* pSrc, int32_t srcStep, int32_t value, int16_t* pDst, int32_t dstStep,
                                OzkRoiSize roiSize, int32_t scaleFactor);

// Row kernels.
void convertKernel_16u32f(const uint16_t* pSrc, float* pDst, int32_t length, int32_t nonTemporal);
void mulConstantKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length);
void mulConstShift1Kernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length);
void mulConstShiftKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length, int32_t shift);
void mulConstUpKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length, int32_t shift);
void mulConstSatKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length);

}  // namespace ozk

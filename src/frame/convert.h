// Row conversions between 8u, 8s, 16-bit and 32f. Widening is exact; narrowing from 32f clamps
// (minimum with the upper bound first, so NaN gives the upper bound, then maximum with the lower
// bound) and rounds with the current rounding mode. The four-element-pixel forms convert the
// first three elements of each pixel and leave the destination's fourth as it was; their n is
// the element count (a multiple of 4). No kernel checks its arguments; n >= 1.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// The constants the conversion kernels (and the motion-analysis kernels) clamp and mask with.
struct ConversionConstants {
    alignas(16) int32_t firstThreeLanes[4];  // all ones in lanes 0..2
    alignas(16) uint16_t words7F[8];
    alignas(16) uint16_t wordsFF80[8];
    alignas(16) uint16_t wordsFF[8];
    float max8s, min8s, max8u, max16s, min16s, max16u;
    alignas(16) int32_t dwordsMin16s[4];  // -32768
    alignas(16) uint16_t words8000[8];
    alignas(16) int32_t zeros[4];
};
extern const ConversionConstants conversionConstants;

void convertKernel_8u16u_C1(const uint8_t* pSrc, uint16_t* pDst, int32_t n, int32_t nonTemporal);
void convertKernel_8u32f_C1(const uint8_t* pSrc, float* pDst, int32_t n, int32_t nonTemporal);
void convertKernel_8s32f_C1(const int8_t* pSrc, float* pDst, int32_t n, int32_t nonTemporal);
void convertKernel_16s32f_C1(const int16_t* pSrc, float* pDst, int32_t n, int32_t nonTemporal);
void convertKernel_32f8s_C1(const float* pSrc, int8_t* pDst, int32_t n);
void convertKernel_32f16s_C1(const float* pSrc, int16_t* pDst, int32_t n);

void convertFirstThreeKernel_8u32f_C4(const uint8_t* pSrc, float* pDst, int32_t n);
void convertFirstThreeKernel_8s32f_C4(const int8_t* pSrc, float* pDst, int32_t n);
void convertFirstThreeKernel_16s32f_C4(const int16_t* pSrc, float* pDst, int32_t n);
void convertFirstThreeKernel_32f8u_C4(const float* pSrc, uint8_t* pDst, int32_t n);
void convertFirstThreeKernel_32f8s_C4(const float* pSrc, int8_t* pDst, int32_t n);
void convertFirstThreeKernel_32f16s_C4(const float* pSrc, int16_t* pDst, int32_t n);

}  // namespace ozk

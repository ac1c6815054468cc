// Threshold primitives for the families that replace pixels beyond a level: a pixel beyond the
// level becomes a fixed value (8u, 16u, 8u to 32s) or the level itself (32f). The side code is
// ozkSideAbove (pixels strictly above the level) or ozkSideBelow (strictly below).
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Pixel rule of the value entries: s beyond the level (strict, unsigned) becomes value.
// The steps need only be at least 1; they are not compared with the row length.
OzkResult thresholdToValue_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                 OzkRoiSize roiSize, uint8_t level, uint8_t value, OzkThresholdSide side);
OzkResult thresholdToValue_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                  OzkRoiSize roiSize, uint16_t level, uint16_t value, OzkThresholdSide side);
// Kept pixels widen to 0..255; destination rows advance by dstStep / 4 elements.
OzkResult thresholdToValue_8u32s_C1(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                    OzkRoiSize roiSize, uint8_t level, int32_t value, OzkThresholdSide side);
// Above: s < level ? s : level. Below: s > level ? s : level. The level wins every equal or
// unordered comparison, so NaN and a zero of the other sign come out as the level.
OzkResult thresholdToLevel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                  OzkRoiSize roiSize, float level, OzkThresholdSide side);

OzkResult thresholdAboveToValue_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                      OzkRoiSize roiSize, uint8_t level, uint8_t value);
OzkResult thresholdAboveToValue_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                       int32_t dstStep, OzkRoiSize roiSize, uint16_t level, uint16_t value);
OzkResult thresholdBelowToLevel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                       OzkRoiSize roiSize, float level);

// Kernels: no checks. above != 0 replaces pixels above the level, 0 those below.
void thresholdToValueKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                  int32_t width, int32_t height, uint8_t level, uint8_t value, int32_t above);
void thresholdToValueKernel_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, uint16_t level, uint16_t value,
                                   int32_t above, int32_t nonTemporal);
void thresholdToLevelKernel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, float level, int32_t above);

// Level kernels of 8u and 16s pixels: above != 0 gives min(s, level), 0 gives max(s, level), per
// channel. One level by value for one channel; three through a pointer for C3 and AC4 (whose
// fourth destination element is left unchanged).
void thresholdToLevelKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                  int32_t width, int32_t height, uint8_t level, int32_t above);
void thresholdToLevelKernel_8u_C3(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                  int32_t width, int32_t height, const uint8_t* pLevel, int32_t above);
void thresholdToLevelKernel_8u_AC4(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, const uint8_t* pLevel, int32_t above);
void thresholdToLevelKernel_16s_C1(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, int16_t level, int32_t above);
void thresholdToLevelKernel_16s_C3(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, const int16_t* pLevel, int32_t above);
void thresholdToLevelKernel_16s_AC4(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                    int32_t width, int32_t height, const int16_t* pLevel, int32_t above);

// Image size in bytes above which the 16u entry asks whether to bypass the cache.
constexpr int32_t kThresholdStreamBytes = 0x40000;

}  // namespace ozk

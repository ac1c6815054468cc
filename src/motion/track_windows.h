// The tracker's private window routines: second-image copies that write only the intersection
// rectangle, sub-pixel copies of 16s derivative planes and the per-window Scharr derivatives.
#pragma once

#include <cstdint>

#include "motion/subpix.h"
#include "ozkcv.h"

namespace ozk {

OzkResult trackCopySubpixIntersect_16u32f(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize, float* pDst,
                                          int32_t dstStep, OzkRoiSize dstRoiSize, OzkSubpixelPos point,
                                          OzkPixelPos* pMin, OzkPixelPos* pMax);
OzkResult trackCopySubpixIntersect_32f(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize, float* pDst,
                                       int32_t dstStep, OzkRoiSize dstRoiSize, OzkSubpixelPos point, OzkPixelPos* pMin,
                                       OzkPixelPos* pMax);
OzkResult trackCopySubpixIntersect_8u16u(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize, uint16_t* pDst,
                                         int32_t dstStep, OzkRoiSize dstRoiSize, OzkSubpixelPos point,
                                         OzkPixelPos* pMin, OzkPixelPos* pMax, int32_t scaleFactor);

// A width x height block of a 16s plane (pSrc at the block's integer top-left source pixel) at the
// fractional start of a window of windowWidth x windowHeight centred on point.
OzkResult trackCopySubpix_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                              int32_t windowWidth, int32_t windowHeight, int32_t width, int32_t height,
                              OzkSubpixelPos point);
void copySubpixKernel_16s(const int16_t* pSrc, int16_t* pDst, const SubpixWeights* w, int32_t srcGap, int32_t dstGap,
                          int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);

// Both Scharr derivatives / 32 of a width x height block into (width - 2) x (height - 2) outputs;
// the scratch areas hold (width - 2) x height floats each.
void windowScharrKernel_32f(const float* pSrc, int32_t srcStep, int32_t width, int32_t height, float* pDx,
                            int32_t dxStep, float* pDy, int32_t dyStep, float* pScratchX, float* pScratchY);
void windowScharrKernel_16s(const int16_t* pSrc, int32_t srcStep, int32_t width, int32_t height, int16_t* pDx,
                            int32_t dxStep, int16_t* pDy, int32_t dyStep, float* pScratchX, float* pScratchY);

}  // namespace ozk

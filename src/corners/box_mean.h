// Box means of one-channel 32f images with running sums: output (x, y) is the mean of the
// maskWidth x maskHeight source block from (x - ax, y - ay) to (x + bx, y + by), ax = (maskWidth -
// 1) / 2, ay = (maskHeight - 1) / 2, bx and by the rest; pixels outside the ROI come from a border
// code of kind 0 (*pBorderValue, the float's bit pattern), 1 (nearest pixel) or 6 (memory), plus
// side flags that read single sides from memory.
//
// Column sums run down each region, a window sum runs along each row; every region (interior,
// top, bottom, left and right strips) starts its sums afresh, so an output's rounding depends
// only on its region and its place in it.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Checks: null pointers (the value only for kind 0) -8, a step below 1 -14, the ROI -6, a mask side
// below 1 -33; a border code of another kind gives -225 when a bordered copy is needed. In place
// (pSrc == pDst) is supported. pBuffer holds boxMeanGetBufferSize bytes, used from its first byte.
OzkResult boxMeanBorder_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                               int32_t roiHeight, int32_t maskWidth, int32_t maskHeight, int32_t border,
                               const int32_t* pBorderValue, uint8_t* pBuffer);

OzkResult boxMeanGetBufferSize(int32_t roiWidth, int32_t roiHeight, int32_t maskWidth, int32_t maskHeight,
                               int32_t elemType, int32_t channels, int32_t* pSize);

// The four areas of the buffer in bytes: strip copies, column sums, whole-image copy, reserve.
// ozkResultBadSize when one of them does not fit 32 bits.
OzkResult boxMeanBufferLayout(int32_t roiWidth, int32_t roiHeight, int32_t maskWidth, int32_t maskHeight,
                              int32_t elemType, int32_t channels, int32_t* pLayout);

// The filter proper (maskWidth < roiWidth and maskHeight < roiHeight unless every side is read
// from memory); 0 or -225.
OzkResult boxMeanPipeline_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                                 int32_t roiHeight, int32_t maskWidth, int32_t maskHeight, int32_t border,
                                 const int32_t* pBorderValue, uint8_t* pBuffer);

// out(x, y) = 1 / (maskWidth maskHeight) * sum of in(x .. x + maskWidth - 1, y .. y + maskHeight -
// 1); no border. pColumnSums holds outWidth + maskWidth floats.
void boxMeanKernel_32f_C1(const float* pIn, int32_t inStep, float* pOut, int32_t outStep, int32_t outWidth,
                          int32_t outHeight, int32_t maskWidth, int32_t maskHeight, float* pColumnSums);

}  // namespace ozk

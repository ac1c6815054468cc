// Gray-scale morphology: the structuring-element state (header and weight table in one block) and
// the dilation and erosion rows behind the exports.
#pragma once

#include <cstdint>

#include "frame/common.h"

// The header of the state; the weight table (maskWidth x maskHeight 4-byte words, row by row)
// follows it in the same block and `weights` points at it.
struct OzkMorphGrayState {
    void* weights;
    int32_t maskWidth;
    int32_t maskHeight;
    int32_t anchorX;
    int32_t anchorY;
    int32_t roiWidth;
    int32_t roiHeight;
};

namespace ozk {

using MorphGrayState = ::OzkMorphGrayState;

// Bytes of a state for a mask of w x h cells: the header (a pointer and six int32) and 4 bytes per
// cell, in 64 bits.
OZK_INLINE int64_t morphGrayStateBytes(int32_t maskWidth, int32_t maskHeight) {
    return int64_t(sizeof(MorphGrayState)) + 4 * int64_t(maskWidth) * int64_t(maskHeight);
}

// The operations without their checks: every ROI pixel of dst from the state's mask, coordinates
// outside the ROI forced onto its edge.
void grayDilate_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, const MorphGrayState& state);
void grayErode_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                     int32_t height, const MorphGrayState& state);
void grayDilate_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                       int32_t height, const MorphGrayState& state);
void grayErode_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                      int32_t height, const MorphGrayState& state);

}  // namespace ozk

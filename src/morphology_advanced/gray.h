// Gray-scale morphology: the structuring-element state, a header and its weight table in one
// block.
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
    // Cell counts beyond 2^40 are held there: the size is refused either way, and 4 x cells
    // stays inside 64 bits.
    const int64_t cells = int64_t(maskWidth) * int64_t(maskHeight);
    const int64_t held = cells < (int64_t(1) << 40) ? cells : (int64_t(1) << 40);
    return int64_t(sizeof(MorphGrayState)) + 4 * held;
}

}  // namespace ozk

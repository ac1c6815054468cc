// The pyramidal Lucas-Kanade tracker's state: window side, the size limit below which pyramid
// levels take whole-level derivative planes, and the work buffer sized for both.
#pragma once

#include <cstdint>

#include "ozkcv.h"

namespace ozk {

struct OpticalFlowPyrLKState {
    int32_t roiWidth;      // levels narrower than this and lower than roiHeight take derivative planes
    int32_t roiHeight;
    int32_t workSetCount;  // window sets in the work buffer (1)
    int32_t dataType;      // OzkElemType of the tracker the state was made for
    int32_t hint;          // stored, never read
    int32_t winSize;       // side of the square window
    uint8_t* workBuffer;
    int32_t workBytes;     // size of workBuffer
};

// The work-buffer size in bytes of a state of element type elemType (1 8u, 5 16u, 13 32f) for
// window side n and size limit w x h, in 64 bits; -1 when a Scharr size query refuses the size.
int64_t opticalFlowWorkBytes(int32_t elemType, int32_t n, int32_t w, int32_t h);

}  // namespace ozk

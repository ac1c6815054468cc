// Accumulation of 8u, 8s, 16u and 32f images into 32f images.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// acc += src * src over a width x height ROI of 8u source pixels; steps in bytes. No checks;
// nothing happens when width or height is below 1.
void addSquareKernel_8u32f_C1I(const uint8_t* pSrc, int32_t srcStep, float* pSrcDst, int32_t srcDstStep,
                               int32_t width, int32_t height);

}  // namespace ozk

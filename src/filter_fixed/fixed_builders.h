// Bordered row ends for the narrow rows of the fixed 32f row kernels: the row pipeline's builders
// with the fixed kernels' lengths. The 8u rows use the row pipeline's 8u builders directly.
#pragma once

#include <cstdint>

#include "filter_row/border_row.h"
#include "frame/common.h"

namespace ozk {

int32_t buildFixedBorderRow3_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t kernelSize,
                                    int32_t anchor, int32_t border, float value);
int32_t buildFixedBorderRow5_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t kernelSize,
                                    int32_t anchor, int32_t border, float value);

}  // namespace ozk

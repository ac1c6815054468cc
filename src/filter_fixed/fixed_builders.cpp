/*
 * Each builder hands its arguments to the row pipeline's 32f builder and returns its result
 * unchanged, with the length fixed at 3 or 5 whatever kernelSize is passed.
 */
#include "filter_fixed/fixed_builders.h"

namespace ozk {

int32_t buildFixedBorderRow3_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t, int32_t anchor,
                                    int32_t border, float value) {
    return buildBorderRow3_32f_C1(pSrc, pDst, width, 3, anchor, border, value);
}
int32_t buildFixedBorderRow5_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t, int32_t anchor,
                                    int32_t border, float value) {
    return buildBorderRow5_32f_C1(pSrc, pDst, width, 5, anchor, border, value);
}

}  // namespace ozk

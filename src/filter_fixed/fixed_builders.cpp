#include "filter_fixed/fixed_builders.h"

namespace ozk {

int32_t buildFixedBorderRow3_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t, int32_t anchor,
                                    int32_t border, float value) {
    return buildFixedBorderRow<float, 3>(pSrc, pDst, width, anchor, border, value);
}
int32_t buildFixedBorderRow5_32f_C1(const float* pSrc, float* pDst, int32_t width, int32_t, int32_t anchor,
                                    int32_t border, float value) {
    return buildFixedBorderRow<float, 5>(pSrc, pDst, width, anchor, border, value);
}

}  // namespace ozk

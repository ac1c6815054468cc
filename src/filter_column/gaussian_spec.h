// The prepared Gaussian filter record: a header of five int32 fields followed, at the first
// 16-byte boundary at or after byte 20, by the taps (Q12 int16 for 8u, Q15 int16/uint16 for 16s
// and 16u, each 32f tap eight times). The filter record is read where it was built.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

struct GaussianSpecHeader {
    int32_t kernelSize;
    int32_t tapOffset;  // always 20
    int32_t dataType;
    int32_t borderType;
    int32_t shift;  // 12 (8u), 15 (16s, 16u), 0 (32f)
};

constexpr int32_t kGaussianTapOffset = 20;

OZK_INLINE const void* gaussianTaps(const void* spec, int32_t tapOffset) {
    return reinterpret_cast<const void*>((addressOf(spec) + uint32_t(tapOffset) + 15u) & ~uintptr_t(15));
}

OZK_INLINE bool gaussianTypeValid(int32_t type) {
    return type == ozkElem8u || type == ozkElem16u || type == ozkElem16s || type == ozkElem32f;
}

// Filter record bytes for a valid data type, in 64 bits.
OZK_INLINE int64_t gaussianSpecBytes(int32_t type, int64_t k) { return (type == ozkElem32f ? 32 : 16) * k + 36; }

// The k unnormalised float32 taps g_i = exp(-(x*x) / (sigma * (sigma + sigma))), x = i - k/2, and
// the normalised ones g_i / S (S their sum in index order) into norm[0 .. k-1]. Returns false when
// the denominator is zero (a sigma too small to give any taps).
bool gaussianFloatTaps(int32_t k, float sigma, float* raw, float* norm);

}  // namespace ozk

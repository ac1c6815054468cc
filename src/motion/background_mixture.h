// Gaussian-mixture background model: the model lives in the caller's buffer, from its first
// 32-byte boundary on: the state record, the count map, three tables of plane pointers, then the
// weight planes, the component record planes and the rank planes (one plane per rank or slot,
// w x h entries each, so that neighbouring pixels' entries are contiguous).
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/common.h"

namespace ozk {

struct FGMMComponentRecord {
    float mean0, mean1, mean2;  // channels in the byte order of the source pixel
    float variance;             // one variance for all three channels
};
static_assert(sizeof(FGMMComponentRecord) == 16);

struct FGMMState {
    int32_t frameCount;  // foreground calls since Init
    uint8_t* countMap;   // components in use, one byte per pixel
    int32_t historyLength;
    float initVariance, minVariance, maxVariance, bgThreshold, bgRatio, matchThreshold, decay;
    int32_t gaussCount;
    uint8_t shadowValue, shadowDetection;
    float shadowRatio;
    int32_t maxGaussCount;
    float** weightPlanes;                 // weight of the component of rank k
    FGMMComponentRecord** recordPlanes;   // records, by slot
    int32_t** rankPlanes;                 // slot of the component of rank k
    int32_t width, height;                // the ROI the model was laid out for
};

constexpr int64_t kFGMMStateBytes = 96;
static_assert(sizeof(FGMMState) <= kFGMMStateBytes);
constexpr int32_t kFGMMMaxGaussCount = 255;  // counts are stored in one byte

// The buffer size for a w x h ROI and n components per pixel (64-bit; no range checks).
int64_t fgmmBufferBytes(int32_t width, int32_t height, int32_t maxGaussCount);

// The model inside a buffer (its first 32-byte boundary).
OZK_INLINE FGMMState* fgmmState(uint8_t* pBuffer) {
    return reinterpret_cast<FGMMState*>((addressOf(pBuffer) + 31) & ~uintptr_t(31));
}

// Per-call rates of the update, all single precision.
struct FGMMRates {
    float alpha;     // learning rate
    float oneMinus;  // 1 - alpha
    float prune;     // rate x decay
};

// One row of the update and classification (groups of four pixels, then the rest one by one):
// row y of the ROI, source pixels src (three bytes each), mask bytes dst.
void fgmmForegroundRowKernel_8u_C3(FGMMState& st, const FGMMRates& r, int32_t y, const uint8_t* src, uint8_t* dst);
// The same one pixel at a time (the reference the groups agree with).
void fgmmForegroundRowScalarKernel_8u_C3(FGMMState& st, const FGMMRates& r, int32_t y, const uint8_t* src,
                                         uint8_t* dst);

}  // namespace ozk

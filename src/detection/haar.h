// Haar classifier stage: the object built from flat caller arrays and read by the evaluations.
//
// One block from vecMalloc_8u: the header, then classifierCount weak-classifier records in stored
// order, then their rectangle records in the same order. V is float (the _32f builds) or int32_t
// (the _32s builds).
#pragma once

#include <cstdint>

#include "frame/common.h"

struct OzkHaarClassifierState {
    int32_t classifierCount;
    int32_t rectCount;
    void* classifiers;  // the first HaarClassifierRecord<V>
    int32_t flags;      // bit 0: holds tilted features, no further tilting
    int32_t twoRectCount;
    int32_t twoThreeRectCount;
};

namespace ozk {

using HaarClassifierState = OzkHaarClassifierState;

constexpr int32_t kHaarTiltedFlag = 1;
constexpr int32_t kHaarTiltedTag = 1;
constexpr int32_t kHaarMaxLength = 1 << 23;

// Rectangle sum over a table I: I(c0) - I(c1) - I(c2) + I(c3).
template <class V>
struct HaarRectRecord {
    OzkPixelPos c0, c1, c2, c3;
    V weight;
};

template <class V>
struct HaarClassifierRecord {
    int32_t rectCount;
    HaarRectRecord<V>* rects;
    V threshold;
    V belowValue;
    V aboveValue;
    int32_t tag;  // input index * 256, plus 1 when tilted
};

template <class V>
OZK_INLINE HaarClassifierRecord<V>* haarClassifiers(const HaarClassifierState* s) {
    return static_cast<HaarClassifierRecord<V>*>(s->classifiers);
}

// Bytes of the block of an object with `length` weak classifiers and `rects` rectangles.
int64_t haarBlockBytes(int64_t length, int64_t rects);

// The upright 32f evaluation after the argument checks: allocates its offsets and row buffers,
// picks the scan by the expected candidate count *pPassCount, evaluates and frees.
OzkResult applyHaarKernel_32f(const float* pSrc, int32_t srcStep, const float* pNorm, int32_t normStep,
                              uint8_t* pMask, int32_t maskStep, OzkRoiSize roi, int32_t* pPassCount, float threshold,
                              const HaarClassifierState* st);

}  // namespace ozk

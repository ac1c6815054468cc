// The five-component Gaussian foreground model's state: a record of fixed parameters, the work
// planes and a table of pointers to per-pixel records of five components in rank order.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

constexpr int32_t kGaussComponents = 5;

template <int Ch>
struct GaussComponent {
    int32_t hits;  // frames that matched it
    double weight;
    double variance[Ch];
    double mean[Ch];
};

template <int Ch>
struct ForegroundGaussianPixelRecord {
    GaussComponent<Ch> c[kGaussComponents];  // in rank order, 0 the best
};

struct ForegroundGaussianState {
    uint8_t* backgroundImage;
    int32_t backgroundStep;
    uint8_t* foregroundMask;
    int32_t maskStep;
    int32_t historyLength;
    int32_t gaussCount;
    double bgRatio;
    double matchSigma;
    double replaceVariance;
    void** pixelRecords;  // entry y x w + x: that pixel's record
    int32_t frameCount;
    int32_t width, height, channels;  // the ROI and layout the model was built for
};

}  // namespace ozk

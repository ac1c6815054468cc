// The histogram foreground model's state: the reference image, the previous frame, the two change
// masks of the last foreground call and per-pixel colour and change feature tables.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

template <int Ch>
struct ColorFeatureRecord {
    float probability;
    float backgroundProbability;
    uint8_t value[Ch];
};

template <int Ch>
struct ChangeFeatureRecord {
    float probability;
    float backgroundProbability;
    uint8_t previousValue[Ch];
    uint8_t currentValue[Ch];
};

struct ForegroundHistogramPixelRecord {
    float colorPrior;     // background prior of the colour table
    float changePrior;    // background prior of the change table
    void* colorEntries;   // colorEntryCount ColorFeatureRecord of this pixel
    void* changeEntries;  // changeEntryCount ChangeFeatureRecord of this pixel
    uint8_t colorLearned;
    uint8_t changeLearned;
};

struct ForegroundHistogramState {
    uint8_t* referenceImage;
    int32_t referenceStep;
    uint8_t* frameChangeMask;
    int32_t frameChangeStep;
    uint8_t* backgroundChangeMask;
    int32_t backgroundChangeStep;
    uint8_t* previousFrame;
    int32_t previousStep;
    ForegroundHistogramPixelRecord* pixelRecords;
    int32_t colorLevels, colorSumCount, colorEntryCount;
    int32_t changeLevels, changeSumCount, changeEntryCount;
    float refRate, learnedRate, learnRate, matchTolerance, learnedLevel;
    int32_t width, height, channels;  // the ROI and layout the model was built for
};

}  // namespace ozk

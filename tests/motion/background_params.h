// The mixture parameters that match the peer's defaults (the tests and the benchmark share them).
#pragma once

#include "ozkcv.h"

namespace ozktest {

// 500 frames of history, 5 components, variances 15 (4 .. 75), thresholds 16 and 9, ratio 0.9,
// decay 0.05, shadows 127 at ratio 0.5.
inline OzkFGMMModelRecord mixtureDefaults(bool shadows) {
    OzkFGMMModelRecord m{};
    m.historyLength = 500;
    m.gaussCount = 5;
    m.initVariance = 15.0f;
    m.minVariance = 4.0f;
    m.maxVariance = 75.0f;
    m.bgThreshold = 16.0f;
    m.bgRatio = 0.9f;
    m.matchThreshold = 9.0f;
    m.decay = 0.05f;
    m.shadowValue = 127;
    m.shadowDetection = shadows ? 1 : 0;
    m.shadowRatio = 0.5f;
    return m;
}

}  // namespace ozktest

// Bin counts shared by the standard and the probabilistic Hough transforms: rho bins from the ROI
// and the rho step, angles from the angle step, and the rho index of rho = 0.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// The largest angle of the tables (not pi).
inline constexpr double kHoughAngleLimit = 3.14159;

struct HoughBins {
    int32_t rhoBins;    // trunc((2 (w + h) + 1) / deltaRho), single precision
    int32_t lastAngle;  // n = trunc(3.14159 / deltaTheta), double precision; angles 0 .. n
    int32_t rhoOffset;  // (rhoBins - 1) / 2, the index of rho = 0
};

// The bins of a w x h ROI. False when a count does not fit 32 bits (with n + 1 angles and 64 rho
// bins of headroom, so later sums stay in range) or the steps are not positive numbers.
OZK_INLINE bool houghBins(int32_t w, int32_t h, float deltaRho, float deltaTheta, HoughBins& out) {
    if (!(deltaRho > 0.0f) || !(deltaTheta > 0.0f)) return false;
    const float span = float(2 * (int64_t(w) + int64_t(h)) + 1);
    const float bins = span / deltaRho;
    const double angles = kHoughAngleLimit / double(deltaTheta);
    if (!(bins < 2147483520.0f) || !(angles < 2147483000.0)) return false;
    out.rhoBins = int32_t(bins);
    out.lastAngle = int32_t(angles);
    out.rhoOffset = (out.rhoBins - 1) / 2;
    return true;
}

}  // namespace ozk

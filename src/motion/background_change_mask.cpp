// Change masks: one histogram pass per image, the tail deviations over 256 bins, one marking pass.
#include "motion/background_change_mask.h"

#include <cmath>
#include <cstddef>

#include "frame/common.h"
#include "frame/plane.h"

namespace ozk {

double changeThreshold(const uint32_t (&bins)[256]) {
    // Tail sums from the top bin down. Every sum is an integer below 2^53 (at most 65025 times the
    // pixel count), so the order of summation does not change them.
    double threshold = 10.0;
    double s1 = 255.0 * bins[255], s2 = 65025.0 * bins[255];
    int64_t count = bins[255];
    for (int t = 254; t >= 0; --t) {
        const double v = double(t), b = double(bins[t]);
        count += bins[t];
        s1 += v * b;
        s2 += v * v * b;
        const int32_t n = count == 0 ? 1 : int32_t(count);
        const double mean = s1 / n;
        const double sd = std::sqrt(s2 / n - mean * mean);
        if (sd > threshold) threshold = sd;  // a NaN from rounding below zero never wins
    }
    return threshold;
}

namespace {

OZK_INLINE uint8_t absDiff(uint8_t a, uint8_t b) { return a > b ? uint8_t(a - b) : uint8_t(b - a); }

// Differences above a threshold T: since d is an integer, d > T exactly when d > floor(T).
OZK_INLINE int32_t markLevel(double threshold) { return threshold >= 255.0 ? 255 : int32_t(threshold); }

template <int Ch>
void changeMask(const uint8_t* pA, int32_t stepA, const uint8_t* pB, int32_t stepB, uint8_t* pMask, int32_t maskStep,
                int32_t width, int32_t height) {
    setPlane_8u_C1(0, pMask, maskStep, width, height);
    uint32_t bins[Ch][256] = {};
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* a = byteOffset(pA, std::ptrdiff_t(y) * stepA);
        const uint8_t* b = byteOffset(pB, std::ptrdiff_t(y) * stepB);
        for (int32_t x = 0; x < width; ++x)
            for (int c = 0; c < Ch; ++c) ++bins[c][absDiff(a[Ch * x + c], b[Ch * x + c])];
    }
    int32_t level[Ch];
    for (int c = 0; c < Ch; ++c) level[c] = markLevel(changeThreshold(bins[c]));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* a = byteOffset(pA, std::ptrdiff_t(y) * stepA);
        const uint8_t* b = byteOffset(pB, std::ptrdiff_t(y) * stepB);
        uint8_t* m = byteOffset(pMask, std::ptrdiff_t(y) * maskStep);
        for (int32_t x = 0; x < width; ++x) {
            bool changed = false;
            for (int c = 0; c < Ch; ++c) changed |= absDiff(a[Ch * x + c], b[Ch * x + c]) > level[c];
            if (changed) m[x] = 255;
        }
    }
}

}  // namespace

void changeMask_8u_C1(const uint8_t* pA, int32_t stepA, const uint8_t* pB, int32_t stepB, uint8_t* pMask,
                      int32_t maskStep, int32_t width, int32_t height) {
    changeMask<1>(pA, stepA, pB, stepB, pMask, maskStep, width, height);
}
void changeMask_8u_C3(const uint8_t* pA, int32_t stepA, const uint8_t* pB, int32_t stepB, uint8_t* pMask,
                      int32_t maskStep, int32_t width, int32_t height) {
    changeMask<3>(pA, stepA, pB, stepB, pMask, maskStep, width, height);
}

}  // namespace ozk

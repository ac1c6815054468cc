// Canny edge detection: the magnitude and suppression row kernels of the derivative-image
// detectors, the buffer layout shared by the detectors, and the hysteresis trace.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Four float32 copies of tan 22.5 degrees, of tan 67.5 degrees, and four sign-clearing masks.
struct alignas(16) CannyNmsConstants {
    float tan22[4];
    float tan67[4];
    uint32_t absMask[4];
};
extern const CannyNmsConstants cannyNmsConstants;

inline constexpr float kCannyTan22 = 0.41421357f;  // bits 0x3ED413CD
inline constexpr float kCannyTan67 = 2.4142137f;   // bits 0x401A827A

// ---- Magnitude kernels -----------------------------------------------------------------------------
// 16s: groups of eight from column 0 while the group start is at most `limit` (w - 8); |dx| + |dy|
// with unsigned 16-bit saturation, kept when above *low.
void cannyMagL1Kernel_16s(const int16_t* dx, const int16_t* dy, int32_t* mag, const int32_t* low, int32_t limit);
// 32f: the whole row; |dx| + |dy| kept when not below *low (magnitude >= low).
void cannyMagL1Kernel_32f(const float* dx, const float* dy, float* mag, const float* low, int32_t width);

// ---- Suppression kernels ---------------------------------------------------------------------------
// Arguments: derivative rows, the magnitude row (element 1 of its ring row), for variants 2 and 3
// the ring row above / below, the map row, the stack base and count, the high threshold block,
// the destination row, the width argument (16s: w - 4, columns 0 .. 4 floor(w / 4) - 1; 32f: w)
// and the ROI row stored in the pushed entries.
void cannyNms1Kernel_16s(const int16_t*, const int16_t*, const int32_t*, uint8_t*, uint16_t*, int32_t*,
                         const int32_t*, uint8_t*, int32_t, int32_t);
void cannyNms2Kernel_16s(const int16_t*, const int16_t*, const int32_t*, const int32_t*, uint8_t*, uint16_t*,
                         int32_t*, const int32_t*, uint8_t*, int32_t, int32_t);
void cannyNms3Kernel_16s(const int16_t*, const int16_t*, const int32_t*, const int32_t*, uint8_t*, uint16_t*,
                         int32_t*, const int32_t*, uint8_t*, int32_t, int32_t);
void cannyNms1WideKernel_16s(const int16_t*, const int16_t*, const int32_t*, uint8_t*, int32_t*, int32_t*,
                             const int32_t*, uint8_t*, int32_t, int32_t);
void cannyNms2WideKernel_16s(const int16_t*, const int16_t*, const int32_t*, const int32_t*, uint8_t*, int32_t*,
                             int32_t*, const int32_t*, uint8_t*, int32_t, int32_t);
void cannyNms3WideKernel_16s(const int16_t*, const int16_t*, const int32_t*, const int32_t*, uint8_t*, int32_t*,
                             int32_t*, const int32_t*, uint8_t*, int32_t, int32_t);
void cannyNms1Kernel_32f(const float*, const float*, const float*, uint8_t*, uint16_t*, int32_t*, const float*,
                         uint8_t*, int32_t, int32_t);
void cannyNms2Kernel_32f(const float*, const float*, const float*, const float*, uint8_t*, uint16_t*, int32_t*,
                         const float*, uint8_t*, int32_t, int32_t);
void cannyNms3Kernel_32f(const float*, const float*, const float*, const float*, uint8_t*, uint16_t*, int32_t*,
                         const float*, uint8_t*, int32_t, int32_t);
void cannyNms1WideKernel_32f(const float*, const float*, const float*, uint8_t*, int32_t*, int32_t*, const float*,
                             uint8_t*, int32_t, int32_t);
void cannyNms2WideKernel_32f(const float*, const float*, const float*, const float*, uint8_t*, int32_t*, int32_t*,
                             const float*, uint8_t*, int32_t, int32_t);
void cannyNms3WideKernel_32f(const float*, const float*, const float*, const float*, uint8_t*, int32_t*, int32_t*,
                             const float*, uint8_t*, int32_t, int32_t);

// The 16s driver's one-column rules: the exact magnitude, and suppression with the bounds formed
// in double precision and rounded to single (a pixel that does not survive is left alone).
void cannyMagScalar_16s(const int16_t* dx, const int16_t* dy, int32_t* mag, int32_t low, int32_t from, int32_t to);
template <class E>
void cannyNmsScalar_16s(const int16_t* dx, const int16_t* dy, const int32_t* mag, const int32_t* above,
                        const int32_t* below, uint8_t* map, E* stack, int32_t* count, int32_t high, uint8_t* dst,
                        int32_t from, int32_t to, int32_t row);

// 16s threshold: truncated toward zero and limited to 65536 (a NaN admits nothing).
int32_t cannyThreshold16s(float t);

// ---- Hysteresis trace ------------------------------------------------------------------------------
// Pops (row, column) entries off the stack and pushes every 8-neighbour whose map byte has bit 7
// set and whose destination byte is 0, setting it to 255. `capacity` is the number of stack
// values (two per entry) the buffer holds; false when a push would pass it (nothing is written
// beyond it).
template <class E>
bool cannyTrace(const uint8_t* map, int32_t width, E* stack, int64_t count, int64_t capacity, uint8_t* dst,
                int32_t dstStep);

// The bordered detector's last stage: clears the destination ROI, marks every (row, column)
// entry of the stack (count stored values, two per entry) 255, then traces from them as
// cannyTrace does.
bool cannyTraceEdges(const uint8_t* map, int32_t* stack, int32_t count, int32_t width, int32_t height, uint8_t* dst,
                     int32_t dstStep, int64_t capacity);

}  // namespace ozk

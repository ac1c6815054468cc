// Motion-history update kernels: silhouette, its step, MHI, its step, width, height, timestamp,
// duration. No checks.
#pragma once

#include <cstdint>

namespace ozk {

void updateMotionHistoryKernel_8u32f(const uint8_t*, int32_t, float*, int32_t, int32_t, int32_t, float, float);
void updateMotionHistoryKernel_16u32f(const uint16_t*, int32_t, float*, int32_t, int32_t, int32_t, float, float);
void updateMotionHistoryKernel_32f(const float*, int32_t, float*, int32_t, int32_t, int32_t, float, float);

}  // namespace ozk

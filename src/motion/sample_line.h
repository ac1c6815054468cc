// Line sampling kernels: source, step in bytes, destination array, first and last point (inside
// the ROI). No checks.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

void sampleLineKernel_8u_C1(const uint8_t*, int32_t, uint8_t*, OzkPixelPos, OzkPixelPos);
void sampleLineKernel_8u_C3(const uint8_t*, int32_t, uint8_t*, OzkPixelPos, OzkPixelPos);
void sampleLineKernel_16u_C1(const uint16_t*, int32_t, uint16_t*, OzkPixelPos, OzkPixelPos);
void sampleLineKernel_16u_C3(const uint16_t*, int32_t, uint16_t*, OzkPixelPos, OzkPixelPos);
void sampleLineKernel_32f_C1(const float*, int32_t, float*, OzkPixelPos, OzkPixelPos);
void sampleLineKernel_32f_C3(const float*, int32_t, float*, OzkPixelPos, OzkPixelPos);

}  // namespace ozk

// Row kernels of the peak search, the colour-gradient conversion and the fast arctangent.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Peak search rows: len - 2 outputs, output j the maximum (minimum) of inputs j, j + 1, j + 2.
void findPeaksRowMax3_32f(const float* in, float* out, int32_t len);
void findPeaksRowMin3_32f(const float* in, float* out, int32_t len);
void findPeaksRowMax3_32s(const int32_t* in, int32_t* out, int32_t len);
void findPeaksRowMin3_32s(const int32_t* in, int32_t* out, int32_t len);

// Colour gradient to gray: (source, source step in elements, destination, destination step in
// elements, width, height, first row, end row).
void gradColorToGrayMaxKernel_8u_C3C1(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
void gradColorToGrayL1Kernel_8u_C3C1(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
void gradColorToGrayL2Kernel_8u_C3C1(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
void gradColorToGrayMaxKernel_16u_C3C1(const uint16_t*, int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                       int32_t);
void gradColorToGrayL1Kernel_16u_C3C1(const uint16_t*, int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                      int32_t);
void gradColorToGrayL2Kernel_16u_C3C1(const uint16_t*, int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                      int32_t);
void gradColorToGrayMaxKernel_32f_C3C1(const float*, int32_t, float*, int32_t, int32_t, int32_t, int32_t, int32_t);
void gradColorToGrayL1Kernel_32f_C3C1(const float*, int32_t, float*, int32_t, int32_t, int32_t, int32_t, int32_t);
void gradColorToGrayL2Kernel_32f_C3C1(const float*, int32_t, float*, int32_t, int32_t, int32_t, int32_t, int32_t);

// Fast arctangent constants (single precision) and the n-element kernel (n >= 1).
inline constexpr float kAtanC2 = -15.813189506530762f;  // bits 0xC17D02D3
inline constexpr float kAtanC1 = 61.09419631958008f;    // bits 0x42746075
inline constexpr float kAtanC0 = 0.14050041139125824f;  // subtracted; bits of the negative 0xBE0FDF57
inline constexpr float kAtanFloor = 9.99999993922529e-09f;  // bits 0x322BCC77
void fastArctanKernel_32f(const float* y, const float* x, float* dst, int32_t n);

}  // namespace ozk

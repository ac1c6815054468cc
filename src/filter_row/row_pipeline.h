// Unchecked cores of the row filter pipeline, for internal callers (the exports and the Gaussian
// filters). Each filters `height` consecutive source rows (step in bytes) into dst[0 .. height-1],
// choosing the row kernel for k = 3, k = 5 or any other k, and returns that kernel's result.
// Border codes 0 to 4 and 6 with the side flags 0x40 and 0x80 are accepted (0x10 and 0x20 are
// ignored).
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Work-buffer bytes of the pipeline for kernel length k, in 64 bits (k >= 1).
int64_t rowPipelineBufferBytes_8u16s(int channels, int64_t k);
int64_t rowPipelineBufferBytes_32f(int channels, int64_t k);
int64_t rowPipelineBufferBytes_16s(int channels, int64_t k);
int64_t rowPipelineBufferBytes_16u(int channels, int64_t k);
int64_t rowPipelineBufferBytes_Low_16s(int channels, int64_t k);

// Returns ozkResultBadArgument for divisor 0 before anything is written.
OzkResult filterRowBorder_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                   int32_t value, int32_t divisor, uint8_t* buffer);
OzkResult filterRowBorder_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                   const uint8_t* value, int32_t divisor, uint8_t* buffer);

OzkResult filterRowBorder_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, int32_t width, int32_t height,
                                 const int16_t* taps, int32_t k, int32_t anchor, int32_t border, int32_t value,
                                 int32_t divisor, uint8_t* buffer);
OzkResult filterRowBorder_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, int32_t width, int32_t height,
                                 const int16_t* taps, int32_t k, int32_t anchor, int32_t border, const int16_t* value,
                                 int32_t divisor, uint8_t* buffer);

// Taps are unsigned; the divisor is at least 1.
OzkResult filterRowBorder_16u_C1(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                 const uint16_t* taps, int32_t k, int32_t anchor, int32_t border, int32_t value,
                                 int32_t divisor, uint8_t* buffer);
OzkResult filterRowBorder_16u_C3(const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height,
                                 const uint16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 const uint16_t* value, int32_t divisor, uint8_t* buffer);

// `tapVectors`: each tap eight times (32 bytes a tap) on a 32-byte boundary. The buffer is aligned
// up to 32 bytes before use.
OzkResult filterRowBorder_32f_C1(const float* src, int32_t srcStep, float** dst, int32_t width, int32_t height,
                                 const float* tapVectors, int32_t k, int32_t anchor, int32_t border, float value,
                                 uint8_t* buffer);
OzkResult filterRowBorder_32f_C3(const float* src, int32_t srcStep, float** dst, int32_t width, int32_t height,
                                 const float* tapVectors, int32_t k, int32_t anchor, int32_t border,
                                 const float* value, uint8_t* buffer);

}  // namespace ozk

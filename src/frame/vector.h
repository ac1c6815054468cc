// One-dimensional memory primitives: allocation through the core layer, zero fills, fills with a
// value and copies of 8-, 16- and 32-bit elements. Counts are element counts.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Blocks from the core allocator; null for n < 1 or when the byte count does not fit 32 bits.
uint8_t* vecMalloc_8u(int32_t n);
int16_t* vecMalloc_16s(int32_t n);
int32_t* vecMalloc_32s(int32_t n);
void vecFree(void* p);

OzkResult vecZero_8u(uint8_t* pDst, int32_t n);
OzkResult vecZero_16s(int16_t* pDst, int32_t n);
OzkResult vecZero_32s(int32_t* pDst, int32_t n);

OzkResult vecSet_8u(uint8_t value, uint8_t* pDst, int32_t n);
OzkResult vecSet_16s(int16_t value, int16_t* pDst, int32_t n);
OzkResult vecSet_32s(int32_t value, int32_t* pDst, int32_t n);
OzkResult vecSet_32f(float value, float* pDst, int32_t n);

OzkResult vecCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int32_t n);
OzkResult vecCopy_16s(const int16_t* pSrc, int16_t* pDst, int32_t n);
OzkResult vecCopy_32s(const int32_t* pSrc, int32_t* pDst, int32_t n);

// Kernels: no checks, counts at least 1.
void vecZeroKernel_8u(uint8_t* pDst, int32_t bytes);
void vecSetKernel_8u(uint8_t value, uint8_t* pDst, int32_t n);
void vecSetKernel_16s(int16_t value, int16_t* pDst, int32_t n);
void vecSetKernel_32s(int32_t value, int32_t* pDst, int32_t n);
void vecZeroLargeKernel_8u(uint8_t* pDst, int32_t bytes);
void vecSetLargeKernel_8u(uint8_t value, uint8_t* pDst, int32_t n);
void vecSetLargeKernel_16s(int16_t value, int16_t* pDst, int32_t n);
void vecSetLargeKernel_32s(int32_t value, int32_t* pDst, int32_t n);
void vecCopyKernel_8u(const uint8_t* pSrc, uint8_t* pDst, int32_t bytes);
void vecCopyLargeKernel_8u(const uint8_t* pSrc, uint8_t* pDst, int32_t bytes);

// Byte counts at which the entries switch kernels.
constexpr int32_t kVecLargeFillBytes = 0x200000;  // fills above this go to the large-block kernels
constexpr int32_t kVecLargeCopyBytes = 0x8000;    // copies from this up use string moves

}  // namespace ozk

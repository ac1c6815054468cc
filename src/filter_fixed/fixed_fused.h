// Fused 3x3 kernels of the fixed-kernel filters: each source row is reduced once by the row taps
// into a ring of three rows of row sums, and the column taps combine them into one destination row.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Kernel numbers (row taps, then column taps):
//   0 SmoothDiff  [1 2 1] / [-1 0 1]     1 ScharrDiff [3 10 3] / [-1 0 1]
//   2 NegDiffDiff [1 0 -1] / [-1 0 1]    3 NegDiffSmooth [1 0 -1] / [1 2 1]
//   4 NegDiffNegSmooth [1 0 -1] / -[1 2 1]   5 SmoothSecondDiff [1 2 1] / [1 -2 1]
//   6 SecondDiffSmooth [1 -2 1] / [1 2 1]    7 DiffScharr [-1 0 1] / [3 10 3]
#define OZK_FUSED_KERNELS(X)                                                                     \
    X(SmoothDiff, 0) X(ScharrDiff, 1) X(NegDiffDiff, 2) X(NegDiffSmooth, 3) X(NegDiffNegSmooth, 4) \
    X(SmoothSecondDiff, 5) X(SecondDiffSmooth, 6) X(DiffScharr, 7)

// ring[0] holds the row sums of the row above source row 0; ring[1], ring[2] are free rows. Writes
// destination rows 0 .. rows-1 from source rows 0 .. rows; on return ring[0] and ring[1] name the
// row sums of source rows rows-1 and rows. Steps in elements (8u source: bytes).
using FusedKernel_32f = int32_t (*)(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                    float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                    float value, int32_t fitsInCache);
using FusedKernel_8u16s = int32_t (*)(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                      int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width, int32_t rows,
                                      int32_t border, int32_t value, int32_t fitsInCache);
// Wide-row variants (one per border rule): lastColumn / count = width - 1, srcRows = rows + 1,
// gaps in bytes from the end of one row to the start of the next.
using FusedWideKernel_32f = void (*)(const float* src, float* dst, float** ring, int32_t lastColumn,
                                     int32_t srcRows, int32_t srcGapBytes, int32_t dstGapBytes, int32_t fitsInCache,
                                     const float* value, int32_t border);
using FusedWideKernel_8u16s = void (*)(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                       int32_t srcRows, int32_t srcSkip, int32_t dstSkipBytes, int32_t fitsInCache,
                                       int32_t value, int32_t border);

#define OZK_DECLARE_FUSED(Name, N)                                                                              \
    int32_t fused3x3##Name##Kernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,         \
                                       float** ring, float* workRow, int32_t anchor, int32_t width,           \
                                       int32_t rows, int32_t border, float value, int32_t fitsInCache);       \
    int32_t fused3x3##Name##Kernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,   \
                                         int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,     \
                                         int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);   \
    void fused3x3##Name##ConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, \
                                            int32_t, const float*, int32_t);                                  \
    void fused3x3##Name##ReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, \
                                             int32_t, const float*, int32_t);                                 \
    void fused3x3##Name##WrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,    \
                                        int32_t, const float*, int32_t);                                      \
    void fused3x3##Name##ReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, \
                                           int32_t, const float*, int32_t);                                   \
    void fused3x3##Name##ConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, \
                                              int32_t, int32_t, int32_t, int32_t);                            \
    void fused3x3##Name##ReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, \
                                               int32_t, int32_t, int32_t, int32_t);                           \
    void fused3x3##Name##WrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,     \
                                          int32_t, int32_t, int32_t, int32_t);                                \
    void fused3x3##Name##ReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,  \
                                             int32_t, int32_t, int32_t, int32_t);
OZK_FUSED_KERNELS(OZK_DECLARE_FUSED)
#undef OZK_DECLARE_FUSED

}  // namespace ozk

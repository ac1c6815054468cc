// The frame shared by the fixed-kernel border filters: argument checks, the border code as the
// kernels see it, the fits-in-cache decision, buffer sizes, the kernel tables, the strip driver and
// the one-pass 3x3 path.
#pragma once

#include <cstdint>

#include "filter_fixed/fixed_fused.h"
#include "filter_fixed/fixed_kernels.h"
#include "frame/checks.h"

namespace ozk {

// Kernel lists indexed by kernel number, one per kind.
struct FixedKernelTables {
    FixedRowKernel_32f row32f[11];
    FixedColKernel_32f col32f[13];
    FusedKernel_32f fused32f[8];
    FixedRowKernel_8u16s row8u16s[11];
    FusedKernel_8u16s fused8u16s[8];
    FixedColKernel_16s col16s[13];
    FixedColKernel_16s8s col16s8s[13];
    FixedColKernel_16s8u col16s8u[2];
};
extern const FixedKernelTables fixedKernelTables;

// Row taps of every row kernel number (left to right), as floats and as 16-bit integers, and the
// lengths of the row and column kernels by number.
struct FixedTapVectors {
    float row32f[11][5];
    int16_t row16s[11][5];
    int32_t rowLength[11];
    int32_t colLength[13];
};
extern const FixedTapVectors fixedTapVectors;

// The argument checks of every fixed-kernel filter, in their order. srcElem / dstElem are the
// element sizes; divisor and mask are tested only when the filter has them.
struct FixedCheck {
    bool hasDivisor = false;
    int32_t divisor = 1;
    bool hasMask = false;
    int32_t mask = ozkFixedMask3x3;
};
OzkResult checkFixedFilter(const void* pSrc, int32_t srcStep, int32_t srcElem, const void* pDst, int32_t dstStep,
                           int32_t dstElem, OzkRoiSize roi, int32_t border, const void* pBuffer,
                           const FixedCheck& extra);

// The border code after normalisation: a rule of 6 becomes 0xF0 (every side from memory).
OZK_INLINE int32_t normaliseFixedBorder(int32_t border) { return (border & 0xF) == 6 ? 0xF0 : border; }
// The code the row, column and fused kernels receive: the rule and the left/right flags.
OZK_INLINE int32_t fixedKernelBorder(int32_t t) { return t & 0xCF; }

// Whether the ROI fits in the cache: width x height against the largest cache shifted right by
// 3 (32f) or 1 (8-bit sources); the 8u low-pass filter also accepts equality.
int32_t fixedFitsInCache(int32_t width, int32_t height, int shift, bool orEqual = false);

// Kernel length of a fixed mask code, or 0 for other codes.
OZK_INLINE int32_t fixedMaskLength(int32_t mask) {
    return mask == ozkFixedMask3x3 ? 3 : (mask == ozkFixedMask5x5 ? 5 : 0);
}

// Sizes of the row and column parts at the start of the work buffer.
int64_t fixedRowPart32f(int32_t width, int32_t height, int32_t k);
int64_t fixedRowPart8u16s(int32_t width, int32_t height, int32_t k);
int64_t fixedColPart32f(int32_t width, int32_t height, int32_t k);
int64_t fixedColPart16s(int32_t width, int32_t height, int32_t k);

// The strip driver. t is the normalised border code; taps are the row taps of the row kernel.
void filterFixedSepBorder_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                              int32_t height, const float* rowTaps, int32_t rowLength, const float* colTaps,
                              int32_t colLength, int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel,
                              int32_t colKernel, const float* pWrap, int32_t wrapWidth, int32_t wrapHeight);
void filterFixedSepBorder_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t* colTaps,
                                int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                                int32_t colKernel, const uint8_t* pWrap, int32_t wrapWidth, int32_t wrapHeight);
void filterFixedSepBorder_8u8s(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t* colTaps,
                               int32_t colLength, int32_t t, int32_t value, int32_t divisor, uint8_t* pBuffer,
                               int32_t rowKernel, int32_t colKernel, const uint8_t* pWrap, int32_t wrapWidth,
                               int32_t wrapHeight);
void filterFixedSepBorder_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                             int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t* colTaps,
                             int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                             int32_t colKernel, const uint8_t* pWrap, int32_t wrapWidth, int32_t wrapHeight);

// The one-pass 3x3 path: the rows above and below made here, the interior by the fused kernel,
// the last destination row by the column kernel.
void filterFixedFused3x3Border_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                                   int32_t height, int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel,
                                   int32_t colKernel, int32_t fusedKernel);
void filterFixedFused3x3Border_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                     int32_t width, int32_t height, int32_t t, int32_t value, uint8_t* pBuffer,
                                     int32_t rowKernel, int32_t colKernel, int32_t fusedKernel);

}  // namespace ozk

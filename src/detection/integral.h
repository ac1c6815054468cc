// Upright and tilted integral tables of sums and of squares.
//
// The row kernels take the table size (w + 1 or w + 2 columns, h + 1 or h + 2 rows), not the ROI
// size, and no checks. Each table row is formed from the table row above and its source row only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Stands for the squared table of the forms that write none.
struct NoSquareTable {};

// Row y of a table or image.
template <class T>
OZK_INLINE T* tableRow(T* p, int32_t step, int32_t y) {
    return byteOffset(p, std::ptrdiff_t(y) * step);
}

template <class T>
OZK_INLINE void fillTableRow(T* p, int32_t n, T v) {
    for (int32_t i = 0; i < n; ++i) p[i] = v;
}

void integralKernel_8u32f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                          int32_t tableWidth, int32_t tableHeight, float sumStart);
void integralKernel_8u32s(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                          int32_t tableWidth, int32_t tableHeight, int32_t sumStart);
void sqrIntegralKernel_8u32f64f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                double* pSqr, int32_t sqrStep, int32_t tableWidth, int32_t tableHeight,
                                float sumStart, double sqrStart);
void sqrIntegralKernel_8u32s64f(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                double* pSqr, int32_t sqrStep, int32_t tableWidth, int32_t tableHeight,
                                int32_t sumStart, double sqrStart);

// Upright rectangle deviation kernels over one row: so and qo are the byte offsets of the corners
// TL, TR, BL, BR in the sum and squared tables for pixel 0, area the pixel count of the box.
// They return the number of pixels done (whole vector steps); the rest go through the recipe.
int32_t rectStdDevKernel_32f(const float* s, const std::ptrdiff_t* so, const double* q, const std::ptrdiff_t* qo,
                             float* d, int32_t w, float area);
int32_t rectStdDevKernel_32s32f(const int32_t* s, const std::ptrdiff_t* so, const double* q,
                                const std::ptrdiff_t* qo, float* d, int32_t w, float area);

// The argument checks of the integral exports: pointers (pSqr when sqrBytes is not 0), ROI, row
// lengths of tables `extra` elements wider than the ROI, then step multiples (the source only
// when srcBytes is 4).
OzkResult checkIntegralTables(const void* pSrc, int32_t srcStep, int32_t srcBytes, const void* pDst,
                              int32_t dstStep, const void* pSqr, int32_t sqrStep, int32_t sqrBytes,
                              OzkRoiSize roi, int32_t extra);

}  // namespace ozk

// Internal first-derivative Sobel filters with border handling (3x3 or 5x5): the x derivative
// (left column minus right column, the ...Vert... filters) and the y derivative (lower row minus
// upper row, the ...Horiz... filters), 32f to 32f (in place allowed) and 8u to 16s. Border codes:
// kinds 0 (the value), 1, 3, 4 (mirrors) and 6, plus side flags read from memory. Thin border
// strips are gathered in the work buffer; the main area is filtered straight from the source.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

OzkResult sobelVertBorder_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi,
                                 int32_t mask, int32_t border, float borderValue, uint8_t* pBuffer);
OzkResult sobelHorizBorder_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi,
                                  int32_t mask, int32_t border, float borderValue, uint8_t* pBuffer);
OzkResult sobelVertBorder_8u16s_C1(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                   OzkRoiSize roi, int32_t mask, int32_t border, int32_t borderValue,
                                   uint8_t* pBuffer);
OzkResult sobelHorizBorder_8u16s_C1(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                    OzkRoiSize roi, int32_t mask, int32_t border, int32_t borderValue,
                                    uint8_t* pBuffer);

// Work-buffer sizes (64-bit arithmetic; ozkResultBadSize when they do not fit).
OzkResult sobelVertGetBufferSize_32f_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize);
OzkResult sobelHorizGetBufferSize_32f_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize);
OzkResult sobelVertGetBufferSize_8u16s_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize);
OzkResult sobelHorizGetBufferSize_8u16s_C1(OzkRoiSize roi, int32_t mask, int32_t* pSize);
OzkResult sobelGetBufferSizeByType(OzkRoiSize roi, int32_t mask, int32_t srcType, int32_t dstType, int32_t channels,
                                   int32_t* pSize);
OzkResult sobelGetBufferSizeByType2(OzkRoiSize roi, int32_t mask, int32_t srcType, int32_t dstType,
                                    int32_t channels, int32_t* pSize);

// The pipelines behind the four filters: the filter's arguments, then the direction (0 x, 1 y),
// which picks the strip and main kernels from the type's tables.
void sobelBorderPipeline_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi,
                                int32_t mask, int32_t border, float borderValue, uint8_t* pBuffer, int32_t direction);
void sobelBorderPipeline_8u16s_C1(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                  OzkRoiSize roi, int32_t mask, int32_t border, int32_t borderValue, uint8_t* pBuffer,
                                  int32_t direction);

// Border rows of the top and bottom strips, from the extended image of the ROI under the border
// code: mask 5x5 rows -2 .. 3 (top) or H - 4 .. H + 1 (bottom), columns -2 .. W + 1; mask 3x3
// bottom rows H - 2 .. H, columns -1 .. W. Rows follow each other without a gap.
void sobelBorderRowsTop_32f(const float* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, float* pRows,
                            int32_t border, float borderValue);
void sobelBorderRowsBottom3_32f(const float* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, float* pRows,
                                int32_t border, float borderValue);
void sobelBorderRowsBottom5_32f(const float* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, float* pRows,
                                int32_t border, float borderValue);
void sobelBorderRowsTop_8u(const uint8_t* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight, uint8_t* pRows,
                           int32_t border, uint8_t borderValue);
void sobelBorderRowsBottom_8u(const uint8_t* pSrc, int32_t srcStep, int32_t roiWidth, int32_t roiHeight,
                              uint8_t* pRows, int32_t border, uint8_t borderValue);

// The derivative kernels over a width x height area: r rows above and below and r columns either
// side of it must be readable (r = 1 for every 3x3 kernel, 2 for the 5x5 Sobel kernels); steps in
// bytes. The mask (33 or 55) selects the Sobel size; the other kernels ignore it.
//   Sobel x (Vert) and y (Horiz): x is left column minus right column, y lower row minus upper.
//     32f: pSrc == pDst runs in place with r rows of width + 2r floats and one of width in the
//     scratch; otherwise the scratch is not used.
//   Scharr x (scharrVert): column smoothing 3 10 3, right minus left; Scharr y (scharrHoriz): row
//     smoothing 3 10 3, lower minus upper. Prewitt x / y: the same with 1 1 1 and x as left minus
//     right. 32f: the row stage first, the two rows above kept in scratch (two rows of
//     alignUp32(4 width) bytes), in place allowed.
//   diagonalDiff: s(x, y) - s(x - 1, y - 1); antiDiagonalDiff: s(x, y) - s(x + 1, y - 1). 32f: the
//     row above kept in scratch (width + 2 floats), in place allowed.
// 8u16s results are exact in 16 bits; the 8u16s kernels use no scratch.
#define OZK_SOBEL_KERNEL_32F(name)                                                                             \
    void name(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width, int32_t height, \
              int32_t mask, float* pScratch)
#define OZK_SOBEL_KERNEL_8U16S(name)                                                                              \
    void name(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width, int32_t height, \
              int32_t mask)
OZK_SOBEL_KERNEL_32F(sobelVertStripKernel_32f);
OZK_SOBEL_KERNEL_32F(sobelHorizStripKernel_32f);
OZK_SOBEL_KERNEL_32F(scharrVertStripKernel_32f);
OZK_SOBEL_KERNEL_32F(scharrHorizStripKernel_32f);
OZK_SOBEL_KERNEL_32F(prewittVertStripKernel_32f);
OZK_SOBEL_KERNEL_32F(prewittHorizStripKernel_32f);
OZK_SOBEL_KERNEL_32F(diagonalDiffStripKernel_32f);
OZK_SOBEL_KERNEL_32F(antiDiagonalDiffStripKernel_32f);
OZK_SOBEL_KERNEL_32F(sobelVertKernel_32f);
OZK_SOBEL_KERNEL_32F(sobelHorizKernel_32f);
OZK_SOBEL_KERNEL_32F(scharrVertKernel_32f);
OZK_SOBEL_KERNEL_32F(scharrHorizKernel_32f);
OZK_SOBEL_KERNEL_32F(prewittVertKernel_32f);
OZK_SOBEL_KERNEL_32F(prewittHorizKernel_32f);
OZK_SOBEL_KERNEL_32F(diagonalDiffKernel_32f);
OZK_SOBEL_KERNEL_32F(antiDiagonalDiffKernel_32f);
OZK_SOBEL_KERNEL_8U16S(sobelVertStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(sobelHorizStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(scharrVertStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(scharrHorizStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(prewittVertStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(prewittHorizStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(diagonalDiffStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(antiDiagonalDiffStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(sobelVertKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(sobelHorizKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(scharrVertKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(scharrHorizKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(prewittVertKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(prewittHorizKernel_8u16s);
#undef OZK_SOBEL_KERNEL_32F
#undef OZK_SOBEL_KERNEL_8U16S

// The 5x5 in-place paths of the 32f main kernels (scratch as above).
void sobelVertInPlaceKernel_32f(float* pSrcDst, int32_t step, int32_t width, int32_t height, float* pScratch);
void sobelHorizInPlaceKernel_32f(float* pSrcDst, int32_t step, int32_t width, int32_t height, float* pScratch);
// The head and tail group of the 8u16s 5x5 main kernels: pSrc at the group's first source pixel
// (two rows and columns around it readable as far as its n pixels need), the first n (1..8)
// results of a group of eight stored.
void sobelVert5PartialKernel_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t n);
void sobelHoriz5PartialKernel_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t n);

// The kernel tables, eight entries each, indexed by the direction (slots 0 and 1: Sobel x, y;
// 2, 3 Scharr; 4, 5 Prewitt; 6, 7 diagonal and anti-diagonal differences, whose strip kernels
// also fill the 8u16s main table).
using SobelKernel32f = void (*)(const float*, int32_t, float*, int32_t, int32_t, int32_t, int32_t, float*);
using SobelKernel8u16s = void (*)(const uint8_t*, int32_t, int16_t*, int32_t, int32_t, int32_t, int32_t);
extern const SobelKernel32f sobelStripKernelTable_32f[8];
extern const SobelKernel32f sobelKernelTable_32f[8];
extern const SobelKernel8u16s sobelStripKernelTable_8u16s[8];
extern const SobelKernel8u16s sobelKernelTable_8u16s[8];

}  // namespace ozk

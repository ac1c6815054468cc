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

// The derivative kernels of the x (Vert) and y (Horiz) Sobel stencils over a width x height area:
// r rows above and below and r columns either side of it must be readable; steps in bytes. The
// 32f kernels work in place (pSrc == pDst) with 2r + 1 scratch rows of width + 2r floats.
#define OZK_SOBEL_KERNEL_32F(name)                                                                             \
    void name(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width, int32_t height, \
              int32_t mask, float* pScratch)
#define OZK_SOBEL_KERNEL_8U16S(name)                                                                              \
    void name(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width, int32_t height, \
              int32_t mask)
OZK_SOBEL_KERNEL_32F(sobelVertStripKernel_32f);
OZK_SOBEL_KERNEL_32F(sobelHorizStripKernel_32f);
OZK_SOBEL_KERNEL_32F(sobelVertKernel_32f);
OZK_SOBEL_KERNEL_32F(sobelHorizKernel_32f);
OZK_SOBEL_KERNEL_8U16S(sobelVertStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(sobelHorizStripKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(sobelVertKernel_8u16s);
OZK_SOBEL_KERNEL_8U16S(sobelHorizKernel_8u16s);
#undef OZK_SOBEL_KERNEL_32F
#undef OZK_SOBEL_KERNEL_8U16S

}  // namespace ozk

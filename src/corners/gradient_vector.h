// Gradient-vector filters: the horizontal and vertical derivatives of a one-channel image with a
// 3x3 Scharr or a 3x3 / 5x5 Sobel stencil (no normalising factor), optionally the gradient
// magnitude and direction, with pixels outside the ROI made by a border code of kind 0, 1 or 6
// plus side flags. gx is right minus left for Scharr and left minus right for Sobel; gy is the
// lower row minus the upper one for all three.
//
// The work buffer (gradientVectorGetBufferSize bytes) is used from its first byte: two temporary
// rows (gx, gy) of roiWidth destination elements, then one bordered block at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Arguments: source, its step; gx, gy, magnitude (any may be null) and angle (float) outputs with
// their steps; ROI size; mask (33 or 55); magnitude rule (2 |gx|+|gy|, 4 Euclidean; read only when
// pMag is set); border code; border value (32f: the float's bit pattern, 8u: its low byte).
#define OZK_GRADIENT_VECTOR(name, S, D)                                                                       \
    OzkResult name(const S* pSrc, int32_t srcStep, D* pGx, int32_t gxStep, D* pGy, int32_t gyStep, D* pMag,    \
                   int32_t magStep, float* pAngle, int32_t angleStep, int32_t roiWidth, int32_t roiHeight,     \
                   int32_t mask, int32_t norm, int32_t border, int32_t borderValue, uint8_t* pBuffer)
OZK_GRADIENT_VECTOR(gradientVectorScharr_32f_C1, float, float);
OZK_GRADIENT_VECTOR(gradientVectorSobel_32f_C1, float, float);
OZK_GRADIENT_VECTOR(gradientVectorScharr_8u16s_C1, uint8_t, int16_t);
OZK_GRADIENT_VECTOR(gradientVectorSobel_8u16s_C1, uint8_t, int16_t);
#undef OZK_GRADIENT_VECTOR

// Work-buffer size of the filters for an ROI, mask, element type (8u, 16u, 16s or 32f) and 1 or
// 3 channels, in 64 bits (ozkResultBadSize when it does not fit).
OzkResult gradientVectorGetBufferSize(int32_t roiWidth, int32_t roiHeight, int32_t mask, int32_t elemType,
                                      int32_t channels, int32_t* pSize);

// The common argument checks, in the filters' order (the mask is tested by each entry after them).
OzkResult gradientVectorCheckArgs(int32_t srcType, int32_t dstType, const void* pSrc, int32_t srcStep,
                                  const void* pGx, int32_t gxStep, const void* pGy, int32_t gyStep, const void* pMag,
                                  int32_t magStep, const float* pAngle, int32_t angleStep, int32_t roiWidth,
                                  int32_t roiHeight, int32_t norm, int32_t border, const uint8_t* pBuffer);

// Bordered blocks: the bw x bh rectangle at (x0, y0) of the extended source (strides in elements;
// the 8u builder uses the low byte of the value).
void gradientBorderBlock_32f(const float* pSrc, std::ptrdiff_t srcStride, int32_t roiWidth, int32_t roiHeight,
                             float* pBlock, std::ptrdiff_t blockStride, int32_t x0, int32_t y0, int32_t bw,
                             int32_t bh, int32_t border, int32_t borderValue);
void gradientBorderBlock_8u(const uint8_t* pSrc, std::ptrdiff_t srcStride, int32_t roiWidth, int32_t roiHeight,
                            uint8_t* pBlock, std::ptrdiff_t blockStride, int32_t x0, int32_t y0, int32_t bw,
                            int32_t bh, int32_t border, int32_t borderValue);

// Row kernels for the last 1..7 pixels of a row: src at the top-left tap of the first pixel, its
// stride in elements, the gx and gy rows and the pixel count.
#define OZK_GRADIENT_TAIL(name, S, D) \
    void name(const S* pSrc, std::ptrdiff_t srcStride, D* pGx, D* pGy, int32_t count)
OZK_GRADIENT_TAIL(scharrTailKernel_32f, float, float);
OZK_GRADIENT_TAIL(sobel3TailKernel_32f, float, float);
OZK_GRADIENT_TAIL(sobel5TailKernel_32f, float, float);
OZK_GRADIENT_TAIL(scharrTailKernel_8u16s, uint8_t, int16_t);
OZK_GRADIENT_TAIL(sobel3TailKernel_8u16s, uint8_t, int16_t);
OZK_GRADIENT_TAIL(sobel5TailKernel_8u16s, uint8_t, int16_t);
#undef OZK_GRADIENT_TAIL

}  // namespace ozk

// The inpainting state: everything that depends only on the mask, the distance image, the radius
// and the method, built once by ozkiInpaintInitAlloc_8u_{C1R,C3R} in one block and applied by
// ozkiInpaint_8u_{C1R,C3R}. All planes cover the box (the mask's bounding box widened by
// trunc(radius) + 1 and cut to the ROI) and use box coordinates.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// One offset (dx, dy) of the whole window: |dx|, |dy| <= r, not (0, 0), dx^2 + dy^2 <= radius^2;
// ordered by dy, then dx.
struct InpaintNeighbourRecord {
    int32_t negDx;
    int32_t negDy;
    float weight;        // flag 0: q^-3/2; flag 1: 1 / ((1 + q^2) sqrt q), q = dx^2 + dy^2
    int32_t maskOffset;  // bytes within maskPlane and bandPlane
    int32_t distOffset;  // elements within distPlane
    int32_t gradOffset;  // 16-bit elements within gradPlane
    int32_t dstOffset;   // bytes within the destination, rewritten by every inpainting call
};

// The distance of a pixel to restore as a double whose low 28 bits hold its box index
// y * boxWidth + x: ascending order is ascending distance, ties in raster order.
using InpaintOrderRecord = double;
constexpr int32_t kInpaintIndexBits = 28;

struct InpaintState {
    uint8_t* maskPlane;     // 255 at the mask, 0 elsewhere
    uint8_t* bandPlane;     // scratch: ring, band, then the working mask
    int16_t* gradPlane;     // (gx, gy) per channel per pixel
    int16_t* distGradPlane; // (tx, ty) per pixel, flag 0 only (directly after gradPlane)
    float* distPlane;
    InpaintOrderRecord* orderKeys;
    InpaintNeighbourRecord* neighbours;
    OzkMorphologyState* squareMorph;  // dilation by the (2r + 1) square, anchor (r, r)
    OzkMorphologyState* crossMorph;   // dilation by the 3 x 3 cross, anchor (1, 1)
    int32_t roiWidth, roiHeight;
    int32_t boxWidth, boxHeight;
    int32_t channels;
    int32_t flag;
    int32_t maskCount;
    int32_t boxX, boxY;
    float radius;
    int32_t neighbourCount;
    int32_t maskStride;      // a64(boxWidth)
    int32_t distStride;      // a64(4 boxWidth)
    int32_t gradStride;      // a64(4 boxWidth) or a64(12 boxWidth)
    int32_t distGradStride;  // a64(4 boxWidth) for flag 0, else 0
};

// The refined reciprocal square root: the hardware estimate e with one Newton-Raphson step,
// (e * -0.5) * ((z * e) * e - 3).
float inpaintRsqrt(float z);

// Gradient-plane kernels. Ring and band kernels read the image at the box origin; the fill
// updates read the destination and the working mask (0 = known) around the restored pixel.
void ringGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height);
void ringAbsGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height);
void ringGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height);
void ringAbsGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pRing, int32_t ringStride, int32_t width, int32_t height);
void bandGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                              int32_t width, int32_t height);
void bandAbsGradientKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                                 int32_t width, int32_t height);
void bandGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                              const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                              int32_t width, int32_t height);
void bandAbsGradientKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                                 const uint8_t* pBand, int32_t bandStride, const uint8_t* pMask, int32_t maskStride,
                                 int32_t width, int32_t height);
void distGradientKernel_32f16s_C1(const float* pDist, int32_t distStride, int16_t* pDistGrad, int32_t distGradStride,
                                  const uint8_t* pMask, int32_t maskStride, int32_t width, int32_t height,
                                  int32_t scaleExponent);
void fillUpdateKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                            const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                            int32_t x);
void fillUpdateAbsKernel_8u_C1(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                               const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                               int32_t x);
void fillUpdateKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                            const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                            int32_t x);
void fillUpdateAbsKernel_8u_C3(const uint8_t* pImage, int32_t imageStep, int16_t* pGrad, int32_t gradStride,
                               const uint8_t* pWork, int32_t maskStride, int32_t width, int32_t height, int32_t y,
                               int32_t x);

}  // namespace ozk

// The layer-down and layer-up states: one header layout, so one release frees either, then the
// kernel copy, the work area and (layer-down, large images) the level table and the kernel state
// of the smoothing kernels, all in one block.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "ozkcv.h"
#include "pyramid_kernels/pyramid_down.h"

namespace ozk {

struct PyramidLayerState {
    void* kernel;                        // normalised taps on a 32-byte boundary
    void* workBuffer;                    // on a 32-byte boundary after the kernel copy
    PyramidDownKernelState* kernelState;  // layer-down, large-image layout only
    OzkRoiSize* levelTable;              // layer-down, large-image layout only; else null
    int32_t levelTableCount;
    int32_t kernelSize;
    int32_t dataType;                    // ozkElem8u, ozkElem16u or ozkElem32f
    int32_t width, height;               // layer-down: source size; layer-up: largest destination
    int32_t mode;
    float rate;
    int32_t channels;                    // checked against the function's layout
    int32_t direction;                   // kLayerDown or kLayerUp
};
using PyramidLayerDownState = PyramidLayerState;
using PyramidLayerUpState = PyramidLayerState;

constexpr int32_t kLayerDown = 1, kLayerUp = 2;

// The common screen of the layer functions: the source ROI is the one sized; source and
// destination rows each have their own ROI's width.
template <class S, int NC>
OZK_INLINE OzkResult checkLayerImages(const S* pSrc, int32_t srcStep, OzkRoiSize srcRoi, const S* pDst,
                                      int32_t dstStep, OzkRoiSize dstRoi, const void* pState) {
    constexpr int32_t e = int32_t(sizeof(S)), pixel = NC * e;
    return checkImageRows(srcRoi.width, srcRoi.height,
                          {{pSrc, srcStep, rowBytes(srcRoi.width, pixel), e},
                           {pDst, dstStep, rowBytes(dstRoi.width, pixel), e}},
                          {pState});
}

// Normalised kernel copy shared by both constructors. Returns ozkResultAsymmetricKernel when the
// caller's right half differs from the left, ozkResultBadArgument when an integer tap leaves the
// 16-bit range, else ozkResultNoError.
enum class TapRule { Down16u, Down8u, Up16 };
OzkResult normaliseTaps(const int16_t* k, int32_t kernelSize, TapRule rule, int16_t* out);
OzkResult normaliseTaps(const float* k, int32_t kernelSize, float* out);

}  // namespace ozk

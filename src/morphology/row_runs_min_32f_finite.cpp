// Row-run engine of the flat 32f erosion exports (one, three and four channels): the engine
// template of row_runs_engine.h with every destination value held to the finite range at its
// store. A file of its own, as each instantiation of the template takes a while to compile.
#include "morphology/row_runs_engine.h"

namespace ozk {

void rowRunsMinFiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t roiWidth,
                                int32_t roiHeight, int32_t channels, const MaskShapeRecord* pShape,
                                const MinMaxRowKernel<float>* kernels, float** ring, int32_t rowBytes) {
    rowruns::rowRunsEngine<OpMin, float, true>(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, channels, pShape,
                                                kernels, ring, rowBytes);
}

}  // namespace ozk

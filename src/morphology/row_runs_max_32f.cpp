// Row-run engine of 32f dilation (one, three and four channels): the engine template of row_runs_engine.h, one
// line a name. The engines of each element type and operation have a file of their own, so that
// no one file holds every instantiation of the template (each takes a while to compile).
#include "morphology/row_runs_engine.h"

namespace ozk {

#define OZK_ROW_RUNS_ENGINE(name, Op, T)                                                                        \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t roiWidth, int32_t roiHeight,   \
              int32_t channels, const MaskShapeRecord* pShape, const MinMaxRowKernel<T>* kernels, T** ring,     \
              int32_t rowBytes) {                                                                               \
        rowruns::rowRunsEngine<Op, T>(pSrc, srcStep, pDst, dstStep, roiWidth, roiHeight, channels, pShape,      \
                                      kernels, ring, rowBytes);                                                 \
    }
OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_32f, OpMax, float)
#undef OZK_ROW_RUNS_ENGINE

}  // namespace ozk

// Row-run engines of 16u images: the engine template of row_runs_engine.h, one
// line a name. The engines of each element type and operation have a file of their own, so that
// no one file holds every instantiation of the template (each takes a while to compile).
#include "morphology/row_runs_engine.h"

namespace ozk {

OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_16u, OpMax, uint16_t, false)
OZK_ROW_RUNS_ENGINE(rowRunsMinKernel_16u, OpMin, uint16_t, false)

}  // namespace ozk

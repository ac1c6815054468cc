// Row-run engine of 8u dilation (one, three and four channels): the engine template of row_runs_engine.h, one
// line a name. The engines of each element type and operation have a file of their own, so that
// no one file holds every instantiation of the template (each takes a while to compile).
#include "morphology/row_runs_engine.h"

namespace ozk {

OZK_ROW_RUNS_ENGINE(rowRunsMaxKernel_8u, OpMax, uint8_t, false)

}  // namespace ozk

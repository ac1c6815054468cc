// Row-run engine of the flat 32f dilation exports (one, three and four channels): the engine
// template of row_runs_engine.h with every destination value held to the finite range at its
// store. A file of its own, as each instantiation of the template takes a while to compile.
#include "morphology/row_runs_engine.h"

namespace ozk {

OZK_ROW_RUNS_ENGINE(rowRunsMaxFiniteKernel_32f, OpMax, float, true)

}  // namespace ozk

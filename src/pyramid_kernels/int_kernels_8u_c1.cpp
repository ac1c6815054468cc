// The 8u C1 smoothing kernels.
#include "pyramid_kernels/int_policies.h"

namespace ozk {

using namespace pyrdown;

// Instantiates the shared integer runner for one-channel bytes with 16-bit work values; the tap
// argument 0 leaves the length to kernelSize.
void pyrDownFilter3Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<1, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<1, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<1, 0>>(OZK_RUN_ARGS); }

}  // namespace ozk

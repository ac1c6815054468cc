// The 8u C3 smoothing kernels.
#include "pyramid_kernels/int_policies.h"

namespace ozk {

using namespace pyrdown;

// Instantiates the shared integer runner for three-channel bytes, differing from the one-channel
// set only in the first template argument of the policy.
void pyrDownFilter3Kernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<3, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<3, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<3, 0>>(OZK_RUN_ARGS); }

}  // namespace ozk

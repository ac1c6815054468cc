// The 16u C3 smoothing kernels and their rate-2 forms.
#include "pyramid_kernels/int_policies.h"

namespace ozk {

using namespace pyrdown;

// Binds three-channel 16-bit smoothing to the shared runners, with the channel count and tap count
// fixed as template arguments and 0 where the length is left open.
void pyrDownFilter3Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<3, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<3, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<3, 0>>(OZK_RUN_ARGS); }
// In the rate-2 kernels work is the 16-bit destination itself and workStep counts bytes, not work
// elements.
void pyrDownFilter3Rate2Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t)) { runRate2Kernel<Rate2Policy16u<3, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Rate2Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t)) { runRate2Kernel<Rate2Policy16u<3, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterRate2Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t)) { runRate2Kernel<Rate2Policy16u<3, 0>>(OZK_RUN_ARGS); }

}  // namespace ozk

// 16u and 8u smoothing kernels: one integer policy over source type, work type, channels and tap
// count (down_frame.h). 16u: taps with 12 fraction bits, ring values with 2, work values (32-bit)
// with 3. 8u: taps with 13 fraction bits, ring values with 5, work values (16-bit) with 3.
#include "pyramid_kernels/down_frame.h"

namespace ozk {

using namespace pyrdown;

template <int NC, int Taps>
using Policy16u = IntPolicy<uint16_t, int32_t, NC, Taps, 10>;
template <int NC, int Taps>
using Policy8u = IntPolicy<uint8_t, int16_t, NC, Taps, 8>;

#define OZK_RUN_ARGS src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot

void pyrDownFilter3Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<1, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<1, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<1, 0>>(OZK_RUN_ARGS); }
void pyrDownFilter3Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<3, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<3, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t)) { runKernel<Policy16u<3, 0>>(OZK_RUN_ARGS); }

void pyrDownFilter3Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<1, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<1, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<1, 0>>(OZK_RUN_ARGS); }
void pyrDownFilter3Kernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<3, 3>>(OZK_RUN_ARGS); }
void pyrDownFilter5Kernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<3, 5>>(OZK_RUN_ARGS); }
void pyrDownFilterKernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t)) { runKernel<Policy8u<3, 0>>(OZK_RUN_ARGS); }

#undef OZK_RUN_ARGS

}  // namespace ozk

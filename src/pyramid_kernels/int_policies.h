// The integer smoothing policies: one policy over source type, work type, channels and tap count
// (down_frame.h). 16u: taps with 12 fraction bits, ring values with 2, work values (32-bit) with
// 3. 8u: taps with 13 fraction bits, ring values with 5, work values (16-bit) with 3. The named
// kernels (and the 16u rate-2 kernels over the same policy) are split by type and layout over
// int_kernels_*.cpp so they compile in parallel.
#pragma once

#include "pyramid_kernels/down_frame.h"
#include "pyramid_kernels/rate2_int.h"

namespace ozk::pyrdown {

template <int NC, int Taps>
using Policy16u = IntPolicy<uint16_t, int32_t, NC, Taps, 10>;
template <int NC, int Taps>
using Rate2Policy16u = Rate2IntPolicy<uint16_t, NC, Taps, 10>;
template <int NC, int Taps>
using Policy8u = IntPolicy<uint8_t, int16_t, NC, Taps, 8>;

}  // namespace ozk::pyrdown

#define OZK_RUN_ARGS src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot

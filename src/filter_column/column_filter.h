// Column filter kernels: the vertical half of separable filtering over an array of row pointers.
// Output row y is the weighted sum of entries y .. y + k - 1 (tap 0 weights entry y); width counts
// samples (three times the ROI width for interleaved three-channel rows). The kernels check
// nothing and return ozkResultNoError; the column pipeline exports and the Gaussian filters call
// them after their own checks.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// 16s rows into 8s, 8u or 16s with a divisor. The length-3 kernels are given a buffer of
// 15 + 8 x W4 bytes (W4 = width rounded up to 4; the size queries report it) and, like the others,
// leave it untouched: their row groups keep converted samples in registers.
OzkResult colFilter3Kernel_16s8s(const int16_t* const* src, int8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilter5Kernel_16s8s(const int16_t* const* src, int8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilterKernel_16s8s(const int16_t* const* src, int8_t* dst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor,
                                uint8_t* buffer);
OzkResult colFilter3Kernel_16s8u(const int16_t* const* src, uint8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilter5Kernel_16s8u(const int16_t* const* src, uint8_t* dst, int32_t dstStep, int32_t width,
                                 int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilterKernel_16s8u(const int16_t* const* src, uint8_t* dst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor,
                                uint8_t* buffer);
OzkResult colFilter3Kernel_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilter5Kernel_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilterKernel_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                              int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor,
                              uint8_t* buffer);

// 16u rows into 16u with a divisor. The kernels write the taps as four-lane float vectors at the
// first 16-byte boundary of the buffer (16 x k + 15 bytes) and run their body.
OzkResult colFilter3Kernel_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const uint16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilter5Kernel_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                               int32_t height, const uint16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilterKernel_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                              int32_t height, const uint16_t* taps, int32_t kernelSize, int32_t divisor,
                              uint8_t* buffer);
OzkResult colFilter3Body_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                             int32_t height, const float* tapVectors, int32_t divisor);
OzkResult colFilter5Body_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                             int32_t height, const float* tapVectors, int32_t divisor);
OzkResult colFilterBody_16u(const uint16_t* const* src, uint16_t* dst, int32_t dstStep, int32_t width,
                            int32_t height, const float* tapVectors, int32_t kernelSize, int32_t divisor);

// 32f rows into 32f, no divisor. tapVectors holds each tap eight times (32 bytes per tap); it
// needs no alignment.
OzkResult colFilter3Kernel_32f(const float* const* src, float* dst, int32_t dstStep, int32_t width,
                               int32_t height, const float* tapVectors);
OzkResult colFilter5Kernel_32f(const float* const* src, float* dst, int32_t dstStep, int32_t width,
                               int32_t height, const float* tapVectors);
OzkResult colFilterKernel_32f(const float* const* src, float* dst, int32_t dstStep, int32_t width,
                              int32_t height, const float* tapVectors, int32_t kernelSize);
// 1 when any of the first count pointers is not a multiple of 32 bytes, else 0.
int32_t anyRowUnaligned32(const float* const* rows, int32_t count);

// Low_16s: 16-bit lane arithmetic (sums wrap modulo 2^16) and a Q14 reciprocal of the divisor.
// The length-5 kernel uses the buffer (12 x W8 + 31 bytes, W8 = width rounded up to 8) on its
// symmetric divisor-16 path.
OzkResult colFilter3Kernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t divisor);
OzkResult colFilter5Kernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer);
OzkResult colFilterKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                  int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor);
void colFilter5Body_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                            int32_t height, const int16_t* taps, int32_t divisor);
// The symmetric divisor-16 variants: output = (t0 (r0 + r4) + t1 (r1 + r3) + t2 r2) >> 4 in 16-bit
// lanes. The first four take the destination step in elements, the last two the gap in bytes
// between the end of one destination row and the start of the next; buffer is 32-byte aligned.
void colFilter5SymDiv16Kernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                      int32_t height, const int16_t* taps, uint8_t* buffer);
void colFilter5SymDiv16NtKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep,
                                        int32_t width, int32_t height, const int16_t* taps, uint8_t* buffer);
void colFilter5SymDiv16UnalignedKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep,
                                               int32_t width, int32_t height, const int16_t* taps,
                                               uint8_t* buffer);
void colFilter5SymDiv16UnalignedNtKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep,
                                                 int32_t width, int32_t height, const int16_t* taps,
                                                 uint8_t* buffer);
void colFilter5SymDiv16AnyKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstGapBytes,
                                         int32_t width, int32_t height, const int16_t* taps, uint8_t* buffer);
void colFilter5SymDiv16DstUnalignedKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstGapBytes,
                                                  int32_t width, int32_t height, const int16_t* taps,
                                                  uint8_t* buffer);

// The length-5 Low_16s variant that a call takes.
enum class LowSym16Path { General, Aligned, AlignedStream, Unaligned, UnalignedStream, DstUnaligned, Any };
LowSym16Path chooseLow5Path(const int16_t* const* src, const int16_t* dst, int32_t dstStep, int32_t width,
                            int32_t height, const int16_t* taps, int32_t divisor);

// Outputs of more than this many samples (width x height) go to non-temporal stores on the
// Low_16s length-3 and length-5 paths that support them.
constexpr int64_t kLowStreamSamples = 0x40000;

}  // namespace ozk

// Smoothing kernels of the fractional-rate layer-down: the kernel state they read, the eleven-
// argument kernel contract and the names of every kernel. The layer-down operation
// (src/pyramid/) builds the state and calls exactly one kernel per layer.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// The kernel state inside a layer-down state. The row tables come from slotTable[slot]; the taps
// and extraRowCount from the state passed to the kernel.
struct PyramidDownKernelState {
    const void** srcRowTable;        // kernelSize (+ extra) source-row addresses, rewritten per call
    void** leftEdgeTable;            // edge buffers of the any-length kernels, 32-byte aligned
    void** rightEdgeTable;
    void** filteredRowTable;         // ring rows, 32-byte aligned; the kernels permute the pointers
    const void* laneTaps;            // r + 1 groups of 16 bytes, centre first, tap replicated
    const float* auxTaps;            // integer kernels: r + 1 groups of four float copies; 32f: null
    PyramidDownKernelState** slotTable;  // entry 0 is the state itself
    int32_t extraRowCount;           // output rows per step beyond the first (0 in the library)
    int32_t rate2Code;               // 0, 1 or 11; read by the 8u one-channel layer-down only
};

// 2^-n as a float: +infinity for n <= -128, 0 for n >= 150, else exact.
float pow2Neg_32f(int32_t n);

// Kernel arguments: src, srcStep (elements), work, kernelState, workStep (work elements), width,
// height, kernelSize, shift, stripFlags (bit 0: strip starts at the image top, bit 1: ends at the
// bottom), slot. The rate-2 kernels write the 8u destination through work/workStep (bytes).
#define OZK_PYR_DOWN_ARGS(S, W)                                                                       \
    const S *src, int32_t srcStep, W *work, PyramidDownKernelState *kernelState, int32_t workStep, \
        int32_t width, int32_t height, int32_t kernelSize, int32_t shift, int32_t stripFlags,       \
        int32_t slot

void pyrDownFilter3Kernel_32f_C1(OZK_PYR_DOWN_ARGS(float, float));
void pyrDownFilter5Kernel_32f_C1(OZK_PYR_DOWN_ARGS(float, float));
void pyrDownFilterKernel_32f_C1(OZK_PYR_DOWN_ARGS(float, float));
void pyrDownFilter3Kernel_32f_C3(OZK_PYR_DOWN_ARGS(float, float));
void pyrDownFilter5Kernel_32f_C3(OZK_PYR_DOWN_ARGS(float, float));
void pyrDownFilterKernel_32f_C3(OZK_PYR_DOWN_ARGS(float, float));

void pyrDownFilter3Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, int32_t));
void pyrDownFilter5Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, int32_t));
void pyrDownFilterKernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, int32_t));
void pyrDownFilter3Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t));
void pyrDownFilter5Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t));
void pyrDownFilterKernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, int32_t));

void pyrDownFilter3Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t));
void pyrDownFilter5Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t));
void pyrDownFilterKernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, int16_t));
void pyrDownFilter3Kernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t));
void pyrDownFilter5Kernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t));
void pyrDownFilterKernel_8u_C3(OZK_PYR_DOWN_ARGS(uint8_t, int16_t));

// Rate 2, 16u: smooth only the samples the halving keeps and write them, (v + 4) >> 3 limited to
// 16u, into the destination (work: its first pixel, workStep: its row step in bytes); shift is
// the smoothing shift (11).
void pyrDownFilter3Rate2Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));
void pyrDownFilter5Rate2Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));
void pyrDownFilterRate2Kernel_16u_C1(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));
void pyrDownFilter3Rate2Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));
void pyrDownFilter5Rate2Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));
void pyrDownFilterRate2Kernel_16u_C3(OZK_PYR_DOWN_ARGS(uint16_t, uint16_t));

// Rate 2, 8u one channel: filter and halve in one pass into the destination.
void pyrDownFilter5Rate2Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, uint8_t));
void pyrDownBinomialRate2Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, uint8_t));

// The binomial rate-2 helpers. constants = binomialRate2Constants.
// Row: filteredRow[j] = 1 4 6 4 1 sum at source column 2j, j = 1 .. ceil(count / 2).
void pyrDownBinomialRowKernel_8u(const uint8_t* srcRow, uint16_t* filteredRow, int32_t count, const void* constants);
void pyrDownBinomialRowAlignedKernel_8u(const uint8_t* srcRow, uint16_t* filteredRow, int32_t count,
                                        const void* constants);
// Column: dstRow[x] = (F0 + 4 F1 + 6 F2 + 4 F3 + F4 + 128) >> 8 over rowTable[0..4].
void pyrDownBinomialColKernel_8u(uint16_t* const* rowTable, uint8_t* dstRow, int32_t count, const void* constants);
void pyrDownBinomialColAlignedKernel_8u(uint16_t* const* rowTable, uint8_t* dstRow, int32_t count,
                                        const void* constants);
// First output row at the image top: (6 F1 + 8 F2 + 2 F3 + 128) >> 8.
void pyrDownBinomialColTopKernel_8u(uint16_t* const* rowTable, uint8_t* dstRow, int32_t count,
                                    const void* constants);

// Three vectors of eight 16-bit lanes: 0x00FF, the last-lane mask, 128.
extern const uint16_t binomialRate2Constants[24];

}  // namespace ozk

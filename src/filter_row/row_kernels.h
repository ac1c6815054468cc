// Row kernels of the row filter pipeline, for internal callers (the cores, the Gaussian and the
// fixed-kernel filters). Every kernel filters `height` rows of `width` pixels: output x of a row
// is the sum over j of tap j times source pixel x + j - anchor, pixels outside the row made by the
// border code, and row y is written through dst[y]. Steps are in elements, bytes for 8-bit rows.
// The kernels trust their arguments; only the integer kernels test the row entries (a null one
// returns ozkResultNullPointer, the rows before it written).
#pragma once

#include <cstdint>

#include "filter_row/border_row.h"
#include "frame/common.h"

namespace ozk {

// ---- 8u to 16s ---------------------------------------------------------------------------------
// Integer sums; divisor 1 saturates them, any other divisor scales by 1/divisor in single precision,
// rounds with the current mode and saturates. The work buffer holds the work row at its start and
// the tap record at a 16-byte boundary behind it (the pipeline's 8u16s size query covers both).

OzkResult rowFilter3Kernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter5Kernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilterKernel_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                   int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                   int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter3Kernel_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, const uint8_t* value, int32_t divisor);
OzkResult rowFilter5Kernel_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, const uint8_t* value, int32_t divisor);
OzkResult rowFilterKernel_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                   int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                   int32_t border, const uint8_t* value, int32_t divisor);

// Bodies behind the entries (same arguments as the entry that runs them).
OzkResult rowFilter3Body_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter3ScaledBody_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                        int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                        int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter5Body_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilterBody_8u16s_C1(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                 int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                 int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter3Body_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, const uint8_t* value, int32_t divisor);
OzkResult rowFilter5Body_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                  int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                  int32_t border, const uint8_t* value, int32_t divisor);
OzkResult rowFilterBody_8u16s_C3(const uint8_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                 int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                 int32_t border, const uint8_t* value, int32_t divisor);

// Interiors: n outputs from source elements 0 .. (n + k - 1) * channels - 1, written from dst on.
// `record` is the 16-byte-aligned tap record its body builds (for the any-length interior, the
// address of its first tap field, the scale field lying 16 bytes before it).
void rowInterior3Kernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n);
void rowInterior3ScaledKernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n);
void rowInterior5Kernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n);
void rowInteriorKernel_8u16s_C1(const uint8_t* src, int16_t* dst, const void* record, int32_t n, int32_t k);
void rowInterior3Kernel_8u16s_C3(const uint8_t* src, int16_t* dst, const void* record, int32_t n);
void rowInterior5Kernel_8u16s_C3(const uint8_t* src, int16_t* dst, const void* record, int32_t n);

// ---- 16s -----------------------------------------------------------------------------------------
// The work buffer holds the work row at its start and the tap record behind it (the pipeline's 16s
// size query covers both).

#define OZK_ROW16S_ARGS_C1 const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width, \
    int32_t height, const int16_t* taps
#define OZK_ROW16S_TAIL_C1 int32_t anchor, int32_t border, int32_t value, int32_t divisor
#define OZK_ROW16S_TAIL_C3 int32_t anchor, int32_t border, const int16_t* value, int32_t divisor

OzkResult rowFilter3Kernel_16s_C1(OZK_ROW16S_ARGS_C1, OZK_ROW16S_TAIL_C1);
OzkResult rowFilter5Kernel_16s_C1(OZK_ROW16S_ARGS_C1, OZK_ROW16S_TAIL_C1);
OzkResult rowFilterKernel_16s_C1(OZK_ROW16S_ARGS_C1, int32_t k, OZK_ROW16S_TAIL_C1);
OzkResult rowFilter3Kernel_16s_C3(OZK_ROW16S_ARGS_C1, OZK_ROW16S_TAIL_C3);
OzkResult rowFilter5Kernel_16s_C3(OZK_ROW16S_ARGS_C1, OZK_ROW16S_TAIL_C3);
OzkResult rowFilterKernel_16s_C3(OZK_ROW16S_ARGS_C1, int32_t k, OZK_ROW16S_TAIL_C3);
OzkResult rowFilter3Body_16s_C3(OZK_ROW16S_ARGS_C1, OZK_ROW16S_TAIL_C3);
OzkResult rowFilter5Body_16s_C3(OZK_ROW16S_ARGS_C1, OZK_ROW16S_TAIL_C3);
OzkResult rowFilterBody_16s_C3(OZK_ROW16S_ARGS_C1, int32_t k, OZK_ROW16S_TAIL_C3);

#undef OZK_ROW16S_ARGS_C1
#undef OZK_ROW16S_TAIL_C1
#undef OZK_ROW16S_TAIL_C3

// Integer interiors (records as the 8u16s ones: broadcast taps, 1/divisor at byte 80; the
// any-length record pointer is its first tap field, 1/divisor in the 16 bytes before it).
void rowInterior3Kernel_16s_C1(const int16_t* src, int16_t* dst, const void* record, int32_t n);
void rowInterior5Kernel_16s_C1(const int16_t* src, int16_t* dst, const void* record, int32_t n);
void rowInteriorKernel_16s_C1(const int16_t* src, int16_t* dst, const void* record, int32_t n, int32_t k);
// Scaled-tap interiors: `f` holds r * tap j four times at f[4j]; nothing happens for n < 1.
void rowInterior3FloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n);
void rowInterior3SymFloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n);
void rowInterior5FloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n);
void rowInterior5SymFloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n);
void rowInteriorFloatTapsKernel_16s_C1(const int16_t* src, int16_t* dst, const float* f, int32_t n, int32_t k);

// ---- 16u -----------------------------------------------------------------------------------------
// Unsigned taps as floats; the work buffer is the last argument here. The kernels write the tap
// vectors (each tap four times) behind the work row and run their bodies.

#define OZK_ROW16U_HEAD const uint16_t* src, int32_t srcStep, uint16_t** dst, int32_t width, int32_t height
OzkResult rowFilter3Kernel_16u_C1(OZK_ROW16U_HEAD, const uint16_t* taps, int32_t anchor, int32_t border,
                                  int32_t value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilter5Kernel_16u_C1(OZK_ROW16U_HEAD, const uint16_t* taps, int32_t anchor, int32_t border,
                                  int32_t value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilterKernel_16u_C1(OZK_ROW16U_HEAD, const uint16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 int32_t value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilter3Kernel_16u_C3(OZK_ROW16U_HEAD, const uint16_t* taps, int32_t anchor, int32_t border,
                                  const uint16_t* value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilter5Kernel_16u_C3(OZK_ROW16U_HEAD, const uint16_t* taps, int32_t anchor, int32_t border,
                                  const uint16_t* value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilterKernel_16u_C3(OZK_ROW16U_HEAD, const uint16_t* taps, int32_t k, int32_t anchor, int32_t border,
                                 const uint16_t* value, int32_t divisor, uint8_t* buffer);
// Bodies take the tap vectors.
OzkResult rowFilter3Body_16u_C1(OZK_ROW16U_HEAD, const float* tapVectors, int32_t anchor, int32_t border,
                                int32_t value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilter5Body_16u_C1(OZK_ROW16U_HEAD, const float* tapVectors, int32_t anchor, int32_t border,
                                int32_t value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilter3Body_16u_C3(OZK_ROW16U_HEAD, const float* tapVectors, int32_t anchor, int32_t border,
                                const uint16_t* value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilter5Body_16u_C3(OZK_ROW16U_HEAD, const float* tapVectors, int32_t anchor, int32_t border,
                                const uint16_t* value, int32_t divisor, uint8_t* buffer);
OzkResult rowFilterBody_16u_C3(OZK_ROW16U_HEAD, const float* tapVectors, int32_t k, int32_t anchor, int32_t border,
                               const uint16_t* value, int32_t divisor, uint8_t* buffer);
#undef OZK_ROW16U_HEAD
// n outputs from src[0 .. n + k - 2]; nothing for n < 1.
void rowFilterInterior_16u_C1(const uint16_t* src, uint16_t* dst, int32_t n, const float* tapVectors, int32_t k,
                              int32_t divisor);

// ---- Low_16s -------------------------------------------------------------------------------------
// Wrapping 16-bit sums; divisors other than 1 scale by the Q14 reciprocal. Same arguments as the
// 16s kernels; the exports call them directly (the step already in elements).

#define OZK_LOW_HEAD const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer, int32_t width, \
    int32_t height, const int16_t* taps
OzkResult rowFilter3Kernel_Low_16s_C1(OZK_LOW_HEAD, int32_t anchor, int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter5Kernel_Low_16s_C1(OZK_LOW_HEAD, int32_t anchor, int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilter5Body_Low_16s_C1(OZK_LOW_HEAD, int32_t anchor, int32_t border, int32_t value, int32_t divisor);
OzkResult rowFilterKernel_Low_16s_C1(OZK_LOW_HEAD, int32_t k, int32_t anchor, int32_t border, int32_t value,
                                     int32_t divisor);
OzkResult rowFilter3Kernel_Low_16s_C3(OZK_LOW_HEAD, int32_t anchor, int32_t border, const int16_t* value,
                                      int32_t divisor);
OzkResult rowFilter5Kernel_Low_16s_C3(OZK_LOW_HEAD, int32_t anchor, int32_t border, const int16_t* value,
                                      int32_t divisor);
OzkResult rowFilterKernel_Low_16s_C3(OZK_LOW_HEAD, int32_t k, int32_t anchor, int32_t border, const int16_t* value,
                                     int32_t divisor);
#undef OZK_LOW_HEAD
int32_t rowFilter5ReplDiv16Kernel_Low_16s_C1(const int16_t* src, int16_t** dst, int32_t widthLess2, int32_t height,
                                             int32_t gapBytes, const int16_t* record, int32_t nonTemporal);
// Interiors: `record` is the kernel's record (taps eight times each, then e eight times); the
// any-length one-channel interior takes its first tap field, the e fields 32 bytes before it.
void rowInterior3Kernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInterior3ScaledKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInterior3SymKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInterior3SymScaledKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInterior5Kernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInteriorKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* firstTap, int32_t n, int32_t k);
void rowInterior3Kernel_Low_16s_C3(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInterior5Kernel_Low_16s_C3(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n);
void rowInteriorKernel_Low_16s_C3(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n, int32_t k);

// ---- 32f -----------------------------------------------------------------------------------------
// `taps` is the replicated tap array (tap j eight times at float index 8j); the work buffer holds
// the work row. The results are the float sums: single precision in tap order, except the ends of
// the any-length one-channel kernel (and its interior on rows of at most 32 pixels or not wider
// than k), which sum in double and round once.

OzkResult rowFilter3Kernel_32f_C1(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border, float value);
OzkResult rowFilter5Kernel_32f_C1(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border, float value);
OzkResult rowFilterKernel_32f_C1(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                 int32_t height, const float* taps, int32_t k, int32_t anchor, int32_t border,
                                 float value);
OzkResult rowFilter3Kernel_32f_C3(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border,
                                  const float* value);
OzkResult rowFilter5Kernel_32f_C3(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border,
                                  const float* value);
OzkResult rowFilterKernel_32f_C3(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                 int32_t height, const float* taps, int32_t k, int32_t anchor, int32_t border,
                                 const float* value);

void rowFilter3Body_32f_C1(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                           int32_t height, const float* taps, int32_t anchor, int32_t border, float value);
void rowFilter5Body_32f_C1(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                           int32_t height, const float* taps, int32_t anchor, int32_t border, float value);
OzkResult rowFilter3Body_32f_C3(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                                int32_t height, const float* taps, int32_t anchor, int32_t border,
                                const float* value);
OzkResult rowFilter5Body_32f_C3(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                                int32_t height, const float* taps, int32_t anchor, int32_t border,
                                const float* value);
OzkResult rowFilterBody_32f_C3(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                               int32_t height, const float* taps, int32_t k, int32_t anchor, int32_t border,
                               const float* value);

// n outputs, output i the single-precision sum of tap j times src[i + j] in tap order; reads
// src[0 .. n + k - 2] only.
void rowFilterInterior_32f_C1(const float* src, float* dst, int32_t n, const float* taps, int32_t k);

}  // namespace ozk

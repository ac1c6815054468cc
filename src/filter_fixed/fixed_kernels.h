// The kernel library of the fixed-kernel border filters: row kernels (32f and 8u-to-16s) with
// their wide-row variants, and column kernels (32f, 16s, 16s-to-8s, 16s-to-8u). Kernels test
// nothing; the filters check every argument first.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "frame/saturate.h"

namespace ozk {

// Row kernel numbers, shared by every fixed-kernel filter and both element types.
// taps (left to right):  0 Diff3 [-1 0 1]   1 Scharr3 [3 10 3]   2 NegDiff3 [1 0 -1]
//   3 NegDiff5 [1 2 0 -2 -1]   4 SecondDiff3 [1 -2 1]   5 SecondDiff5 [1 0 -2 0 1]
//   6 Smooth3 [1 2 1]   7 Smooth5 [1 4 6 4 1]   8 Box3 [1 1 1]   9 Box5 [1 1 1 1 1]
//   10 Laplace3: [1 0 1] into the first plane, 8 x centre into the second
#define OZK_FIXED_ROW_KERNELS(X)                                                              \
    X(Diff3, 0) X(Scharr3, 1) X(NegDiff3, 2) X(NegDiff5, 3) X(SecondDiff3, 4) X(SecondDiff5, 5) \
    X(Smooth3, 6) X(Smooth5, 7) X(Box3, 8) X(Box5, 9) X(Laplace3, 10)

// The wide-row variants: one per border rule (entry of the border-kernel table).
#define OZK_FIXED_VARIANTS_3TAP(X, Name) X(Name, Constant, 0) X(Name, Replicate, 1) X(Name, Wrap, 2) X(Name, Reflect, 3)
#define OZK_FIXED_VARIANTS_5TAP(X, Name) OZK_FIXED_VARIANTS_3TAP(X, Name) X(Name, ReflectEdge, 4)
#define OZK_FIXED_WIDE_VARIANTS(X)                                                                      \
    OZK_FIXED_VARIANTS_3TAP(X, Diff3) OZK_FIXED_VARIANTS_3TAP(X, Scharr3) OZK_FIXED_VARIANTS_3TAP(X, NegDiff3) \
    OZK_FIXED_VARIANTS_5TAP(X, NegDiff5) OZK_FIXED_VARIANTS_3TAP(X, SecondDiff3)                              \
    OZK_FIXED_VARIANTS_5TAP(X, SecondDiff5) OZK_FIXED_VARIANTS_3TAP(X, Smooth3)                               \
    OZK_FIXED_VARIANTS_5TAP(X, Smooth5) OZK_FIXED_VARIANTS_3TAP(X, Box3) OZK_FIXED_VARIANTS_5TAP(X, Box5)     \
    OZK_FIXED_VARIANTS_3TAP(X, Laplace3)

// ---- 32f row kernels ----------------------------------------------------------------------------
// src: pixel 0 of the first row; rows[i] receives row i (16-byte aligned for wide rows); scratch:
// border-row scratch (aligned up to 16 inside); srcStep in floats; anchor k/2.
using FixedRowKernel_32f = void (*)(const float* src, float* const* rows, void* scratch, int32_t srcStep,
                                    int32_t anchor, int32_t width, int32_t rowCount, int32_t border, float value);
// Wide variants: n = width - anchor outputs before the right-border ones; gap in bytes from the end
// of one source row to the start of the next. The Laplace3 variants take the second plane's byte
// offset before the value.
using FixedWideKernel_32f = void (*)(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border);
using FixedWidePlaneKernel_32f = void (*)(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                          int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border);

#define OZK_DECLARE_ROW32F(Name, N)                                                                         \
    void row##Name##Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, \
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, float value);
OZK_FIXED_ROW_KERNELS(OZK_DECLARE_ROW32F)
#undef OZK_DECLARE_ROW32F

#define OZK_DECLARE_WIDE32F(Name, Variant, E)                                                         \
    void row##Name##Variant##Kernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, \
                                        int32_t gapBytes, float value, int32_t border);
#define OZK_DECLARE_WIDE32F_PLANE(Name, Variant, E)                                                        \
    void row##Name##Variant##Kernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, \
                                        int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border);
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F, Diff3)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F, Scharr3)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F, NegDiff3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE32F, NegDiff5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F, SecondDiff3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE32F, SecondDiff5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F, Smooth3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE32F, Smooth5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F, Box3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE32F, Box5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE32F_PLANE, Laplace3)
#undef OZK_DECLARE_WIDE32F
#undef OZK_DECLARE_WIDE32F_PLANE

// ---- 8u-to-16s row kernels -----------------------------------------------------------------------
// src: pixel 0 of the first row; rows[i] receives row i (16-byte aligned for wide rows); workRow:
// at least 6 (3-tap) or 12 (5-tap) bytes; srcStep in bytes. Return 0.
using FixedRowKernel_8u16s = int32_t (*)(const uint8_t* src, int16_t* const* rows, uint8_t* workRow,
                                         int32_t srcStep, int32_t anchor, int32_t width, int32_t rowCount,
                                         int32_t border, int32_t value);
using FixedWideKernel_8u16s = int32_t (*)(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border);
using FixedWidePlaneKernel_8u16s = int32_t (*)(const uint8_t* src, int16_t* const* rows, int32_t n,
                                               int32_t rowCount, int32_t stepRemainder, int32_t planeOffsetBytes,
                                               int32_t value, int32_t border);

#define OZK_DECLARE_ROW8U16S(Name, N)                                                                          \
    int32_t row##Name##Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep, \
                                    int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
OZK_FIXED_ROW_KERNELS(OZK_DECLARE_ROW8U16S)
#undef OZK_DECLARE_ROW8U16S

#define OZK_DECLARE_WIDE8U16S(Name, Variant, E)                                                      \
    int32_t row##Name##Variant##Kernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, \
                                             int32_t rowCount, int32_t stepRemainder, int32_t value, int32_t border);
#define OZK_DECLARE_WIDE8U16S_PLANE(Name, Variant, E)                                                           \
    int32_t row##Name##Variant##Kernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n,            \
                                             int32_t rowCount, int32_t stepRemainder, int32_t planeOffsetBytes, \
                                             int32_t value, int32_t border);
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S, Diff3)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S, Scharr3)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S, NegDiff3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE8U16S, NegDiff5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S, SecondDiff3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE8U16S, SecondDiff5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S, Smooth3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE8U16S, Smooth5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S, Box3)
OZK_FIXED_VARIANTS_5TAP(OZK_DECLARE_WIDE8U16S, Box5)
OZK_FIXED_VARIANTS_3TAP(OZK_DECLARE_WIDE8U16S_PLANE, Laplace3)
#undef OZK_DECLARE_WIDE8U16S
#undef OZK_DECLARE_WIDE8U16S_PLANE

// ---- Column kernels ------------------------------------------------------------------------------
// window[j .. j + k - 1] make output row j; destination step in elements (32f, 16s) or bytes (8s,
// 8u); fitsInCache zero streams the vector stores of 16-byte aligned destination rows.
// Column kernel numbers (32f): 0 Scharr3, 1 Diff3, 2 Smooth3, 3 Smooth5, 4 Diff5, 5 SecondDiff3,
// 6 SecondDiff5, 7 Laplace3, 8 Smooth5Add, 9 BoxMean3, 10 BoxMean5, 11 NegSmooth3, 12 NegSmooth5.
using FixedColKernel_32f = void (*)(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                                    int32_t rowCount, void* scratch, int32_t fitsInCache);
using FixedColKernel_16s = void (*)(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                                    int32_t rowCount, void* scratch, int32_t fitsInCache);
using FixedColKernel_16s8s = void (*)(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                                      int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
using FixedColKernel_16s8u = void (*)(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                                      int32_t rowCount, void* scratch, int32_t fitsInCache);

#define OZK_COL32F_KERNELS(X)                                                                            \
    X(Scharr3, 0) X(Diff3, 1) X(Smooth3, 2) X(Smooth5, 3) X(Diff5, 4) X(SecondDiff3, 5) X(SecondDiff5, 6) \
    X(Laplace3, 7) X(Smooth5Add, 8) X(BoxMean3, 9) X(BoxMean5, 10) X(NegSmooth3, 11) X(NegSmooth5, 12)
#define OZK_COL16S_KERNELS(X)                                                                            \
    X(Scharr3, 0) X(Diff3, 1) X(Smooth3, 2) X(Smooth5, 3) X(Diff5, 4) X(SecondDiff3, 5) X(SecondDiff5, 6) \
    X(Laplace3, 7) X(Smooth5Add, 8) X(NegSmooth3, 9) X(NegSmooth5, 10)
#define OZK_COL16S8S_KERNELS(X)                                                                          \
    X(Scharr3, 0) X(Diff3, 1) X(Smooth3, 2) X(Smooth5, 3) X(Diff5, 4) X(SecondDiff3, 5) X(SecondDiff5, 6) \
    X(Laplace3, 7) X(NegSmooth3, 9) X(NegSmooth5, 10)

#define OZK_DECLARE_COL32F(Name, N)                                                                     \
    void col##Name##Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, \
                               int32_t rowCount, void* scratch, int32_t fitsInCache);
OZK_COL32F_KERNELS(OZK_DECLARE_COL32F)
#undef OZK_DECLARE_COL32F
#define OZK_DECLARE_COL16S(Name, N)                                                                         \
    void col##Name##Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width, \
                               int32_t rowCount, void* scratch, int32_t fitsInCache);
OZK_COL16S_KERNELS(OZK_DECLARE_COL16S)
#undef OZK_DECLARE_COL16S
#define OZK_DECLARE_COL16S8S(Name, N)                                                                         \
    void col##Name##Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width, \
                                 int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
OZK_COL16S8S_KERNELS(OZK_DECLARE_COL16S8S)
#undef OZK_DECLARE_COL16S8S
void colBoxMean3Kernel_16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
void colBoxMean5Kernel_16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);

// ---- The border-kernel table ----------------------------------------------------------------------
// 38 rows of 5 wide-row variants; the entry is the border rule (low nibble 1..4 select 1..4, every
// other value entry 0). Rows 0..10: 32f row kernels; 11..21: 8u16s row kernels; 22..29 and 30..37:
// the fused 3x3 kernels (32f, 8u16s), filled by the fused-kernel family.
using FixedKernelPtr = void (*)();
constexpr int kFixedBorderTableRows = 38;
constexpr int kFixedRow8u16sTableBase = 11;
constexpr int kFixedFused32fTableBase = 22;
constexpr int kFixedFused8u16sTableBase = 30;
extern const FixedKernelPtr fixedBorderKernelTable[kFixedBorderTableRows][5];

// The entry of fixedBorderKernelTable for a border code.
OZK_INLINE int fixedBorderEntry(int32_t border) {
    const int rule = border & 0xF;
    return (rule >= 1 && rule <= 4) ? rule : 0;
}

// Second-plane start of the Laplace3 rows, in elements: 32f rows round the width up to 4,
// 16s rows to 8.
OZK_INLINE int32_t laplacePlane_32f(int32_t width) { return int32_t(roundUpTo(width, 4)); }
OZK_INLINE int32_t laplacePlane_16s(int32_t width) { return int32_t(roundUpTo(width, 8)); }

}  // namespace ozk

// The frame shared by the fixed-kernel border filters: argument checks, the border code as the
// kernels see it, the fits-in-cache decision, buffer sizes, the kernel tables, the variant struct
// and the one driver (strips or the one-pass 3x3 form).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "filter_fixed/fixed_fused.h"
#include "filter_fixed/fixed_kernels.h"
#include "frame/checks.h"
#include "frame/saturate.h"

namespace ozk {

// Kernel lists indexed by kernel number, one per kind.
struct FixedKernelTables {
    FixedRowKernel_32f row32f[11];
    FixedColKernel_32f col32f[13];
    FusedKernel_32f fused32f[8];
    FixedRowKernel_8u16s row8u16s[11];
    FusedKernel_8u16s fused8u16s[8];
    FixedColKernel_16s col16s[13];
    FixedColKernel_16s8s col16s8s[13];
    FixedColKernel_16s8u col16s8u[2];
};
extern const FixedKernelTables fixedKernelTables;

// Row taps of every row kernel number (left to right), as floats and as 16-bit integers, and the
// lengths of the row and column kernels by number.
struct FixedTapVectors {
    float row32f[11][5];
    int16_t row16s[11][5];
    int32_t rowLength[11];
    int32_t colLength[13];
};
extern const FixedTapVectors fixedTapVectors;

// The argument checks of every fixed-kernel filter, in their order. srcElem / dstElem are the
// element sizes; divisor and mask are tested only when the filter has them.
struct FixedCheck {
    bool hasDivisor = false;
    int32_t divisor = 1;
    bool hasMask = false;
    int32_t mask = ozkFixedMask3x3;
};
OzkResult checkFixedFilter(const void* pSrc, int32_t srcStep, int32_t srcElem, const void* pDst, int32_t dstStep,
                           int32_t dstElem, OzkRoiSize roi, int32_t border, const void* pBuffer,
                           const FixedCheck& extra);

// The border code after normalisation: a rule of 6 becomes 0xF0 (every side from memory).
OZK_INLINE int32_t normaliseFixedBorder(int32_t border) { return (border & 0xF) == 6 ? 0xF0 : border; }
// The code the row, column and fused kernels receive: the rule and the left/right flags.
OZK_INLINE int32_t fixedKernelBorder(int32_t t) { return t & 0xCF; }

// Whether the ROI fits in the cache: width x height against the largest cache shifted right by
// 3 (32f) or 1 (8-bit sources); the 8u low-pass filter also accepts equality.
int32_t fixedFitsInCache(int32_t width, int32_t height, int shift, bool orEqual = false);

// Kernel length of a fixed mask code, or 0 for other codes.
OZK_INLINE int32_t fixedMaskLength(int32_t mask) {
    return mask == ozkFixedMask3x3 ? 3 : (mask == ozkFixedMask5x5 ? 5 : 0);
}

// Sizes of the row and column parts at the start of the work buffer.
int64_t fixedRowPart32f(int32_t width, int32_t height, int32_t k);
int64_t fixedRowPart8u16s(int32_t width, int32_t height, int32_t k);
int64_t fixedColPart32f(int32_t width, int32_t height, int32_t k);
int64_t fixedColPart16s(int32_t width, int32_t height, int32_t k);

// Everything that differs between the element-type variants, chosen by the destination type D:
// float (32f source and ring rows), int16_t (8u source, 16s ring and destination), int8_t (8u
// source, 16s ring, 8s destination with a divisor) and uint8_t (8u source, 16s ring, 8u
// destination: the low-pass means). The kernel tables are picked here by kernel number.
template <class D>
struct FixedVariant {
    static constexpr bool k32f = std::is_same_v<D, float>;
    using S = std::conditional_t<k32f, float, uint8_t>;   // source elements
    using Rt = std::conditional_t<k32f, float, int16_t>;  // ring rows and row taps
    using V = std::conditional_t<k32f, float, int32_t>;   // border value
    using RowKernel = std::conditional_t<k32f, FixedRowKernel_32f, FixedRowKernel_8u16s>;
    using FusedKernel = std::conditional_t<k32f, FusedKernel_32f, FusedKernel_8u16s>;
    using ColKernel = std::conditional_t<
        k32f, FixedColKernel_32f,
        std::conditional_t<std::is_same_v<D, int16_t>, FixedColKernel_16s,
                           std::conditional_t<std::is_same_v<D, int8_t>, FixedColKernel_16s8s, FixedColKernel_16s8u>>>;
    static constexpr int32_t srcElem = int32_t(sizeof(S)), dstElem = int32_t(sizeof(D));
    static constexpr int ringRound = k32f ? 4 : 8;   // ring row stride multiple of the strips
    static constexpr int fitShift = k32f ? 3 : 1;    // of the fits-in-cache decision
    static constexpr bool fitsOrEqual = std::is_same_v<D, uint8_t>;
    static constexpr bool hasFused = k32f || std::is_same_v<D, int16_t>;
    static constexpr bool hasDivisor = std::is_same_v<D, int8_t>;

    static OZK_INLINE V value(V v) {
        if constexpr (k32f)
            return v;
        else
            return v & 0xFF;
    }
    static OZK_INLINE RowKernel row(int32_t n) {
        if constexpr (k32f)
            return fixedKernelTables.row32f[n];
        else
            return fixedKernelTables.row8u16s[n];
    }
    static OZK_INLINE const Rt* taps(int32_t n) {
        if constexpr (k32f)
            return fixedTapVectors.row32f[n];
        else
            return fixedTapVectors.row16s[n];
    }
    // The 16s8u table holds only the two mean columns, from kColBoxMean3 on.
    static OZK_INLINE ColKernel col(fixedColKernelNumber n) {
        if constexpr (k32f)
            return fixedKernelTables.col32f[n];
        else if constexpr (std::is_same_v<D, int16_t>)
            return fixedKernelTables.col16s[n];
        else if constexpr (hasDivisor)
            return fixedKernelTables.col16s8s[n];
        else
            return fixedKernelTables.col16s8u[n - kColBoxMean3];
    }
    static OZK_INLINE FusedKernel fused(FixedFused n) {
        if constexpr (k32f)
            return fixedKernelTables.fused32f[n];
        else
            return fixedKernelTables.fused8u16s[n];
    }
    static OZK_INLINE int64_t rowPart(int32_t w, int32_t h, int32_t k) {
        return k32f ? fixedRowPart32f(w, h, k) : fixedRowPart8u16s(w, h, k);
    }
    static OZK_INLINE int64_t colPart(int32_t w, int32_t h, int32_t k) {
        return k32f ? fixedColPart32f(w, h, k) : fixedColPart16s(w, h, k);
    }
};

// Where the driver's parts lie in the caller's work buffer: the pointer header (slot 0 is the
// one-entry row list of single border rows) and the rows, row i starting i * stride elements
// after row 0. The row part (from the buffer's start) and the column part (behind it) come first.
template <class Rt>
struct FixedBufferLayout {
    Rt** header;
    Rt* rows;
    int64_t stride;
    OZK_INLINE Rt* row(int32_t i) const { return rows + std::ptrdiff_t(i) * stride; }
};

// fixedSepBufferLayout of the strips, column length k: row part of (w, H, rowLength), column part
// of (w, H, k), a gap to 32 bytes, 3k + 30 pointers, a gap to 32 bytes, k prefix rows and k + 15
// ring rows of stride (w rounded up to 4 floats or 8 int16), doubled for rows with a second plane.
template <class D>
OZK_INLINE FixedBufferLayout<typename FixedVariant<D>::Rt> fixedSepBufferLayout(uint8_t* pBuffer, int32_t w,
                                                                                int32_t h, int32_t rowLength,
                                                                                int32_t k, bool twoPlanes) {
    using Var = FixedVariant<D>;
    using Rt = typename Var::Rt;
    Rt** header = alignUpAs<Rt*>(pBuffer + Var::rowPart(w, h, rowLength) + Var::colPart(w, h, k), 32);
    int64_t stride = roundUpTo(w, Var::ringRound);
    if (twoPlanes) stride *= 2;
    return {header, alignUpAs<Rt>(header + 3 * k + 30, 32), stride};
}

// fixedFusedBufferLayout of the one-pass 3x3 form: row and column parts of (w, H, 3), a gap to 32
// bytes, 39 pointers (slots 2, 3, 4 the fused kernel's ring), a gap to 64 bytes and six rows of
// (w + 15) & ~15 elements.
template <class D>
OZK_INLINE FixedBufferLayout<typename FixedVariant<D>::Rt> fixedFusedBufferLayout(uint8_t* pBuffer, int32_t w,
                                                                                  int32_t h) {
    using Var = FixedVariant<D>;
    using Rt = typename Var::Rt;
    Rt** header = alignUpAs<Rt*>(pBuffer + Var::rowPart(w, h, 3) + Var::colPart(w, h, 3), 32);
    return {header, alignUpAs<Rt>(header + 39, 64), roundUpTo(w, 16)};
}

// The kernels of one pass of the driver: a row kernel with its taps and length, a column kernel
// with its length, and for the one-pass 3x3 form the fused kernel (null for the strips).
template <class D>
struct FixedPass {
    using Var = FixedVariant<D>;
    typename Var::RowKernel row;
    const typename Var::Rt* taps;
    int32_t rowLength;
    bool twoPlanes;  // the Laplace3 rows, which carry a second plane
    typename Var::ColKernel col;
    int32_t colLength;
    typename Var::FusedKernel fused = nullptr;
};

// The pass of a filter by kernel numbers.
template <class D>
OZK_INLINE FixedPass<D> fixedPass(fixedRowKernelNumber rk, fixedColKernelNumber ck, FixedFused fk = kFusedNone) {
    using Var = FixedVariant<D>;
    typename Var::FusedKernel fused = nullptr;
    if constexpr (Var::hasFused)
        if (fk != kFusedNone) fused = Var::fused(fk);
    return {Var::row(rk), Var::taps(rk), fixedTapVectors.rowLength[rk], rk == kRowLaplace3,
            Var::col(ck), fixedTapVectors.colLength[ck], fused};
}

// The driver of every fixed-kernel filter. t is the normalised border code; steps in bytes; the
// divisor is read by the 8s columns only. Without a fused kernel it runs strips of 16 rows through
// the row kernel into a ring in the work buffer and the column kernel over the ring; with one, the
// one-pass 3x3 form: the rows above and below made here, the interior by the fused kernel, the
// last destination row by the column kernel.
template <class D>
void fixedDriver(const typename FixedVariant<D>::S* pSrc, int32_t srcStep, D* pDst, int32_t dstStep, int32_t width,
                 int32_t height, int32_t t, typename FixedVariant<D>::V value, int32_t divisor, uint8_t* pBuffer,
                 const FixedPass<D>& pass);

// The 3x3 32f Laplacian of images wider than the Laplace3 row kernel's narrow rows, in one pass:
// the results of the strips (row kernel 10, column kernel 7) with the two planes kept for two rows
// only. t is the normalised border code, steps in bytes; the buffer is the strips' buffer.
void fusedLaplace3Kernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t t, float value, uint8_t* pBuffer);

// The driver by its variant names, with kernels by number (the 8u low-pass columns by their
// own numbers 0 and 1). colTaps and the wrap arguments are not read.
void filterFixedSepBorder_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                              int32_t height, const float* rowTaps, int32_t rowLength, const float* colTaps,
                              int32_t colLength, int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel,
                              int32_t colKernel, const float* pWrap, int32_t wrapWidth, int32_t wrapHeight);
void filterFixedSepBorder_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t* colTaps,
                                int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                                int32_t colKernel, const uint8_t* pWrap, int32_t wrapWidth, int32_t wrapHeight);
void filterFixedSepBorder_8u8s(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t* colTaps,
                               int32_t colLength, int32_t t, int32_t value, int32_t divisor, uint8_t* pBuffer,
                               int32_t rowKernel, int32_t colKernel, const uint8_t* pWrap, int32_t wrapWidth,
                               int32_t wrapHeight);
void filterFixedSepBorder_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                             int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t* colTaps,
                             int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                             int32_t colKernel, const uint8_t* pWrap, int32_t wrapWidth, int32_t wrapHeight);
void filterFixedFused3x3Border_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                                   int32_t height, int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel,
                                   int32_t colKernel, int32_t fusedKernel);
void filterFixedFused3x3Border_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                     int32_t width, int32_t height, int32_t t, int32_t value, uint8_t* pBuffer,
                                     int32_t rowKernel, int32_t colKernel, int32_t fusedKernel);

}  // namespace ozk

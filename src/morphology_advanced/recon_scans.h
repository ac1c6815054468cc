// The reconstruction scan routines as templates over element type, operation, neighbourhood and
// direction: the first scans (each row takes in its finished neighbour row, then is propagated
// left to right and right to left) and the iterated passes (flagged rows only, with the row
// change flags and the sweep mode of the driver).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/vector_maxmin.h"
#include "minmax/kernels.h"
#include "morphology_advanced/recon_kernels.h"
#include "morphology_advanced/recon_row.h"

namespace ozk::recon {

// The services one operation and type call: the element-wise combination of two rows (dilation
// the maximum, erosion the minimum), the 3-wide running extreme for rows of 4 or more and the
// generic one for shorter rows, and the row kernels.
template <class T, class Op>
struct Calls;

template <>
struct Calls<uint8_t, Dilate> {
    static constexpr auto combine = vecMax_8u;
    static constexpr auto row3 = rowMax3Kernel_8u_C1;
    static constexpr auto rowN = rowMaxKernel_8u_C1;
    static constexpr auto row = reconDilateRowKernel_8u;
    static constexpr auto rowChange = reconDilateRowChangeKernel_8u;
    static constexpr auto merge = reconDilateMergeRowKernel_8u;
    static constexpr auto mergeRev = reconDilateMergeRowRevKernel_8u;
};
template <>
struct Calls<uint8_t, Erode> {
    static constexpr auto combine = vecMin_8u;
    static constexpr auto row3 = rowMin3Kernel_8u_C1;
    static constexpr auto rowN = rowMinKernel_8u_C1;
    static constexpr auto row = reconErodeRowKernel_8u;
    static constexpr auto rowChange = reconErodeRowChangeKernel_8u;
    static constexpr auto merge = reconErodeMergeRowKernel_8u;
    static constexpr auto mergeRev = reconErodeMergeRowRevKernel_8u;
};
template <>
struct Calls<uint16_t, Dilate> {
    static constexpr auto combine = vecMax_16u;
    static constexpr auto row3 = rowMax3Kernel_16u_C1;
    static constexpr auto rowN = rowMaxKernel_16u_C1;
    static constexpr auto row = reconDilateRowKernel_16u;
    static constexpr auto rowChange = reconDilateRowChangeKernel_16u;
    static constexpr auto merge = reconDilateMergeRowKernel_16u;
    static constexpr auto mergeRev = reconDilateMergeRowRevKernel_16u;
};
template <>
struct Calls<uint16_t, Erode> {
    static constexpr auto combine = vecMin_16u;
    static constexpr auto row3 = rowMin3Kernel_16u_C1;
    static constexpr auto rowN = rowMinKernel_16u_C1;
    static constexpr auto row = reconErodeRowKernel_16u;
    static constexpr auto rowChange = reconErodeRowChangeKernel_16u;
    static constexpr auto merge = reconErodeMergeRowKernel_16u;
    static constexpr auto mergeRev = reconErodeMergeRowRevKernel_16u;
};
template <>
struct Calls<float, Dilate> {
    static constexpr auto combine = vecMax_32f;
    static constexpr auto row3 = rowMax3Kernel_32f_C1;
    static constexpr auto rowN = rowMaxKernel_32f_C1;
    static constexpr auto row = reconDilateRowKernel_32f;
    static constexpr auto rowChange = reconDilateRowChangeKernel_32f;
    static constexpr auto merge = reconDilateMergeRowKernel_32f;
};
template <>
struct Calls<float, Erode> {
    static constexpr auto combine = vecMin_32f;
    static constexpr auto row3 = rowMin3Kernel_32f_C1;
    static constexpr auto rowN = rowMinKernel_32f_C1;
    static constexpr auto row = reconErodeRowKernel_32f;
    static constexpr auto rowChange = reconErodeRowChangeKernel_32f;
    static constexpr auto merge = reconErodeMergeRowKernel_32f;
};
template <>
struct Calls<double, Dilate> {
    static constexpr auto combine = vecMax_64f;
    static constexpr auto row3 = rowMax3Kernel_64f_C1;
    static constexpr auto rowN = rowMaxKernel_64f_C1;
    static constexpr auto row = reconDilateRowKernel_64f;
    static constexpr auto rowChange = reconDilateRowChangeKernel_64f;
    static constexpr auto merge = reconDilateMergeRowKernel_64f;
};
template <>
struct Calls<double, Erode> {
    static constexpr auto combine = vecMin_64f;
    static constexpr auto row3 = rowMin3Kernel_64f_C1;
    static constexpr auto rowN = rowMinKernel_64f_C1;
    static constexpr auto row = reconErodeRowKernel_64f;
    static constexpr auto rowChange = reconErodeRowChangeKernel_64f;
    static constexpr auto merge = reconErodeMergeRowKernel_64f;
};

// Right-to-left merge of the prepared row g into the marker row; true when the row changed. 8u and
// 16u use the reverse merge kernel, floats the same recurrence element by element.
template <class T, class Op>
OZK_INLINE bool mergeRightToLeft(const T* g, const T* k, T* m, int32_t w) {
    if constexpr (std::is_floating_point_v<T>) {
        return scanElements<T, Op, true, true>(g, k, m, w) != 0;
    } else {
        uint8_t flag = 0;
        Calls<T, Op>::mergeRev(g, k, m, w, &flag);
        return flag != 0;
    }
}

// The row alone swept right to left: v = bound(grow(M[i], v), K[i]) from the last element. That is
// the right-to-left merge of the row with itself.
template <class T, class Op>
OZK_INLINE bool sweepRightToLeft(const T* k, T* m, int32_t w) {
    return mergeRightToLeft<T, Op>(m, k, m, w);
}

// The neighbour term of a row: the neighbour row itself (city block) or its 3-wide extreme
// (chessboard, through rowBuffer), combined with the marker row into dst.
template <class T, class Op, bool Inf>
OZK_INLINE void neighbourTerm(const T* neighbour, const T* marker, T* dst, int32_t w, T* rowBuffer) {
    using C = Calls<T, Op>;
    const T* n = neighbour;
    if constexpr (Inf) {
        if (w >= 4) C::row3(neighbour, rowBuffer, w, 3, 1);
        else C::rowN(neighbour, rowBuffer, w, 3, 1);
        n = rowBuffer;
    }
    C::combine(n, marker, dst, uint32_t(w));
}

// Row r of an image whose row r0 is at base, step in elements.
template <class P>
OZK_INLINE P* rowAt(P* base, int32_t step, int32_t r, int32_t r0) {
    return base + std::ptrdiff_t(r - r0) * step;
}

// First scan: Dir +1 from startRow down to stopRow - 1, -1 from startRow up to stopRow + 1.
template <class T, class Op, bool Inf, int Dir>
void firstScan(const T* pMask, int32_t maskStep, T* pMarker, int32_t markerStep, int32_t width, int32_t startRow,
               int32_t stopRow, int32_t firstRowAlone, T* pRowBuffer) {
    using C = Calls<T, Op>;
    const int32_t r0 = startRow;
    auto inRow = [&](const T* k, T* m) {
        C::row(k, m, width);
        sweepRightToLeft<T, Op>(k, m, width);
    };
    int32_t r = startRow;
    if (firstRowAlone != 0) {
        inRow(pMask, pMarker);
        r += Dir;
    }
    for (; Dir > 0 ? r < stopRow : r > stopRow; r += Dir) {
        T* m = rowAt(pMarker, markerStep, r, r0);
        neighbourTerm<T, Op, Inf>(rowAt(pMarker, markerStep, r - Dir, r0), m, m, width, pRowBuffer);
        inRow(rowAt(pMask, maskStep, r, r0), m);
    }
}

// Iterated pass: Dir +1 forward (rows startRow .. stopRow - 1), -1 backward (startRow down to
// stopRow + 1). Visits a row when its flag is set or the row before it changed in this pass;
// returns the number of visited rows left flagged by their own visit.
template <class T, class Op, bool Inf, int Dir>
int32_t iteratedPass(const T* pMask, int32_t maskStep, T* pMarker, int32_t markerStep, int32_t width,
                     int32_t startRow, int32_t stopRow, int32_t sweepMode, uint8_t* pRowFlags, T* pMergeRow,
                     T* pRowBuffer) {
    using C = Calls<T, Op>;
    const int32_t r0 = startRow;
    // The merge of single-direction mode: the pass's own direction.
    auto mergeOneWay = [&](const T* g, const T* k, T* m, uint8_t* flag) {
        if constexpr (Dir > 0) C::merge(g, k, m, width, flag);
        else *flag = mergeRightToLeft<T, Op>(g, k, m, width) ? 1 : 0;
    };
    int32_t count = 0;
    uint8_t carried = 0;
    uint8_t* f0 = pRowFlags + r0;
    if (sweepMode > 0) {
        if (*f0 != 0) {
            mergeOneWay(pMarker, pMask, pMarker, f0);
            count = *f0 != 0 ? 1 : 0;
            carried = *f0;
        }
    } else if (sweepMode == 0) {
        if constexpr (Dir > 0) C::rowChange(pMask, pMarker, width, f0);
        else if (sweepRightToLeft<T, Op>(pMask, pMarker, width)) *f0 = uint8_t(*f0 | 1);
    }
    for (int32_t r = r0 + Dir; Dir > 0 ? r < stopRow : r > stopRow; r += Dir) {
        uint8_t* f = pRowFlags + r;
        if (carried == 0 && *f == 0) continue;
        T* m = rowAt(pMarker, markerStep, r, r0);
        const T* k = rowAt(pMask, maskStep, r, r0);
        neighbourTerm<T, Op, Inf>(rowAt(pMarker, markerStep, r - Dir, r0), m, pMergeRow, width, pRowBuffer);
        if (sweepMode > 0) {
            mergeOneWay(pMergeRow, k, m, f);
        } else {
            C::merge(pMergeRow, k, m, width, f);
            if (sweepRightToLeft<T, Op>(k, m, width)) *f = uint8_t(*f | 1);
        }
        pRowFlags[r - Dir] = uint8_t(pRowFlags[r - Dir] | *f);
        if (*f != 0) ++count;
        carried = *f;
    }
    return count;
}

}  // namespace ozk::recon

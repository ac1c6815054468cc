// Rectangular maximum and minimum filters with replicated border: argument checks, window fitting,
// the work-buffer layout and the kernel choice. The column kernel then drives the whole run.
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/plane.h"
#include "minmax/fused.h"
#include "minmax/kernels.h"
#include "frame/saturate.h"

namespace ozk {
namespace {

// Tables of one filter: row kernels by window width, the small-image row table (or null), the
// column kernels by window height, and the plane copy that serves a 1 x 1 window (or null: the
// copy kernels give the same planes).
template <class T>
using PlaneCopy = void (*)(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height);

// Bundles what distinguishes one filter from another, so that rectFilter can stay generic. rows is
// indexed with 0 to 15 and cols with 0, 1, 3 and 5, so these entries must exist; entry 0 is the
// general kernel, used for sizes without a slot or images shorter than twice the window. The
// struct only points at the tables and owns nothing. A null smallRows switches the small-image
// choice off.
template <class T>
struct RectTables {
    const MinMaxRowKernel<T>* rows;
    const MinMaxRowKernel<T>* smallRows;
    const MinMaxColumnKernel<T>* cols;
    PlaneCopy<T> copy;
};

// Bytes of one ring row: 8u and 32f rows padded to 32 bytes, 16-bit rows to 32 elements.
template <class T>
OZK_INLINE int64_t ringStride(int32_t width, int32_t channels) {
    // 100 pixels of 16u round up to 128 elements, or 256 bytes, whereas 100 pixels of 8u C3 are
    // 300 bytes and round up to 320. Either result is a multiple of 32, so all ring rows are
    // aligned once the first one is. This branch leaves channels out, which fits the 16-bit
    // filters, as they have one channel.
    if constexpr (sizeof(T) == 2) return ((int64_t(width) + 31) & ~int64_t(31)) * 2;
    else return (rowBytes(width, channels * int32_t(sizeof(T))) + 31) & ~int64_t(31);
}

// Window fitting: the truncated window of every pixel stays the same, only its nominal size
// shrinks to what can reach the ROI.
OZK_INLINE void fitWindow(int32_t size, int32_t& mask, int32_t& anchor) {
    // Needs size >= 1 and 0 <= anchor < mask, which rectFilter has checked. A pixel has at most
    // size - 1 neighbours before it, so anchor and mask both lose the surplus. With size 10, mask
    // 31 and anchor 15, the mask becomes 25 and the anchor 9.
    if (anchor >= size) {
        mask -= anchor - size + 1;
        anchor = size - 1;
    }
    // The same cut behind the anchor: 25 - 9 = 16 exceeds 10, so the mask becomes 19. The result
    // is at most 2 x size - 1. Cutting is allowed because replicated border pixels add no new
    // value: a window that crosses the edge already contains the edge pixel.
    if (mask - anchor > size) mask = size + anchor;
}

// Finite (32f): every result held to the finite range (the column tables must be the finite
// ones; the fused passes hold their stores; a 1 x 1 window never takes the plain copy).
template <class Op, class T, int Ch, bool Finite = false>
OzkResult rectFilter(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, OzkRoiSize mask,
                     OzkPixelPos anchor, uint8_t* pBuffer, const RectTables<T>& tables) {
    constexpr int32_t pixelBytes = Ch * int32_t(sizeof(T));
    // The first check that fails decides the status, and nothing is written until all have passed.
    // pBuffer is required even for a 1 x 1 window that ends in a plain copy.
    if (anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    if (mask.height < 1 || mask.width < 1) return ozkResultBadMaskSize;
    // The anchor is a position inside the window, from 0 to size - 1 in both directions. fitWindow
    // depends on this, since it subtracts from the mask without checking the result.
    if (anchor.x < 0 || anchor.x >= mask.width || anchor.y < 0 || anchor.y >= mask.height) return ozkResultBadAnchor;
    if (stepTooSmall(srcStep, roi.width, pixelBytes)) return ozkResultBadStep;
    // Steps are in bytes. For 32f a step of 1202 is refused, because the second row would start in
    // the middle of a float.
    if (stepsNotMultiple(int32_t(sizeof(T)), srcStep)) return ozkResultStepNotMultiple;
    if (stepTooSmall(dstStep, roi.width, pixelBytes)) return ozkResultBadStep;
    if (stepsNotMultiple(int32_t(sizeof(T)), dstStep)) return ozkResultStepNotMultiple;
    // The ring is filled from the source while destination rows are written.
    if (static_cast<const void*>(pSrc) == static_cast<const void*>(pDst)) return ozkResultInPlaceNotSupported;

    const int32_t W = roi.width, H = roi.height;
    int32_t mw = mask.width, mh = mask.height, ax = anchor.x, ay = anchor.y;
    // From here on only the fitted sizes count, for the slots, the buffer layout and the kernels.
    // A centred 31 x 31 mask on a 10 x 10 image runs as 19 x 19 with anchor 9, 9.
    fitWindow(W, mw, ax);
    fitWindow(H, mh, ay);

    const MinMaxRowKernel<T>* rowTable = tables.rows;
    int32_t rowSlot;
    // The limit amounts to 4096 pixels, so 64 x 64 still counts as small and 65 x 64 does not. The
    // product is formed in 64 bits, as it would overflow int32_t for large images.
    if (tables.smallRows != nullptr && uint64_t(W) * 4u * uint64_t(H) <= 0x4000u) {
        rowTable = tables.smallRows;
        // Widths above 15 stay with entry 15 here, so that kernel has to finish the wider window
        // from its run-time arguments. For W = 64, width 21 gives slot 15, while width 33 gives
        // slot 0 because 66 exceeds 64.
        rowSlot = W < 2 * mw ? 0 : (mw < 15 ? mw : 15);
    } else {
        // The ordinary table sends widths above 15 to the general kernel instead: with W = 200,
        // width 9 gives slot 9 and width 21 gives slot 0.
        rowSlot = W < 2 * mw ? 0 : (mw <= 15 ? mw : 0);
    }
    // Only heights 1, 3 and 5 have their own column kernel. A height of 5 on 9 rows gives slot 0,
    // because 10 rows are needed.
    const int32_t colSlot = (mh == 1 || mh == 3 || mh == 5) && H >= 2 * mh ? mh : 0;
    // Both slots are 1 only for a 1 x 1 window on an image at least 2 x 2. A single row or column
    // has slot 0 in that direction and goes through the column kernel.
    if (!Finite && rowSlot == 1 && colSlot == 1 && tables.copy != nullptr) {
        tables.copy(pSrc, srcStep, pDst, dstStep, W, H);
        return ozkResultNoError;
    }

    // Work buffer, laid out for the fitted window height (never more than the size query covers):
    // a pointer area of 4 x mh entries, then 32-byte aligned ring rows. Entries N .. 2N - 1 repeat
    // entries 0 .. N - 1 so a kernel addresses N consecutive ring rows without wrapping; entry 2N
    // names the next row (the height-5 kernel's carry row).
    T** ptrs = alignUpAs<T*>(pBuffer, alignof(T*));
    // Four pointers per window row cover the largest case, the general form: 2 x mh ring rows,
    // named twice.
    const int32_t entries = 4 * mh;
    // The ring starts behind the pointer area, so the entry count has to be final before this
    // line. For mh = 3 and 8-byte pointers that area is 12 entries, or 96 bytes.
    uint8_t* rows = alignUpAs<uint8_t>(ptrs + entries, 32);
    // Held as ptrdiff_t so that i * R below is computed at pointer width and not in int32_t.
    const std::ptrdiff_t R = std::ptrdiff_t(ringStride<T>(W, Ch));
    // Column slot 1 needs no ring, and its pointer entries keep whatever bytes the caller's buffer
    // held.
    if (colSlot != 1) {
        // The fixed heights cycle through mh + 1 rows and the general form through 2 x mh. That
        // makes N = 4 for slot 3, N = 6 for slot 5 and N = 14 for a general height of 7.
        const int32_t N = colSlot == 3 || colSlot == 5 ? mh + 1 : 2 * mh;
        // With N = 4, entries 0 and 4 both name row 0 and entries 3 and 7 both name row 3, so a
        // kernel starting at entry 2 reads rows 2, 3, 0, 1 in a straight run.
        for (int32_t i = 0; i < N; ++i) ptrs[i] = ptrs[i + N] = reinterpret_cast<T*>(rows + i * R);
        // Slot 3 gets entry 8 for row 4 and slot 5 gets entry 12 for row 6. In the general form 2
        // x N equals entries, so the test keeps the write inside the pointer area. The extra row
        // fits as well: mh + 2 is at most 2 x mh for both heights.
        if (2 * N < entries) ptrs[2 * N] = reinterpret_cast<T*>(rows + N * R);
    }
    // Square 3 x 3 and 5 x 5 windows on rows wide enough take the one-pass route, which writes the
    // same planes as the kernels of these slots; so do the other 32f windows of heights 3 and 5,
    // two pixels wide or more, with the ordinary row table (the small-image members that finish a
    // wider window start it from the largest finite value), the row windows from stack rows of
    // column extremes.
    if constexpr (std::is_same_v<T, float>) {
        // A 5 x 3 window on a 200 x 100 image qualifies: slots 5 and 3, and too many pixels for
        // the small-image table. A 21 x 3 window does not, since its row slot is 0. Comparing
        // rowTable with tables.rows rules out the small-image kernels, and mw != mh leaves squares
        // to the code below.
        if ((mh == 3 || mh == 5) && mw >= 2 && mw != mh && rowTable == tables.rows && rowSlot == mw &&
            colSlot == mh && fusedBufferedRowFits<Ch>(W, mw)) {
            if (mh == 3)
                fusedRect32f<Op, Ch, 3, Finite>(pSrc, srcStep, pDst, dstStep, W, H, mw, ax, ay, rowTable[rowSlot],
                                                 ptrs);
            else
                fusedRect32f<Op, Ch, 5, Finite>(pSrc, srcStep, pDst, dstStep, W, H, mw, ax, ay, rowTable[rowSlot],
                                                 ptrs);
            // The fused pass has produced the whole destination, so the column kernel must not run
            // after it.
            return ozkResultNoError;
        }
    }
    // Slots equal to the window size also guarantee an image at least twice the window in both
    // directions. That leaves 1 x 1, 3 x 3 and 5 x 5 squares, and a 1 x 1 window passes both tests
    // below unused.
    if (mw == mh && rowSlot == mw && colSlot == mh) {
        // The height is a template argument of the fused pass, so 3 and 5 need separate calls.
        // When the row does not fit, control falls through to the column kernel, for which ptrs is
        // already laid out.
        if (mh == 3 && fusedRowFits<T, Ch, 3>(W)) {
            fusedSquare<Op, T, Ch, 3, Finite>(pSrc, srcStep, pDst, dstStep, W, H, ax, ay, rowTable[rowSlot], ptrs);
            return ozkResultNoError;
        }
        if (mh == 5 && fusedRowFits<T, Ch, 5>(W)) {
            fusedSquare<Op, T, Ch, 5, Finite>(pSrc, srcStep, pDst, dstStep, W, H, ax, ay, rowTable[rowSlot], ptrs);
            return ozkResultNoError;
        }
    }
    // The general way out, reached by whatever no shortcut took. The row kernel and the ring
    // pointers go along, because the column kernel runs the rows itself; its table must match the
    // operation and the Finite setting of this instantiation.
    tables.cols[colSlot](pSrc, srcStep, pDst, dstStep, W, H, Ch, mw, mh, ax, ay, rowTable[rowSlot], ptrs);
    return ozkResultNoError;
}

// Size of the work buffer: alignment, 4 x maskH pointers and 2 x maskH ring rows, in 64 bits.
OzkResult rectBufferSize(int32_t roiWidth, OzkRoiSize mask, int32_t* pBufferSize, int32_t pixelBytes) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (roiWidth < 1) return ozkResultBadSize;
    // The mask width is checked but does not enter the size, since the ring holds rows of the
    // image width. The height is the unfitted one, so the answer covers any smaller fitted window.
    if (mask.height < 1 || mask.width < 1) return ozkResultBadMaskSize;
    // 4-byte pointers give (2 x pixel bytes x width + 80) x maskH + 32.
    constexpr int64_t ptrBytes = int64_t(sizeof(void*));
    // For 8u C1, width 100, height 3 and 8-byte pointers this is (200 + 64 + 32) x 3 + 32 + 4 =
    // 924 bytes. The 64 pays for rounding two ring rows up to 32 bytes, and the final terms pay
    // for aligning the pointers and the first row.
    const int64_t size = (2 * rowBytes(roiWidth, pixelBytes) + 64 + 4 * ptrBytes) * int64_t(mask.height) + 32 +
                         (int64_t(alignof(void*)) - 4);
    // Width 1000000 with height 2000 at one byte per pixel needs about 4.0e9 bytes, more than
    // int32_t can hold, and is refused. *pBufferSize stays untouched on this and the earlier
    // failures.
    if (!fitsInt32(size)) return ozkResultBadSize;
    *pBufferSize = int32_t(size);
    return ozkResultNoError;
}

// The parameter order differs from the field order: smallRows comes last here so that it can be
// left out, but second in the struct. The braces below do the reordering, so a new field has to be
// placed in both.
template <class T>
constexpr RectTables<T> rectTables(const MinMaxRowKernel<T>* rows, const MinMaxColumnKernel<T>* cols,
                                   PlaneCopy<T> copy, const MinMaxRowKernel<T>* smallRows = nullptr) {
    return RectTables<T>{rows, smallRows, cols, copy};
}

// Plane copies of the 1 x 1 window (their status is not needed: the arguments are checked).
void planeCopy8uC1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    copyPlane_8u_C1(s, ss, d, ds, w, h);
}
void planeCopy8uC3(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    copyPlane_8u_C3(s, ss, d, ds, w, h);
}
// Four 8-bit channels move as one 32-bit element per pixel.
void planeCopy8uC4(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    copyPlane_32s_C1(reinterpret_cast<const int32_t*>(s), ss, reinterpret_cast<int32_t*>(d), ds, w, h);
}
void planeCopy16s(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h) {
    copyPlane_16s_C1(s, ss, d, ds, w, h);
}
void planeCopy16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h) {
    copyPlane_16u_C1(s, ss, d, ds, w, h);
}

}  // namespace

// Makes the same checks in the same order as rectBufferSize but has its own formula, so a change
// to the buffer layout must be checked against both.
OzkResult filterMaxGetBufferSize_16s_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (roiWidth < 1) return ozkResultBadSize;
    if (maskSize.height < 1 || maskSize.width < 1) return ozkResultBadMaskSize;
    // Width 100 and height 3 give (400 + 80) x 3 x 2 + 64 = 2944 bytes. The layout needs less: six
    // ring rows of 256 bytes, 1536 in all, plus 12 pointers and the alignment.
    const int64_t size = (4 * int64_t(roiWidth) + 80) * int64_t(maskSize.height) * 2 + 64;
    if (!fitsInt32(size)) return ozkResultBadSize;
    *pBufferSize = int32_t(size);
    return ozkResultNoError;
}

// The finite 32f filters of flat morphology: the exported filters' tables but the finite column
// kernels.
OzkResult filterMaxFiniteBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer) {
    // The true among the template arguments and the finite column table belong together: one
    // steers the fused passes, the other the column kernels. Changing only one would make the
    // result depend on the route taken.
    return rectFilter<OpMax, float, 1, true>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                                             rectTables<float>(rowMaxKernelTable_32f_C1, colMaxFiniteKernelTable_32f, nullptr,
                                                               rowMaxSmallImageKernelTable_32f_C1));
}
OzkResult filterMaxFiniteBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer) {
    // Three channels come without a small-image row table, so rowTable stays the ordinary one and
    // the fused route for non-square windows is open at any image size.
    return rectFilter<OpMax, float, 3, true>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                                             rectTables<float>(rowMaxKernelTable_32f_C3, colMaxFiniteKernelTable_32f, nullptr));
}
OzkResult filterMaxFiniteBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer) {
    return rectFilter<OpMax, float, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                                             rectTables<float>(rowMaxKernelTable_32f_C4, colMaxFiniteKernelTable_32f, nullptr));
}
OzkResult filterMinFiniteBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer) {
    // With the small-image table in use, up to 4096 pixels, a 5 x 3 window goes to the column
    // kernel, while a 3 x 3 window can still take the fused square route.
    return rectFilter<OpMin, float, 1, true>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                                             rectTables<float>(rowMinKernelTable_32f_C1, colMinFiniteKernelTable_32f, nullptr,
                                                               rowMinSmallImageKernelTable_32f_C1));
}
OzkResult filterMinFiniteBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer) {
    return rectFilter<OpMin, float, 3, true>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                                             rectTables<float>(rowMinKernelTable_32f_C3, colMinFiniteKernelTable_32f, nullptr));
}
OzkResult filterMinFiniteBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer) {
    return rectFilter<OpMin, float, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                                             rectTables<float>(rowMinKernelTable_32f_C4, colMinFiniteKernelTable_32f, nullptr));
}
OzkResult filterMaxBorderReplicate_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    // The 16-bit filters reach fusedSquare for 3 x 3 and 5 x 5, but the fusedRect32f branch is
    // compiled for float only.
    return rectFilter<OpMax, int16_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                            rectTables<int16_t>(filterMaxRowTable_16s_C1, filterMaxColTable_16s, planeCopy16s));
}
OzkResult filterMinBorderReplicate_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return rectFilter<OpMin, int16_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                            rectTables<int16_t>(filterMinRowTable_16s_C1, filterMinColTable_16s, planeCopy16s));
}
OzkResult filterMaxBorderReplicate_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return rectFilter<OpMax, uint16_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                            rectTables<uint16_t>(filterMaxRowTable_16u_C1, filterMaxColTable_16u, planeCopy16u));
}
OzkResult filterMinBorderReplicate_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    // Operation, row table and column table must all name the minimum. The compiler checks only
    // the element type, so a mixed set would build.
    return rectFilter<OpMin, uint16_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
                            rectTables<uint16_t>(filterMinRowTable_16u_C1, filterMinColTable_16u, planeCopy16u));
}

}  // namespace ozk

using ozk::rectTables;

// The plane copy of a 1 x 1 window serves both 8u C1 filters and the 8u C3 and C4 minimum filters;
// the other filters copy through their copy kernels.
OZK_EXPORT OzkResult ozkiFilterMaxBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMax, uint8_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<uint8_t>(ozk::rowMaxKernelTable_8u_C1, ozk::colMaxKernelTable_8u, ozk::planeCopy8uC1));
}
OZK_EXPORT OzkResult ozkiFilterMinBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMin, uint8_t, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<uint8_t>(ozk::rowMinKernelTable_8u_C1, ozk::colMinKernelTable_8u, ozk::planeCopy8uC1));
}
// With no plane copy given, a 1 x 1 window runs through row slot 1 and column slot 1.
OZK_EXPORT OzkResult ozkiFilterMaxBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMax, uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<uint8_t>(ozk::rowMaxKernelTable_8u_C3, ozk::colMaxKernelTable_8u, nullptr));
}
OZK_EXPORT OzkResult ozkiFilterMinBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMin, uint8_t, 3>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<uint8_t>(ozk::rowMinKernelTable_8u_C3, ozk::colMinKernelTable_8u, ozk::planeCopy8uC3));
}
// The small-image table is the fourth argument, so the copy has to be written out as nullptr
// before it.
OZK_EXPORT OzkResult ozkiFilterMaxBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMax, uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<uint8_t>(ozk::rowMaxKernelTable_8u_C4, ozk::colMaxKernelTable_8u, nullptr, ozk::rowMaxSmallImageKernelTable_8u_C4));
}
OZK_EXPORT OzkResult ozkiFilterMinBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    // Uses both optional parts: the plane copy for a 1 x 1 window and the small-image row table up
    // to 4096 pixels, whatever the channel count.
    return ozk::rectFilter<ozk::OpMin, uint8_t, 4>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<uint8_t>(ozk::rowMinKernelTable_8u_C4, ozk::colMinKernelTable_8u, ozk::planeCopy8uC4, ozk::rowMinSmallImageKernelTable_8u_C4));
}
OZK_EXPORT OzkResult ozkiFilterMaxBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    // Shares its row tables with filterMaxFiniteBorderReplicate_32f_C1R; the column table and the
    // Finite argument make the difference between the two.
    return ozk::rectFilter<ozk::OpMax, float, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<float>(ozk::rowMaxKernelTable_32f_C1, ozk::colMaxKernelTable_32f, nullptr, ozk::rowMaxSmallImageKernelTable_32f_C1));
}
OZK_EXPORT OzkResult ozkiFilterMinBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMin, float, 1>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<float>(ozk::rowMinKernelTable_32f_C1, ozk::colMinKernelTable_32f, nullptr, ozk::rowMinSmallImageKernelTable_32f_C1));
}
OZK_EXPORT OzkResult ozkiFilterMaxBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    // The column table is the one used for C1 and C4 as well, as column kernels take the channel
    // count at run time; only the row table is specific to three channels.
    return ozk::rectFilter<ozk::OpMax, float, 3>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<float>(ozk::rowMaxKernelTable_32f_C3, ozk::colMaxKernelTable_32f, nullptr));
}
OZK_EXPORT OzkResult ozkiFilterMinBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMin, float, 3>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<float>(ozk::rowMinKernelTable_32f_C3, ozk::colMinKernelTable_32f, nullptr));
}
OZK_EXPORT OzkResult ozkiFilterMaxBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMax, float, 4>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<float>(ozk::rowMaxKernelTable_32f_C4, ozk::colMaxKernelTable_32f, nullptr));
}
OZK_EXPORT OzkResult ozkiFilterMinBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
        OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor, uint8_t* pBuffer) {
    return ozk::rectFilter<ozk::OpMin, float, 4>(pSrc, srcStep, pDst, dstStep, roiSize, maskSize, anchor, pBuffer,
        rectTables<float>(ozk::rowMinKernelTable_32f_C4, ozk::colMinKernelTable_32f, nullptr));
}

// The last argument passed on is the pixel size in bytes, channels times element size. Maximum and
// minimum of a format use the same layout, so they get the same size and one buffer can serve both
// in turn.
OZK_EXPORT OzkResult ozkiFilterMaxGetBufferSize_8u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 1);
}
OZK_EXPORT OzkResult ozkiFilterMinGetBufferSize_8u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 1);
}
OZK_EXPORT OzkResult ozkiFilterMaxGetBufferSize_8u_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 3);
}
OZK_EXPORT OzkResult ozkiFilterMinGetBufferSize_8u_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 3);
}
OZK_EXPORT OzkResult ozkiFilterMaxGetBufferSize_8u_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 4);
}
OZK_EXPORT OzkResult ozkiFilterMinGetBufferSize_8u_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 4);
}
// One float takes as many bytes as four 8-bit channels, so this gives the same size as the 8u C4
// query for equal width and height.
OZK_EXPORT OzkResult ozkiFilterMaxGetBufferSize_32f_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 4);
}
OZK_EXPORT OzkResult ozkiFilterMinGetBufferSize_32f_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 4);
}
// 12 is three channels of 4 bytes. Passing the channel count alone would make the ring rows a
// quarter of the length needed.
OZK_EXPORT OzkResult ozkiFilterMaxGetBufferSize_32f_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 12);
}
OZK_EXPORT OzkResult ozkiFilterMinGetBufferSize_32f_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 12);
}
// At 16 bytes per pixel, width 64 and height 5 give (2048 + 64 + 32) x 5 + 36 = 10756 bytes with
// 8-byte pointers.
OZK_EXPORT OzkResult ozkiFilterMaxGetBufferSize_32f_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 16);
}
OZK_EXPORT OzkResult ozkiFilterMinGetBufferSize_32f_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize) {
    return ozk::rectBufferSize(roiWidth, maskSize, pBufferSize, 16);
}

// Canny edges from caller derivative images: the size query, the ring-row driver and the exports.
#include <cstdint>

#include "features/canny.h"
#include "features/canny_layout.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/vector.h"

namespace ozk {

namespace {

// Element traits of the two derivative types.
template <class D>
struct CannyDeriv;
// M is four bytes for both derivative types, so one ring layout of 16 * (w + 2) bytes serves
// either.
template <>
struct CannyDeriv<int16_t> {
    using M = int32_t;  // magnitude element
};
template <>
struct CannyDeriv<float> {
    using M = float;
};

// Picks the suppression kernels by derivative type D and stack element E. The three differ in the
// ring neighbours they are handed: k1 none, k2 the row above, k3 the row below.
template <class D, class E>
struct NmsKernels;
template <>
struct NmsKernels<int16_t, uint16_t> {
    static constexpr auto k1 = cannyNms1Kernel_16s;
    static constexpr auto k2 = cannyNms2Kernel_16s;
    static constexpr auto k3 = cannyNms3Kernel_16s;
};
template <>
struct NmsKernels<int16_t, int32_t> {
    static constexpr auto k1 = cannyNms1WideKernel_16s;
    static constexpr auto k2 = cannyNms2WideKernel_16s;
    static constexpr auto k3 = cannyNms3WideKernel_16s;
};
template <>
struct NmsKernels<float, uint16_t> {
    static constexpr auto k1 = cannyNms1Kernel_32f;
    static constexpr auto k2 = cannyNms2Kernel_32f;
    static constexpr auto k3 = cannyNms3Kernel_32f;
};
template <>
struct NmsKernels<float, int32_t> {
    static constexpr auto k1 = cannyNms1WideKernel_32f;
    static constexpr auto k2 = cannyNms2WideKernel_32f;
    static constexpr auto k3 = cannyNms3WideKernel_32f;
};

// Streams the image through a ring of four magnitude rows, suppressing each row once its
// neighbours exist and collecting stack entries as it goes. The trace runs last, over the finished
// map and stack. E must match the entry width that cannyBufferBytes reserved. Returns what the
// trace returns.
template <class D, class E>
bool cannyPass(const D* pDx, int32_t dxStep, const D* pDy, int32_t dyStep, uint8_t* pDst, int32_t dstStep,
               int32_t w, int32_t h, const CannyLayout& lay, typename CannyDeriv<D>::M* ring, const void* lowBlock,
               const void* highBlock) {
    using M = typename CannyDeriv<D>::M;
    constexpr bool is16s = sizeof(D) == 2;
    const M* low = static_cast<const M*>(lowBlock);
    const M* high = static_cast<const M*>(highBlock);
    E* stack = reinterpret_cast<E*>(lay.stack);
    int32_t count = 0;
    const std::ptrdiff_t ringStride = std::ptrdiff_t(w) + 2;
    // Each slot has one spare element at either end; the + 1 skips the left one, so index -1 and
    // index w stay inside the slot.
    auto ringRow = [&](int32_t k) { return ring + k * ringStride + 1; };
    auto dxRow = [&](int32_t y) { return byteOffset(pDx, std::ptrdiff_t(y) * dxStep); };
    auto dyRow = [&](int32_t y) { return byteOffset(pDy, std::ptrdiff_t(y) * dyStep); };

    auto magnitudes = [&](int32_t y) {
        // Row y lives in slot (y + 1) & 3. Row 0 therefore takes slot 1 and leaves the zeroed slot
        // 0 to stand for the row above the image.
        M* mag = ringRow((y + 1) & 3);
        if constexpr (is16s) {
            // Columns from vec on go to the scalar routine. For w = 21 vec is 16 and columns
            // 16..20 are scalar; below 8 columns the whole row is.
            const int32_t vec = w >= 8 ? (w / 8) * 8 : 0;
            if (vec > 0) cannyMagL1Kernel_16s(dxRow(y), dyRow(y), mag, low, w - 8);
            cannyMagScalar_16s(dxRow(y), dyRow(y), mag, *low, vec, w);
        } else {
            cannyMagL1Kernel_32f(dxRow(y), dyRow(y), mag, low, w);
        }
    };
    auto suppress = [&](int32_t r, bool kernelRow) {
        const int32_t k = (r + 1) & 3;
        M* mag = ringRow(k);
        // The map has a border one cell wide, so image row r is map row r + 1 and column 0 is cell
        // 1. For w = 6, pixel (0, 0) is at byte 9.
        uint8_t* map = lay.map + std::ptrdiff_t(r + 1) * (std::ptrdiff_t(w) + 2) + 1;
        uint8_t* dst = byteOffset(pDst, std::ptrdiff_t(r) * dstStep);
        // Adding 3 is stepping back one slot modulo 4.
        const M* above = ringRow((k + 3) & 3);
        const M* below = ringRow((k + 1) & 3);
        int32_t done = 0;
        if (!is16s || (kernelRow && w >= 4)) {
            const int32_t wa = is16s ? w - 4 : w;
            // Slot 0 has its upper neighbour in slot 3, and slot 3 its lower neighbour in slot 0.
            // In slots 1 and 2 both lie one ring stride away, so k1 needs no extra pointer.
            if (k == 0)
                NmsKernels<D, E>::k2(dxRow(r), dyRow(r), mag, above, map, stack, &count, high, dst, wa, r);
            else if (k == 3)
                NmsKernels<D, E>::k3(dxRow(r), dyRow(r), mag, below, map, stack, &count, high, dst, wa, r);
            else
                NmsKernels<D, E>::k1(dxRow(r), dyRow(r), mag, map, stack, &count, high, dst, wa, r);
            done = is16s ? (w / 4) * 4 : w;
        }
        // The scalar routine finishes a 16-bit row from column done, or takes all of it when the
        // kernel did not run. It shares stack and count with the kernels, so entries keep
        // accumulating.
        if constexpr (is16s)
            cannyNmsScalar_16s(dxRow(r), dyRow(r), mag, above, below, map, stack, &count, *high, dst, done, w, r);
    };

    for (int32_t y = 0; y < h; ++y) {
        magnitudes(y);
        // After row y is written the ring holds rows y - 3 to y, which covers both neighbours of
        // row y - 2. For y = 5, row 3 is in slot 0, row 2 in slot 3 and row 4 in slot 1. The next
        // magnitude row overwrites the oldest slot.
        if (y >= 2) suppress(y - 2, true);
    }
    // Slot (h + 1) & 3 belongs to row h, just below the image, and may still hold an old row. It
    // must be zero before the last row is suppressed.
    vecZero_32s(reinterpret_cast<int32_t*>(ring + ((h + 1) & 3) * ringStride), int32_t(ringStride));
    const int32_t last = h < 2 ? h : 2;
    // The loop above stops short of the last two rows, or of the only one when h is 1. Passing
    // false sends 16-bit rows through the scalar routine alone; float rows still use the kernels.
    for (int32_t r = h - last; r < h; ++r) suppress(r, false);

    return cannyTrace(lay.map, w, stack, count, lay.stackValues, pDst, dstStep);
}

template <class D>
OzkResult cannyDeriv(const D* pDx, int32_t dxStep, const D* pDy, int32_t dyStep, uint8_t* pDst, int32_t dstStep,
                     OzkRoiSize roi, float low, float high, uint8_t* pBuffer) {
    constexpr int32_t es = int32_t(sizeof(D));
    const int32_t w = roi.width, h = roi.height;
    if (OzkResult r =
            checkImagesEach(w, h, {{pDx, dxStep, es, es}, {pDy, dyStep, es, es}, {pDst, dstStep, 1, 1}}, {pBuffer});
        r != ozkResultNoError)
        return r;
    // Equal thresholds are accepted, and so is a low threshold of 0.
    if (low < 0.0f || low > high) return ozkResultBadArgument;
    // The same test sets the entry size in cannyBufferBytes, so the E chosen below fits the
    // reserved stack.
    const bool wide = cannyWideEntries(w, h);
    // No buffer of a size the query cannot express exists.
    if (!fitsInt32(cannyBufferBytes(w, h))) return ozkResultBadSize;

    const CannyLayout lay = cannyBufferLayout(pBuffer, w, h);
    setPlane_8u_C1(0, pDst, dstStep, w, h);
    // The clear includes the border cells, which the row pointers in cannyPass skip. The size
    // check above makes the cast to int32_t lossless.
    vecZero_8u(lay.map, int32_t(lay.mapBytes));
    // Four aligned copies give the vector kernels a full register to load, while the scalar
    // routines read the first. Only the set matching D is used.
    alignas(16) int32_t lowI[4], highI[4];
    alignas(16) float lowF[4], highF[4];
    for (int i = 0; i < 4; ++i) {
        lowI[i] = cannyThreshold16s(low), highI[i] = cannyThreshold16s(high);
        lowF[i] = low, highF[i] = high;
    }
    bool ok;
    if constexpr (es == 2) {
        // Counted in 16-bit elements: 8w + 16 of them are the same 16w + 32 bytes, four slots of w
        // + 2, that the float branch clears as 4w + 8 words.
        vecZero_16s(reinterpret_cast<int16_t*>(lay.ring), 8 * w + 16);
        int32_t* ring = reinterpret_cast<int32_t*>(lay.ring);
        ok = wide ? cannyPass<D, int32_t>(pDx, dxStep, pDy, dyStep, pDst, dstStep, w, h, lay, ring, lowI, highI)
                  : cannyPass<D, uint16_t>(pDx, dxStep, pDy, dyStep, pDst, dstStep, w, h, lay, ring, lowI, highI);
    } else {
        vecZero_32s(reinterpret_cast<int32_t*>(lay.ring), 4 * w + 8);
        float* ring = reinterpret_cast<float*>(lay.ring);
        ok = wide ? cannyPass<D, int32_t>(pDx, dxStep, pDy, dyStep, pDst, dstStep, w, h, lay, ring, lowF, highF)
                  : cannyPass<D, uint16_t>(pDx, dxStep, pDy, dyStep, pDst, dstStep, w, h, lay, ring, lowF, highF);
    }
    // The stack has room for every pixel: running out means a damaged buffer layout.
    return ok ? ozkResultNoError : ozkResultNoMemory;
}

}  // namespace

// The sum must cover what cannyLayout hands out: one map byte and one stack entry per cell, 16 *
// (w + 2) ring bytes and the alignment slack. For 640 x 480 there are 309444 cells, and with
// 4-byte entries the total is 1557620.
int64_t cannyBufferBytes(int32_t w, int32_t h) {
    const int64_t cells = (int64_t(w) + 2) * (int64_t(h) + 2);
    if (cells > INT32_MAX) return INT64_MAX;  // the map alone does not fit
    const int64_t entry = cannyWideEntries(w, h) ? 8 : 4;
    return cells + entry * cells + 16 * int64_t(w) + 160;
}

CannyLayout cannyLayout(uint8_t* buffer, int32_t w, int32_t h, int32_t ringOffset) {
    CannyLayout lay;
    lay.map = alignUp(buffer, 32);
    lay.mapBytes = (int64_t(w) + 2) * (int64_t(h) + 2);
    lay.ring = alignUp(lay.map + lay.mapBytes, 32) + ringOffset;
    // The ring takes four rows of w + 2 four-byte elements, and the stack follows without further
    // alignment.
    lay.stack = lay.ring + 16 * (std::ptrdiff_t(w) + 2);
    // Stack room: (w + 2)(h + 2) entries.
    lay.stackValues = 2 * lay.mapBytes;
    return lay;
}

// The offset of 12 puts element 1 of slot 0, the first real column, on a 16-byte boundary.
CannyLayout cannyBufferLayout(uint8_t* buffer, int32_t w, int32_t h) { return cannyLayout(buffer, w, h, 12); }

}  // namespace ozk

using namespace ozk;

// Query and driver both rely on cannyBufferBytes, so a change to the layout has to be made there
// too.
OZK_EXPORT OzkResult ozkiCannyGetSize(OzkRoiSize roiSize, int32_t* pBufferSize) {
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    return writeSize(cannyBufferBytes(roiSize.width, roiSize.height), pBufferSize);
}

// The float thresholds are converted by cannyThreshold16s before they meet integer magnitudes; the
// 32f export uses them as given.
OZK_EXPORT OzkResult ozkiCanny_16s8u_C1R(const int16_t* pSrcDx, int32_t srcDxStep, const int16_t* pSrcDy,
                                         int32_t srcDyStep, uint8_t* pDstEdges, int32_t dstEdgeStep,
                                         OzkRoiSize roiSize, float lowThresh, float highThresh, uint8_t* pBuffer) {
    return cannyDeriv(pSrcDx, srcDxStep, pSrcDy, srcDyStep, pDstEdges, dstEdgeStep, roiSize, lowThresh, highThresh,
                      pBuffer);
}

OZK_EXPORT OzkResult ozkiCanny_32f8u_C1R(const float* pSrcDx, int32_t srcDxStep, const float* pSrcDy,
                                         int32_t srcDyStep, uint8_t* pDstEdges, int32_t dstEdgeStep,
                                         OzkRoiSize roiSize, float lowThresh, float highThresh, uint8_t* pBuffer) {
    return cannyDeriv(pSrcDx, srcDxStep, pSrcDy, srcDyStep, pDstEdges, dstEdgeStep, roiSize, lowThresh, highThresh,
                      pBuffer);
}

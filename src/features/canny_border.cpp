// Canny edges of an 8u image with the derivatives computed here: size query, row schedule,
// suppression and trace.
#include <cstdint>

#include "features/canny.h"
#include "features/canny_grad.h"
#include "features/canny_layout.h"
#include "frame/checks.h"
#include "frame/plane.h"
#include "frame/vector.h"

namespace ozk {

// Finds edges in one pass down the image: gradientRow writes each row's magnitudes into a ring of
// four float rows and its direction codes into a byte map, and two rows later cannyNmsPushRow
// thins that row and pushes its strong pixels on a stack. cannyTraceEdges then grows the edges
// from the stack into the destination. Map, ring and stack share one caller buffer, so size query
// and layout have to agree. The entry point clears ring and map before the pass, because their
// border cells are read as zeros.
int64_t cannyBorderBufferBytes(int32_t w, int32_t h, int32_t c) {
    // Map, ring, a stack of (w + 2)(h + 2) two-int32 entries (one per possible candidate) and
    // the two 32-byte alignments.
    const int64_t wc = int64_t(w) + c, hc = int64_t(h) + c;
    // Tested in 64 bits before the factor 9, which could overflow for huge sizes; INT64_MAX then
    // fails the later int32 range check.
    if (wc * hc > INT32_MAX) return INT64_MAX;
    // Per cell one map byte and eight stack bytes, per column sixteen ring bytes: w = h = 8 with c
    // = 2 gives 10 * (90 + 16) + 64 = 1124.
    return wc * (9 * hc + 16) + 64;
}

CannyLayout cannyBorderBufferLayout(uint8_t* buffer, int32_t w, int32_t h) { return cannyLayout(buffer, w, h, 0); }

namespace {

// Direction code -> column offset in the row above (subtracted in the row below).
constexpr int32_t kCodeOffsets[5] = {0, 0, 1, 0, -1};

struct GradArgs {
    const uint8_t* src;
    int32_t step, w, h, filter, rule, border;
    uint8_t value;
    float low;
    CannySides sides;
};

template <int R>
void gradientRow(const GradArgs& a, int32_t y, float* mag, uint8_t* map) {
    const bool topBuilt = !a.sides.above, bottomBuilt = !a.sides.below;
    const bool scharr = a.filter == ozkDerivFilterScharr, euclid = a.rule == ozkMagnitudeEuclid;
    // True when the window crosses a built side: with R = 2, h = 10 and both sides built, rows 0,
    // 1, 8 and 9.
    const bool edgeRow = (topBuilt && y < R) || (bottomBuilt && y >= a.h - R);
    // The edge-row kernels extend the window on one side only. In a three-row image with R = 2 the
    // window of row 1 crosses both, so such heights resolve each window row separately.
    if (a.h < 2 * R + 2) {
        // Short images: every window row by the border rule, no row outside the ROI read
        // unless its side is in memory.
        const uint8_t* rows[2 * R + 1];
        cannyWindowRows<R>(a.src, a.step, y, a.h, a.sides, rows);
        // Blocks are off on edge rows and below eight columns, as in the dedicated kernels, so
        // both paths round the direction bound alike.
        cannyGradRow<R>(rows, mag, map, a.w, scharr, euclid, a.sides, a.value, a.low, !edgeRow && a.w >= 8);
        return;
    }
    // With the left side in memory the interior kernels expect a pointer to column -R and add R
    // back; the edge-row kernels take column 0.
    const std::ptrdiff_t left = a.sides.left ? R : 0;
    auto row = [&](int32_t v) { return a.src + std::ptrdiff_t(v) * a.step; };
    if constexpr (R == 1) {
        // With the side above in memory, row 0 falls through to the interior kernels, which then
        // read row -1.
        if (topBuilt && y == 0)
            cannyGrad3TopRowKernel_8u(row(0), a.step, mag, map, a.w, a.filter, a.rule, a.border, a.value, a.low);
        else if (bottomBuilt && y == a.h - 1)
            cannyGrad3BottomRowKernel_8u(row(a.h - 2), a.step, mag, map, a.w, a.filter, a.rule, a.border, a.value,
                                         a.low);
        else if (a.w < 8)
            cannyGrad3RowScalar_8u(row(y - 1) - left, a.step, mag, map, a.w, a.filter, a.rule, a.border, a.value,
                                   a.low);
        else if (!euclid)
            cannyGrad3RowL1Kernel_8u(row(y - 1) - left, a.step, mag, map, a.w, a.filter, a.border, a.value, a.low);
        else
            cannyGrad3RowL2Kernel_8u(row(y - 1) - left, a.step, mag, map, a.w, a.filter, a.border, a.value, a.low);
    } else {
        // The pointer is the first ROI row inside the window: row 0 for y = 0 and y = 1, h - 4 for
        // y = h - 2, h - 3 for y = h - 1.
        if (topBuilt && y == 0)
            cannyGrad5TopRowKernel_8u(row(0), a.step, mag, map, a.w, a.rule, a.border, a.value, a.low);
        else if (topBuilt && y == 1)
            cannyGrad5SecondRowKernel_8u(row(0), a.step, mag, map, a.w, a.rule, a.border, a.value, a.low);
        else if (bottomBuilt && y == a.h - 2)
            cannyGrad5SecondLastRowKernel_8u(row(a.h - 4), a.step, mag, map, a.w, a.rule, a.border, a.value, a.low);
        else if (bottomBuilt && y == a.h - 1)
            cannyGrad5BottomRowKernel_8u(row(a.h - 3), a.step, mag, map, a.w, a.rule, a.border, a.value, a.low);
        else if (a.w < 8)
            cannyGrad5RowScalar_8u(row(y - 2) - left, a.step, mag, map, a.w, a.rule, a.border, a.value, a.low);
        else if (!euclid)
            cannyGrad5RowL1Kernel_8u(row(y - 2) - left, a.step, mag, map, a.w, a.border, a.value, a.low);
        else
            cannyGrad5RowL2Kernel_8u(row(y - 2) - left, a.step, mag, map, a.w, a.border, a.value, a.low);
    }
}

template <int R>
bool cannyBorderPass(const GradArgs& a, uint8_t* pDst, int32_t dstStep, float high, const CannyLayout& lay) {
    const int32_t w = a.w, h = a.h;
    const std::ptrdiff_t stride = std::ptrdiff_t(w) + 2;
    float* ring = reinterpret_cast<float*>(lay.ring);
    int32_t* stack = reinterpret_cast<int32_t*>(lay.stack);
    int32_t count = 0;
    // Ring row k holds ROI row k - 1. The + 1 skips a guard cell, so columns -1 and w can be read
    // and are zero.
    auto ringRow = [&](int32_t k) { return ring + (k & 3) * stride + 1; };
    auto mapRow = [&](int32_t y) { return lay.map + (y + 1) * stride + 1; };
    auto suppress = [&](int32_t r) {
        cannyNmsPushRow(ringRow(r), ringRow(r + 1), ringRow(r + 2), mapRow(r), w, stack, &count, high, kCodeOffsets,
                        r + 2);
    };
    for (int32_t y = 0; y < h; ++y) {
        gradientRow<R>(a, y, ringRow(y + 1), mapRow(y));
        // Suppression lags two rows, when row y - 2 has both neighbours. At y = 3 the new row
        // overwrites ring row 0, the zero row above the image, which suppress(0) has already used
        // at y = 2.
        if (y >= 2) suppress(y - 2);
    }
    // The slot below the last row can still hold an old row (h = 10: slot 3, ROI row 6), which
    // would suppress real edges.
    vecZero_32s(reinterpret_cast<int32_t*>(ringRow(h + 1) - 1), int32_t(stride));
    // The last two rows are still pending; a one-row image has just row 0.
    for (int32_t r = h < 2 ? 0 : h - 2; r < h; ++r) suppress(r);

    // Codes 1 to 4 leave bit 7 clear, so the trace enters only pixels that suppression marked
    // 0x80.
    return cannyTraceEdges(lay.map, stack, count, w, h, pDst, dstStep, lay.stackValues);
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiCannyBorderGetSize(OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                            OzkElemType dataType, int32_t* pBufferSize) {
    (void)filterType;
    (void)dataType;
    if (pBufferSize == nullptr) return ozkResultNullPointer;
    if (badRoi(roiSize.width, roiSize.height)) return ozkResultBadSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    const int32_t c = mask == ozkFixedMask3x3 ? 2 : 4;
    return writeSize(cannyBorderBufferBytes(roiSize.width, roiSize.height, c), pBufferSize);
}

OZK_EXPORT OzkResult ozkiCannyBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                            OzkBorderMode border, uint8_t borderValue, float lowThresh,
                                            float highThresh, OzkMagnitudeRule norm, uint8_t* pBuffer) {
    if (filterType == ozkDerivFilterScharr && mask == ozkFixedMask5x5) return ozkResultBadMaskSize;
    if (mask != ozkFixedMask3x3 && mask != ozkFixedMask5x5) return ozkResultBadMaskSize;
    if (anyNull(pSrc, pDst, pBuffer)) return ozkResultNullPointer;
    const int32_t w = roiSize.width, h = roiSize.height;
    if (badRoi(w, h)) return ozkResultBadSize;
    if (checkSteps(w, {{srcStep, 1}, {dstStep, 1}}) != ozkResultNoError) return ozkResultBadStep;
    if (filterType != ozkDerivFilterSobel && filterType != ozkDerivFilterScharr) return ozkResultBadArgument;
    if (norm != ozkMagnitudeAbsSum && norm != ozkMagnitudeEuclid) return ozkResultBadArgument;
    // A non-negative low threshold makes every kept magnitude positive, so 0 in the ring can stand
    // for "no candidate".
    if (lowThresh < 0.0f || lowThresh > highThresh) return ozkResultBadArgument;
    // Only the low nibble is checked here; cannySides reads the side flags from the higher bits.
    const int32_t nibble = border & 0xF;
    if (nibble != ozkEdgeConstant && nibble != ozkEdgeReplicate && nibble != ozkEdgeFromMemory)
        return ozkResultBadBorder;
    // No buffer of a size the query cannot express exists.
    if (!fitsInt32(cannyBorderBufferBytes(w, h, 2))) return ozkResultBadSize;

    CannyLayout lay = cannyBorderBufferLayout(pBuffer, w, h);
    // Four rows of w + 2 floats; an all-zero int32 is also 0.0f.
    vecZero_32s(reinterpret_cast<int32_t*>(lay.ring), 4 * w + 8);
    vecZero_8u(lay.map, int32_t(lay.mapBytes));
    const GradArgs a{pSrc, srcStep, w, h, filterType, norm, border, borderValue, lowThresh, cannySides(border)};
    const bool ok = mask == ozkFixedMask3x3 ? cannyBorderPass<1>(a, pDst, dstStep, highThresh, lay)
                                            : cannyBorderPass<2>(a, pDst, dstStep, highThresh, lay);
    // False means the trace ran out of stack, by which time the destination has already been
    // written to.
    return ok ? ozkResultNoError : ozkResultNoMemory;
}

// Sub-pixel window copies at a constant fractional offset: the weight rules, the kernels and the
// six exports.
#include "motion/subpix.h"

#include <immintrin.h>

#include "frame/checks.h"
#include "frame/simd.h"
#include "motion/subpix_rows.h"

namespace ozk {

// Resamples a window at one constant fractional offset, blending each pixel with its right, lower
// and lower-right neighbours. An export checks its arguments, reduces dx and dy to fractions,
// turns them into four corner weights, and calls a kernel that walks the rows with the row
// functions of subpix_rows.h. 8-bit sources with integer destinations use fixed-point weights in
// 1/16384 units; the other paths use float weights. Kernels receive gaps, the bytes between the
// end of one row and the start of the next, along with the source step that reaches the row below,
// so the source is addressed one row past the window.
void makeSubpixWeights(SubpixWeights& w, float fx, float fy) {
    // The four products sum to 1 up to rounding: fx = 0.25, fy = 0.5 gives tl 0.375, tr 0.125, bl
    // 0.375, br 0.125.
    const float tl = (1.0f - fx) * (1.0f - fy), tr = (1.0f - fy) * fx;
    const float bl = (1.0f - fx) * fy, br = fx * fy;
    // ratio equals tl / bl and tr / br, so a row's sum under the bottom weights times ratio is its
    // sum under the top weights; fy = 0.25 gives 3. At fy = 0 the guard avoids a division by zero,
    // but the relation no longer holds because bl and br are 0.
    const float ratio = fy > 0.0f ? (1.0f - fy) / fy : 0.0f;
    for (int i = 0; i < 4; ++i) {
        w.wTL[i] = tl;
        w.wTR[i] = tr;
        w.wBL[i] = bl;
        w.wBR[i] = br;
        w.ratio[i] = ratio;
    }
}

// Rounds the fractions to 1/16384 units, forms the corner products, and keeps their sum from
// exceeding 16384, so that four neighbours of 255 cannot blend to more than 255. Fractions are
// expected in 0 to 1.
Q14Corners q14Corners(float fx, float fy) {
    Q14Corners q;
    // Adding 0.5 before truncation rounds to nearest: 0.3 becomes 4915.7, then 4915.
    q.qx = uint16_t(truncate(0.5f + 16384.0f * fx));
    q.qy = uint16_t(truncate(0.5f + 16384.0f * fy));
    const uint32_t ux = uint16_t(16384u - q.qx), uy = uint16_t(16384u - q.qy);
    // Each product carries 28 fraction bits; adding 0x4000 / 2 would be the half unit, yet the
    // code adds a full 0x4000 before the shift by 14.
    q.tl = uint16_t((ux * uy + 0x4000u) >> 14);
    q.tr = uint16_t((q.qx * uy + 0x4000u) >> 14);
    q.bl = uint16_t((ux * q.qy + 0x4000u) >> 14);
    q.br = uint16_t((q.qx * q.qy + 0x4000u) >> 14);
    const uint32_t sum = q.tl + q.tr + q.bl + q.br;
    if (sum > 0x4000u) {
        // The excess comes off the largest weight; ties go to tl, then bl, then tr, then br.
        const uint32_t excess = sum - 0x4000u;
        if (q.tl >= q.tr && q.tl >= q.bl && q.tl >= q.br)
            q.tl -= excess;
        else if (q.bl >= q.tl && q.bl >= q.tr && q.bl >= q.br)
            q.bl -= excess;
        else if (q.tr >= q.tl && q.tr >= q.bl && q.tr >= q.br)
            q.tr -= excess;
        else
            q.br -= excess;
    }
    return q;
}

// Spreads one set of corner weights over the lanes, with left and right weights alternating to
// match a pixel and its right neighbour. The addend is repeated per lane, while the shift is one
// count for all of them.
void makeSubpixWeightsQ14(SubpixWeightsQ14& w, const Q14Corners& q, int32_t shift) {
    for (int i = 0; i < 4; ++i) {
        w.top[2 * i] = uint16_t(q.tl);
        w.top[2 * i + 1] = uint16_t(q.tr);
        w.bottom[2 * i] = uint16_t(q.bl);
        w.bottom[2 * i + 1] = uint16_t(q.br);
        w.addend[i] = q14Addend(shift);
    }
    w.shift = uint64_t(q14Shift(shift));
}

// ---- kernels ----

namespace {

// Advances by the row's elements and then by the gap in bytes, which together make one step: 10
// 16-bit pixels with step 32 have gap 12, and 20 + 12 = 32.
template <class S, class D>
OZK_INLINE const S* nextRow(const S* p, int32_t width, int32_t gap) {
    return reinterpret_cast<const S*>(reinterpret_cast<const uint8_t*>(p + width) + gap);
}
template <class D>
OZK_INLINE D* nextDst(D* p, int32_t width, int32_t gap) {
    return reinterpret_cast<D*>(reinterpret_cast<uint8_t*>(p + width) + gap);
}

// Row by row with the Q14 rule.
template <class D>
void q14Rows(const uint8_t* pSrc, D* pDst, const SubpixWeightsQ14* w, int32_t srcGap, int32_t dstGap, int32_t height,
             int32_t width, int32_t srcStep) {
    for (int32_t y = 0; y < height; ++y) {
        // The lower row of one pass is the upper row of the next, so height destination rows draw
        // on height + 1 source rows.
        subpixRowQ14(pSrc, pSrc + srcStep, pDst, width, *w);
        pSrc = nextRow<uint8_t, D>(pSrc, width, srcGap);
        pDst = nextDst(pDst, width, dstGap);
    }
}

// Float destinations: every row direct, or row pairs from the top (a last odd row direct).
// minPairHeight: heights below it run every row direct.
template <class S>
void floatRows(const S* pSrc, float* pDst, const SubpixWeights* w, int32_t srcGap, int32_t dstGap, int32_t height,
               int32_t width, int32_t srcStep, int32_t dstStep, bool pairs) {
    int32_t y = 0;
    if (pairs) {
        // Two destination rows come from three source rows, the middle one serving both. Height 5
        // takes pairs at y = 0 and 2 and leaves y = 4 to the loop below.
        for (; y + 2 <= height; y += 2) {
            const S* r1 = byteOffset(pSrc, srcStep);
            subpixRowPair(pSrc, r1, byteOffset(r1, srcStep), pDst, byteOffset(pDst, dstStep), width, *w);
            // Starting from the second row of the pair makes the total advance two steps.
            pSrc = nextRow<S, float>(byteOffset(pSrc, srcStep), width, srcGap);
            pDst = nextDst(byteOffset(pDst, dstStep), width, dstGap);
        }
    }
    // Picks up at the y the pairs reached, or runs the whole window when pairs is false.
    for (; y < height; ++y) {
        subpixRowDirect(pSrc, byteOffset(pSrc, srcStep), pDst, width, *w);
        pSrc = nextRow<S, float>(pSrc, width, srcGap);
        pDst = nextDst(pDst, width, dstGap);
    }
}

// Small kernels of the integer sources: row pairs whose third source row, converted, is kept in
// the scratch arrays for the next pair (heights of 4 or more); otherwise every row direct.
template <class S>
void floatRowsScratch(const S* pSrc, float* pDst, SubpixWeightsScratch* w, int32_t srcGap, int32_t dstGap,
                      int32_t height, int32_t width, int32_t srcStep, int32_t dstStep) {
    // Short windows never touch the scratch rows; only the weights in w are used.
    if (height < 4) {
        floatRows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, dstStep, false);
        return;
    }
    // width must not exceed kSubpixScratch, since the loops below fill these arrays without a
    // test; subpixToFloat sends wider windows to the large kernel.
    float r1a[kSubpixScratch + 8], r1b[kSubpixScratch + 8];
    int32_t y = 0;
    // Primes the scratch with the first source row: row0 holds the left neighbours and row1 the
    // right ones, so column width of the source is read too.
    for (int32_t x = 0; x < width; ++x) {
        w->row0[x] = float(pSrc[x]);
        w->row1[x] = float(pSrc[x + 1]);
    }
    for (; y + 2 <= height; y += 2) {
        const S* r1 = byteOffset(pSrc, srcStep);
        const S* r2 = byteOffset(r1, srcStep);
        for (int32_t x = 0; x < width; ++x) {
            r1a[x] = float(r1[x]);
            r1b[x] = float(r1[x + 1]);
        }
        subpixRowPairConverted(w->row0, w->row1, r1a, r1b, r2, pDst, byteOffset(pDst, dstStep), width, *w);
        // The third row of this pair is the first of the next, so its converted values are kept.
        // This must follow the row-pair call, which still needs the old contents.
        for (int32_t x = 0; x < width; ++x) {
            w->row0[x] = float(r2[x]);
            w->row1[x] = float(r2[x + 1]);
        }
        // r1 is already one step down, so this lands on r2, the row just stored in the scratch.
        pSrc = nextRow<S, float>(r1, width, srcGap);
        pDst = nextDst(byteOffset(pDst, dstStep), width, dstGap);
    }
    // An odd height leaves one row, computed straight from the source without the scratch.
    if (y < height) subpixRowDirect(pSrc, byteOffset(pSrc, srcStep), pDst, width, *w);
}

}  // namespace

void copySubpixKernel_8u(const uint8_t* pSrc, uint8_t* pDst, const SubpixWeightsQ14* w, int32_t srcGap,
                         int32_t dstGap, int32_t height, int32_t width, int32_t srcStep) {
    q14Rows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep);
}
void copySubpixKernel_8u16u(const uint8_t* pSrc, uint16_t* pDst, const SubpixWeightsQ14* w, int32_t srcGap,
                            int32_t dstGap, int32_t height, int32_t width, int32_t srcStep) {
    q14Rows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep);
}
// Every row is computed on its own, so the trailing destination step is left unnamed and unused.
void copySubpixKernel_16u(const uint16_t* pSrc, uint16_t* pDst, const SubpixWeights* w, int32_t srcGap,
                          int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t) {
    for (int32_t y = 0; y < height; ++y) {
        subpixRow16u(pSrc, byteOffset(pSrc, srcStep), pDst, width, *w);
        pSrc = nextRow<uint16_t, uint16_t>(pSrc, width, srcGap);
        pDst = nextDst(pDst, width, dstGap);
    }
}
void copySubpixLargeKernel_32f(const float* pSrc, float* pDst, const SubpixWeights* w, int32_t srcGap,
                               int32_t dstGap, int32_t height, int32_t width, int32_t srcStep) {
    // The destination step can be 0 because floatRows reads it only for pairs, which are off here;
    // turning them on would need the real step.
    floatRows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, 0, false);
}
void copySubpixSmallKernel_32f(const float* pSrc, float* pDst, const SubpixWeights* w, int32_t srcGap,
                               int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep) {
    floatRows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, dstStep, true);
}
// The weights are not const so that the signature matches the large-kernel pointer type in
// subpixToFloat.
void copySubpixLargeKernel_16u32f(const uint16_t* pSrc, float* pDst, SubpixWeights* w, int32_t srcGap,
                                  int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep) {
    floatRows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, dstStep, true);
}
// Writes to the scratch rows inside w, so concurrent calls must not share one weights object.
void copySubpixSmallKernel_16u32f(const uint16_t* pSrc, float* pDst, SubpixWeightsScratch* w, int32_t srcGap,
                                  int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep) {
    floatRowsScratch(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, dstStep);
}
void copySubpixLargeKernel_8u32f(const uint8_t* pSrc, float* pDst, SubpixWeights* w, int32_t srcGap,
                                 int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep) {
    floatRows(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, dstStep, true);
}
void copySubpixSmallKernel_8u32f(const uint8_t* pSrc, float* pDst, SubpixWeightsScratch* w, int32_t srcGap,
                                 int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep) {
    floatRowsScratch(pSrc, pDst, w, srcGap, dstGap, height, width, srcStep, dstStep);
}

// ---- exports ----

namespace {

// The common screen: pointers, height then width, steps against a row, then the step multiples
// (source element, then destination element; 1 skips the test).
OzkResult checkSubpix(const void* pSrc, int32_t srcStep, int32_t srcBytes, const void* pDst, int32_t dstStep,
                      int32_t dstBytes, OzkRoiSize roi) {
    // Images have one channel, so the element size serves both as pixel size and as the step
    // multiple.
    return checkImagesEach(roi.width, roi.height,
                           {{pSrc, srcStep, srcBytes, srcBytes}, {pDst, dstStep, dstBytes, dstBytes}});
}

// Raises small values to lo and does no rounding: 0 with lo = 1e-6 gives 1e-6. A NaN fails the
// comparison and comes back unchanged.
OZK_INLINE float floorAt(float f, float lo) { return f < lo ? lo : f; }

template <class S, class D>
OZK_INLINE int32_t gap(int32_t step, int32_t width) {
    return step - width * int32_t(sizeof(S));
}

template <class D>
OzkResult subpixQ14(const uint8_t* pSrc, int32_t srcStep, D* pDst, int32_t dstStep, OzkRoiSize roi, float dx, float dy,
                    int32_t shift) {
    if (OzkResult r = checkSubpix(pSrc, srcStep, 1, pDst, dstStep, int32_t(sizeof(D)), roi); r != ozkResultNoError)
        return r;
    SubpixWeightsQ14 w;
    makeSubpixWeightsQ14(w, q14Corners(subpixFractionQ14(dx), subpixFractionQ14(dy)), shift);
    const int32_t sg = srcStep - roi.width, dg = dstStep - roi.width * int32_t(sizeof(D));
    // The choice is made at compile time; with a plain if, the branch for the other destination
    // type would not compile.
    if constexpr (sizeof(D) == 1)
        copySubpixKernel_8u(pSrc, pDst, &w, sg, dg, roi.height, roi.width, srcStep);
    else
        copySubpixKernel_8u16u(pSrc, pDst, &w, sg, dg, roi.height, roi.width, srcStep);
    return ozkResultNoError;
}

// Integer sources to 32f: fractions raised to 1e-6 (x) and 1e-9 (y); rows up to the scratch
// width take the small kernel.
template <class S>
OzkResult subpixToFloat(const S* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi, float dx,
                        float dy,
                        void (*large)(const S*, float*, SubpixWeights*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      int32_t),
                        void (*small)(const S*, float*, SubpixWeightsScratch*, int32_t, int32_t, int32_t, int32_t,
                                      int32_t, int32_t)) {
    if (OzkResult r = checkSubpix(pSrc, srcStep, int32_t(sizeof(S)), pDst, dstStep, 4, roi); r != ozkResultNoError)
        return r;
    // One object serves both kernels: the large one sees only its weights part, the small one also
    // uses the scratch rows.
    SubpixWeightsScratch w;
    // Keeping fy above 0 gives the row pairs a usable ratio; a zero fy would set it to 0.
    makeSubpixWeights(w, floorAt(subpixFraction(dx), 1e-6f), floorAt(subpixFraction(dy), 1e-9f));
    const int32_t sg = gap<S, float>(srcStep, roi.width), dg = gap<float, float>(dstStep, roi.width);
    // A width of exactly kSubpixScratch still takes the small kernel.
    if (roi.width > kSubpixScratch)
        large(pSrc, pDst, &w, sg, dg, roi.height, roi.width, srcStep, dstStep);
    else
        small(pSrc, pDst, &w, sg, dg, roi.height, roi.width, srcStep, dstStep);
    return ozkResultNoError;
}

}  // namespace

OZK_EXPORT OzkResult ozkiCopySubpix_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, float dx, float dy) {
    // The weights are in units of 1/16384, so a shift of 14 returns the blend to the source scale.
    return subpixQ14(pSrc, srcStep, pDst, dstStep, roiSize, dx, dy, 14);
}

OZK_EXPORT OzkResult ozkiCopySubpix_8u16u_C1R_Sfs(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, float dx, float dy,
                                                 int32_t scaleFactor) {
    // Differs from the 8-bit export only in the destination type and in a shift derived from
    // scaleFactor.
    return subpixQ14(pSrc, srcStep, pDst, dstStep, roiSize, dx, dy, q14ScaledShift(scaleFactor));
}

OZK_EXPORT OzkResult ozkiCopySubpix_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, float dx, float dy) {
    if (OzkResult r = checkSubpix(pSrc, srcStep, 2, pDst, dstStep, 2, roiSize); r != ozkResultNoError) return r;
    SubpixWeights w;
    // The fractions are not raised here, as this kernel forms no row pairs; fractions of 0 give
    // the weights 1, 0, 0, 0.
    makeSubpixWeights(w, subpixFraction(dx), subpixFraction(dy));
    copySubpixKernel_16u(pSrc, pDst, &w, gap<uint16_t, uint16_t>(srcStep, roiSize.width),
                         gap<uint16_t, uint16_t>(dstStep, roiSize.width), roiSize.height, roiSize.width, srcStep,
                         dstStep);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiCopySubpix_16u32f_C1R(const uint16_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              OzkRoiSize roiSize, float dx, float dy) {
    return subpixToFloat(pSrc, srcStep, pDst, dstStep, roiSize, dx, dy, &copySubpixLargeKernel_16u32f,
                         &copySubpixSmallKernel_16u32f);
}

OZK_EXPORT OzkResult ozkiCopySubpix_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, float dx, float dy) {
    return subpixToFloat(pSrc, srcStep, pDst, dstStep, roiSize, dx, dy, &copySubpixLargeKernel_8u32f,
                         &copySubpixSmallKernel_8u32f);
}

OZK_EXPORT OzkResult ozkiCopySubpix_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, float dx, float dy) {
    if (OzkResult r = checkSubpix(pSrc, srcStep, 4, pDst, dstStep, 4, roiSize); r != ozkResultNoError) return r;
    SubpixWeights w;
    // Both fractions have the floor 1e-6, unlike the integer sources, where y goes down to 1e-9.
    makeSubpixWeights(w, floorAt(subpixFraction(dx), 1e-6f), floorAt(subpixFraction(dy), 1e-6f));
    const int32_t sg = gap<float, float>(srcStep, roiSize.width), dg = gap<float, float>(dstStep, roiSize.width);
    // Either side above 64 selects the large kernel, which computes each row directly; 64 x 64
    // still goes to the small one, which works in row pairs.
    if (roiSize.width > 64 || roiSize.height > 64)
        copySubpixLargeKernel_32f(pSrc, pDst, &w, sg, dg, roiSize.height, roiSize.width, srcStep);
    else
        copySubpixSmallKernel_32f(pSrc, pDst, &w, sg, dg, roiSize.height, roiSize.width, srcStep, dstStep);
    return ozkResultNoError;
}

}  // namespace ozk

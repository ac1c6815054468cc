// Sub-pixel windows centred on a point, cut from a source ROI: the intersection with the source by
// bilinear interpolation, the bands outside it from the nearest edge row or column interpolated
// along it, the rows above and below from the first and last source rows.
#include <cstdint>

#include "frame/checks.h"
#include "frame/vector.h"
#include "motion/subpix.h"
#include "motion/subpix_rows.h"

namespace ozk {

// Float windows (8u32f, 16u32f, 32f) and the 16u window: the direct bilinear value in the middle
// rows, (1 - fx) a + fx b in the edge rows, the band values a vTop + c vBottom and a (fx + (1 - fx)).
template <class D>
struct SubpixIntersectWeights {
    // Used by middleRow only. The bands and edge rows interpolate along one axis and need just the
    // three scalars below.
    SubpixWeights w;
    float fx, vTop, vBottom;
    // vTop and vBottom weigh the upper and lower source row of a band pixel and sum to 1: fy =
    // 0.25 gives 0.75 and 0.25.
    SubpixIntersectWeights(float fx_, float fy) : fx(fx_), vTop(1.0f - fy), vBottom(fy) { makeSubpixWeights(w, fx_, fy); }

    // A two-byte D selects the 16u path. The cap at 65535 comes before the rounding, so the
    // integer conversion sees no larger value; float windows take v as it is.
    static D mid(float v) {
        if constexpr (sizeof(D) == 2)
            return saturate<uint16_t>(roundCurrent(v < 65535.0f ? v : 65535.0f));
        else
            return v;
    }
    // Unlike mid, the 16u case drops the fraction: 10.75 becomes 10 here. The two are not
    // interchangeable, since swapping them changes pixels in the rows above and below the
    // intersection. No clamp is needed for fx in 0..1, where the blend stays between its two
    // samples.
    static D edge(float v) {
        if constexpr (sizeof(D) == 2)
            return D(truncate(v));
        else
            return v;
    }
    // S may differ from D (8u or 16u samples into a float row), while D alone chooses the row
    // routine, and with it whether the result is rounded to 16 bits.
    template <class S>
    void middleRow(const S* r0, const S* r1, D* d, int32_t n) const {
        if constexpr (sizeof(D) == 2)
            subpixRow16u(r0, r1, d, n, w);
        else
            subpixRowDirect(r0, r1, d, n, w);
    }
    // Vertical interpolation in a single source column, for pixels left or right of the
    // intersection. With fy = 0.25, a = 100 and c = 200 it gives 75 + 50 = 125.
    D middleBand(float a, float c) const { return mid(a * vTop + c * vBottom); }
    // Horizontal interpolation within one source row; fy plays no part because there is no second
    // row beyond the edge.
    D edgeValue(float a, float b) const { return edge((1.0f - fx) * a + fx * b); }
    // Corner areas, where neither axis interpolates. For fx in 0..1 the factor amounts to 1, so
    // the band repeats the edge sample.
    D edgeBand(float a) const { return edge(a * (fx + (1.0f - fx))); }
};

// Q14 windows (8u, 8u16u): shifted integer sums.
template <class D>
struct SubpixIntersectWeightsQ14 {
    SubpixWeightsQ14 w;
    // One-axis weights for bands and edge rows. Each pair sums to 16384: fx = 0.25 gives qx = 4096
    // and ux = 12288.
    uint32_t qx, qy, ux, uy;
    int32_t addend, shift;
    SubpixIntersectWeightsQ14(float fx, float fy, int32_t s) {
        const Q14Corners q = q14Corners(fx, fy);
        makeSubpixWeightsQ14(w, q, s);
        qx = q.qx;
        qy = q.qy;
        ux = 16384u - qx;
        uy = 16384u - qy;
        // s = 14 gives addend 8192 and shift 14. Both helpers take the raw s: zero or below means
        // no shift and no addend, above 31 means shift 31 with no addend.
        addend = q14Addend(s);
        shift = q14Shift(s);
    }
    // The largest sum the bands and edge rows pass is 255 * 16384 = 4177920, so adding even the
    // largest addend, 1 << 30, stays within int32_t. The 65535 cap matters for small shifts: at
    // shift 4 that sum would give 261120. For 8u windows the shift is 14 and the result is at most
    // 255, so the narrowing to D loses nothing.
    D value(uint32_t sum) const {
        const int32_t v = (int32_t(sum) + addend) >> shift;
        return D(v < 0 ? 0 : (v > 65535 ? 65535 : v));
    }
    template <class S>
    void middleRow(const S* r0, const S* r1, D* d, int32_t n) const {
        subpixRowQ14(r0, r1, d, n, w);
    }
    // Same weighting as the float version: a = 100, c = 200 and qy = 4096 sum to 2048000, and
    // (2048000 + 8192) >> 14 is 125.
    D middleBand(uint32_t a, uint32_t c) const { return value(a * uy + c * qy); }
    D edgeValue(uint32_t a, uint32_t b) const { return value(a * ux + b * qx); }
    // The sample is multiplied by the full weight so that it goes through the same shift as its
    // neighbours. With a = 200 and shift 16 the result is 50, matching the scaled pixels beside
    // it.
    D edgeBand(uint32_t a) const { return value(16384u * a); }
};

namespace {

// The copyRow overloads duplicate finished destination rows; n counts elements, not bytes.
OZK_INLINE void copyRow(const uint8_t* s, uint8_t* d, int32_t n) { vecCopy_8u(s, d, n); }
OZK_INLINE void copyRow(const uint16_t* s, uint16_t* d, int32_t n) {
    vecCopy_16s(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), n);
}
// Floats are moved as 32-bit integers, so no arithmetic touches the values.
OZK_INLINE void copyRow(const float* s, float* d, int32_t n) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), n);
}

// Fills the half-open range [from, to). Callers rely on an empty or reversed range writing
// nothing, which is how absent bands are skipped.
template <class T>
OZK_INLINE void fillRun(T* d, int32_t from, int32_t to, T v) {
    for (int32_t j = from; j < to; ++j) d[j] = v;
}

// One row above or below the intersection from source row s.
template <class S, class D, class A>
void edgeRow(const S* s, int32_t ws, D* d, int32_t w, const SubpixPlacement& p, const A& ar) {
    // Empty unless the window starts left of the source, since minX is 0 otherwise.
    fillRun(d, 0, p.minX, ar.edgeBand(s[0]));
    const S* c = s + p.sx;
    // c[1] stays inside the row because placeAxis ends the intersection at source column ws - 2.
    // For ws = 100 and a 7-wide window centred on 98.5, sx is 95 and maxX is 3, so the last pair
    // read is columns 98 and 99.
    for (int32_t j = p.minX; j <= p.maxX; ++j, ++c) d[j] = ar.edgeValue(c[0], c[1]);
    // The start is held at minX or later, so the right band cannot overwrite the left one when the
    // intersection is empty.
    fillRun(d, p.maxX + 1 < p.minX ? p.minX : p.maxX + 1, w, ar.edgeBand(s[ws - 1]));
}

// Rows minY..maxY from pSrc at the first intersection source pixel (sx, sy): a left band (only
// when sx is 0) from the pixel at pSrc, the intersection, a right band from the pixel after the
// intersection (source column Ws - 1). Gaps are added after each row.
template <class S, class D, class A>
void middleRowsT(const S* pSrc, D* pDst, const A* w, int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width,
                 int32_t srcStep, int32_t, int32_t minX, int32_t maxX) {
    // Must match the count that intersectWindow used for srcGap, otherwise the source pointer
    // drifts from row to row.
    const int32_t count = maxX >= minX ? maxX - minX + 1 : 0;
    const int32_t rightFrom = maxX + 1 < minX ? minX : maxX + 1;
    for (int32_t i = 0; i < rows; ++i) {
        const S* r0 = pSrc;
        // The row below exists because placeWindow ends maxY at the second last source row.
        const S* r1 = byteOffset(r0, srcStep);
        fillRun(pDst, 0, minX, w->middleBand(r0[0], r1[0]));
        if (count > 0) w->middleRow(r0, r1, pDst + minX, count);
        // r0[count] is read even when the right band is empty. It is still within the source row,
        // because sx + count is at most Ws - 1.
        fillRun(pDst, rightFrom, width, w->middleBand(r0[count], r1[count]));
        // Advancing by count pixels plus srcGap adds up to one source step, and width plus dstGap
        // to one destination step.
        pSrc = byteOffset(pSrc + count, srcGap);
        pDst = byteOffset(pDst + width, dstGap);
    }
}

}  // namespace

// srcStep only locates the lower row of each pair; srcGap and dstGap do the moving between rows.
void copySubpixIntersectKernel_8u(const uint8_t* pSrc, uint8_t* pDst, const SubpixIntersectWeightsQ14<uint8_t>* w,
                                  int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width, int32_t srcStep,
                                  int32_t minX, int32_t maxX) {
    middleRowsT(pSrc, pDst, w, srcGap, dstGap, rows, width, srcStep, 0, minX, maxX);
}
void copySubpixIntersectKernel_8u16u(const uint8_t* pSrc, uint16_t* pDst, const SubpixIntersectWeightsQ14<uint16_t>* w,
                                     int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width, int32_t srcStep,
                                     int32_t minX, int32_t maxX) {
    middleRowsT(pSrc, pDst, w, srcGap, dstGap, rows, width, srcStep, 0, minX, maxX);
}
// Intersection and bands both round here, while the rows above and below are truncated by edgeRow.
void copySubpixIntersectKernel_16u(const uint16_t* pSrc, uint16_t* pDst, const SubpixIntersectWeights<uint16_t>* w,
                                   int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width, int32_t srcStep,
                                   int32_t dstStep, int32_t minX, int32_t maxX) {
    middleRowsT(pSrc, pDst, w, srcGap, dstGap, rows, width, srcStep, dstStep, minX, maxX);
}
void copySubpixIntersectKernel_16u32f(const uint16_t* pSrc, float* pDst, const SubpixIntersectWeights<float>* w,
                                      int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width, int32_t srcStep,
                                      int32_t dstStep, int32_t minX, int32_t maxX) {
    middleRowsT(pSrc, pDst, w, srcGap, dstGap, rows, width, srcStep, dstStep, minX, maxX);
}
void copySubpixIntersectKernel_8u32f(const uint8_t* pSrc, float* pDst, const SubpixIntersectWeights<float>* w,
                                     int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width, int32_t srcStep,
                                     int32_t dstStep, int32_t minX, int32_t maxX) {
    middleRowsT(pSrc, pDst, w, srcGap, dstGap, rows, width, srcStep, dstStep, minX, maxX);
}
void copySubpixIntersectKernel_32f(const float* pSrc, float* pDst, const SubpixIntersectWeights<float>* w,
                                   int32_t srcGap, int32_t dstGap, int32_t rows, int32_t width, int32_t srcStep,
                                   int32_t minX, int32_t maxX) {
    middleRowsT(pSrc, pDst, w, srcGap, dstGap, rows, width, srcStep, 0, minX, maxX);
}

namespace {

// The middle-row kernel of each pair of types.
template <class A>
OZK_INLINE void middleRows(const uint8_t* s, uint8_t* d, const A* w, int32_t sg, int32_t dg, int32_t rows, int32_t width,
                           int32_t srcStep, int32_t, int32_t minX, int32_t maxX) {
    // Overloads are picked by the pixel pointer types, but A must also fit: 8u to 8u or 16u needs
    // the Q14 weights, and the remaining pairs need the float ones.
    copySubpixIntersectKernel_8u(s, d, w, sg, dg, rows, width, srcStep, minX, maxX);
}
template <class A>
OZK_INLINE void middleRows(const uint8_t* s, uint16_t* d, const A* w, int32_t sg, int32_t dg, int32_t rows,
                           int32_t width, int32_t srcStep, int32_t, int32_t minX, int32_t maxX) {
    copySubpixIntersectKernel_8u16u(s, d, w, sg, dg, rows, width, srcStep, minX, maxX);
}
template <class A>
OZK_INLINE void middleRows(const uint16_t* s, uint16_t* d, const A* w, int32_t sg, int32_t dg, int32_t rows,
                           int32_t width, int32_t srcStep, int32_t dstStep, int32_t minX, int32_t maxX) {
    copySubpixIntersectKernel_16u(s, d, w, sg, dg, rows, width, srcStep, dstStep, minX, maxX);
}
template <class A>
OZK_INLINE void middleRows(const uint16_t* s, float* d, const A* w, int32_t sg, int32_t dg, int32_t rows, int32_t width,
                           int32_t srcStep, int32_t dstStep, int32_t minX, int32_t maxX) {
    copySubpixIntersectKernel_16u32f(s, d, w, sg, dg, rows, width, srcStep, dstStep, minX, maxX);
}
template <class A>
OZK_INLINE void middleRows(const uint8_t* s, float* d, const A* w, int32_t sg, int32_t dg, int32_t rows, int32_t width,
                           int32_t srcStep, int32_t dstStep, int32_t minX, int32_t maxX) {
    copySubpixIntersectKernel_8u32f(s, d, w, sg, dg, rows, width, srcStep, dstStep, minX, maxX);
}
template <class A>
OZK_INLINE void middleRows(const float* s, float* d, const A* w, int32_t sg, int32_t dg, int32_t rows, int32_t width,
                           int32_t srcStep, int32_t, int32_t minX, int32_t maxX) {
    copySubpixIntersectKernel_32f(s, d, w, sg, dg, rows, width, srcStep, minX, maxX);
}

// Splits the window into rows above, middle and below, so each destination row is written by one
// of the three parts. A window wholly above the source has minY equal to its height and is filled
// by the first part; one wholly below has minY = 0 and maxY = -1 and is filled by the last. Bytes
// between the row end and the step are left alone.
template <class S, class D, class A>
void intersectWindow(const S* pSrc, int32_t srcStep, OzkRoiSize src, D* pDst, int32_t dstStep, OzkRoiSize win,
                     const SubpixPlacement& p, const A& ar) {
    // Rows above: row 0 from source row 0, the others copies of it.
    if (p.minY > 0) {
        // Rows above do not depend on their distance from the source, so one is interpolated and
        // the rest are copied.
        edgeRow(pSrc, src.width, pDst, win.width, p, ar);
        for (int32_t i = 1; i < p.minY; ++i) copyRow(pDst, byteOffset(pDst, std::ptrdiff_t(i) * dstStep), win.width);
    }
    // Middle rows: left band, intersection, right band.
    if (p.maxY >= p.minY) {
        // Count is zero when the columns miss the source though the rows overlap it; the middle
        // rows then consist of bands only.
        const int32_t count = p.maxX >= p.minX ? p.maxX - p.minX + 1 : 0;
        // The row offsets are widened to ptrdiff_t before the multiplication, so large images do
        // not overflow 32 bits. Example gap: a 32f source with a step of 400 bytes and count 4
        // gives 400 - 16 = 384.
        middleRows(byteOffset(pSrc, std::ptrdiff_t(p.sy) * srcStep) + p.sx,
                   byteOffset(pDst, std::ptrdiff_t(p.minY) * dstStep), &ar, srcStep - count * int32_t(sizeof(S)),
                   dstStep - win.width * int32_t(sizeof(D)), p.maxY - p.minY + 1, win.width, srcStep, dstStep, p.minX,
                   p.maxX);
    }
    // Rows below: the first from the last source row, the others copies of it.
    const int32_t below = p.maxY + 1 > p.minY ? p.maxY + 1 : p.minY;
    // With a source one row high there are no middle rows, and this part starts right at minY.
    if (below < win.height) {
        D* d0 = byteOffset(pDst, std::ptrdiff_t(below) * dstStep);
        edgeRow(byteOffset(pSrc, std::ptrdiff_t(src.height - 1) * srcStep), src.width, d0, win.width, p, ar);
        for (int32_t i = below + 1; i < win.height; ++i)
            copyRow(d0, byteOffset(pDst, std::ptrdiff_t(i) * dstStep), win.width);
    }
}

template <class S, class D>
OzkResult intersectFloat(const S* pSrc, int32_t srcStep, OzkRoiSize src, D* pDst, int32_t dstStep, OzkRoiSize win,
                         OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    // Runs before any write, so on an error the window, pMin and pMax stay unchanged.
    if (OzkResult r = checkSubpixIntersect(pSrc, srcStep, src, int32_t(sizeof(S)), pDst, dstStep, win, int32_t(sizeof(D)),
                                     pMin, pMax);
        r != ozkResultNoError)
        return r;
    // An empty intersection is not an error: the window is still filled from the edges and the
    // reported maximum lies below the minimum. A window wholly left of the source reports minX =
    // width and maxX = width - 1.
    const SubpixPlacement p = placeWindow(point, win, src);
    *pMin = {p.minX, p.minY};
    *pMax = {p.maxX, p.maxY};
    // The weights are a temporary that lives until the call returns, long enough for the kernels
    // that receive its address.
    intersectWindow(pSrc, srcStep, src, pDst, dstStep, win, p, SubpixIntersectWeights<D>(p.fx, p.fy));
    return ozkResultNoError;
}

template <class D>
OzkResult intersectQ14(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize src, D* pDst, int32_t dstStep, OzkRoiSize win,
                       OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax, int32_t shift) {
    // With one-byte source elements any source step passes the multiple check; for 16u windows the
    // destination step must be even.
    if (OzkResult r = checkSubpixIntersect(pSrc, srcStep, src, 1, pDst, dstStep, win, int32_t(sizeof(D)), pMin, pMax);
        r != ozkResultNoError)
        return r;
    const SubpixPlacement p = placeWindow(point, win, src);
    *pMin = {p.minX, p.minY};
    *pMax = {p.maxX, p.maxY};
    // The shift is passed on unclamped; the weight constructor limits it for the bands and edge
    // rows.
    intersectWindow(pSrc, srcStep, src, pDst, dstStep, win, p, SubpixIntersectWeightsQ14<D>(p.fx, p.fy, shift));
    return ozkResultNoError;
}

}  // namespace

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                   uint8_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                   OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    // Shift 14 just removes the Q14 scale, so output keeps the source range.
    return intersectQ14(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax, 14);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_8u16u_C1R_Sfs(const uint8_t* pSrc, int32_t srcStep,
                                                          OzkRoiSize srcRoiSize, uint16_t* pDst, int32_t dstStep,
                                                          OzkRoiSize dstRoiSize, OzkSubpixelPos point,
                                                          OzkPixelPos* pMin, OzkPixelPos* pMax, int32_t scaleFactor) {
    // A positive scaleFactor divides by a power of two and a negative one multiplies: a flat area
    // of 200 becomes 50 at 2 and 400 at -1 in the bands.
    return intersectQ14(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax,
                        q14ScaledShift(scaleFactor));
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                    uint16_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                    OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    // The uint16_t destination selects float weights with conversion back to 16 bits, not the Q14
    // path of the 8u sources.
    return intersectFloat(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_16u32f_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                       float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                       OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    return intersectFloat(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                      float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                      OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    // Uses float weights although the source is 8u, so the fractions are not quantised to steps of
    // 1/16384 and no scale factor applies.
    return intersectFloat(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                    float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                    OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    // Source values are neither clamped nor rounded to integers on this path.
    return intersectFloat(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax);
}

}  // namespace ozk

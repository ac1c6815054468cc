// Sub-pixel windows centred on a point, cut from a source ROI: the intersection with the source by
// bilinear interpolation, the bands outside it from the nearest edge row or column interpolated
// along it, the rows above and below from the first and last source rows.
#include <cstdint>

#include "frame/checks.h"
#include "frame/vector.h"
#include "motion/subpix.h"
#include "motion/subpix_rows.h"

namespace ozk {

namespace {

// Float windows (8u32f, 16u32f, 32f) and the 16u window: the direct bilinear value in the middle
// rows, (1 - fx) a + fx b in the edge rows, the band values a vTop + c vBottom and a (fx + (1 - fx)).
template <class D>
struct FloatArith {
    SubpixWeights w;
    float fx, vTop, vBottom;
    FloatArith(float fx_, float fy) : fx(fx_), vTop(1.0f - fy), vBottom(fy) { makeSubpixWeights(w, fx_, fy); }

    static D mid(float v) {
        if constexpr (sizeof(D) == 2)
            return saturate<uint16_t>(roundCurrent(v < 65535.0f ? v : 65535.0f));
        else
            return v;
    }
    static D edge(float v) {
        if constexpr (sizeof(D) == 2)
            return D(truncate(v));
        else
            return v;
    }
    template <class S>
    void middleRow(const S* r0, const S* r1, D* d, int32_t n) const {
        if constexpr (sizeof(D) == 2)
            subpixRow16u(r0, r1, d, n, w);
        else
            subpixRowDirect(r0, r1, d, n, w);
    }
    D middleBand(float a, float c) const { return mid(a * vTop + c * vBottom); }
    D edgeValue(float a, float b) const { return edge((1.0f - fx) * a + fx * b); }
    D edgeBand(float a) const { return edge(a * (fx + (1.0f - fx))); }
};

// Q14 windows (8u, 8u16u): shifted integer sums.
template <class D>
struct Q14Arith {
    SubpixWeightsQ14 w;
    uint32_t qx, qy, ux, uy;
    int32_t addend, shift;
    Q14Arith(float fx, float fy, int32_t s) {
        const Q14Corners q = q14Corners(fx, fy);
        makeSubpixWeightsQ14(w, q, s);
        qx = q.qx;
        qy = q.qy;
        ux = 16384u - qx;
        uy = 16384u - qy;
        addend = q14Addend(s);
        shift = q14Shift(s);
    }
    D value(uint32_t sum) const {
        const int32_t v = (int32_t(sum) + addend) >> shift;
        return D(v < 0 ? 0 : (v > 65535 ? 65535 : v));
    }
    template <class S>
    void middleRow(const S* r0, const S* r1, D* d, int32_t n) const {
        subpixRowQ14(r0, r1, d, n, w);
    }
    D middleBand(uint32_t a, uint32_t c) const { return value(a * uy + c * qy); }
    D edgeValue(uint32_t a, uint32_t b) const { return value(a * ux + b * qx); }
    D edgeBand(uint32_t a) const { return value(16384u * a); }
};

OZK_INLINE void copyRow(const uint8_t* s, uint8_t* d, int32_t n) { vecCopy_8u(s, d, n); }
OZK_INLINE void copyRow(const uint16_t* s, uint16_t* d, int32_t n) {
    vecCopy_16s(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), n);
}
OZK_INLINE void copyRow(const float* s, float* d, int32_t n) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), n);
}

template <class T>
OZK_INLINE void fillRun(T* d, int32_t from, int32_t to, T v) {
    for (int32_t j = from; j < to; ++j) d[j] = v;
}

// One row above or below the intersection from source row s.
template <class S, class D, class A>
void edgeRow(const S* s, int32_t ws, D* d, int32_t w, const SubpixPlacement& p, const A& ar) {
    fillRun(d, 0, p.minX, ar.edgeBand(s[0]));
    const S* c = s + p.sx;
    for (int32_t j = p.minX; j <= p.maxX; ++j, ++c) d[j] = ar.edgeValue(c[0], c[1]);
    fillRun(d, p.maxX + 1 < p.minX ? p.minX : p.maxX + 1, w, ar.edgeBand(s[ws - 1]));
}

template <class S, class D, class A>
void intersectWindow(const S* pSrc, int32_t srcStep, OzkRoiSize src, D* pDst, int32_t dstStep, OzkRoiSize win,
                     const SubpixPlacement& p, const A& ar) {
    const int32_t rightFrom = p.maxX + 1 < p.minX ? p.minX : p.maxX + 1;
    // Rows above: row 0 from source row 0, the others copies of it.
    if (p.minY > 0) {
        edgeRow(pSrc, src.width, pDst, win.width, p, ar);
        for (int32_t i = 1; i < p.minY; ++i) copyRow(pDst, byteOffset(pDst, std::ptrdiff_t(i) * dstStep), win.width);
    }
    // Middle rows: left band, intersection, right band.
    const S* r0 = byteOffset(pSrc, std::ptrdiff_t(p.sy) * srcStep);
    for (int32_t i = p.minY; i <= p.maxY; ++i, r0 = byteOffset(r0, srcStep)) {
        const S* r1 = byteOffset(r0, srcStep);
        D* d = byteOffset(pDst, std::ptrdiff_t(i) * dstStep);
        fillRun(d, 0, p.minX, ar.middleBand(r0[0], r1[0]));
        if (p.maxX >= p.minX) ar.middleRow(r0 + p.sx, r1 + p.sx, d + p.minX, p.maxX - p.minX + 1);
        fillRun(d, rightFrom, win.width, ar.middleBand(r0[src.width - 1], r1[src.width - 1]));
    }
    // Rows below: the first from the last source row, the others copies of it.
    const int32_t below = p.maxY + 1 > p.minY ? p.maxY + 1 : p.minY;
    if (below < win.height) {
        D* d0 = byteOffset(pDst, std::ptrdiff_t(below) * dstStep);
        edgeRow(byteOffset(pSrc, std::ptrdiff_t(src.height - 1) * srcStep), src.width, d0, win.width, p, ar);
        for (int32_t i = below + 1; i < win.height; ++i)
            copyRow(d0, byteOffset(pDst, std::ptrdiff_t(i) * dstStep), win.width);
    }
}

// The checks of every intersection copy: pointers, the four sizes (Hs, Ws, H, W), the two steps
// against a row, then the step multiples (source, then window; 1 skips).
OzkResult checkIntersect(const void* pSrc, int32_t srcStep, OzkRoiSize src, int32_t srcBytes, const void* pDst,
                         int32_t dstStep, OzkRoiSize win, int32_t dstBytes, const void* pMin, const void* pMax) {
    if (anyNull(pSrc, pDst, pMin, pMax)) return ozkResultNullPointer;
    if (src.height < 1 || src.width < 1 || win.height < 1 || win.width < 1) return ozkResultBadSize;
    if (stepTooSmall(srcStep, src.width, srcBytes) || stepTooSmall(dstStep, win.width, dstBytes))
        return ozkResultBadStep;
    if ((uint32_t(srcStep) & uint32_t(srcBytes - 1)) != 0) return ozkResultStepNotMultiple;
    if ((uint32_t(dstStep) & uint32_t(dstBytes - 1)) != 0) return ozkResultStepNotMultiple;
    return ozkResultNoError;
}

template <class S, class D>
OzkResult intersectFloat(const S* pSrc, int32_t srcStep, OzkRoiSize src, D* pDst, int32_t dstStep, OzkRoiSize win,
                         OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    if (OzkResult r = checkIntersect(pSrc, srcStep, src, int32_t(sizeof(S)), pDst, dstStep, win, int32_t(sizeof(D)),
                                     pMin, pMax);
        r != ozkResultNoError)
        return r;
    const SubpixPlacement p = placeWindow(point, win, src);
    *pMin = {p.minX, p.minY};
    *pMax = {p.maxX, p.maxY};
    intersectWindow(pSrc, srcStep, src, pDst, dstStep, win, p, FloatArith<D>(p.fx, p.fy));
    return ozkResultNoError;
}

template <class D>
OzkResult intersectQ14(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize src, D* pDst, int32_t dstStep, OzkRoiSize win,
                       OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax, int32_t shift) {
    if (OzkResult r = checkIntersect(pSrc, srcStep, src, 1, pDst, dstStep, win, int32_t(sizeof(D)), pMin, pMax);
        r != ozkResultNoError)
        return r;
    const SubpixPlacement p = placeWindow(point, win, src);
    *pMin = {p.minX, p.minY};
    *pMax = {p.maxX, p.maxY};
    intersectWindow(pSrc, srcStep, src, pDst, dstStep, win, p, Q14Arith<D>(p.fx, p.fy, shift));
    return ozkResultNoError;
}

}  // namespace

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                   uint8_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                   OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    return intersectQ14(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax, 14);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_8u16u_C1R_Sfs(const uint8_t* pSrc, int32_t srcStep,
                                                          OzkRoiSize srcRoiSize, uint16_t* pDst, int32_t dstStep,
                                                          OzkRoiSize dstRoiSize, OzkSubpixelPos point,
                                                          OzkPixelPos* pMin, OzkPixelPos* pMax, int32_t scaleFactor) {
    return intersectQ14(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax, scaleFactor + 14);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                    uint16_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                    OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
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
    return intersectFloat(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax);
}

OZK_EXPORT OzkResult ozkiCopySubpixIntersect_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                    float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                    OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax) {
    return intersectFloat(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize, point, pMin, pMax);
}

}  // namespace ozk

// The tracker's private window routines.
#include "motion/track_windows.h"

#include <immintrin.h>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "motion/subpix_rows.h"

namespace ozk {

namespace {

// The intersection rectangle's first source and window pixels, its size and the row gaps.
template <class S, class D>
struct Rect {
    // The gaps are the bytes from the end of one rectangle row to the start of the next.
    const S* src;
    D* dst;
    int32_t w, h, srcGap, dstGap;
    bool empty() const { return w < 1 || h < 1; }
};

// Turns a placement into pointers, size and gaps. The corners are stored before the size is known
// to be positive, so the caller receives them for an empty intersection too; r must be tested with
// empty() before its pointers are used.
template <class S, class D>
Rect<S, D> placeRect(const S* pSrc, int32_t srcStep, D* pDst, int32_t dstStep, const SubpixPlacement& p,
                     OzkPixelPos* pMin, OzkPixelPos* pMax) {
    *pMin = {p.minX, p.minY};
    *pMax = {p.maxX, p.maxY};
    Rect<S, D> r;
    // Both corners are inclusive, hence the + 1: minX = 2 and maxX = 9 make eight columns. A
    // maximum below the minimum gives zero or less.
    r.w = p.maxX - p.minX + 1;
    r.h = p.maxY - p.minY + 1;
    r.src = byteOffset(pSrc, std::ptrdiff_t(p.sy) * srcStep) + p.sx;
    r.dst = byteOffset(pDst, std::ptrdiff_t(p.minY) * dstStep) + p.minX;
    // For 16-bit pixels, a step of 128 and a width of 40 leave 128 - 80 = 48 bytes.
    r.srcGap = srcStep - r.w * int32_t(sizeof(S));
    r.dstGap = dstStep - r.w * int32_t(sizeof(D));
    return r;
}

OZK_INLINE float atLeast(float f, float lo) { return f < lo ? lo : f; }

}  // namespace

OzkResult trackCopySubpixIntersect_16u32f(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize, float* pDst,
                                          int32_t dstStep, OzkRoiSize dstRoiSize, OzkSubpixelPos point,
                                          OzkPixelPos* pMin, OzkPixelPos* pMax) {
    if (OzkResult r = checkSubpixIntersect(pSrc, srcStep, srcRoiSize, 2, pDst, dstStep, dstRoiSize, 4, pMin, pMax);
        r != ozkResultNoError)
        return r;
    const SubpixPlacement p = placeWindow(point, dstRoiSize, srcRoiSize);
    const auto r = placeRect(pSrc, srcStep, pDst, dstStep, p, pMin, pMax);
    if (r.empty()) return ozkResultNoError;
    SubpixWeights w;
    // The row-pair form in subpix_rows.h gets the upper weights as ratio times the lower ones. A
    // vertical fraction of 0.25 needs 0.75 / 0.25 = 3, while at 0 the lower weights vanish and no
    // finite ratio exists, so the fraction is kept at 1e-9 or more.
    makeSubpixWeights(w, p.fx, atLeast(p.fy, 1e-9f));
    copySubpixLargeKernel_16u32f(r.src, r.dst, &w, r.srcGap, r.dstGap, r.h, r.w, srcStep, dstStep);
    return ozkResultNoError;
}

// Follows the same path as the 16u32f copy, but with a floor of 1e-6 for the vertical fraction and
// a choice between two kernels by size: 64 x 64 still takes the small one, and 65 in either
// direction the large one.
OzkResult trackCopySubpixIntersect_32f(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize, float* pDst,
                                       int32_t dstStep, OzkRoiSize dstRoiSize, OzkSubpixelPos point, OzkPixelPos* pMin,
                                       OzkPixelPos* pMax) {
    if (OzkResult r = checkSubpixIntersect(pSrc, srcStep, srcRoiSize, 4, pDst, dstStep, dstRoiSize, 4, pMin, pMax);
        r != ozkResultNoError)
        return r;
    const SubpixPlacement p = placeWindow(point, dstRoiSize, srcRoiSize);
    const auto r = placeRect(pSrc, srcStep, pDst, dstStep, p, pMin, pMax);
    if (r.empty()) return ozkResultNoError;
    SubpixWeights w;
    makeSubpixWeights(w, p.fx, atLeast(p.fy, 1e-6f));
    if (r.h > 64 || r.w > 64)
        copySubpixLargeKernel_32f(r.src, r.dst, &w, r.srcGap, r.dstGap, r.h, r.w, srcStep);
    else
        copySubpixSmallKernel_32f(r.src, r.dst, &w, r.srcGap, r.dstGap, r.h, r.w, srcStep, dstStep);
    return ozkResultNoError;
}

OzkResult trackCopySubpixIntersect_8u16u(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize, uint16_t* pDst,
                                         int32_t dstStep, OzkRoiSize dstRoiSize, OzkSubpixelPos point,
                                         OzkPixelPos* pMin, OzkPixelPos* pMax, int32_t scaleFactor) {
    if (OzkResult r = checkSubpixIntersect(pSrc, srcStep, srcRoiSize, 1, pDst, dstStep, dstRoiSize, 2, pMin, pMax);
        r != ozkResultNoError)
        return r;
    const SubpixPlacement p = placeWindow(point, dstRoiSize, srcRoiSize);
    const auto r = placeRect(pSrc, srcStep, pDst, dstStep, p, pMin, pMax);
    if (r.empty()) return ozkResultNoError;
    SubpixWeightsQ14 w;
    // The weights carry 14 fraction bits, so a scaleFactor of 0 shifts them all out, while -5
    // shifts by 9 and keeps five: a flat area of 100 comes out as 3200. The fraction needs no
    // floor here because the Q14 sum uses four separate weights and no ratio.
    makeSubpixWeightsQ14(w, q14Corners(p.fx, p.fy), scaleFactor + 14);
    copySubpixKernel_8u16u(r.src, r.dst, &w, r.srcGap, r.dstGap, r.h, r.w, srcStep);
    return ozkResultNoError;
}

// ---- 16s derivative windows ----

namespace {

// (tl a + tr b) + (bl c + br d) rounded to nearest even, saturated in the vector lanes; eight
// values per step, a row of eight or more ending with one overlapping block.
OZK_INLINE void block16s(const int16_t* r0, const int16_t* r1, int16_t* d, int32_t x, const SubpixLanes& v) {
    // Reads nine columns, x to x + 8, of both rows for its eight results.
    const __m256i i = simd::roundToInt8(bilinear(simd::load8AsFloat(r0 + x), simd::load8AsFloat(r0 + x + 1), simd::load8AsFloat(r1 + x),
                                                 simd::load8AsFloat(r1 + x + 1), v.tl, v.tr, v.bl, v.br));
    simd::storeu(d + x, simd::packSat32s16s(simd::lo128(i), simd::hi128(i)));
}

OZK_INLINE void row16s(const int16_t* r0, const int16_t* r1, int16_t* d, int32_t width, const SubpixWeights& w) {
    const SubpixLanes v(w);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) block16s(r0, r1, d, x, v);
    // A width of 21 runs blocks at 0 and 8 and then one at 13, which stores pixels 13 to 15 again.
    // The source must not share memory with the destination, or the repeated pixels could be
    // computed from changed samples. Narrower rows than eight go singly, as a block would write
    // past their end.
    if (x < width && width >= 8) {
        block16s(r0, r1, d, width - 8, v);
        return;
    }
    for (; x < width; ++x)
        d[x] = saturate<int16_t>(roundCurrent(bilinear(float(r0[x]), float(r0[x + 1]), float(r1[x]), float(r1[x + 1]),
                                                       w.wTL[0], w.wTR[0], w.wBL[0], w.wBR[0])));
}

}  // namespace

// Each output row blends a source row with the one below it, so the source must offer height + 1
// rows and width + 1 columns. The last parameter is ignored: the destination advances by its gap
// alone.
void copySubpixKernel_16s(const int16_t* pSrc, int16_t* pDst, const SubpixWeights* w, int32_t srcGap, int32_t dstGap,
                          int32_t height, int32_t width, int32_t srcStep, int32_t) {
    for (int32_t y = 0; y < height; ++y) {
        row16s(pSrc, byteOffset(pSrc, srcStep), pDst, width, *w);
        // Width pixels plus the gap add up to one full step.
        pSrc = byteOffset(pSrc + width, srcGap);
        pDst = byteOffset(pDst + width, dstGap);
    }
}

// pSrc must already point at the first sample to blend: point and the window size serve only to
// find the fractions. The window size may differ from width and height, which give the part that
// is copied. Nothing is checked, so the caller must pass a valid part.
OzkResult trackCopySubpix_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                              int32_t windowWidth, int32_t windowHeight, int32_t width, int32_t height,
                              OzkSubpixelPos point) {
    // The window's top-left corner when point is its centre. For point.x = 20.25 a window 15 wide
    // starts at 13.25 (fraction 0.25), and one 8 wide at 16.75 (fraction 0.75).
    const float x0 = point.x - 0.5f * float(windowWidth - 1), y0 = point.y - 0.5f * float(windowHeight - 1);
    SubpixWeights w;
    makeSubpixWeights(w, subpixFraction(x0), subpixFraction(y0));
    copySubpixKernel_16s(pSrc, pDst, &w, srcStep - 2 * width, dstStep - 2 * width, height, width, srcStep, dstStep);
    return ozkResultNoError;
}

// ---- window Scharr derivatives ----

namespace {

// The horizontal half of both filters, run over every source row. tx gets differences and ty
// smoothed values, packed at width - 2 floats per row, so each scratch buffer must hold (width -
// 2) * height floats.
template <class S>
OZK_INLINE void scharrPasses(const S* pSrc, int32_t srcStep, int32_t width, int32_t height, float* tx, float* ty) {
    const int32_t n = width - 2;
    for (int32_t r = 0; r < height; ++r) {
        const S* s = byteOffset(pSrc, std::ptrdiff_t(r) * srcStep);
        float* ox = tx + std::ptrdiff_t(r) * n;
        float* oy = ty + std::ptrdiff_t(r) * n;
        for (int32_t x = 0; x < n; ++x) {
            const float a = float(s[x]), b = float(s[x + 1]), c = float(s[x + 2]);
            ox[x] = c - a;
            // The weights are 3/32, 10/32 and 3/32 and sum to 0.5, which offsets the two-pixel
            // distance of the difference: on a ramp rising by 4 per pixel, c - a = 8 and the
            // result is 4.
            oy[x] = 0.09375f * a + 0.3125f * b + 0.09375f * c;
        }
    }
}

// Chosen by element size: 16-bit outputs are rounded and saturated, float outputs pass unchanged.
template <class D>
OZK_INLINE D scharrOut(float v) {
    if constexpr (sizeof(D) == 2)
        return saturate<int16_t>(roundCurrent(v));
    else
        return v;
}

// Finishes the filters vertically, giving (width - 2) x (height - 2) outputs; output (0, 0)
// belongs to source pixel (1, 1).
template <class S, class D>
void windowScharr(const S* pSrc, int32_t srcStep, int32_t width, int32_t height, D* pDx, int32_t dxStep, D* pDy,
                  int32_t dyStep, float* tx, float* ty) {
    // Without a full 3 x 3 neighbourhood there is no output pixel, and the destinations stay as
    // they were.
    if (width < 3 || height < 3) return;
    // All source rows are read here, before the first output is written.
    scharrPasses(pSrc, srcStep, width, height, tx, ty);
    const int32_t n = width - 2;
    for (int32_t r = 0; r + 2 < height; ++r) {
        const float* x0 = tx + std::ptrdiff_t(r) * n;
        const float* y0 = ty + std::ptrdiff_t(r) * n;
        D* dx = byteOffset(pDx, std::ptrdiff_t(r) * dxStep);
        D* dy = byteOffset(pDy, std::ptrdiff_t(r) * dyStep);
        for (int32_t x = 0; x < n; ++x) {
            // x, x + n and x + 2 * n are the same column in three consecutive scratch rows. dx
            // smooths the horizontal differences, and dy takes the difference of the smoothed
            // rows.
            dx[x] = scharrOut<D>(0.09375f * x0[x] + 0.3125f * x0[x + n] + 0.09375f * x0[x + 2 * n]);
            dy[x] = scharrOut<D>(y0[x + 2 * n] - y0[x]);
        }
    }
}

}  // namespace

void windowScharrKernel_32f(const float* pSrc, int32_t srcStep, int32_t width, int32_t height, float* pDx,
                            int32_t dxStep, float* pDy, int32_t dyStep, float* pScratchX, float* pScratchY) {
    windowScharr(pSrc, srcStep, width, height, pDx, dxStep, pDy, dyStep, pScratchX, pScratchY);
}

// The scratch stays in float for 16-bit data too, so rounding happens once, at the output.
void windowScharrKernel_16s(const int16_t* pSrc, int32_t srcStep, int32_t width, int32_t height, int16_t* pDx,
                            int32_t dxStep, int16_t* pDy, int32_t dyStep, float* pScratchX, float* pScratchY) {
    windowScharr(pSrc, srcStep, width, height, pDx, dxStep, pDy, dyStep, pScratchX, pScratchY);
}

}  // namespace ozk

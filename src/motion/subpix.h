// Sub-pixel window copies: weight blocks, the fraction and weight rules, the window placement of
// the intersection copies and the copy kernels. The optical-flow tracker runs the kernels directly.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "frame/saturate.h"
#include "ozkcv.h"

namespace ozk {

// Weights of the floating-point kernels, four copies each for the vector lanes; ratio =
// (1 - fy) / fy carries the weighted lower row of a row pair into the next row.
struct alignas(16) SubpixWeights {
    float wTL[4];
    float wTR[4];
    float wBL[4];
    float wBR[4];
    float ratio[4];
};

// The 16u32f and 8u32f blocks add the converted samples of one source row at columns x and
// x + 1, which the small kernels hand from one row pair to the next.
constexpr int32_t kSubpixScratch = 128;
struct alignas(16) SubpixWeightsScratch : SubpixWeights {
    float row0[kSubpixScratch];
    float row1[kSubpixScratch];
};

// Q14 weights of the 8u kernels: (wTL, wTR) and (wBL, wBR) pairs for 16-bit multiply-add lanes,
// the rounding addend and the shift.
struct alignas(16) SubpixWeightsQ14 {
    uint16_t top[8];
    uint16_t bottom[8];
    int32_t addend[4];
    uint64_t shift;
};

// The fraction of an offset: dx - trunc(dx), plus one when negative.
OZK_INLINE float subpixFraction(float d) {
    const float t = float(truncate(d));
    const float f = d - t;
    return f < 0.0f ? f + 1.0f : f;
}

// The Q14 variants take (d + 1) - trunc(d) for negative fractions.
OZK_INLINE float subpixFractionQ14(float d) {
    const float t = float(truncate(d));
    const float f = d - t;
    return f < 0.0f ? (d + 1.0f) - t : f;
}

// The four float weights of (fx, fy) and the row-pair ratio.
void makeSubpixWeights(SubpixWeights& w, float fx, float fy);

// The four corrected Q14 corner weights (tl, tr, bl, br) of the fractions; they sum to 0x4000.
struct Q14Corners {
    uint32_t tl, tr, bl, br;
    uint32_t qx, qy;  // the rounded fractions (0..16384)
};
Q14Corners q14Corners(float fx, float fy);

// A Q14 block from the corners with the rounding of shift bits (14 for 8u, scaleFactor + 14).
void makeSubpixWeightsQ14(SubpixWeightsQ14& w, const Q14Corners& q, int32_t shift);

// Rounding addend and clamped shift count of a Q14 sum shifted by s.
OZK_INLINE int32_t q14Addend(int32_t s) { return s >= 1 && s <= 31 ? int32_t(1u << (s - 1)) : 0; }
OZK_INLINE int32_t q14Shift(int32_t s) { return s < 0 ? 0 : (s > 31 ? 31 : s); }
// The shift of a scaled 8u16u sum, scaleFactor + 14, held at INT32_MAX above it (every shift
// beyond 31 gives the same result).
OZK_INLINE int32_t q14ScaledShift(int32_t scaleFactor) {
    return scaleFactor > INT32_MAX - 14 ? INT32_MAX : scaleFactor + 14;
}

// Placement of a window of side (w, h) centred on a point of a source of (ws, hs): the integer
// start (ix, iy), fractions, the intersection [minX, maxX] x [minY, maxY] in window
// coordinates and its first source pixel (sx, sy).
struct SubpixPlacement {
    int32_t ix, iy;
    float fx, fy;
    int32_t minX, maxX, minY, maxY;
    int32_t sx, sy;
};

struct AxisPlacement {
    int32_t i;
    float f;
    int32_t lo, hi, s;
};

// One axis of the placement: window of n samples centred on c over a source of m samples.
OZK_INLINE AxisPlacement placeAxis(float c, int32_t n, int32_t m) {
    AxisPlacement a;
    const float x0 = c - 0.5f * float(n - 1);
    // The start is floor(x0) for x0 > -n. Centres beyond the 32-bit range place the window past
    // the far end (NaN too, as before), centres below it past the near end; no sum wraps.
    const float t = x0 + float(n);
    int64_t start;
    if (t > -2147483648.0f && t < 2147483648.0f)
        start = int64_t(truncate(t)) - n;
    else
        start = t < 0.0f ? int64_t(INT32_MIN) : int64_t(INT32_MAX) - n;
    a.i = int32_t(start < INT32_MIN ? INT32_MIN : start);
    a.f = x0 - float(a.i);
    a.lo = a.i < -n ? n : (a.i < 0 ? -a.i : 0);
    a.s = a.i > 0 ? a.i : 0;
    a.hi = int64_t(a.i) + n - 1 > int64_t(m) - 2 ? m - a.i - 2 : n - 1;
    if (a.s >= m) {
        a.s = m - 1;
        a.lo = 0;
        a.hi = -1;
    }
    return a;
}

OZK_INLINE SubpixPlacement placeWindow(OzkSubpixelPos p, OzkRoiSize win, OzkRoiSize src) {
    const AxisPlacement x = placeAxis(p.x, win.width, src.width);
    const AxisPlacement y = placeAxis(p.y, win.height, src.height);
    return {x.i, y.i, x.f, y.f, x.lo, x.hi, y.lo, y.hi, x.s, y.s};
}

// The checks of every intersection copy: the four pointers, the four sizes (Hs, Ws, H, W), the
// two steps against a row, then the step multiples (source, then window; a 1-byte element skips).
OZK_INLINE OzkResult checkSubpixIntersect(const void* pSrc, int32_t srcStep, OzkRoiSize src, int32_t srcBytes,
                                          const void* pDst, int32_t dstStep, OzkRoiSize win, int32_t dstBytes,
                                          const void* pMin, const void* pMax) {
    if (pSrc == nullptr || pDst == nullptr || pMin == nullptr || pMax == nullptr) return ozkResultNullPointer;
    if (src.height < 1 || src.width < 1 || win.height < 1 || win.width < 1) return ozkResultBadSize;
    if (int64_t(srcStep) < int64_t(src.width) * srcBytes || int64_t(dstStep) < int64_t(win.width) * dstBytes)
        return ozkResultBadStep;
    if ((uint32_t(srcStep) & uint32_t(srcBytes - 1)) != 0 || (uint32_t(dstStep) & uint32_t(dstBytes - 1)) != 0)
        return ozkResultStepNotMultiple;
    return ozkResultNoError;
}

// ---- kernels (source, destination, weights, source gap, destination gap, height, width,
// source step [, destination step]); gaps are the bytes added after each row ----

void copySubpixKernel_8u(const uint8_t* pSrc, uint8_t* pDst, const SubpixWeightsQ14* w, int32_t srcGap,
                         int32_t dstGap, int32_t height, int32_t width, int32_t srcStep);
void copySubpixKernel_8u16u(const uint8_t* pSrc, uint16_t* pDst, const SubpixWeightsQ14* w, int32_t srcGap,
                            int32_t dstGap, int32_t height, int32_t width, int32_t srcStep);
void copySubpixKernel_16u(const uint16_t* pSrc, uint16_t* pDst, const SubpixWeights* w, int32_t srcGap,
                          int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);
void copySubpixLargeKernel_32f(const float* pSrc, float* pDst, const SubpixWeights* w, int32_t srcGap,
                               int32_t dstGap, int32_t height, int32_t width, int32_t srcStep);
void copySubpixSmallKernel_32f(const float* pSrc, float* pDst, const SubpixWeights* w, int32_t srcGap,
                               int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);
void copySubpixLargeKernel_16u32f(const uint16_t* pSrc, float* pDst, SubpixWeights* w, int32_t srcGap,
                                  int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);
void copySubpixSmallKernel_16u32f(const uint16_t* pSrc, float* pDst, SubpixWeightsScratch* w, int32_t srcGap,
                                  int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);
void copySubpixLargeKernel_8u32f(const uint8_t* pSrc, float* pDst, SubpixWeights* w, int32_t srcGap,
                                 int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);
void copySubpixSmallKernel_8u32f(const uint8_t* pSrc, float* pDst, SubpixWeightsScratch* w, int32_t srcGap,
                                 int32_t dstGap, int32_t height, int32_t width, int32_t srcStep, int32_t dstStep);

}  // namespace ozk

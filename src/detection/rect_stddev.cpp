// Standard deviation over a rectangle at a fixed offset from every output pixel, from an integral
// table and a squared-integral table.
//
// Each export is a recipe: the element types, the corner layout (upright TL, TR, BL, BR or tilted
// top, right, bottom, left) and the precision and order of every step, which fix the results. The
// upright 32f and 32s32f forms run vector kernels over the row (4 and 8 pixels a step) and the
// recipe for the pixels left over; the other forms run the recipe pixel by pixel.
#include <immintrin.h>

#include <cmath>
#include <cstddef>
#include <type_traits>

#include "detection/integral.h"
#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Four corner values of one table.
template <class T>
struct Corners {
    T c0, c1, c2, c3;
};

OZK_INLINE float clampVariance(float v) { return v < 0.0f ? 0.0f : v; }
OZK_INLINE double clampVariance(double v) { return v < 0.0 ? 0.0 : v; }

OZK_INLINE int32_t wrapSum(int32_t a, int32_t b, int32_t c, int32_t d) {  // ((a - b) - c) + d
    return int32_t(uint32_t(a) - uint32_t(b) - uint32_t(c) + uint32_t(d));
}

// The integer part of r * f + 0.5 of a non-negative root, saturated to int32.
OZK_INLINE int32_t scaledRoot(double root, double f) {
    const double v = root * f + 0.5;
    if (!(v < 2147483647.0)) return v >= 2147483647.0 ? INT32_MAX : 0;
    return truncate(v);
}

// 2^-scaleFactor: the reciprocal of 2^scaleFactor in single precision (scale factor >= 0) or
// 2^-scaleFactor itself, as a double. Below -2048 the scale is infinite either way (INT32_MIN has
// no negation).
OZK_INLINE double scaleOf(int32_t scaleFactor) {
    if (scaleFactor >= 0) return double(float(1.0 / std::ldexp(1.0, scaleFactor)));
    return std::ldexp(1.0, scaleFactor < -2048 ? 2048 : -scaleFactor);
}

// Upright corners TL, TR, BL, BR.
struct Upright32f {
    using Sum = float;
    using Sqr = double;
    using Out = float;
    static constexpr bool kTilted = false;
    static float pixel(Corners<float> s, Corners<double> q, int32_t area, double, bool) {
        const float sum = (s.c0 - s.c1) + (s.c3 - s.c2);
        const double r = 1.0 / double(float(area));
        const double m = double(sum) * r;
        const double qs = (q.c0 - q.c1) + (q.c3 - q.c2);
        const double qm = qs * r;
        const float v = clampVariance(float(qm - m * m));
        return std::sqrt(v);
    }
};

struct Upright32s32f {
    using Sum = int32_t;
    using Sqr = double;
    using Out = float;
    static constexpr bool kTilted = false;
    // inVectorOrder: the order of the vector kernel, ((TL - TR) - BL) + BR; the pixels after the
    // last whole vector step add (TL - TR) + (BR - BL).
    static float pixel(Corners<int32_t> s, Corners<double> q, int32_t area, double, bool inVectorOrder) {
        const float a = float(area);
        const float m = float(wrapSum(s.c0, s.c1, s.c2, s.c3)) / a;
        const float q0 = float(q.c0), q1 = float(q.c1), q2 = float(q.c2), q3 = float(q.c3);
        const float qs = inVectorOrder ? ((q0 - q1) - q2) + q3 : (q0 - q1) + (q3 - q2);
        const float v = clampVariance(qs / a - m * m);
        return std::sqrt(v);
    }
};

struct Upright32s {
    using Sum = int32_t;
    using Sqr = int32_t;
    using Out = int32_t;
    static constexpr bool kTilted = false;
    static int32_t pixel(Corners<int32_t> s, Corners<int32_t> q, int32_t area, double f, bool) {
        const float a = float(area);
        // (BR - TR) - (BL - TL) wraps to the same value as any other order.
        const float m = float(wrapSum(s.c0, s.c1, s.c2, s.c3)) / a;
        const float qm = float(wrapSum(q.c0, q.c1, q.c2, q.c3)) / a;
        const float v = clampVariance(qm - m * m);
        return scaledRoot(std::sqrt(double(v)), f);
    }
};

// Tilted corners top, right, bottom, left.
struct Tilted32f {
    using Sum = float;
    using Sqr = double;
    using Out = float;
    static constexpr bool kTilted = true;
    static float pixel(Corners<float> s, Corners<double> q, int32_t area, double, bool) {
        const double a = double(area);
        const double m = (((double(s.c0) - double(s.c1)) + double(s.c2)) - double(s.c3)) / a;
        const double qm = (((q.c0 - q.c1) + q.c2) - q.c3) / a;
        const float v = float(clampVariance(qm - m * m));
        return float(std::sqrt(double(v)));
    }
};

OZK_INLINE double tiltedMean32s(Corners<int32_t> s, float a) {
    const int32_t sum = int32_t((uint32_t(s.c0) - uint32_t(s.c1)) + (uint32_t(s.c2) - uint32_t(s.c3)));
    return double(float(sum) / a);
}

struct Tilted32s32f {
    using Sum = int32_t;
    using Sqr = double;
    using Out = float;
    static constexpr bool kTilted = true;
    static float pixel(Corners<int32_t> s, Corners<double> q, int32_t area, double, bool) {
        const float a = float(area);
        const double m = tiltedMean32s(s, a);
        const double qm = (((q.c0 - q.c1) + q.c2) - q.c3) / double(a);
        const float v = float(clampVariance(qm - m * m));
        return float(std::sqrt(double(v)));
    }
};

struct Tilted32s {
    using Sum = int32_t;
    using Sqr = int32_t;
    using Out = int32_t;
    static constexpr bool kTilted = true;
    static int32_t pixel(Corners<int32_t> s, Corners<int32_t> q, int32_t area, double f, bool) {
        const float a = float(area);
        const double m = tiltedMean32s(s, a);
        const double qm = tiltedMean32s(q, a);
        const float v = float(clampVariance(qm - m * m));
        const float root = float(std::sqrt(double(v)));
        return scaledRoot(double(root), f);
    }
};

// Byte offsets of the four corners of the rectangle of pixel (0, 0) in a table of the given step
// and element size.
struct CornerOffsets {
    std::ptrdiff_t o[4];
};

CornerOffsets cornerOffsets(OzkBox r, bool tilted, int32_t step, int32_t elem) {
    auto at = [&](int64_t c, int64_t y) { return std::ptrdiff_t(y * step + c * elem); };
    if (!tilted)
        return {{at(r.x, r.y), at(int64_t(r.x) + r.width, r.y), at(r.x, int64_t(r.y) + r.height),
                 at(int64_t(r.x) + r.width, int64_t(r.y) + r.height)}};
    const int64_t tx = int64_t(r.x) - r.y, ty = int64_t(r.x) + r.y;
    return {{at(tx, ty), at(tx + r.width, ty + r.width), at(tx + r.width - r.height, ty + r.width + r.height),
             at(tx - r.height, ty + r.height)}};
}

template <class T>
OZK_INLINE Corners<T> readCorners(const T* row, const CornerOffsets& o, int32_t i) {
    const T* p = row + i;
    return {*byteOffset(p, o.o[0]), *byteOffset(p, o.o[1]), *byteOffset(p, o.o[2]), *byteOffset(p, o.o[3])};
}

// Recipe pixels i0 .. w - 1 of one row.
template <class R>
void recipeRow(const typename R::Sum* s, const CornerOffsets& so, const typename R::Sqr* q, const CornerOffsets& qo,
               typename R::Out* d, int32_t i0, int32_t w, int32_t area, double f) {
    for (int32_t i = i0; i < w; ++i) d[i] = R::pixel(readCorners(s, so, i), readCorners(q, qo, i), area, f, false);
}

}  // namespace

// Upright 32f tables, four pixels a step in double lanes. Returns the number of pixels done.
int32_t rectStdDevKernel_32f(const float* s, const std::ptrdiff_t* so, const double* q, const std::ptrdiff_t* qo,
                             float* d, int32_t w, float area) {
    const __m256d r = _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_set1_pd(double(area)));
    const __m128 zero = _mm_setzero_ps();
    int32_t i = 0;
    for (; i + 4 <= w; i += 4) {
        const __m128 tl = simd::loadu4f(byteOffset(s + i, so[0])), tr = simd::loadu4f(byteOffset(s + i, so[1]));
        const __m128 bl = simd::loadu4f(byteOffset(s + i, so[2])), br = simd::loadu4f(byteOffset(s + i, so[3]));
        const __m256d m = _mm256_mul_pd(_mm256_cvtps_pd(_mm_add_ps(_mm_sub_ps(tl, tr), _mm_sub_ps(br, bl))), r);
        const __m256d qtl = simd::loadu4d(byteOffset(q + i, qo[0])), qtr = simd::loadu4d(byteOffset(q + i, qo[1]));
        const __m256d qbl = simd::loadu4d(byteOffset(q + i, qo[2])), qbr = simd::loadu4d(byteOffset(q + i, qo[3]));
        const __m256d qm = _mm256_mul_pd(_mm256_add_pd(_mm256_sub_pd(qtl, qtr), _mm256_sub_pd(qbr, qbl)), r);
        __m128 v = _mm256_cvtpd_ps(_mm256_sub_pd(qm, _mm256_mul_pd(m, m)));
        v = _mm_blendv_ps(v, zero, _mm_cmplt_ps(v, zero));
        simd::storeu4f(d + i, _mm_sqrt_ps(v));
    }
    return i;
}

// Upright 32s and 64f tables, eight pixels a step in single lanes.
int32_t rectStdDevKernel_32s32f(const int32_t* s, const std::ptrdiff_t* so, const double* q,
                                const std::ptrdiff_t* qo, float* d, int32_t w, float area) {
    const __m256 a = _mm256_set1_ps(area);
    const __m256 zero = _mm256_setzero_ps();
    auto sq8 = [&](int32_t i, int k) {
        const double* p = byteOffset(q + i, qo[k]);
        return simd::join(_mm256_cvtpd_ps(simd::loadu4d(p)), _mm256_cvtpd_ps(simd::loadu4d(p + 4)));
    };
    auto s8 = [&](int32_t i, int k) {
        const int32_t* p = byteOffset(s + i, so[k]);
        return simd::join(simd::loadu(p), simd::loadu(p + 4));
    };
    int32_t i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256i tl = s8(i, 0), tr = s8(i, 1), bl = s8(i, 2), br = s8(i, 3);
        const __m128i lo = _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(simd::lo128(tl), simd::lo128(tr)), simd::lo128(bl)),
                                         simd::lo128(br));
        const __m128i hi = _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(simd::hi128(tl), simd::hi128(tr)), simd::hi128(bl)),
                                         simd::hi128(br));
        const __m256 m = _mm256_div_ps(simd::toFloat8(lo, hi), a);
        const __m256 qs = _mm256_add_ps(_mm256_sub_ps(_mm256_sub_ps(sq8(i, 0), sq8(i, 1)), sq8(i, 2)), sq8(i, 3));
        __m256 v = _mm256_sub_ps(_mm256_div_ps(qs, a), _mm256_mul_ps(m, m));
        v = simd::select8f(_mm256_cmp_ps(v, zero, _CMP_LT_OQ), zero, v);
        simd::storeu8f(d + i, _mm256_sqrt_ps(v));
    }
    return i;
}

namespace {

template <class R>
OzkResult rectStdDev(const typename R::Sum* pSrc, int32_t srcStep, const typename R::Sqr* pSqr, int32_t sqrStep,
                     typename R::Out* pDst, int32_t dstStep, OzkRoiSize roi, OzkBox rect, int32_t scaleFactor) {
    constexpr int32_t e = int32_t(sizeof(typename R::Sqr));
    // The tables' rows reach n entries: the ROI and the box around each pixel.
    const int64_t n = R::kTilted ? int64_t(roi.width) + rect.x + rect.y + rect.width + rect.height - 1
                                 : int64_t(roi.width) + rect.x + rect.width;
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, 4 * n, 4}, {pDst, dstStep, rowBytes(roi.width, 4), 4},
                                      {pSqr, sqrStep, e * n, e}});
        r != ozkResultNoError)
        return r;
    if (rect.x < 0 || rect.y < 0 || rect.width < 1 || rect.height < 1) return ozkResultBadSize;

    // The pixel count in 32-bit integers (wrapping for absurd boxes).
    const int32_t area = int32_t(uint32_t(rect.width) * uint32_t(rect.height) * (R::kTilted ? 2u : 1u));
    const double f = scaleOf(scaleFactor);
    const CornerOffsets so = cornerOffsets(rect, R::kTilted, srcStep, 4);
    const CornerOffsets qo = cornerOffsets(rect, R::kTilted, sqrStep, e);
    for (int32_t j = 0; j < roi.height; ++j) {
        const auto* s = tableRow(pSrc, srcStep, j);
        const auto* q = tableRow(pSqr, sqrStep, j);
        auto* d = tableRow(pDst, dstStep, j);
        int32_t i0 = 0;
        if constexpr (std::is_same_v<R, Upright32f>)
            i0 = rectStdDevKernel_32f(s, so.o, q, qo.o, d, roi.width, float(area));
        else if constexpr (std::is_same_v<R, Upright32s32f>)
            i0 = rectStdDevKernel_32s32f(s, so.o, q, qo.o, d, roi.width, float(area));
        recipeRow<R>(s, so, q, qo, d, i0, roi.width, area, f);
    }
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiRectStdDev_32f_C1R(const float* pSrc, int32_t srcStep, const double* pSqr, int32_t sqrStep,
                                            float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkBox rect) {
    return rectStdDev<Upright32f>(pSrc, srcStep, pSqr, sqrStep, pDst, dstStep, roiSize, rect, 0);
}
OZK_EXPORT OzkResult ozkiRectStdDev_32s32f_C1R(const int32_t* pSrc, int32_t srcStep, const double* pSqr,
                                               int32_t sqrStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize,
                                               OzkBox rect) {
    return rectStdDev<Upright32s32f>(pSrc, srcStep, pSqr, sqrStep, pDst, dstStep, roiSize, rect, 0);
}
OZK_EXPORT OzkResult ozkiRectStdDev_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep, const int32_t* pSqr,
                                               int32_t sqrStep, int32_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
                                               OzkBox rect, int32_t scaleFactor) {
    return rectStdDev<Upright32s>(pSrc, srcStep, pSqr, sqrStep, pDst, dstStep, roiSize, rect, scaleFactor);
}
OZK_EXPORT OzkResult ozkiTiltedRectStdDev_32f_C1R(const float* pSrc, int32_t srcStep, const double* pSqr,
                                                  int32_t sqrStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize,
                                                  OzkBox rect) {
    return rectStdDev<Tilted32f>(pSrc, srcStep, pSqr, sqrStep, pDst, dstStep, roiSize, rect, 0);
}
OZK_EXPORT OzkResult ozkiTiltedRectStdDev_32s32f_C1R(const int32_t* pSrc, int32_t srcStep, const double* pSqr,
                                                     int32_t sqrStep, float* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBox rect) {
    return rectStdDev<Tilted32s32f>(pSrc, srcStep, pSqr, sqrStep, pDst, dstStep, roiSize, rect, 0);
}
OZK_EXPORT OzkResult ozkiTiltedRectStdDev_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep, const int32_t* pSqr,
                                                     int32_t sqrStep, int32_t* pDst, int32_t dstStep,
                                                     OzkRoiSize roiSize, OzkBox rect, int32_t scaleFactor) {
    return rectStdDev<Tilted32s>(pSrc, srcStep, pSqr, sqrStep, pDst, dstStep, roiSize, rect, scaleFactor);
}

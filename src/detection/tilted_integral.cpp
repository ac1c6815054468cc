// 45-degree tilted integral and squared-integral tables.
//
// Table row Y (source row Y - 2) comes from rows Y - 1 and Y - 2 only:
//   T(x, Y) = T(x - 1, Y - 1) + T(x + 1, Y - 1) - T(x, Y - 2) + s(x - 1) + s(x)   for 1 <= x < w,
// the last column takes s(w - 1) alone and the two border columns copy the row above. The middle
// columns go four at a time: 32s in wrapping 32-bit lanes, 32f and 64f in double lanes in the
// fixed order of the scalar elements, so both paths agree bit for bit.
#include <immintrin.h>

#include <type_traits>

#include "detection/integral.h"
#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Middle element of the sum table from the neighbours above and the two pixels.
OZK_INLINE int32_t tiltedSum(int32_t l, int32_t r, int32_t c, uint32_t p0, uint32_t p1) {
    // The unsigned casts make overflow wrap modulo 2^32, where signed overflow would be undefined.
    // A difference of wrapped corners is still exact when the true difference fits in 32 bits.
    return int32_t(uint32_t(l) + uint32_t(r) - uint32_t(c) + p0 + p1);
}
// The additions run as l - c + r + p0 + p1 in double, with a single rounding to float at the end.
// The double lanes in tiltedRows8u repeat this order step by step; changing one side alone can
// make a column's value depend on whether it fell in a vector step.
OZK_INLINE float tiltedSum(float l, float r, float c, uint32_t p0, uint32_t p1) {
    return float((((double(l) - double(c)) + double(r)) + double(p0)) + double(p1));
}
// Last column: only s(w - 1).
OZK_INLINE int32_t tiltedLastSum(int32_t l, int32_t r, int32_t c, uint32_t p) {
    return int32_t(uint32_t(l) + uint32_t(r) - uint32_t(c) + p);
}
// The order differs from the middle columns: the pixel comes first and c is subtracted last. No
// vector path computes this column, so this line alone fixes its rounding.
OZK_INLINE float tiltedLastSum(float l, float r, float c, uint32_t p) {
    return float(((double(p) + double(l)) + double(r)) - double(c));
}
// Squared tables take the pixel squares already added (exactly).
OZK_INLINE int32_t tiltedSquares(int32_t l, int32_t r, int32_t c, uint32_t sq) {
    return int32_t(uint32_t(l) + uint32_t(r) - uint32_t(c) + sq);
}
// Same order as the double lanes of the squared table: squares, + l, - c, + r.
OZK_INLINE double tiltedSquares(double l, double r, double c, uint32_t sq) {
    return ((double(sq) + l) - c) + r;
}
OZK_INLINE double tiltedLastSquares(double l, double r, double c, uint32_t sq) {
    return ((double(sq) + l) + r) - c;
}
// Wrapping integer addition gives one result in any order, so the last column can share the middle
// formula; the double form above cannot.
OZK_INLINE int32_t tiltedLastSquares(int32_t l, int32_t r, int32_t c, uint32_t sq) {
    return tiltedSquares(l, r, c, sq);
}

OZK_INLINE __m128i pixels4(const uint8_t* p) { return simd::widen8u32(simd::loadLow32(p)); }

// Fills h + 2 rows of w + 2 entries. Rows must be made top to bottom, since each one reads the two
// finished before it. Needs w >= 1, because the last column reads s[w - 1].
template <class S, class Q>
void tiltedRows8u(const uint8_t* pSrc, int32_t srcStep, S* pDst, int32_t dstStep, Q* pSqr, int32_t sqrStep,
                  int32_t w, int32_t h, S sumStart, Q sqrStart) {
    constexpr bool kSquares = !std::is_same_v<Q, NoSquareTable>;
    // Two constant rows seed the recurrence. A start value k passes through as k + k - k = k, so
    // it offsets the whole table (up to rounding in floating point) and cancels in the alternating
    // corner sum of a box.
    for (int32_t y = 0; y < 2; ++y) {
        fillTableRow(tableRow(pDst, dstStep, y), w + 2, sumStart);
        if constexpr (kSquares) fillTableRow(tableRow(pSqr, sqrStep, y), w + 2, sqrStart);
    }
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* s = tableRow(pSrc, srcStep, y);
        const S* a1 = tableRow(pDst, dstStep, y + 1);
        const S* a2 = tableRow(pDst, dstStep, y);
        S* d = tableRow(pDst, dstStep, y + 2);
        // The border takes its inner neighbour from the row above. For w = 2, start 0 and source
        // rows {10, 20} and {1, 2}, table row 2 is {0, 30, 20, 0} and row 3 is {30, 0 + 20 - 0 + 1
        // + 2 = 23, 30 + 0 - 0 + 2 = 32, 20}.
        d[0] = a1[1];
        int32_t x = 1;
        // Column w has its own formula, so a step may cover at most column w - 1. With w = 10 the
        // steps start at 1 and 5, the scalar loop does column 9 and column 10 follows alone; below
        // w = 5 no vector step runs.
        for (; x + 4 <= w; x += 4) {
            const __m128i p0 = pixels4(s + x - 1), p1 = pixels4(s + x);
            if constexpr (std::is_same_v<S, int32_t>) {
                const __m128i v = _mm_add_epi32(_mm_sub_epi32(_mm_add_epi32(simd::loadu(a1 + x - 1), simd::loadu(a1 + x + 1)),
                                                              simd::loadu(a2 + x)),
                                                _mm_add_epi32(p0, p1));
                simd::storeu(d + x, v);
            } else {
                const __m256d l = _mm256_cvtps_pd(simd::loadu4f(a1 + x - 1));
                const __m256d r = _mm256_cvtps_pd(simd::loadu4f(a1 + x + 1));
                const __m256d c = _mm256_cvtps_pd(simd::loadu4f(a2 + x));
                __m256d v = _mm256_add_pd(_mm256_sub_pd(l, c), r);
                v = _mm256_add_pd(_mm256_add_pd(v, _mm256_cvtepi32_pd(p0)), _mm256_cvtepi32_pd(p1));
                simd::storeu4f(d + x, _mm256_cvtpd_ps(v));
            }
        }
        for (; x < w; ++x) d[x] = tiltedSum(a1[x - 1], a1[x + 1], a2[x], s[x - 1], s[x]);
        d[w] = tiltedLastSum(a1[w - 1], a1[w + 1], a2[w], s[w - 1]);
        // The next row reads this entry as the right neighbour of its column w, just as its column
        // 1 reads entry 0.
        d[w + 1] = a1[w];

        if constexpr (kSquares) {
            const Q* b1 = tableRow(pSqr, sqrStep, y + 1);
            const Q* b2 = tableRow(pSqr, sqrStep, y);
            Q* q = tableRow(pSqr, sqrStep, y + 2);
            q[0] = b1[1];
            x = 1;
            for (; x + 4 <= w; x += 4) {
                const __m128i p0 = pixels4(s + x - 1), p1 = pixels4(s + x);
                // The sum of two squares is at most 2 * 255 * 255 = 130050, so it fits a signed
                // 32-bit lane and converts to double exactly.
                const __m128i sq = _mm_add_epi32(_mm_mullo_epi32(p0, p0), _mm_mullo_epi32(p1, p1));
                if constexpr (std::is_same_v<Q, int32_t>) {
                    const __m128i v = _mm_add_epi32(
                        _mm_sub_epi32(_mm_add_epi32(simd::loadu(b1 + x - 1), simd::loadu(b1 + x + 1)), simd::loadu(b2 + x)),
                        sq);
                    simd::storeu(q + x, v);
                } else {
                    __m256d v = _mm256_add_pd(_mm256_cvtepi32_pd(sq), simd::loadu4d(b1 + x - 1));
                    v = _mm256_add_pd(_mm256_sub_pd(v, simd::loadu4d(b2 + x)), simd::loadu4d(b1 + x + 1));
                    simd::storeu4d(q + x, v);
                }
            }
            for (; x < w; ++x) {
                const uint32_t p0 = s[x - 1], p1 = s[x];
                q[x] = tiltedSquares(b1[x - 1], b1[x + 1], b2[x], p0 * p0 + p1 * p1);
            }
            const uint32_t pl = s[w - 1];
            q[w] = tiltedLastSquares(b1[w - 1], b1[w + 1], b2[w], pl * pl);
            q[w + 1] = b1[w];
        }
    }
}

template <class S, class Q>
OzkResult tiltedIntegral(const uint8_t* pSrc, int32_t srcStep, S* pDst, int32_t dstStep, Q* pSqr, int32_t sqrStep,
                         OzkRoiSize roi, S sumStart, Q sqrStart) {
    // A size of 0 tells the check to leave out the squared table.
    constexpr int32_t kSqrBytes = std::is_same_v<Q, NoSquareTable> ? 0 : int32_t(sizeof(Q));
    // The 2 is the extra table columns, one border on each side of the w computed ones.
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 1, pDst, dstStep, pSqr, sqrStep, kSqrBytes, roi, 2); r != 0)
        return r;
    tiltedRows8u<S, Q>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roi.width, roi.height, sumStart, sqrStart);
    return ozkResultNoError;
}

}  // namespace

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiTiltedIntegral_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, float sumStart) {
    // One empty object serves as both the table pointer and the start value; the squared-table
    // code is compiled out for this type, so neither is read.
    NoSquareTable none;
    return tiltedIntegral<float, NoSquareTable>(pSrc, srcStep, pDst, dstStep, &none, 0, roiSize, sumStart, none);
}

OZK_EXPORT OzkResult ozkiTiltedIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, int32_t sumStart) {
    NoSquareTable none;
    return tiltedIntegral<int32_t, NoSquareTable>(pSrc, srcStep, pDst, dstStep, &none, 0, roiSize, sumStart, none);
}

// Squares go to double because float holds consecutive integers only up to 2^24, which about 258
// pixels of value 255 already reach.
OZK_EXPORT OzkResult ozkiTiltedSqrIntegral_8u32f64f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                        int32_t dstStep, double* pSqr, int32_t sqrStep,
                                                        OzkRoiSize roiSize, float sumStart, double sqrStart) {
    return tiltedIntegral<float, double>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roiSize, sumStart, sqrStart);
}

OZK_EXPORT OzkResult ozkiTiltedSqrIntegral_8u32s64f_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                                        int32_t dstStep, double* pSqr, int32_t sqrStep,
                                                        OzkRoiSize roiSize, int32_t sumStart, double sqrStart) {
    return tiltedIntegral<int32_t, double>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roiSize, sumStart,
                                           sqrStart);
}

// Squares wrap in 32 bits here: from a start of 0, an entry passes INT32_MAX once it covers 33026
// pixels of value 255. Box differences stay right while the box's own sum of squares fits.
OZK_EXPORT OzkResult ozkiTiltedSqrIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                                     int32_t dstStep, int32_t* pSqr, int32_t sqrStep,
                                                     OzkRoiSize roiSize, int32_t sumStart, int32_t sqrStart) {
    return tiltedIntegral<int32_t, int32_t>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roiSize, sumStart,
                                            sqrStart);
}

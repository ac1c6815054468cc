// Upright integral and squared-integral tables.
//
// One row template over the sum element (exact 32-bit integer row sums, stored as wrapping
// int32 or rounded once to float) and the squared table (none, 64f or wrapping 32s). Eight source
// pixels at a time: a prefix sum in 16-bit lanes, widened to 32 bits and offset by the running row
// sum; squares get their own 32-bit prefix. The 64f squares add an exact chunk prefix to the exact
// running sum in double, so every path gives the elements of the one-pixel loop bit for bit.
#include "detection/integral.h"

#include <immintrin.h>

#include <type_traits>

#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Prefix sums of eight 16-bit lanes.
OZK_INLINE __m128i prefix8x16(__m128i v) {
    // Shifts by one, two and four lanes double the span summed each time. Lanes 1 to 8 become 1,
    // 3, 5, 7, 9, 11, 13, 15, then 1, 3, 6, 10, 14, 18, 22, 26, then 1, 3, 6, 10, 15, 21, 28, 36.
    // Eight bytes reach at most 2040, far below the 16-bit limit.
    v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
    return _mm_add_epi16(v, _mm_slli_si128(v, 8));
}

// Prefix sums of four 32-bit lanes.
OZK_INLINE __m128i prefix4x32(__m128i v) {
    // Four lanes need two steps: 1, 2, 3, 4 become 1, 3, 5, 7 and then 1, 3, 6, 10.
    v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
    return _mm_add_epi32(v, _mm_slli_si128(v, 8));
}

// Copies the top lane to all four. After a prefix sum that lane is the total so far, ready to be
// added to the next lanes.
OZK_INLINE __m128i lastLane32(__m128i v) { return _mm_shuffle_epi32(v, 0xFF); }

OZK_INLINE __m256d lastLane64(__m256d v) {
    // Two steps, because the in-lane permute cannot cross the 128-bit halves: (a, b, c, d) becomes
    // (c, d, c, d), then (d, d, d, d).
    const __m256d hi = _mm256_permute2f128_pd(v, v, 0x11);
    return _mm256_permute_pd(hi, 0xF);
}

// One table element from the exact row sum and the element above.
OZK_INLINE int32_t sumElement(uint32_t rowSum, int32_t above) { return int32_t(rowSum + uint32_t(above)); }
// The row sum goes through int32_t to match _mm256_cvtepi32_ps in the chunk loop; converting the
// unsigned value directly would differ from 2^31 upwards.
OZK_INLINE float sumElement(uint32_t rowSum, float above) { return float(int32_t(rowSum)) + above; }

// Fills a table one row and one column larger than the source: each element is the start value
// plus all pixels above and to the left. Source rows 1 2 and 3 4 with sumStart 10 give 10 10 10,
// then 10 11 13, then 10 14 20. With Q as NoSquareTable the square code is compiled out and pSqr
// is not read.
template <class S, class Q>
void integralRows8u(const uint8_t* pSrc, int32_t srcStep, S* pDst, int32_t dstStep, Q* pSqr,
                    int32_t sqrStep, int32_t tableWidth, int32_t tableHeight, S sumStart, Q sqrStart) {
    constexpr bool kSquares = !std::is_same_v<Q, NoSquareTable>;
    const int32_t w = tableWidth - 1;
    // The start value enters through this row and column 0 and is not part of the row sums, so it
    // is counted once per element.
    fillTableRow(pDst, tableWidth, sumStart);
    if constexpr (kSquares) fillTableRow(pSqr, tableWidth, sqrStart);
    for (int32_t y = 0; y + 1 < tableHeight; ++y) {
        const uint8_t* s = tableRow(pSrc, srcStep, y);
        // This is the row finished in the previous step, so rows have to be built from top to
        // bottom.
        const S* a = tableRow(pDst, dstStep, y);
        S* d = tableRow(pDst, dstStep, y + 1);
        d[0] = sumStart;
        [[maybe_unused]] const Q* qa = nullptr;
        [[maybe_unused]] Q* qd = nullptr;
        if constexpr (kSquares) {
            qa = tableRow(pSqr, sqrStep, y);
            qd = tableRow(pSqr, sqrStep, y + 1);
            qd[0] = sqrStart;
        }
        // The carries cover the current row alone and restart at zero, since earlier rows are
        // already contained in the row above.
        __m128i carry = _mm_setzero_si128();
        __m128i qCarry = _mm_setzero_si128();
        __m256d qCarryD = _mm256_setzero_pd();
        int32_t x = 0;
        // Only full groups of eight, so the load stays inside the source row and the stores to x +
        // 1 through x + 8 end at column w at the latest.
        for (; x + 8 <= w; x += 8) {
            const __m128i px = simd::widenLo8u16(simd::loadLow64(s + x));
            const __m128i p = prefix8x16(px);
            // One carry serves both halves because p already runs across all eight pixels. After a
            // first chunk of 255s the carry is 2040, and the next chunk's first lane becomes 2295.
            const __m128i lo = _mm_add_epi32(simd::widenLo16u32(p), carry);
            const __m128i hi = _mm_add_epi32(simd::widenHi16u32(p), carry);
            carry = lastLane32(hi);
            if constexpr (std::is_same_v<S, int32_t>) {
                simd::storeu(d + x + 1, _mm_add_epi32(lo, simd::loadu(a + x + 1)));
                simd::storeu(d + x + 5, _mm_add_epi32(hi, simd::loadu(a + x + 5)));
            } else {
                // The integer sum is complete before it is converted, so there is one rounding for
                // the conversion and one for adding the row above, as in sumElement.
                simd::storeu8f(d + x + 1,
                               _mm256_add_ps(_mm256_cvtepi32_ps(simd::join(lo, hi)), simd::loadu8f(a + x + 1)));
            }
            if constexpr (kSquares) {
                const __m128i w0 = simd::widenLo16u32(px), w1 = simd::widenHi16u32(px);
                const __m128i qlo = prefix4x32(_mm_mullo_epi32(w0, w0));
                // Squares reach 65025 and are summed in two groups of four, so the upper group
                // must still add the total of the lower one.
                const __m128i qhi = _mm_add_epi32(prefix4x32(_mm_mullo_epi32(w1, w1)), lastLane32(qlo));
                if constexpr (std::is_same_v<Q, double>) {
                    // A chunk prefix is at most 8 * 65025 = 520200, so the signed conversion to
                    // double is exact. The carry stays apart from the row above, which may hold a
                    // fractional sqrStart.
                    const __m256d dlo = _mm256_add_pd(_mm256_cvtepi32_pd(qlo), qCarryD);
                    const __m256d dhi = _mm256_add_pd(_mm256_cvtepi32_pd(qhi), qCarryD);
                    qCarryD = lastLane64(dhi);
                    simd::storeu4d(qd + x + 1, _mm256_add_pd(dlo, simd::loadu4d(qa + x + 1)));
                    simd::storeu4d(qd + x + 5, _mm256_add_pd(dhi, simd::loadu4d(qa + x + 5)));
                } else {
                    // Additions wrap modulo 2^32, the same as the unsigned arithmetic of the
                    // one-pixel loop.
                    const __m128i lo2 = _mm_add_epi32(qlo, qCarry), hi2 = _mm_add_epi32(qhi, qCarry);
                    qCarry = lastLane32(hi2);
                    simd::storeu(qd + x + 1, _mm_add_epi32(lo2, simd::loadu(qa + x + 1)));
                    simd::storeu(qd + x + 5, _mm_add_epi32(hi2, simd::loadu(qa + x + 5)));
                }
            }
        }
        // All lanes of a carry are equal, so the lowest one gives the sum to continue from. For
        // rows under eight pixels it is still zero.
        uint32_t r = uint32_t(_mm_cvtsi128_si32(carry));
        [[maybe_unused]] uint32_t q32 = uint32_t(_mm_cvtsi128_si32(qCarry));
        [[maybe_unused]] double q64 = _mm256_cvtsd_f64(qCarryD);
        for (; x < w; ++x) {
            const uint32_t v = s[x];
            r += v;
            d[x + 1] = sumElement(r, a[x + 1]);
            if constexpr (std::is_same_v<Q, double>) {
                q64 = q64 + double(v * v);
                // The running sum is completed first and the row above added last, in the same
                // order as the chunk loop; another grouping could round differently.
                qd[x + 1] = q64 + qa[x + 1];
            } else if constexpr (std::is_same_v<Q, int32_t>) {
                q32 += v * v;
                qd[x + 1] = int32_t(q32 + uint32_t(qa[x + 1]));
            }
        }
    }
}

// The 32f source: single-precision row sums, one pixel at a time in row order.
void integralRows32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t w, int32_t h) {
    // The border is fixed at zero here, as this variant takes no start value.
    fillTableRow(pDst, w + 1, 0.0f);
    for (int32_t y = 0; y < h; ++y) {
        const float* s = tableRow(pSrc, srcStep, y);
        const float* a = tableRow(pDst, dstStep, y);
        float* d = tableRow(pDst, dstStep, y + 1);
        d[0] = 0.0f;
        float r = 0.0f;
        for (int32_t x = 0; x < w; ++x) {
            // Each float addition rounds, so the result depends on this left-to-right order;
            // summing in chunks could change the low bits.
            r = r + s[x];
            d[x + 1] = r + a[x + 1];
        }
    }
}

}  // namespace

// Shared argument test for the table functions. srcBytes and sqrBytes are element sizes, while
// sums are 4 bytes in both the float and int32 forms. sqrBytes 0 means no squared table, and pSqr
// may then be null. For width 10 and extra 1, a sum row needs 11 entries or 44 bytes, and a 64f
// square row 88.
OzkResult checkIntegralTables(const void* pSrc, int32_t srcStep, int32_t srcBytes, const void* pDst,
                                   int32_t dstStep, const void* pSqr, int32_t sqrStep, int32_t sqrBytes,
                                   OzkRoiSize roi, int32_t extra) {
    // The tables hold `extra` entries more per row than the ROI.
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, rowBytes(roi.width, srcBytes), srcBytes},
                                      {pDst, dstStep, rowBytes(roi.width, 4) + 4 * extra, 4},
                                      {pSqr, sqrStep, rowBytes(roi.width, sqrBytes) + int64_t(sqrBytes) * extra,
                                       sqrBytes, sqrBytes != 0}});
        r != ozkResultNoError)
        return r;
    // And `extra` rows more: a table of more than INT32_MAX rows has no 32-bit height.
    return fitsInt32(int64_t(roi.height) + extra) ? ozkResultNoError : ozkResultBadSize;
}

// tw and th are the table's size, one more than the source in each direction. Like the other
// kernels here it tests nothing, so callers must have validated pointers, steps and sizes.
void integralKernel_8u32f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t tw,
                          int32_t th, float sumStart) {
    // A placeholder that fills both the table pointer and the start value; its type is what
    // switches the square code off.
    NoSquareTable none;
    integralRows8u<float, NoSquareTable>(pSrc, srcStep, pDst, dstStep, &none, 0, tw, th, sumStart, none);
}
void integralKernel_8u32s(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, int32_t tw,
                          int32_t th, int32_t sumStart) {
    NoSquareTable none;
    integralRows8u<int32_t, NoSquareTable>(pSrc, srcStep, pDst, dstStep, &none, 0, tw, th, sumStart, none);
}
// The sums are rounded to float, while the squares are kept in double, which is exact for integers
// up to 2^53.
void sqrIntegralKernel_8u32f64f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                double* pSqr, int32_t sqrStep, int32_t tw, int32_t th, float sumStart,
                                double sqrStart) {
    integralRows8u<float, double>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, tw, th, sumStart, sqrStart);
}
void sqrIntegralKernel_8u32s64f(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                double* pSqr, int32_t sqrStep, int32_t tw, int32_t th, int32_t sumStart,
                                double sqrStart) {
    integralRows8u<int32_t, double>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, tw, th, sumStart, sqrStart);
}

}  // namespace ozk

using namespace ozk;

OZK_EXPORT OzkResult ozkiIntegral_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize) {
    // The null pointer with sqrBytes 0 tells the check that there is no squared table.
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 4, pDst, dstStep, nullptr, 0, 0, roiSize, 1); r != 0) return r;
    // Takes the ROI size itself, unlike the 8u kernels, which take the table size.
    integralRows32f(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height);
    return ozkResultNoError;
}

// Float elements hold whole numbers exactly up to 2^24 = 16777216; larger sums may lose their low
// bits.
OZK_EXPORT OzkResult ozkiIntegral_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, float sumStart) {
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 1, pDst, dstStep, nullptr, 0, 0, roiSize, 1); r != 0) return r;
    // The height plus 1 cannot overflow, because checkIntegralTables has already rejected a height
    // of INT32_MAX.
    integralKernel_8u32f(pSrc, srcStep, pDst, dstStep, roiSize.width + 1, roiSize.height + 1, sumStart);
    return ozkResultNoError;
}

// Sums wrap past INT32_MAX, yet the difference of four corners still gives the right box sum if
// that sum itself fits in int32.
OZK_EXPORT OzkResult ozkiIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                            int32_t dstStep, OzkRoiSize roiSize, int32_t sumStart) {
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 1, pDst, dstStep, nullptr, 0, 0, roiSize, 1); r != 0) return r;
    integralKernel_8u32s(pSrc, srcStep, pDst, dstStep, roiSize.width + 1, roiSize.height + 1, sumStart);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiSqrIntegral_8u32f64f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                  int32_t dstStep, double* pSqr, int32_t sqrStep,
                                                  OzkRoiSize roiSize, float sumStart, double sqrStart) {
    // The 8 is the size of a double, so pSqr and sqrStep are checked against 64f rows.
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 1, pDst, dstStep, pSqr, sqrStep, 8, roiSize, 1); r != 0)
        return r;
    sqrIntegralKernel_8u32f64f(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roiSize.width + 1,
                               roiSize.height + 1, sumStart, sqrStart);
    return ozkResultNoError;
}

OZK_EXPORT OzkResult ozkiSqrIntegral_8u32s64f_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                                  int32_t dstStep, double* pSqr, int32_t sqrStep,
                                                  OzkRoiSize roiSize, int32_t sumStart, double sqrStart) {
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 1, pDst, dstStep, pSqr, sqrStep, 8, roiSize, 1); r != 0)
        return r;
    // Same squares as the 32f64f form, but the sums wrap instead of being rounded.
    sqrIntegralKernel_8u32s64f(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roiSize.width + 1,
                               roiSize.height + 1, sumStart, sqrStart);
    return ozkResultNoError;
}

// The squares are 32-bit too and wrap much sooner than the sums: from sqrStart 0, 33025 pixels of
// 255 still fit in int32, and one more goes past it.
OZK_EXPORT OzkResult ozkiSqrIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                               int32_t dstStep, int32_t* pSqr, int32_t sqrStep,
                                               OzkRoiSize roiSize, int32_t sumStart, int32_t sqrStart) {
    // Squares take 4 bytes per entry here, not 8 as in the 64f forms.
    if (OzkResult r = checkIntegralTables(pSrc, srcStep, 1, pDst, dstStep, pSqr, sqrStep, 4, roiSize, 1); r != 0)
        return r;
    integralRows8u<int32_t, int32_t>(pSrc, srcStep, pDst, dstStep, pSqr, sqrStep, roiSize.width + 1,
                                     roiSize.height + 1, sumStart, sqrStart);
    return ozkResultNoError;
}

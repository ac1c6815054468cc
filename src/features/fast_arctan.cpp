// Fast arctangent in degrees: t = min(|x|, |y|) / max(|x|, |y|, 1e-8) through a refined reciprocal
// estimate, a quadratic in t, and the octant, half-plane and lower-half fix-ups. Pairs of very large
// or very small magnitudes are first scaled by a power of two into the range where the reciprocal's
// arithmetic holds.
#include <cstdint>
#include <cstring>

#include "features/feature_kernels.h"
#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// mask ? c - a : a.
OZK_INLINE __m256 flipWhere(__m256 mask, __m256 a, float c) {
    return simd::select8f(mask, _mm256_sub_ps(_mm256_set1_ps(c), a), a);
}

// The magnitudes for which the reciprocal and its Newton step hold: from the divisor's floor up to
// 2^62 (beyond about 2^64 the square of the reciprocal leaves the normal range; below the floor the
// floor, not the larger magnitude, would divide).
constexpr float kAtanRangeHigh = 0x1p62f;

// Lanes whose pair needs scaling: its larger magnitude m is below the floor (but not 0) or above
// 2^62 (infinities included).
OZK_INLINE __m256 outOfRange(__m256 y, __m256 x) {
    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256 m = _mm256_max_ps(_mm256_andnot_ps(sign, x), _mm256_andnot_ps(sign, y));
    const __m256 below = _mm256_and_ps(_mm256_cmp_ps(m, _mm256_set1_ps(kAtanFloor), _CMP_LT_OQ),
                                       _mm256_cmp_ps(m, _mm256_setzero_ps(), _CMP_GT_OQ));
    return _mm256_or_ps(below, _mm256_cmp_ps(m, _mm256_set1_ps(kAtanRangeHigh), _CMP_GT_OQ));
}

// Brings pairs whose larger magnitude lies outside [kAtanFloor, 2^62] into that range by one power
// of two per pair, which keeps the quotient of the two: below it by 2^64, twice if needed (exact;
// the smallest subnormal reaches 2^-21), above it by 2^-80 (exact for the larger value; the smaller
// one loses only bits far below the result). An infinite magnitude counts as 1 and a finite one
// beside it as 0, so an infinity beside a finite value gives its axis and two infinities the
// diagonal. Pairs inside the range are multiplied by 1 and keep their bits; (0, 0) stays (0, 0).
OZK_INLINE void scaleIntoRange(__m256& ax, __m256& ay) {
    const __m256 one = _mm256_set1_ps(1.0f), inf = _mm256_set1_ps(__builtin_inff());
    const __m256 infinite = _mm256_cmp_ps(_mm256_max_ps(ax, ay), inf, _CMP_EQ_OQ);
    ax = simd::select8f(infinite, _mm256_and_ps(_mm256_cmp_ps(ax, inf, _CMP_EQ_OQ), one), ax);
    ay = simd::select8f(infinite, _mm256_and_ps(_mm256_cmp_ps(ay, inf, _CMP_EQ_OQ), one), ay);
    for (int pass = 0; pass < 2; ++pass) {
        const __m256 small = _mm256_cmp_ps(_mm256_max_ps(ax, ay), _mm256_set1_ps(kAtanFloor), _CMP_LT_OQ);
        const __m256 s = simd::select8f(small, _mm256_set1_ps(0x1p64f), one);
        ax = _mm256_mul_ps(ax, s);
        ay = _mm256_mul_ps(ay, s);
    }
    const __m256 large = _mm256_cmp_ps(_mm256_max_ps(ax, ay), _mm256_set1_ps(kAtanRangeHigh), _CMP_GT_OQ);
    const __m256 s = simd::select8f(large, _mm256_set1_ps(0x1p-80f), one);
    ax = _mm256_mul_ps(ax, s);
    ay = _mm256_mul_ps(ay, s);
}

// The two halves of one group of eight lanes (the four-lane form is the low half of the same
// arithmetic). atanQuotient: t = min / max(max, floor) through the refined reciprocal, from the
// magnitudes; `m` receives the larger magnitude. atanAngle: the quadratic in t and the three
// fix-ups, from the magnitudes and the signed values.
OZK_INLINE __m256 atanQuotient(__m256 ax, __m256 ay, __m256& m) {
    const __m256 lo = _mm256_min_ps(ax, ay);
    m = _mm256_max_ps(ax, ay);
    const __m256 d = _mm256_max_ps(m, _mm256_set1_ps(kAtanFloor));
    const __m256 r = _mm256_rcp_ps(d);
    // r' = 2r - d r^2
    const __m256 rr = _mm256_sub_ps(_mm256_add_ps(r, r), _mm256_mul_ps(d, _mm256_mul_ps(r, r)));
    return _mm256_mul_ps(lo, rr);
}
OZK_INLINE __m256 atanAngle(__m256 t, __m256 ax, __m256 ay, __m256 y, __m256 x) {
    __m256 a = _mm256_mul_ps(t, _mm256_add_ps(_mm256_mul_ps(t, _mm256_set1_ps(kAtanC2)), _mm256_set1_ps(kAtanC1)));
    a = _mm256_sub_ps(a, _mm256_set1_ps(kAtanC0));
    const __m256 zero = _mm256_setzero_ps();
    a = flipWhere(_mm256_cmp_ps(ax, ay, _CMP_LT_OQ), a, 90.0f);
    a = flipWhere(_mm256_cmp_ps(x, zero, _CMP_LT_OQ), a, 180.0f);
    a = flipWhere(_mm256_cmp_ps(y, zero, _CMP_LT_OQ), a, 360.0f);
    return a;
}

// One group of eight lanes; Scale runs scaleIntoRange first.
template <bool Scale>
OZK_INLINE __m256 fastArctan8(__m256 y, __m256 x) {
    __m256 ax = simd::abs8f(x), ay = simd::abs8f(y), m;
    if constexpr (Scale) scaleIntoRange(ax, ay);
    return atanAngle(atanQuotient(ax, ay, m), ax, ay, y, x);
}

OZK_INLINE __m256 fastArctanGroup(__m256 y, __m256 x) {
    return simd::noLane8f(outOfRange(y, x)) ? fastArctan8<false>(y, x) : fastArctan8<true>(y, x);
}

// Sixteen lanes from i: two independent groups, one range test for both.
OZK_INLINE void fastArctan16(const float* y, const float* x, float* dst, int32_t i) {
    const __m256 y0 = simd::loadu8f(y + i), x0 = simd::loadu8f(x + i);
    const __m256 y1 = simd::loadu8f(y + i + 8), x1 = simd::loadu8f(x + i + 8);
    if (simd::noLane8f(_mm256_or_ps(outOfRange(y0, x0), outOfRange(y1, x1)))) {
        simd::storeu8f(dst + i, fastArctan8<false>(y0, x0));
        simd::storeu8f(dst + i + 8, fastArctan8<false>(y1, x1));
    } else {
        simd::storeu8f(dst + i, fastArctan8<true>(y0, x0));
        simd::storeu8f(dst + i + 8, fastArctan8<true>(y1, x1));
    }
}

// Lanes per block of the unchecked pass.
constexpr int32_t kAtanBlock = 64;

// True when the n elements from a and from b share an address.
OZK_INLINE bool overlap(const float* a, const float* b, int32_t n) {
    const auto pa = reinterpret_cast<std::uintptr_t>(a), pb = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = std::uintptr_t(n) * sizeof(float);
    return pa < pb + bytes && pb < pa + bytes;
}

}  // namespace

void fastArctanKernel_32f(const float* y, const float* x, float* dst, int32_t n) {
    int32_t i = 0;
    if (!overlap(dst, y, n) && !overlap(dst, x, n)) {
        // Blocks written unscaled first, in two passes (the quotients into a block of the stack,
        // then the angles: the shorter chains of dependent operations keep more groups in
        // flight), with the range test of outOfRange gathered on the way: `low` keeps the bits of
        // every larger magnitude below the floor (0 adds none), `high` the largest one (NaN left
        // out, as the test leaves it out). A block with a pair outside the range is then written
        // again, sixteen lanes a step, as if it had not been written.
        const __m256 floorV = _mm256_set1_ps(kAtanFloor);
        alignas(32) float quotients[kAtanBlock];
        for (; i + kAtanBlock <= n; i += kAtanBlock) {
            __m256 low = _mm256_setzero_ps(), high = _mm256_setzero_ps();
            for (int32_t j = 0; j < kAtanBlock; j += 8) {
                __m256 m;
                const __m256 ax = simd::abs8f(simd::loadu8f(x + i + j));
                const __m256 ay = simd::abs8f(simd::loadu8f(y + i + j));
                const __m256 t = atanQuotient(ax, ay, m);
                simd::store8f(quotients + j, t);
                low = _mm256_or_ps(low, _mm256_and_ps(_mm256_cmp_ps(m, floorV, _CMP_LT_OQ), m));
                high = _mm256_max_ps(m, high);
            }
            for (int32_t j = 0; j < kAtanBlock; j += 8) {
                const __m256 vy = simd::loadu8f(y + i + j), vx = simd::loadu8f(x + i + j);
                simd::storeu8f(dst + i + j,
                               atanAngle(simd::load8f(quotients + j), simd::abs8f(vx), simd::abs8f(vy), vy, vx));
            }
            const __m256i bad = _mm256_castps_si256(
                _mm256_or_ps(low, _mm256_cmp_ps(high, _mm256_set1_ps(kAtanRangeHigh), _CMP_GT_OQ)));
            if (_mm256_testz_si256(bad, bad) == 0)
                for (int32_t j = i; j < i + kAtanBlock; j += 16) fastArctan16(y, x, dst, j);
        }
    }
    for (; i + 16 <= n; i += 16) fastArctan16(y, x, dst, i);
    for (; i + 8 <= n; i += 8) simd::storeu8f(dst + i, fastArctanGroup(simd::loadu8f(y + i), simd::loadu8f(x + i)));
    if (i < n) {
        // The rest through a padded group whose unused lanes hold 1.0.
        alignas(32) float py[8] = {1, 1, 1, 1, 1, 1, 1, 1}, px[8] = {1, 1, 1, 1, 1, 1, 1, 1}, pd[8];
        const std::size_t rest = std::size_t(n - i) * sizeof(float);
        std::memcpy(py, y + i, rest);
        std::memcpy(px, x + i, rest);
        simd::store8f(pd, fastArctanGroup(simd::load8f(py), simd::load8f(px)));
        std::memcpy(dst + i, pd, rest);
    }
}

}  // namespace ozk

OZK_EXPORT OzkResult ozkibFastArctan_32f(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len) {
    if (ozk::anyNull(pSrcY, pSrcX, pDst)) return ozkResultNullPointer;
    if (len < 1) return ozkResultBadSize;
    ozk::fastArctanKernel_32f(pSrcY, pSrcX, pDst, len);
    return ozkResultNoError;
}

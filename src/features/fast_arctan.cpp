// Fast arctangent in degrees: t = min(|x|, |y|) / max(|x|, |y|, 1e-8) through a refined reciprocal
// estimate, a quadratic in t, and the octant, half-plane and lower-half fix-ups.
#include <cstring>

#include "features/feature_kernels.h"
#include "frame/checks.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// mask ? c - a : a in one blend instruction, written out: without AVX2 the compiler lowers the
// 256-bit blend intrinsic into per-lane branches.
OZK_INLINE __m256 flipWhere(__m256 mask, __m256 a, float c) {
    const __m256 flipped = _mm256_sub_ps(_mm256_set1_ps(c), a);
    __m256 r;
    __asm__("vblendvps %3, %2, %1, %0" : "=x"(r) : "x"(a), "x"(flipped), "x"(mask));
    return r;
}

// One group of eight lanes (the four-lane form is the low half of the same arithmetic).
OZK_INLINE __m256 fastArctan8(__m256 y, __m256 x) {
    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256 ax = _mm256_andnot_ps(sign, x), ay = _mm256_andnot_ps(sign, y);
    const __m256 lo = _mm256_min_ps(ax, ay);
    const __m256 d = _mm256_max_ps(_mm256_max_ps(ax, ay), _mm256_set1_ps(kAtanFloor));
    const __m256 r = _mm256_rcp_ps(d);
    // r' = 2r - d r^2
    const __m256 rr = _mm256_sub_ps(_mm256_add_ps(r, r), _mm256_mul_ps(d, _mm256_mul_ps(r, r)));
    const __m256 t = _mm256_mul_ps(lo, rr);
    __m256 a = _mm256_mul_ps(t, _mm256_add_ps(_mm256_mul_ps(t, _mm256_set1_ps(kAtanC2)), _mm256_set1_ps(kAtanC1)));
    a = _mm256_sub_ps(a, _mm256_set1_ps(kAtanC0));
    const __m256 zero = _mm256_setzero_ps();
    a = flipWhere(_mm256_cmp_ps(ax, ay, _CMP_LT_OQ), a, 90.0f);
    a = flipWhere(_mm256_cmp_ps(x, zero, _CMP_LT_OQ), a, 180.0f);
    a = flipWhere(_mm256_cmp_ps(y, zero, _CMP_LT_OQ), a, 360.0f);
    return a;
}

}  // namespace

void fastArctanKernel_32f(const float* y, const float* x, float* dst, int32_t n) {
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {  // two independent groups a step
        const __m256 a0 = fastArctan8(simd::loadu8f(y + i), simd::loadu8f(x + i));
        const __m256 a1 = fastArctan8(simd::loadu8f(y + i + 8), simd::loadu8f(x + i + 8));
        simd::storeu8f(dst + i, a0);
        simd::storeu8f(dst + i + 8, a1);
    }
    for (; i + 8 <= n; i += 8) simd::storeu8f(dst + i, fastArctan8(simd::loadu8f(y + i), simd::loadu8f(x + i)));
    if (i < n) {
        // The rest through a padded group whose unused lanes hold 1.0.
        alignas(32) float py[8] = {1, 1, 1, 1, 1, 1, 1, 1}, px[8] = {1, 1, 1, 1, 1, 1, 1, 1}, pd[8];
        const std::size_t rest = std::size_t(n - i) * sizeof(float);
        std::memcpy(py, y + i, rest);
        std::memcpy(px, x + i, rest);
        simd::store8f(pd, fastArctan8(simd::load8f(py), simd::load8f(px)));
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

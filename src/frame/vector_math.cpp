// Vector square roots.
#include "frame/vector_math.h"

#include <immintrin.h>

#include "frame/checks.h"

namespace ozk {

namespace {

constexpr uint32_t kFlagInvalid = 0x01, kFlagDenormal = 0x02, kFlagDivZero = 0x04, kFlagOverflow = 0x08,
                   kFlagUnderflow = 0x10, kFlagInexact = 0x20;
constexpr uint32_t kAllMasks = 0x1F80;

// Keeps the caller's MXCSR around the work: every exception masked and the flags that the
// estimate path would raise cleared while it runs; on exit the control bits and the invalid and
// divide-by-zero flags are the caller's, the other flags the caller's joined by the work's.
class SqrtStatusScope {
public:
    SqrtStatusScope() : saved_(_mm_getcsr()) {
        _mm_setcsr((saved_ | kAllMasks) & ~(kFlagInvalid | kFlagDenormal | kFlagDivZero | kFlagOverflow | kFlagUnderflow));
    }
    ~SqrtStatusScope() {
        constexpr uint32_t kJoined = kFlagDenormal | kFlagOverflow | kFlagUnderflow | kFlagInexact;
        _mm_setcsr(saved_ | (_mm_getcsr() & kJoined));
    }
    SqrtStatusScope(const SqrtStatusScope&) = delete;
    SqrtStatusScope& operator=(const SqrtStatusScope&) = delete;

private:
    uint32_t saved_;
};

// Exact root of one element; true when the input was below zero.
OZK_INLINE bool sqrtOne(const float* s, float* d) {
    const __m128 x = _mm_load_ss(s);
    _mm_store_ss(d, _mm_sqrt_ss(x));
    return _mm_movemask_ps(_mm_cmplt_ss(x, _mm_setzero_ps())) & 1;  // false for NaN
}

// Exact roots of 8 elements; lane bits of the inputs below zero.
OZK_INLINE int exact8(const float* s, float* d) {
    const __m256 x = _mm256_loadu_ps(s);
    _mm256_storeu_ps(d, _mm256_sqrt_ps(x));
    return _mm256_movemask_ps(_mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_LT_OQ));
}

OZK_INLINE int exact4(const float* s, float* d) {
    const __m128 x = _mm_loadu_ps(s);
    _mm_storeu_ps(d, _mm_sqrt_ps(x));
    return _mm_movemask_ps(_mm_cmplt_ps(x, _mm_setzero_ps()));
}

// One Newton step on the estimate r of 1/sqrt(x): y = (r * (x * r) - 3) * (-0.5 * x * r). The
// factor -0.5 * x * r is infinite or NaN exactly when the estimate cannot serve; it is returned.
OZK_INLINE __m256 newton(__m256 x, __m256& y) {
    const __m256 r = _mm256_rsqrt_ps(x);
    __m256 a = _mm256_mul_ps(x, r);
    __m256 b = _mm256_mul_ps(r, a);
    b = _mm256_sub_ps(b, _mm256_set1_ps(3.0f));
    a = _mm256_mul_ps(a, _mm256_set1_ps(-0.5f));
    y = _mm256_mul_ps(b, a);
    return a;
}

OZK_INLINE int exponentAllOnes(__m256 a) {
    const __m256 inf = _mm256_castsi256_ps(_mm256_set1_epi32(0x7F800000));
    return _mm256_movemask_ps(_mm256_cmp_ps(_mm256_and_ps(a, inf), inf, _CMP_EQ_OQ));
}

}  // namespace

int32_t vecSqrtKernel_32f(const float* pSrc, float* pDst, int32_t n) {
    SqrtStatusScope status;
    int negative = 0;
    const float* s = pSrc;
    float* d = pDst;
    // Head: single elements until the destination is 16-byte aligned (for a 4-byte-aligned one).
    while (n > 0 && (addressOf(d) & 12)) {
        negative |= sqrtOne(s++, d++);
        --n;
    }
    for (; n >= kSqrtBlock; n -= kSqrtBlock, s += kSqrtBlock, d += kSqrtBlock) {
        const __m256 x0 = _mm256_loadu_ps(s), x1 = _mm256_loadu_ps(s + 8);
        __m256 y0, y1;
        const __m256 a0 = newton(x0, y0), a1 = newton(x1, y1);
        if (exponentAllOnes(a0) | exponentAllOnes(a1)) {
            negative |= exact8(s, d) | exact8(s + 8, d + 8);
        } else {
            _mm256_storeu_ps(d, y0);
            _mm256_storeu_ps(d + 8, y1);
        }
    }
    if (n & 8) {
        negative |= exact8(s, d);
        s += 8, d += 8;
    }
    if (n & 4) {
        negative |= exact4(s, d);
        s += 4, d += 4;
    }
    for (int32_t k = 0; k < (n & 3); ++k) negative |= sqrtOne(s++, d++);
    return negative != 0;
}

OzkResult vecSqrt_32f(const float* pSrc, float* pDst, int32_t n) {
    if (anyNull(pSrc, pDst)) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    return vecSqrtKernel_32f(pSrc, pDst, n) ? ozkResultNegativeSqrtArgument : ozkResultNoError;
}

}  // namespace ozk

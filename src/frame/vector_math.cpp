// Vector square roots.
#include "frame/vector_math.h"
#include "frame/unaligned.h"

#include <immintrin.h>

#include <cmath>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"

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
    const __m128 x = _mm_set_ss(loadElement(s));
    storeElement(d, _mm_cvtss_f32(_mm_sqrt_ss(x)));
    return _mm_movemask_ps(_mm_cmplt_ss(x, _mm_setzero_ps())) & 1;  // false for NaN
}

// Exact roots of 8 elements; lane bits of the inputs below zero.
OZK_INLINE int exact8(const float* s, float* d) {
    const __m256 x = simd::loadu8f(s);
    simd::storeu8f(d, _mm256_sqrt_ps(x));
    return _mm256_movemask_ps(_mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_LT_OQ));
}

OZK_INLINE int exact4(const float* s, float* d) {
    const __m128 x = simd::loadu4f(s);
    simd::storeu4f(d, _mm_sqrt_ps(x));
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
        const __m256 x0 = simd::loadu8f(s), x1 = simd::loadu8f(s + 8);
        __m256 y0, y1;
        const __m256 a0 = newton(x0, y0), a1 = newton(x1, y1);
        if (exponentAllOnes(a0) | exponentAllOnes(a1)) {
            negative |= exact8(s, d) | exact8(s + 8, d + 8);
        } else {
            simd::storeu8f(d, y0);
            simd::storeu8f(d + 8, y1);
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

namespace {

// 1/sqrt(x) from the estimate with one Newton step: 0.5 * r * (3 - x * r * r).
OZK_INLINE __m256 rsqrtRefined(__m256 x) {
    const __m256 r = _mm256_rsqrt_ps(x);
    const __m256 c = _mm256_sub_ps(_mm256_set1_ps(3.0f), _mm256_mul_ps(_mm256_mul_ps(x, r), r));
    return _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(0.5f), r), c);
}

// Lanes whose value is a normal finite float above zero (where the estimate serves).
OZK_INLINE int notNormalPositive(__m256 v) {
    const __m256 ok = _mm256_and_ps(_mm256_cmp_ps(v, _mm256_set1_ps(1.17549435e-38f), _CMP_GE_OQ),
                                    _mm256_cmp_ps(v, _mm256_set1_ps(3.40282347e38f), _CMP_LE_OQ));
    return _mm256_movemask_ps(ok) ^ 0xFF;
}

// Eight interleaved complex values at p as their real and imaginary parts (in order).
OZK_INLINE void deinterleave(const float* p, __m256& re, __m256& im) {
    const __m256 v0 = simd::loadu8f(p), v1 = simd::loadu8f(p + 8);
    const __m256 a = _mm256_permute2f128_ps(v0, v1, 0x20), b = _mm256_permute2f128_ps(v0, v1, 0x31);
    re = _mm256_shuffle_ps(a, b, 0x88);
    im = _mm256_shuffle_ps(a, b, 0xDD);
}

OZK_INLINE void interleave(float* p, __m256 re, __m256 im) {
    const __m256 lo = _mm256_unpacklo_ps(re, im), hi = _mm256_unpackhi_ps(re, im);
    simd::storeu8f(p, _mm256_permute2f128_ps(lo, hi, 0x20));
    simd::storeu8f(p + 8, _mm256_permute2f128_ps(lo, hi, 0x31));
}

// Principal root of re + i im from a = re / 2, b = im / 2: t = |a| + |a + i b|, s = sqrt(t),
// w = |b| / s; (s, w) for re >= 0, (w, s) otherwise, the imaginary part negated for im < 0.
// Worked in double with hypot, so float parts neither overflow nor underflow on the way.
template <class F>
OZK_INLINE void complexRoot(F re, F im, F& outRe, F& outIm) {
    const double a = double(re) * 0.5, b = double(im) * 0.5;
    const double t = std::fabs(a) + std::hypot(a, b);
    const double sq = std::sqrt(t);
    // A zero t (zero input) divides by 0.5 instead, which gives w = 0 and keeps s = 0.
    const double w = std::fabs(b) / (t == 0.0 ? 0.5 : sq);
    const bool swap = re < F(0);
    outRe = F(swap ? w : sq);
    const F i = F(swap ? sq : w);
    outIm = im < F(0) ? -i : i;
}

OZK_INLINE float magnitudeOne(float re, float im) { return float(std::hypot(double(re), double(im))); }

// The scaled integer root of one value: round-half-even(sqrt(x) * scale), saturated to D.
template <class D>
OZK_INLINE D scaledRoot(double x, double scale) {
    const double v = _mm_cvtsd_f64(_mm_round_sd(_mm_setzero_pd(), _mm_set_sd(std::sqrt(x) * scale),
                                                _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    const double top = double(std::numeric_limits<D>::max());
    return D(int32_t(minFirstIfSmaller(v, top)));
}

// Scale factors beyond +-40 give the same results as +-40 for every 32-bit input.
OZK_INLINE double rootScale(int32_t scaleFactor) {
    const int32_t s = scaleFactor > 40 ? 40 : scaleFactor < -40 ? -40 : scaleFactor;
    return std::ldexp(1.0, -s);
}

template <class S, class D>
int32_t scaledRootRow(const S* src, D* dst, int32_t n, int32_t scaleFactor) {
    SqrtStatusScope status;
    const double scale = rootScale(scaleFactor);
    int negative = 0;
    int32_t x = 0;
    if constexpr (sizeof(S) <= 4) {
        // Four values per step in double lanes: exact root, exact scaling, rounding to even.
        const __m256d vs = _mm256_set1_pd(scale), top = _mm256_set1_pd(double(std::numeric_limits<D>::max()));
        for (; x + 4 <= n; x += 4) {
            const __m128i v = simd::load4i32(src + x);
            negative |= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(v, _mm_setzero_si128())));
            const __m256d d = _mm256_max_pd(_mm256_cvtepi32_pd(v), _mm256_setzero_pd());
            __m256d r = _mm256_round_pd(_mm256_mul_pd(_mm256_sqrt_pd(d), vs), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            r = _mm256_min_pd(r, top);
            const __m128i q = _mm256_cvttpd_epi32(r);
            if constexpr (std::is_same_v<D, int16_t>)
                simd::storeLow64(dst + x, simd::packSat32s16s(q, q));
            else
                simd::storeLow64(dst + x, simd::packSat32s16u(q, q));
        }
    }
    for (; x < n; ++x) {
        const S v = src[x];
        if (v < S(0)) {
            negative = 1;
            dst[x] = D(0);
        } else {
            dst[x] = scaledRoot<D>(double(v), scale);
        }
    }
    return negative != 0;
}

}  // namespace

int32_t vecSqrtKernel_64f(const double* pSrc, double* pDst, int32_t n) {
    SqrtStatusScope status;
    // Denormal inputs are read as they are while the work runs.
    _mm_setcsr(_mm_getcsr() & ~0x0040u);
    int negative = 0;
    int32_t i = 0;
    const __m128i mantissa = _mm_set1_epi64x(0x000FFFFFFFFFFFFFll);
    const __m128d lo = _mm_set1_pd(2.2250738585072014e-308), hi = _mm_set1_pd(1.7976931348623157e308);
    const __m128d half = _mm_set1_pd(0.5), three = _mm_set1_pd(3.0);
    for (; i + 2 <= n; i += 2) {
        const __m128d x = _mm_loadu_pd(pSrc + i);
        const __m128d normal = _mm_and_pd(_mm_cmpge_pd(x, lo), _mm_cmple_pd(x, hi));
        if (_mm_movemask_pd(normal) != 3) {
            negative |= _mm_movemask_pd(_mm_cmplt_pd(x, _mm_setzero_pd()));
            _mm_storeu_pd(pDst + i, _mm_sqrt_pd(x));
            continue;
        }
        // x = m * 4^k with m in [1, 4): exponent field e = 2h + 1 + p gives m's field 1023 + p and
        // the root's scale field h + 512.
        const __m128i bits = _mm_castpd_si128(x);
        const __m128i e1 = _mm_sub_epi64(_mm_srli_epi64(bits, 52), _mm_set1_epi64x(1));
        const __m128i p = _mm_and_si128(e1, _mm_set1_epi64x(1));
        const __m128i h = _mm_srli_epi64(e1, 1);
        const __m128d m = _mm_castsi128_pd(
            _mm_or_si128(_mm_and_si128(bits, mantissa), _mm_slli_epi64(_mm_add_epi64(p, _mm_set1_epi64x(1023)), 52)));
        const __m128d scale = _mm_castsi128_pd(_mm_slli_epi64(_mm_add_epi64(h, _mm_set1_epi64x(512)), 52));
        __m128d r = _mm_cvtps_pd(_mm_rsqrt_ps(_mm_cvtpd_ps(m)));
        for (int step = 0; step < 2; ++step)
            r = _mm_mul_pd(_mm_mul_pd(half, r), _mm_sub_pd(three, _mm_mul_pd(_mm_mul_pd(m, r), r)));
        _mm_storeu_pd(pDst + i, _mm_mul_pd(_mm_mul_pd(m, r), scale));
    }
    if (i < n) {
        negative |= pSrc[i] < 0.0;
        pDst[i] = _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(pSrc[i])));
    }
    return negative != 0;
}

void vecSqrtKernel_32fc(const float* pSrc, float* pDst, int32_t n) {
    SqrtStatusScope status;
    int32_t i = 0;
    const __m256 half = _mm256_set1_ps(0.5f), signMask = _mm256_set1_ps(-0.0f), zero = _mm256_setzero_ps();
    for (; i + 8 <= n; i += 8) {
        __m256 re, im;
        deinterleave(pSrc + 2 * i, re, im);
        const __m256 a = _mm256_mul_ps(re, half), b = _mm256_mul_ps(im, half);
        const __m256 q = _mm256_add_ps(_mm256_mul_ps(a, a), _mm256_mul_ps(b, b));
        const __m256 mag = _mm256_mul_ps(q, rsqrtRefined(q));
        const __m256 t = _mm256_add_ps(_mm256_andnot_ps(signMask, a), mag);
        if (notNormalPositive(q) | notNormalPositive(t)) {
            // Zeros, tiny, huge or non-finite parts: the exact formula element by element.
            for (int32_t k = i; k < i + 8; ++k) complexRoot(pSrc[2 * k], pSrc[2 * k + 1], pDst[2 * k], pDst[2 * k + 1]);
            continue;
        }
        const __m256 rt = rsqrtRefined(t);
        const __m256 sq = _mm256_mul_ps(t, rt), w = _mm256_mul_ps(_mm256_andnot_ps(signMask, b), rt);
        const __m256 negRe = _mm256_cmp_ps(re, zero, _CMP_LT_OQ);
        const __m256 outRe = simd::select8f(negRe, w, sq);
        const __m256 outIm = simd::select8f(negRe, sq, w);
        const __m256 negIm = _mm256_and_ps(_mm256_cmp_ps(im, zero, _CMP_LT_OQ), signMask);
        interleave(pDst + 2 * i, outRe, _mm256_xor_ps(outIm, negIm));
    }
    for (; i < n; ++i) complexRoot(pSrc[2 * i], pSrc[2 * i + 1], pDst[2 * i], pDst[2 * i + 1]);
}

void vecSqrtKernel_64fc(const double* pSrc, double* pDst, int32_t n) {
    SqrtStatusScope status;
    for (int32_t i = 0; i < n; ++i) complexRoot(pSrc[2 * i], pSrc[2 * i + 1], pDst[2 * i], pDst[2 * i + 1]);
}

void vecSqrtKernel_16sc(const int16_t* pSrc, int16_t* pDst, int32_t n) {
    SqrtStatusScope status;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t re = pSrc[2 * i], im = pSrc[2 * i + 1];
        // |z| from the exact sum of squares; both halves are at least 0 since |z| >= |re|.
        const double mag = std::sqrt(double(int64_t(re) * re + int64_t(im) * im));
        const int32_t r = roundCurrent(std::sqrt((mag + re) * 0.5));
        const int32_t v = roundCurrent(std::sqrt((mag - re) * 0.5));
        pDst[2 * i] = saturate<int16_t>(r);
        pDst[2 * i + 1] = saturate<int16_t>(im < 0 ? -v : v);
    }
}

int32_t vecSqrtKernel_16s_Sfs(const int16_t* pSrc, int16_t* pDst, int32_t n, int32_t scaleFactor) {
    return scaledRootRow(pSrc, pDst, n, scaleFactor);
}
void vecSqrtKernel_16u_Sfs(const uint16_t* pSrc, uint16_t* pDst, int32_t n, int32_t scaleFactor) {
    scaledRootRow(pSrc, pDst, n, scaleFactor);
}
int32_t vecSqrtKernel_32s16s_Sfs(const int32_t* pSrc, int16_t* pDst, int32_t n, int32_t scaleFactor) {
    return scaledRootRow(pSrc, pDst, n, scaleFactor);
}
int32_t vecSqrtKernel_64s16s_Sfs(const int64_t* pSrc, int16_t* pDst, int32_t n, int32_t scaleFactor) {
    return scaledRootRow(pSrc, pDst, n, scaleFactor);
}

void vecMagnitudeKernel_32fc(const float* pSrc, float* pDst, int32_t n) {
    SqrtStatusScope status;
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256 re, im;
        deinterleave(pSrc + 2 * i, re, im);
        const __m256 q = _mm256_add_ps(_mm256_mul_ps(re, re), _mm256_mul_ps(im, im));
        if (notNormalPositive(q)) {
            for (int32_t k = i; k < i + 8; ++k) pDst[k] = magnitudeOne(pSrc[2 * k], pSrc[2 * k + 1]);
            continue;
        }
        __m256 y;
        newton(q, y);
        simd::storeu8f(pDst + i, y);
    }
    for (; i < n; ++i) pDst[i] = magnitudeOne(pSrc[2 * i], pSrc[2 * i + 1]);
}

OzkResult vecSqrt_32f(const float* pSrc, float* pDst, int32_t n) {
    if (anyNull(pSrc, pDst)) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    return vecSqrtKernel_32f(pSrc, pDst, n) ? ozkResultNegativeSqrtArgument : ozkResultNoError;
}

}  // namespace ozk

// Row kernels for 32-bit float rows. No scaling, rounding or clamping: the results are the float
// sums, with infinities and NaNs as the arithmetic gives them.
//
// Precision and order of the sums:
// - lengths 3 and 5, both layouts: single precision in tap order everywhere in the row;
// - any length, one channel: the ends (and the interior of rows of at most 32 pixels or not wider
//   than k) in double, products and running sum in tap order, rounded once; the interior of wider
//   rows in single precision in tap order;
// - any length, three channels: single precision; groups of eight interior pixels in tap order,
//   the ends and the remaining interior pixels in tap order below 16 taps, and from 16 taps on
//   with the products of the first 16 * floor(k / 16) taps in eight partial sums (tap j into sum
//   j mod 8), the partial sums added in order, then the remaining products in tap order.
#include <immintrin.h>

#include "filter_row/row_common.h"
#include "filter_row/row_kernels.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// ---- One output value ----------------------------------------------------------------------------
// `p` is the first element of the window, consecutive taps C elements apart; `taps` the replicated
// array (the first copy of tap j at float index 8j).

template <int C>
OZK_INLINE float sumSingle(const float* p, const float* taps, int32_t k) {
    float s = taps[0] * p[0];
    for (int32_t j = 1; j < k; ++j) s = s + taps[8 * j] * p[C * j];
    return s;
}

template <int C>
OZK_INLINE float sumDouble(const float* p, const float* taps, int32_t k) {
    double s = double(taps[0]) * double(p[0]);
    for (int32_t j = 1; j < k; ++j) s = s + double(taps[8 * j]) * double(p[C * j]);
    return float(s);
}

template <int C>
OZK_INLINE float sumPartials(const float* p, const float* taps, int32_t k) {
    if (k < 16) return sumSingle<C>(p, taps, k);
    float part[8];
    for (int m = 0; m < 8; ++m) part[m] = taps[8 * m] * p[C * m];
    const int32_t blocked = k & ~15;
    for (int32_t j = 8; j < blocked; ++j) part[j & 7] = part[j & 7] + taps[8 * j] * p[C * j];
    float s = part[0];
    for (int m = 1; m < 8; ++m) s = s + part[m];
    for (int32_t j = blocked; j < k; ++j) s = s + taps[8 * j] * p[C * j];
    return s;
}

// ---- Vector interior -----------------------------------------------------------------------------
// Element e of the output is the single-precision sum, in tap order, of tap j times source element
// e + C * j. Eight elements a step (the first unaligned, the rest on aligned addresses); the last
// partial step uses masked loads and stores, so nothing at or past the last needed source element
// is read and nothing past the last output is written.

template <int C, int K>
OZK_INLINE __m256 vectorSum(const float* p, const float* taps, int32_t k) {
    __m256 s = _mm256_mul_ps(simd::loadu8f(taps), simd::loadu8f(p));
    for (int32_t j = 1; j < (K != 0 ? K : k); ++j)
        s = _mm256_add_ps(s, _mm256_mul_ps(simd::loadu8f(taps + 8 * j), simd::loadu8f(p + C * j)));
    return s;
}

template <int C, int K>
OZK_INLINE __m256 maskedSum(const float* p, const float* taps, int32_t k, __m256i mask) {
    __m256 s = _mm256_mul_ps(simd::loadu8f(taps), _mm256_maskload_ps(p, mask));
    for (int32_t j = 1; j < (K != 0 ? K : k); ++j)
        s = _mm256_add_ps(s, _mm256_mul_ps(simd::loadu8f(taps + 8 * j), _mm256_maskload_ps(p + C * j, mask)));
    return s;
}

template <int C, int K>
OZK_INLINE void interior32f(const float* src, float* dst, int32_t total, const float* taps, int32_t k) {
    const int32_t e =
        alignedSteps<8>(dst, total, [&](int32_t i) { simd::storeu8f(dst + i, vectorSum<C, K>(src + i, taps, k)); });
    if (e < total) {
        const __m256i mask = rowfilter::laneMask(total - e);
        _mm256_maskstore_ps(dst + e, mask, maskedSum<C, K>(src + e, taps, k, mask));
    }
}

enum class EndSum { Single, Double, Partials };

template <int C, EndSum S>
OZK_INLINE void endPixel(const float* win, float* out, const float* taps, int32_t k) {
    for (int c = 0; c < C; ++c) {
        if constexpr (S == EndSum::Single)
            out[c] = sumSingle<C>(win + c, taps, k);
        else if constexpr (S == EndSum::Double)
            out[c] = sumDouble<C>(win + c, taps, k);
        else
            out[c] = sumPartials<C>(win + c, taps, k);
    }
}

// Rows of the fixed-length kernels: single precision in tap order throughout.
template <int C, int K, class Build>
OZK_INLINE void rowsSingle(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                           int32_t height, const float* taps, int32_t anchor, Build&& build) {
    rowfilter::runRows<float, float, C, false>(
        src, srcStep, dst, work, width, height, K, anchor, build,
        [&](const float* win, float* out) { endPixel<C, EndSum::Single>(win, out, taps, K); },
        [&](const float* row, float* out, int32_t n) { interior32f<C, K>(row, out, C * n, taps, K); });
}

// Three channels made by one builder for every length class.
template <int K>
OZK_INLINE int32_t buildC3(const float* row, float* work, int32_t width, int32_t k, int32_t anchor,
                           int32_t border, const float* value) {
    return buildBorderRow<float, 3, K>(row, work, width, k, anchor, border, value);
}

}  // namespace

void rowFilterInterior_32f_C1(const float* src, float* dst, int32_t n, const float* taps, int32_t k) {
    interior32f<1, 0>(src, dst, n, taps, k);
}

void rowFilter3Body_32f_C1(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                           int32_t height, const float* taps, int32_t anchor, int32_t border, float value) {
    rowsSingle<1, 3>(src, srcStep, dst, work, width, height, taps, anchor, [&](const float* row) {
        return buildBorderRow3_32f_C1(row, work, width, 3, anchor, border, value);
    });
}

void rowFilter5Body_32f_C1(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                           int32_t height, const float* taps, int32_t anchor, int32_t border, float value) {
    rowsSingle<1, 5>(src, srcStep, dst, work, width, height, taps, anchor, [&](const float* row) {
        return buildBorderRow5_32f_C1(row, work, width, 5, anchor, border, value);
    });
}

OzkResult rowFilter3Body_32f_C3(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                                int32_t height, const float* taps, int32_t anchor, int32_t border,
                                const float* value) {
    rowsSingle<3, 3>(src, srcStep, dst, work, width, height, taps, anchor, [&](const float* row) {
        return buildC3<3>(row, work, width, 3, anchor, border, value);
    });
    return ozkResultNoError;
}

OzkResult rowFilter5Body_32f_C3(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                                int32_t height, const float* taps, int32_t anchor, int32_t border,
                                const float* value) {
    rowsSingle<3, 5>(src, srcStep, dst, work, width, height, taps, anchor, [&](const float* row) {
        return buildC3<5>(row, work, width, 5, anchor, border, value);
    });
    return ozkResultNoError;
}

OzkResult rowFilterBody_32f_C3(const float* src, int32_t srcStep, float** dst, float* work, int32_t width,
                               int32_t height, const float* taps, int32_t k, int32_t anchor, int32_t border,
                               const float* value) {
    return rowfilter::runRows<float, float, 3, false>(
        src, srcStep, dst, work, width, height, k, anchor,
        [&](const float* row) { return buildBorderRow_32f_C3(row, work, width, k, anchor, border, value); },
        [&](const float* win, float* out) { endPixel<3, EndSum::Partials>(win, out, taps, k); },
        [&](const float* row, float* out, int32_t n) {
            // floor((width - k) / 8) groups of eight pixels, the rest one pixel at a time.
            const int32_t grouped = n > 8 ? ((n - 1) & ~7) : 0;
            interior32f<3, 0>(row, out, 3 * grouped, taps, k);
            for (int32_t i = grouped; i < n; ++i) endPixel<3, EndSum::Partials>(row + 3 * i, out + 3 * i, taps, k);
        });
}

OzkResult rowFilter3Kernel_32f_C1(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border, float value) {
    rowFilter3Body_32f_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value);
    return ozkResultNoError;
}

OzkResult rowFilter5Kernel_32f_C1(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border, float value) {
    rowFilter5Body_32f_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value);
    return ozkResultNoError;
}

OzkResult rowFilterKernel_32f_C1(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                 int32_t height, const float* taps, int32_t k, int32_t anchor, int32_t border,
                                 float value) {
    const bool vectorInterior = width > 32 && k < width;
    return rowfilter::runRows<float, float, 1, false>(
        src, srcStep, dst, buffer, width, height, k, anchor,
        [&](const float* row) { return buildBorderRow_32f_C1(row, buffer, width, k, anchor, border, value); },
        [&](const float* win, float* out) { endPixel<1, EndSum::Double>(win, out, taps, k); },
        [&](const float* row, float* out, int32_t n) {
            if (vectorInterior)
                rowFilterInterior_32f_C1(row, out, n, taps, k);
            else
                for (int32_t i = 0; i < n; ++i) out[i] = sumDouble<1>(row + i, taps, k);
        });
}

OzkResult rowFilter3Kernel_32f_C3(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border,
                                  const float* value) {
    return rowFilter3Body_32f_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value);
}

OzkResult rowFilter5Kernel_32f_C3(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                  int32_t height, const float* taps, int32_t anchor, int32_t border,
                                  const float* value) {
    return rowFilter5Body_32f_C3(src, srcStep, dst, buffer, width, height, taps, anchor, border, value);
}

OzkResult rowFilterKernel_32f_C3(const float* src, int32_t srcStep, float** dst, float* buffer, int32_t width,
                                 int32_t height, const float* taps, int32_t k, int32_t anchor, int32_t border,
                                 const float* value) {
    return rowFilterBody_32f_C3(src, srcStep, dst, buffer, width, height, taps, k, anchor, border, value);
}

}  // namespace ozk

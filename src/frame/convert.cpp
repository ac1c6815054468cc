// Conversion row kernels: a widening and a narrowing block of 16 elements per integer type, used
// by the one-channel loops and by the four-element-pixel loops (which put the destination's
// fourth elements back into every block before it is stored).
#include "frame/convert.h"

#include <immintrin.h>

#include <cstring>
#include <type_traits>

#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

const ConversionConstants conversionConstants = {
    {-1, -1, -1, 0},
    {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
    {0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    127.0f, -128.0f, 255.0f, 32767.0f, -32768.0f, 65535.0f,
    {-32768, -32768, -32768, -32768},
    {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000},
    {0, 0, 0, 0},
};

namespace {

// Clamping bounds of a narrowing conversion to I.
template <class I>
struct Bounds;
template <>
struct Bounds<uint8_t> {
    static float lo() { return 0.0f; }
    static float hi() { return conversionConstants.max8u; }
};
template <>
struct Bounds<int8_t> {
    static float lo() { return conversionConstants.min8s; }
    static float hi() { return conversionConstants.max8s; }
};
template <>
struct Bounds<int16_t> {
    static float lo() { return conversionConstants.min16s; }
    static float hi() { return conversionConstants.max16s; }
};

template <class I>
OZK_INLINE I narrowOne(float v) {
    const float c = maxFirstIfGreater(minFirstIfSmaller(v, Bounds<I>::hi()), Bounds<I>::lo());
    return I(roundCurrent(c));
}

template <class I>
OZK_INLINE __m128i widenLanes(__m128i v) {
    if constexpr (std::is_same_v<I, uint8_t>) return simd::widen8u32(v);
    if constexpr (std::is_same_v<I, int8_t>) return simd::widen8s32(v);
    if constexpr (std::is_same_v<I, int16_t>) return simd::widenLo16s32(v);
}

// 16 elements of I as two vectors of 8 floats.
template <class I>
OZK_INLINE void widen16(const I* s, __m256* f) {
    const __m128i v = simd::loadu(s);
    __m128i g[4];
    if constexpr (sizeof(I) == 1) {
        g[0] = widenLanes<I>(v);
        g[1] = widenLanes<I>(_mm_srli_si128(v, 4));
        g[2] = widenLanes<I>(_mm_srli_si128(v, 8));
        g[3] = widenLanes<I>(_mm_srli_si128(v, 12));
    } else {
        const __m128i w = simd::loadu(s + 8);
        g[0] = widenLanes<I>(v);
        g[1] = widenLanes<I>(_mm_srli_si128(v, 8));
        g[2] = widenLanes<I>(w);
        g[3] = widenLanes<I>(_mm_srli_si128(w, 8));
    }
    f[0] = _mm256_cvtepi32_ps(_mm256_set_m128i(g[1], g[0]));
    f[1] = _mm256_cvtepi32_ps(_mm256_set_m128i(g[3], g[2]));
}

// 16 floats at s clamped, rounded and packed into 16 elements of I (one or two vectors of 16
// bytes). Only the upper bound needs an explicit minimum (it also sends NaN there): below the
// lower bound the conversion and the signed packs saturate to the same lower bound.
template <class I>
OZK_INLINE void narrow16(const float* s, __m128i* out) {
    const __m256 hi = _mm256_set1_ps(Bounds<I>::hi());
    const __m256i q0 = _mm256_cvtps_epi32(_mm256_min_ps(simd::loadu8f(s), hi));
    const __m256i q1 = _mm256_cvtps_epi32(_mm256_min_ps(simd::loadu8f(s + 8), hi));
    const __m128i a = simd::packSat32s16s(simd::lo128(q0), simd::hi128(q0));
    const __m128i b = simd::packSat32s16s(simd::lo128(q1), simd::hi128(q1));
    if constexpr (std::is_same_v<I, uint8_t>) out[0] = simd::packSat16s8u(a, b);
    if constexpr (std::is_same_v<I, int8_t>) out[0] = simd::packSat16s8s(a, b);
    if constexpr (std::is_same_v<I, int16_t>) out[0] = a, out[1] = b;
}

template <class D>
OZK_INLINE bool headAligns(const D* p) { return (addressOf(p) & (sizeof(D) - 1)) == 0; }

// Widening one-channel loop: single elements until the destination is 16-byte aligned (when its
// address allows), then 16 per step, then the rest.
template <class I>
void widenToFloat(const I* s, float* d, int32_t n, bool nonTemporal) {
    int32_t x = 0;
    if (headAligns(d))
        for (; x < n && (addressOf(d + x) & 15); ++x) d[x] = float(s[x]);
    const bool aligned = (addressOf(d + x) & 15) == 0, stream = nonTemporal && aligned;
    for (; x + 16 <= n; x += 16) {
        __m256 f[2];
        widen16(s + x, f);
        if (stream) {
            for (int k = 0; k < 2; ++k) {
                simd::stream4f(d + x + 8 * k, simd::lo128(f[k]));
                simd::stream4f(d + x + 8 * k + 4, simd::hi128(f[k]));
            }
        } else {
            simd::storeu8f(d + x, f[0]);
            simd::storeu8f(d + x + 8, f[1]);
        }
    }
    for (; x < n; ++x) d[x] = float(s[x]);
    if (stream) simd::fence();
}

// Narrowing one-channel loop: single elements until the source is 16-byte aligned, then 16 per
// step with aligned loads, then the rest.
template <class I>
void narrowFromFloat(const float* s, I* d, int32_t n) {
    int32_t x = 0;
    if (headAligns(s))
        for (; x < n && (addressOf(s + x) & 15); ++x) d[x] = narrowOne<I>(s[x]);
    for (; x + 16 <= n; x += 16) {
        __m128i out[2];
        narrow16<I>(s + x, out);
        for (int k = 0; k < int(sizeof(I)); ++k) simd::storeu(d + x + 8 * k, out[k]);
    }
    for (; x < n; ++x) d[x] = narrowOne<I>(s[x]);
}

// Byte mask of the fourth element of every pixel in 16 bytes of E-byte elements.
template <int E>
OZK_INLINE __m128i fourthElementMask() {
    return E == 1 ? _mm_set1_epi32(int32_t(0xFF000000u)) : _mm_set1_epi64x(int64_t(0xFFFF000000000000ull));
}

template <class S, class D, class F1>
void firstThreeLoop(const S* s, D* d, int32_t n, F1 one) {
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        // Each 16-byte part of the block keeps the destination's fourth elements.
        if constexpr (std::is_same_v<D, float>) {
            __m256 f[2];
            widen16(s + x, f);
            for (int k = 0; k < 2; ++k)
                simd::storeu8f(d + x + 8 * k, _mm256_blend_ps(f[k], simd::loadu8f(d + x + 8 * k), 0x88));
        } else {
            __m128i out[2];
            narrow16<D>(s + x, out);
            for (int k = 0; k < int(sizeof(D)); ++k) {
                const __m128i old = simd::loadu(d + x + 8 * k);
                simd::storeu(d + x + 8 * k, _mm_blendv_epi8(out[k], old, fourthElementMask<sizeof(D)>()));
            }
        }
    }
    for (; x + 4 <= n; x += 4)
        for (int c = 0; c < 3; ++c) d[x + c] = one(s[x + c]);
}

}  // namespace

void convertKernel_8u16u_C1(const uint8_t* pSrc, uint16_t* pDst, int32_t n, int32_t nonTemporal) {
    int32_t x = 0;
    if (headAligns(pDst))
        for (; x < n && (addressOf(pDst + x) & 15); ++x) pDst[x] = pSrc[x];
    const bool aligned = (addressOf(pDst + x) & 15) == 0, stream = nonTemporal && aligned;
    for (; x + 16 <= n; x += 16) {
        const __m128i v = simd::loadu(pSrc + x);
        simd::storeOrStream(pDst + x, simd::widenLo8u16(v), aligned, stream);
        simd::storeOrStream(pDst + x + 8, simd::widenHi8u16(v), aligned, stream);
    }
    for (; x < n; ++x) pDst[x] = pSrc[x];
    if (stream) simd::fence();
}

void convertKernel_8u32f_C1(const uint8_t* pSrc, float* pDst, int32_t n, int32_t nonTemporal) { widenToFloat(pSrc, pDst, n, nonTemporal); }
void convertKernel_8s32f_C1(const int8_t* pSrc, float* pDst, int32_t n, int32_t nonTemporal) { widenToFloat(pSrc, pDst, n, nonTemporal); }
void convertKernel_16s32f_C1(const int16_t* pSrc, float* pDst, int32_t n, int32_t nonTemporal) { widenToFloat(pSrc, pDst, n, nonTemporal); }
void convertKernel_32f8s_C1(const float* pSrc, int8_t* pDst, int32_t n) { narrowFromFloat(pSrc, pDst, n); }
void convertKernel_32f16s_C1(const float* pSrc, int16_t* pDst, int32_t n) { narrowFromFloat(pSrc, pDst, n); }

void convertFirstThreeKernel_8u32f_C4(const uint8_t* pSrc, float* pDst, int32_t n) { firstThreeLoop(pSrc, pDst, n, [](uint8_t v) { return float(v); }); }
void convertFirstThreeKernel_8s32f_C4(const int8_t* pSrc, float* pDst, int32_t n) { firstThreeLoop(pSrc, pDst, n, [](int8_t v) { return float(v); }); }
void convertFirstThreeKernel_16s32f_C4(const int16_t* pSrc, float* pDst, int32_t n) { firstThreeLoop(pSrc, pDst, n, [](int16_t v) { return float(v); }); }
void convertFirstThreeKernel_32f8u_C4(const float* pSrc, uint8_t* pDst, int32_t n) { firstThreeLoop(pSrc, pDst, n, narrowOne<uint8_t>); }
void convertFirstThreeKernel_32f8s_C4(const float* pSrc, int8_t* pDst, int32_t n) { firstThreeLoop(pSrc, pDst, n, narrowOne<int8_t>); }
void convertFirstThreeKernel_32f16s_C4(const float* pSrc, int16_t* pDst, int32_t n) { firstThreeLoop(pSrc, pDst, n, narrowOne<int16_t>); }

}  // namespace ozk

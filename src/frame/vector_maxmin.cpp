// Element-wise vector maximum and minimum.
#include "frame/vector_maxmin.h"

#include <immintrin.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// The vector operation on 128-bit lanes, operands in the order (first source, second source):
// the float instructions give the second operand whenever the first is not strictly greater
// (smaller), which is the scalar rule of maxFirstIfGreater / minFirstIfSmaller.
template <class T, bool Max>
OZK_INLINE __m128i op128(__m128i a, __m128i b) {
    if constexpr (std::is_same_v<T, uint8_t>)
        return Max ? _mm_max_epu8(a, b) : _mm_min_epu8(a, b);
    else if constexpr (std::is_same_v<T, uint16_t>)
        return Max ? _mm_max_epu16(a, b) : _mm_min_epu16(a, b);
    else if constexpr (std::is_same_v<T, float>)
        return _mm_castps_si128(Max ? _mm_max_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b))
                                    : _mm_min_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b)));
    else
        return _mm_castpd_si128(Max ? _mm_max_pd(_mm_castsi128_pd(a), _mm_castsi128_pd(b))
                                    : _mm_min_pd(_mm_castsi128_pd(a), _mm_castsi128_pd(b)));
}

template <class T, bool Max>
OZK_INLINE T op1(T a, T b) {
    if constexpr (Max)
        return maxFirstIfGreater(a, b);
    else
        return minFirstIfSmaller(a, b);
}

// One element; the arrays may lie off their element grid (the vector paths handle that too).
template <class T, bool Max>
OZK_INLINE void one(const T* a, const T* b, T* d) {
    T x, y;
    std::memcpy(&x, a, sizeof(T));
    std::memcpy(&y, b, sizeof(T));
    const T r = op1<T, Max>(x, y);
    std::memcpy(d, &r, sizeof(T));
}

// One step of 32 bytes: one 256-bit operation for 32f, two 128-bit ones otherwise.
template <class T, bool Max, bool AlignedStore>
OZK_INLINE void step32(const T* a, const T* b, T* d) {
    if constexpr (std::is_same_v<T, float>) {
        const __m256 x = simd::loadu8f(a);
        const __m256 y = simd::loadu8f(b);
        const __m256 r = Max ? _mm256_max_ps(x, y) : _mm256_min_ps(x, y);
        if constexpr (AlignedStore)
            simd::store8f(d, r);
        else
            simd::storeu8f(d, r);
    } else {
        constexpr int half = 16 / sizeof(T);
        const __m128i a0 = simd::loadu(a), a1 = simd::loadu(a + half);
        const __m128i b0 = simd::loadu(b), b1 = simd::loadu(b + half);
        const __m128i r0 = op128<T, Max>(a0, b0), r1 = op128<T, Max>(a1, b1);
        if constexpr (AlignedStore) {
            simd::store(d, r0);
            simd::store(d + half, r1);
        } else {
            simd::storeu(d, r0);
            simd::storeu(d + half, r1);
        }
    }
}

// Shortest length that runs the main loop, by element size.
template <class T>
constexpr uint32_t kMainLoopMin = sizeof(T) == 1 ? 47 : sizeof(T) == 2 ? 23 : sizeof(T) == 4 ? 11 : 5;

template <class T, bool Max>
void maxMinKernel(const T* s1, const T* s2, T* d, uint32_t count) {
    constexpr std::size_t perStep = 32 / sizeof(T);
    constexpr uintptr_t storeAlign = std::is_same_v<T, float> ? 32 : 16;
    // Destinations at these address bits are walked to the store alignment element by element.
    constexpr uintptr_t elemBits = sizeof(T) == 1 ? 1 : sizeof(T) - 1;
    // Indices as wide as a pointer, so the loops address the arrays without re-extending them.
    const std::size_t n = count;
    std::size_t i = 0;
    if (n >= kMainLoopMin<T>) {
        if ((addressOf(d) & elemBits) == 0) {
            for (; addressOf(d + i) & (storeAlign - 1); ++i) one<T, Max>(s1 + i, s2 + i, d + i);
            // Two steps a turn: a loop of one step ran at half speed or less wherever the code
            // happened to straddle a fetch block.
            for (; n - i >= 2 * perStep; i += 2 * perStep) {
                step32<T, Max, true>(s1 + i, s2 + i, d + i);
                step32<T, Max, true>(s1 + i + perStep, s2 + i + perStep, d + i + perStep);
            }
            if (n - i >= perStep) {
                step32<T, Max, true>(s1 + i, s2 + i, d + i);
                i += perStep;
            }
        } else {
            for (; n - i >= perStep; i += perStep) step32<T, Max, false>(s1 + i, s2 + i, d + i);
        }
    }
    constexpr std::size_t per16 = 16 / sizeof(T);
    if (n - i >= per16) {
        simd::storeu(d + i, op128<T, Max>(simd::loadu(s1 + i), simd::loadu(s2 + i)));
        i += per16;
    }
    if constexpr (sizeof(T) < 8) {
        constexpr std::size_t per8 = 8 / sizeof(T);
        if (n - i >= per8) {
            const __m128i a = simd::loadLow64(s1 + i);
            const __m128i b = simd::loadLow64(s2 + i);
            simd::storeLow64(d + i, op128<T, Max>(a, b));
            i += per8;
        }
    }
    for (; i < n; ++i) one<T, Max>(s1 + i, s2 + i, d + i);
}

template <class T, bool Max>
OzkResult maxMinEntry(const T* s1, const T* s2, T* d, uint32_t n) {
    if (s1 == nullptr || s2 == nullptr || d == nullptr) return ozkResultNullPointer;
    if (n == 0) return ozkResultBadSize;
    maxMinKernel<T, Max>(s1, s2, d, n);
    return ozkResultNoError;
}

}  // namespace

void vecMaxKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, uint32_t n) { maxMinKernel<uint8_t, true>(a, b, d, n); }
void vecMaxKernel_16u(const uint16_t* a, const uint16_t* b, uint16_t* d, uint32_t n) { maxMinKernel<uint16_t, true>(a, b, d, n); }
void vecMaxKernel_32f(const float* a, const float* b, float* d, uint32_t n) { maxMinKernel<float, true>(a, b, d, n); }
void vecMaxKernel_64f(const double* a, const double* b, double* d, uint32_t n) { maxMinKernel<double, true>(a, b, d, n); }
void vecMinKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, uint32_t n) { maxMinKernel<uint8_t, false>(a, b, d, n); }
void vecMinKernel_16u(const uint16_t* a, const uint16_t* b, uint16_t* d, uint32_t n) { maxMinKernel<uint16_t, false>(a, b, d, n); }
void vecMinKernel_32f(const float* a, const float* b, float* d, uint32_t n) { maxMinKernel<float, false>(a, b, d, n); }
void vecMinKernel_64f(const double* a, const double* b, double* d, uint32_t n) { maxMinKernel<double, false>(a, b, d, n); }

OzkResult vecMax_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, uint32_t n) { return maxMinEntry<uint8_t, true>(a, b, d, n); }
OzkResult vecMax_16u(const uint16_t* a, const uint16_t* b, uint16_t* d, uint32_t n) { return maxMinEntry<uint16_t, true>(a, b, d, n); }
OzkResult vecMax_32f(const float* a, const float* b, float* d, uint32_t n) { return maxMinEntry<float, true>(a, b, d, n); }
OzkResult vecMax_64f(const double* a, const double* b, double* d, uint32_t n) { return maxMinEntry<double, true>(a, b, d, n); }
OzkResult vecMin_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, uint32_t n) { return maxMinEntry<uint8_t, false>(a, b, d, n); }
OzkResult vecMin_16u(const uint16_t* a, const uint16_t* b, uint16_t* d, uint32_t n) { return maxMinEntry<uint16_t, false>(a, b, d, n); }
OzkResult vecMin_32f(const float* a, const float* b, float* d, uint32_t n) { return maxMinEntry<float, false>(a, b, d, n); }
OzkResult vecMin_64f(const double* a, const double* b, double* d, uint32_t n) { return maxMinEntry<double, false>(a, b, d, n); }

}  // namespace ozk

// Absolute differences of two images, or of an image and a constant, for 8u, 16u and 32f.
//
// The integer types take |a - b| exactly as the sum of the two unsigned saturating differences
// (one of them is always zero); 32f takes the single-precision difference and clears its sign
// bit, so NaN stays NaN and a zero difference gives +0.0.
#include <immintrin.h>

#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"
#include "frame/simd.h"

namespace ozk {

namespace {

template <class T>
struct AbsDiffLanes;

// The integer lanes load and store 32 bytes at a time and work on the two 16-byte halves.
template <class T>
OZK_INLINE __m256i integerAbsDiff(__m256i a, __m256i b) {
    const __m128i a0 = simd::lo128(a), a1 = simd::hi128(a);
    const __m128i b0 = simd::lo128(b), b1 = simd::hi128(b);
    __m128i d0, d1;
    if constexpr (sizeof(T) == 1) {
        d0 = _mm_or_si128(_mm_subs_epu8(a0, b0), _mm_subs_epu8(b0, a0));
        d1 = _mm_or_si128(_mm_subs_epu8(a1, b1), _mm_subs_epu8(b1, a1));
    } else {
        d0 = _mm_or_si128(_mm_subs_epu16(a0, b0), _mm_subs_epu16(b0, a0));
        d1 = _mm_or_si128(_mm_subs_epu16(a1, b1), _mm_subs_epu16(b1, a1));
    }
    return simd::join(d0, d1);
}

template <class T>
struct IntegerAbsDiffLanes {
    using V = __m256i;
    static constexpr int32_t n = int32_t(32 / sizeof(T));
    // One 32-byte load per vector: the empty asm keeps the compiler from splitting it into two
    // 16-byte loads of the halves, which doubles the loads of a loop bound by them.
    static V load(const T* p) {
        V v = simd::loadu32(p);
        __asm__("" : "+x"(v));
        return v;
    }
    static void store(T* p, V v) { simd::storeu32(p, v); }
    static V broadcast(T c) {
        if constexpr (sizeof(T) == 1) return _mm256_set1_epi8(char(c));
        else return _mm256_set1_epi16(short(c));
    }
    static V absDiff(V a, V b) { return integerAbsDiff<T>(a, b); }
};

template <>
struct AbsDiffLanes<uint8_t> : IntegerAbsDiffLanes<uint8_t> {};
template <>
struct AbsDiffLanes<uint16_t> : IntegerAbsDiffLanes<uint16_t> {};

template <>
struct AbsDiffLanes<float> {
    using V = __m256;
    static constexpr int32_t n = 8;
    static V load(const float* p) { return simd::loadu8f(p); }
    static void store(float* p, V v) { simd::storeu8f(p, v); }
    static V broadcast(float c) { return _mm256_set1_ps(c); }
    static V absDiff(V a, V b) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_sub_ps(a, b)); }
};

template <class T>
OZK_INLINE T absDiffOne(T a, T b) {
    if constexpr (std::is_same_v<T, float>) {
        uint32_t u;
        const float d = a - b;
        std::memcpy(&u, &d, 4);
        u &= 0x7FFFFFFFu;
        float r;
        std::memcpy(&r, &u, 4);
        return r;
    } else {
        return a > b ? T(a - b) : T(b - a);
    }
}

// One row of n elements; b is the second row, or null to use the constant c.
template <class T>
OZK_INLINE void absDiffRow(const T* a, const T* b, T c, T* d, int32_t n) {
    using L = AbsDiffLanes<T>;
    constexpr int32_t w = L::n;
    const typename L::V cv = L::broadcast(c);
    int32_t x = 0;
    if (b != nullptr) {
        for (; x + 2 * w <= n; x += 2 * w) {
            L::store(d + x, L::absDiff(L::load(a + x), L::load(b + x)));
            L::store(d + x + w, L::absDiff(L::load(a + x + w), L::load(b + x + w)));
        }
        for (; x + w <= n; x += w) L::store(d + x, L::absDiff(L::load(a + x), L::load(b + x)));
        for (; x < n; ++x) storeElement(d + x, absDiffOne(loadElement(a + x), loadElement(b + x)));
    } else {
        for (; x + 2 * w <= n; x += 2 * w) {
            L::store(d + x, L::absDiff(L::load(a + x), cv));
            L::store(d + x + w, L::absDiff(L::load(a + x + w), cv));
        }
        for (; x + w <= n; x += w) L::store(d + x, L::absDiff(L::load(a + x), cv));
        for (; x < n; ++x) storeElement(d + x, absDiffOne(loadElement(a + x), c));
    }
}

// Checks in order (pointers, size, every step against its row, then the step multiples), then
// the whole ROI. channels is 3 for interleaved 8u data, whose rows are handled as 3 * width bytes;
// the row byte count is formed in 64 bits, so a width whose row cannot fit any step is refused.
template <class T>
OzkResult absDiff(const T* a, int32_t aStep, const T* b, int32_t bStep, T c, T* d, int32_t dStep, OzkRoiSize roi,
                  int32_t channels) {
    const bool two = b != nullptr;
    constexpr int32_t e = int32_t(sizeof(T));
    const int64_t row = rowBytes(roi.width, channels * e);
    if (OzkResult r =
            checkImageRows(roi.width, roi.height, {{a, aStep, row, e}, {b, bStep, row, e, two}, {d, dStep, row, e}});
        r != ozkResultNoError)
        return r;
    int32_t n = roi.width * channels;  // fits: no step below INT32_MAX is shorter than the row
    int32_t height = roi.height;
    // Rows without gaps between them are one long row.
    const int64_t rowBytesAll = rowBytes(n, int32_t(sizeof(T)));
    if (aStep == rowBytesAll && (!two || bStep == rowBytesAll) && dStep == rowBytesAll &&
        int64_t(n) * height <= INT32_MAX) {
        n *= height;
        height = 1;
    }
    for (int32_t y = 0; y < height; ++y) {
        absDiffRow(a, b, c, d, n);
        a = byteOffset(a, aStep);
        if (two) b = byteOffset(b, bStep);
        d = byteOffset(d, dStep);
    }
    return ozkResultNoError;
}

template <class T>
OzkResult absDiff2(const T* a, int32_t aStep, const T* b, int32_t bStep, T* d, int32_t dStep, OzkRoiSize roi,
                   int32_t channels = 1) {
    if (b == nullptr) return ozkResultNullPointer;
    return absDiff(a, aStep, b, bStep, T(0), d, dStep, roi, channels);
}

}  // namespace

}  // namespace ozk

OZK_EXPORT OzkResult ozkiAbsDiff_8u_C1R(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                        int32_t src2Step, uint8_t* pDst, int32_t dstStep, OzkRoiSize roiSize) {
    return ozk::absDiff2(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
OZK_EXPORT OzkResult ozkiAbsDiff_8u_C3R(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                        int32_t src2Step, uint8_t* pDst, int32_t dstStep, OzkRoiSize roiSize) {
    return ozk::absDiff2(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize, 3);
}
OZK_EXPORT OzkResult ozkiAbsDiff_16u_C1R(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                         int32_t src2Step, uint16_t* pDst, int32_t dstStep, OzkRoiSize roiSize) {
    return ozk::absDiff2(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}
OZK_EXPORT OzkResult ozkiAbsDiff_32f_C1R(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step,
                                         float* pDst, int32_t dstStep, OzkRoiSize roiSize) {
    return ozk::absDiff2(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, roiSize);
}

OZK_EXPORT OzkResult ozkiAbsDiffC_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         OzkRoiSize roiSize, int32_t value) {
    return ozk::absDiff<uint8_t>(pSrc, srcStep, nullptr, 0, ozk::saturate<uint8_t>(value), pDst, dstStep,
                                 roiSize, 1);
}
OZK_EXPORT OzkResult ozkiAbsDiffC_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, int32_t value) {
    return ozk::absDiff<uint16_t>(pSrc, srcStep, nullptr, 0, ozk::saturate<uint16_t>(value), pDst, dstStep,
                                  roiSize, 1);
}
OZK_EXPORT OzkResult ozkiAbsDiffC_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, float value) {
    return ozk::absDiff<float>(pSrc, srcStep, nullptr, 0, value, pDst, dstStep, roiSize, 1);
}

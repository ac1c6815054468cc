// Scaled subtraction: one row loop over the element type and the scale-factor case. The
// difference is formed exactly in 32-bit lanes, scaled there and saturated by the pack to T.
#include "frame/subtract.h"
#include "frame/plane.h"
#include "frame/unaligned.h"

#include <immintrin.h>

#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "frame/vector.h"

namespace ozk {

namespace {

enum class Scale { None, Half, Right, Left, Sat };

// Scales an exact difference d. Unsigned types clamp d at 0 first (a negative difference gives 0
// in every case). Right shifts round to nearest with ties to even.
template <class T, Scale S>
OZK_INLINE int32_t scaleDiff(int32_t d, int32_t shift) {
    if constexpr (std::is_unsigned_v<T>) d = d < 0 ? 0 : d;
    if constexpr (S == Scale::Half) return (d + ((d >> 1) & 1)) >> 1;
    if constexpr (S == Scale::Right) return (d + (1 << (shift - 1)) - 1 + ((d >> shift) & 1)) >> shift;
    if constexpr (S == Scale::Left) return d << shift;
    // Beyond the left-shift range only the sign of d matters; 2^16 saturates every type.
    if constexpr (S == Scale::Sat) return d > 0 ? 0x10000 : d < 0 ? -0x10000 : 0;
    return d;
}

// Every scaled 8u difference fits 16-bit lanes, every 16-bit one 32-bit lanes (simd::Widen). The
// shift past which a scaled difference saturates the element type: +-256 for 8u, +-65536 for the
// 16-bit types.
template <class T>
inline constexpr int kSatShift = sizeof(T) == 1 ? 8 : 16;

template <class T, Scale S, class L>
OZK_INLINE __m128i scaleLanes(__m128i d, __m128i count, __m128i roundBias) {
    const __m128i one = L::splat(1);
    if constexpr (std::is_unsigned_v<T>) d = L::max(d, _mm_setzero_si128());
    if constexpr (S == Scale::Half)
        return L::sra(L::add(d, _mm_and_si128(L::sra(d, _mm_cvtsi32_si128(1)), one)), _mm_cvtsi32_si128(1));
    if constexpr (S == Scale::Right) {
        const __m128i odd = _mm_and_si128(L::sra(d, count), one);
        return L::sra(L::add(L::add(d, roundBias), odd), count);
    }
    if constexpr (S == Scale::Left) return L::sll(d, count);
    if constexpr (S == Scale::Sat) return L::sll(L::min(L::max(d, L::splat(-1)), one), _mm_cvtsi32_si128(kSatShift<T>));
    return d;
}

// 16 bytes of the result from 16 bytes of each source.
template <class T, Scale S>
OZK_INLINE __m128i subBlock(__m128i va, __m128i vb, __m128i count, __m128i bias) {
    using W = simd::Widen<T>;
    using L = simd::Lanes<typename W::Wide>;
    // Unscaled differences saturate in the element type directly.
    if constexpr (S == Scale::None) return simd::Lanes<T>::subSat(vb, va);
    const __m128i lo = scaleLanes<T, S, L>(L::sub(W::lo(vb), W::lo(va)), count, bias);
    const __m128i hi = scaleLanes<T, S, L>(L::sub(W::hi(vb), W::hi(va)), count, bias);
    return W::pack(lo, hi);
}

template <class T, Scale S>
void subRow(const T* a, const T* b, T* d, int32_t n, int32_t shift) {
    auto one = [&](int32_t x) {
        storeElement(d + x, saturate<T>(scaleDiff<T, S>(int32_t(loadElement(b + x)) - int32_t(loadElement(a + x)), shift)));
    };
    int32_t x = 0;
    if ((addressOf(d) & (sizeof(T) - 1)) == 0)
        for (; x < n && (addressOf(d + x) & 31); ++x) one(x);
    constexpr int32_t kStep = 16 / sizeof(T);
    const __m128i count = _mm_cvtsi32_si128(shift);
    const __m128i bias = simd::Lanes<typename simd::Widen<T>::Wide>::splat(
        typename simd::Widen<T>::Wide(S == Scale::Right ? (1 << (shift - 1)) - 1 : 0));
    // Both sources are read before the destination is written, so d may be a or b. Pairs of
    // results go out as one 32-byte store from a 32-byte aligned destination.
    for (; x + 2 * kStep <= n; x += 2 * kStep) {
        const __m128i r0 = subBlock<T, S>(simd::loadu(a + x), simd::loadu(b + x), count, bias);
        const __m128i r1 = subBlock<T, S>(simd::loadu(a + x + kStep), simd::loadu(b + x + kStep), count, bias);
        simd::storeuPair(d + x, r0, r1);
    }
    for (; x + kStep <= n; x += kStep)
        simd::storeu(d + x, subBlock<T, S>(simd::loadu(a + x), simd::loadu(b + x), count, bias));
    for (; x < n; ++x) one(x);
}

// The scale-factor limits past which every difference rounds to zero or saturates.
template <class T>
constexpr int32_t kMaxRightShift = sizeof(T) == 1 ? 8 : 16;

template <class T>
void subScaledRow(const T* a, const T* b, T* d, int32_t n, int32_t scaleFactor) {
    constexpr int32_t kMax = kMaxRightShift<T>;
    if (scaleFactor == 0)
        subRow<T, Scale::None>(a, b, d, n, 0);
    else if (scaleFactor == 1)
        subRow<T, Scale::Half>(a, b, d, n, 1);
    else if (scaleFactor > 1)
        subRow<T, Scale::Right>(a, b, d, n, scaleFactor);
    else if (scaleFactor > -kMax)
        subRow<T, Scale::Left>(a, b, d, n, -scaleFactor);
    else
        subRow<T, Scale::Sat>(a, b, d, n, 0);
}

template <class T>
OzkResult subPlane(const T* pSrc1, int32_t src1Step, const T* pSrc2, int32_t src2Step, T* pDst,
                   int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor) {
    if (OzkResult r = checkImageRows(
            width, height, {{pSrc1, src1Step, kAnyStep}, {pSrc2, src2Step, kAnyStep}, {pDst, dstStep, kAnyStep}});
        r != ozkResultNoError)
        return r;
    if (scaleFactor > kMaxRightShift<T>) {
        // |d| / 2^s is below one half for every difference: the result is all zeros (the 16-bit
        // zero serves 16s and 16u alike).
        if constexpr (sizeof(T) == 1)
            return setPlane_8u_C1(0, reinterpret_cast<uint8_t*>(pDst), dstStep, width, height);
        else
            return setPlane_16u_C1(0, reinterpret_cast<uint16_t*>(pDst), dstStep, width, height);
    }
    for (int32_t y = 0; y < height; ++y)
        subScaledRow(imageRow(pSrc1, src1Step, y), imageRow(pSrc2, src2Step, y), imageRow(pDst, dstStep, y), width,
                     scaleFactor);
    return ozkResultNoError;
}

void subRow32f(const float* a, const float* b, float* d, int32_t n) {
    int32_t x = 0;
    if (n >= 8 && (addressOf(d) & 3) == 0) {
        for (; x < n && (addressOf(d + x) & 15); ++x) d[x] = loadElement(b + x) - loadElement(a + x);
        for (; x + 8 <= n; x += 8)
            simd::storeu8f(d + x, _mm256_sub_ps(simd::loadu8f(b + x), simd::loadu8f(a + x)));
    }
    for (; x < n; ++x) storeElement(d + x, loadElement(b + x) - loadElement(a + x));
}

}  // namespace

void subKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n) { subRow<uint8_t, Scale::None>(a, b, d, n, 0); }
void subScale1Kernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n) { subRow<uint8_t, Scale::Half>(a, b, d, n, 1); }
void subScaleRightKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n, int32_t shift) { subRow<uint8_t, Scale::Right>(a, b, d, n, shift); }
void subScaleLeftKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n, int32_t shift) { subRow<uint8_t, Scale::Left>(a, b, d, n, shift); }
void subScaleSatKernel_8u(const uint8_t* a, const uint8_t* b, uint8_t* d, int32_t n) { subRow<uint8_t, Scale::Sat>(a, b, d, n, 0); }
void subKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n) { subRow<int16_t, Scale::None>(a, b, d, n, 0); }
void subScale1Kernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n) { subRow<int16_t, Scale::Half>(a, b, d, n, 1); }
void subScaleRightKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n, int32_t shift) { subRow<int16_t, Scale::Right>(a, b, d, n, shift); }
void subScaleLeftKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n, int32_t shift) { subRow<int16_t, Scale::Left>(a, b, d, n, shift); }
void subScaleSatKernel_16s(const int16_t* a, const int16_t* b, int16_t* d, int32_t n) { subRow<int16_t, Scale::Sat>(a, b, d, n, 0); }
void subScaledKernel_16u(const uint16_t* a, const uint16_t* b, uint16_t* d, int32_t n, int32_t scaleFactor) {
    subScaledRow(a, b, d, n, scaleFactor);
}

OzkResult subPlane_8u_C1Sfs(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step,
                            uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor) {
    return subPlane(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height, scaleFactor);
}

OzkResult subPlane_16s_C1Sfs(const int16_t* pSrc1, int32_t src1Step, const int16_t* pSrc2, int32_t src2Step,
                             int16_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t scaleFactor) {
    return subPlane(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height, scaleFactor);
}

OzkResult subPlane_16u_C1Sfs(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                             int32_t src2Step, uint16_t* pDst, int32_t dstStep, int32_t width, int32_t height,
                             int32_t scaleFactor) {
    return subPlane(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height, scaleFactor);
}

OzkResult subPlane_32f_C1(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step,
                          float* pDst, int32_t dstStep, int32_t width, int32_t height) {
    if (OzkResult r = checkImageRows(
            width, height, {{pSrc1, src1Step, kAnyStep}, {pSrc2, src2Step, kAnyStep}, {pDst, dstStep, kAnyStep}});
        r != ozkResultNoError)
        return r;
    for (int32_t y = 0; y < height; ++y)
        subRow32f(imageRow(pSrc1, src1Step, y), imageRow(pSrc2, src2Step, y), imageRow(pDst, dstStep, y), width);
    return ozkResultNoError;
}

}  // namespace ozk

// The tracker's plane operations and their row kernels.
#include "motion/track_planes.h"

#include <immintrin.h>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/plane.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "ozkcore.h"

namespace ozk {

// ---- 16u to 32f ----

void convertKernel_16u32f(const uint16_t* pSrc, float* pDst, int32_t length, int32_t nonTemporal) {
    // Single pixels run until the destination reaches a 16-byte boundary, which the streaming
    // stores require. An address 8 bytes past a boundary takes two pixels. A destination that is
    // not a multiple of 4 bytes never gets there, and the whole row is converted in this loop.
    int32_t x = 0;
    for (; x < length && !isAligned(pDst + x, 16); ++x) pDst[x] = float(pSrc[x]);
    if (x == length) return;
    const bool stream = nonTemporal != 0;
    for (; x + 16 <= length; x += 16) {
        // Sixteen pixels are widened without sign to four groups of 32-bit integers and then
        // converted. Values up to 65535 are below 2^24, so the floats are exact.
        const __m128i a = simd::loadu(pSrc + x), b = simd::loadu(pSrc + x + 8);
        const __m128 v[4] = {_mm_cvtepi32_ps(simd::widenLo16u32(a)), _mm_cvtepi32_ps(simd::widenHi16u32(a)),
                             _mm_cvtepi32_ps(simd::widenLo16u32(b)), _mm_cvtepi32_ps(simd::widenHi16u32(b))};
        for (int i = 0; i < 4; ++i) {
            if (stream)
                simd::stream4f(pDst + x + 4 * i, v[i]);
            else
                simd::store4f(pDst + x + 4 * i, v[i]);
        }
    }
    // Streaming stores are weakly ordered; the fence makes them visible before any later store,
    // such as a flag telling another thread that the row is ready.
    if (stream) simd::fence();
    for (; x < length; ++x) pDst[x] = float(pSrc[x]);
}

OzkResult convertPlane_16u32f(const uint16_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roi) {
    if (OzkResult r =
            checkImageRows(roi.width, roi.height, {{pSrc, srcStep, kPositiveStep}, {pDst, dstStep, kPositiveStep}});
        r != ozkResultNoError)
        return r;
    // Each pixel reads 2 bytes and writes 4, hence the 6. A 1920 x 1080 plane touches 12441600
    // bytes.
    const int64_t touched = 6 * int64_t(roi.width) * roi.height;
    int32_t nonTemporal = 0;
    // Streaming is considered only above 1 MiB and then only when the plane touches at least as
    // many bytes as the reported cache size. If the cache query fails, the ordinary stores remain
    // in use.
    if (touched > 0x100000) {
        int32_t cache = 0;
        if (ozkGetMaxCacheSizeB(&cache) == 0 && touched >= cache) nonTemporal = 1;
    }
    // With no padding in either plane (width 640 means steps of 1280 and 2560) the rows form one
    // long row, so alignment and fence are handled once instead of per row. The pixel count must
    // fit the kernel's 32-bit length; otherwise the row loop below takes over.
    if (int64_t(srcStep) == 2 * int64_t(roi.width) && int64_t(dstStep) == 2 * int64_t(srcStep) &&
        int64_t(roi.width) * roi.height <= INT32_MAX) {
        convertKernel_16u32f(pSrc, pDst, roi.width * roi.height, nonTemporal);
        return ozkResultNoError;
    }
    for (int32_t y = 0; y < roi.height; ++y)
        convertKernel_16u32f(byteOffset(pSrc, std::ptrdiff_t(y) * srcStep), byteOffset(pDst, std::ptrdiff_t(y) * dstStep),
                             roi.width, nonTemporal);
    return ozkResultNoError;
}

// ---- 32f scaling ----

OzkResult mulConstPlane_32f(const float* pSrc, int32_t srcStep, float value, float* pDst, int32_t dstStep,
                            OzkRoiSize roi) {
    if (pSrc == nullptr || pDst == nullptr) return ozkResultNullPointer;
    if (roi.height < 1 || roi.width < 1) return ozkResultBadSize;
    const __m256 v = _mm256_set1_ps(value);
    for (int32_t y = 0; y < roi.height; ++y) {
        const float* s = byteOffset(pSrc, std::ptrdiff_t(y) * srcStep);
        float* d = byteOffset(pDst, std::ptrdiff_t(y) * dstStep);
        const int32_t n = roi.width;
        int32_t x = 0;
        // Whole floats can only reach a 32-byte boundary from an address that is a multiple of 4;
        // other rows, and those shorter than 16, go to the scalar loop at the end.
        if (n >= 16 && isAligned(d, 4)) {
            // Floats up to the next 32-byte boundary: an address 20 bytes past one gives (32 - 20)
            // / 4 = 3, and an aligned address gives 0 through the outer mask.
            const int32_t h = int32_t(((32 - (addressOf(d) & 31)) & 31) / 4);
            if (n >= h + 16) {
                for (; x < h; ++x) d[x] = value * s[x];
                // End of the last full block of 16. With n = 50 and h = 3, 47 % 16 = 15 and end =
                // 35: two blocks cover 3 to 34 and the scalar loop does 35 to 49.
                const int32_t end = n - ((n - h) % 16);
                for (; x < end; x += 16) {
                    // The source is loaded unaligned because the head aligned only the
                    // destination.
                    const __m256 a = _mm256_mul_ps(v, simd::loadu8f(s + x));
                    const __m256 b = _mm256_mul_ps(v, simd::loadu8f(s + x + 8));
                    simd::store8f(d + x, a);
                    simd::store8f(d + x + 8, b);
                }
            }
        }
        for (; x < n; ++x) d[x] = value * s[x];
    }
    return ozkResultNoError;
}

// ---- 16s scaling: dst = saturate(round(value * src * 2^-scaleFactor)), ties to even ----

namespace {

// The cases of scaleFactor: 0, 1, 2 and up, -1 to -14, and below -14. The split lets each loop be
// compiled without the steps it does not need.
enum class MulCase { kPlain, kShift1, kShift, kUp, kSat };

// Takes the full product p, at most 2^30 in size, and returns a value the caller still has to
// saturate to 16 bits.
template <MulCase C>
OZK_INLINE int32_t mulValue(int32_t p, int32_t s) {
    if constexpr (C == MulCase::kPlain) return p;
    // Adding the lowest bit of the floored quotient sends ties to even: 3 becomes (3 + 1) >> 1 = 2
    // for 1.5, and 5 stays (5 + 0) >> 1 = 2 for 2.5.
    if constexpr (C == MulCase::kShift1) return (p + ((p >> 1) & 1)) >> 1;
    // Adds half minus one, plus one if the floored quotient is odd. For s = 2, 6 (1.5) gives (6 +
    // 1 + 1) >> 2 = 2 and 10 (2.5) gives (10 + 1 + 0) >> 2 = 2. Even at s = 30 the sum stays below
    // 2^31.
    if constexpr (C == MulCase::kShift) return (p + (1 << (s - 1)) - 1 + ((p >> s) & 1)) >> s;
    // Saturating before the shift keeps the result within 32 bits for shifts up to 14 and does not
    // alter the final value: 40000 with s = 1 becomes 32767 * 2, which saturates to 32767 all the
    // same.
    if constexpr (C == MulCase::kUp) return int32_t(uint32_t(saturate<int16_t>(p)) << s);
    // Scaling up by 2^15 or more pushes any nonzero product to the limits: 1 becomes 32768 and
    // saturates to 32767, and -1 becomes -32768. Only the sign matters.
    return p == 0 ? 0 : (p > 0 ? 32767 : -32768);
}

template <MulCase C>
void mulRow(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t n, int32_t s) {
    // Only the low 16 bits of value count; this bounds the product so that 32-bit multiplication
    // cannot overflow.
    const int32_t v = int16_t(value);
    // Eight lanes at a time when the rows do not overlap (an in-place row runs element by element).
    const bool apart = pSrc + n <= pDst || pDst + n <= pSrc;
    int32_t x = 0;
    if (apart && C != MulCase::kSat) {
        const __m128i vv = _mm_set1_epi32(v);
        const __m128i cnt = _mm_cvtsi32_si128(s);
        for (; x + 8 <= n; x += 8) {
            const __m128i a = simd::loadu(pSrc + x);
            __m128i lo = _mm_mullo_epi32(simd::widenLo16s32(a), vv), hi = _mm_mullo_epi32(simd::widenHi16s32(a), vv);
            if constexpr (C == MulCase::kShift1 || C == MulCase::kShift) {
                const __m128i one = _mm_set1_epi32(1);
                // The same rounding terms as in mulValue; for a shift of 1, half minus one is 0.
                const __m128i bias = _mm_set1_epi32(C == MulCase::kShift1 ? 0 : (1 << (s - 1)) - 1);
                lo = _mm_sra_epi32(_mm_add_epi32(_mm_add_epi32(lo, bias), _mm_and_si128(_mm_sra_epi32(lo, cnt), one)),
                                   cnt);
                hi = _mm_sra_epi32(_mm_add_epi32(_mm_add_epi32(hi, bias), _mm_and_si128(_mm_sra_epi32(hi, cnt), one)),
                                   cnt);
            } else if constexpr (C == MulCase::kUp) {
                // Saturates to 16 bits before shifting, as the scalar case does, so both paths
                // agree.
                const __m128i sat = simd::packSat32s16s(lo, hi);
                lo = _mm_sll_epi32(simd::widenLo16s32(sat), cnt);
                hi = _mm_sll_epi32(simd::widenHi16s32(sat), cnt);
            }
            simd::storeu(pDst + x, simd::packSat32s16s(lo, hi));
        }
    }
    for (; x < n; ++x) pDst[x] = saturate<int16_t>(mulValue<C>(v * int32_t(pSrc[x]), s));
}

// Calls one kernel, chosen once per plane, for every row; the steps are in bytes.
template <MulCase C>
void mulRows(const int16_t* pSrc, int32_t srcStep, int32_t value, int16_t* pDst, int32_t dstStep, OzkRoiSize roi,
             int32_t s, void (*row)(const int16_t*, int32_t, int16_t*, int32_t, int32_t)) {
    for (int32_t y = 0; y < roi.height; ++y)
        row(byteOffset(pSrc, std::ptrdiff_t(y) * srcStep), value, byteOffset(pDst, std::ptrdiff_t(y) * dstStep),
            roi.width, s);
}

}  // namespace

void mulConstantKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length) {
    mulRow<MulCase::kPlain>(pSrc, value, pDst, length, 0);
}
void mulConstShift1Kernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length) {
    mulRow<MulCase::kShift1>(pSrc, value, pDst, length, 1);
}
// The shift must be 1 to 30, since the rounding term is built from 1 << (shift - 1).
void mulConstShiftKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length, int32_t shift) {
    mulRow<MulCase::kShift>(pSrc, value, pDst, length, shift);
}
// The shift is the positive count of left shifts, 1 to 14.
void mulConstUpKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length, int32_t shift) {
    mulRow<MulCase::kUp>(pSrc, value, pDst, length, shift);
}
void mulConstSatKernel_16s(const int16_t* pSrc, int32_t value, int16_t* pDst, int32_t length) {
    mulRow<MulCase::kSat>(pSrc, value, pDst, length, 0);
}

OzkResult mulConstPlane_16s_Sfs(const int16_t* pSrc, int32_t srcStep, int32_t value, int16_t* pDst, int32_t dstStep,
                                OzkRoiSize roi, int32_t scaleFactor) {
    if (pSrc == nullptr || pDst == nullptr) return ozkResultNullPointer;
    if (roi.height < 1 || roi.width < 1) return ozkResultBadSize;
    const int16_t v = int16_t(value);
    // A product is at most 2^30 in size, so from a scale of 31 on the quotient is at most 0.5,
    // which rounds to even 0: the plane is simply cleared. The test uses the narrowed factor, so a
    // value of 65536 also counts as 0.
    if (v == 0 || scaleFactor > 30)
        return setPlane_16u_C1(0, reinterpret_cast<uint16_t*>(pDst), dstStep, roi.width, roi.height);
    if (scaleFactor == 0 && v == 1) return copyPlane_16s_C1(pSrc, srcStep, pDst, dstStep, roi.width, roi.height);
    using Row = void (*)(const int16_t*, int32_t, int16_t*, int32_t, int32_t);
    // The kernels take different argument lists, so small lambdas drop the unused shift and give
    // them all one pointer type.
    Row row;
    int32_t s = scaleFactor;
    if (scaleFactor == 0)
        row = [](const int16_t* a, int32_t b, int16_t* c, int32_t n, int32_t) { mulConstantKernel_16s(a, b, c, n); };
    else if (scaleFactor == 1)
        row = [](const int16_t* a, int32_t b, int16_t* c, int32_t n, int32_t) { mulConstShift1Kernel_16s(a, b, c, n); };
    else if (scaleFactor > 1)
        row = &mulConstShiftKernel_16s;
    else if (scaleFactor >= -14) {
        row = &mulConstUpKernel_16s;
        s = -scaleFactor;
    } else
        row = [](const int16_t* a, int32_t b, int16_t* c, int32_t n, int32_t) { mulConstSatKernel_16s(a, b, c, n); };
    mulRows<MulCase::kPlain>(pSrc, srcStep, v, pDst, dstStep, roi, s, row);
    return ozkResultNoError;
}

}  // namespace ozk

// Threshold primitives: one row loop per element width, with the side as a template argument.
#include "frame/threshold.h"
#include "frame/unaligned.h"

#include <immintrin.h>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "ozkcore.h"

namespace ozk {

namespace {

// Replaces or clamps the pixels of an image that lie beyond a level, working row by row. An entry
// validates its arguments and then hands the image to a kernel, or straight to a row loop for the
// widening 8u to 32s case; the side is turned into a template argument outside the pixel loop. Row
// loops run single elements up to an alignment boundary, then whole vectors, then single elements
// again, so the scalar and vector rules must agree or a pixel's result would depend on its
// position. The integer level kernels do no checks and share one routine for 1, 3 and 4 channels.
OZK_INLINE bool badSide(OzkThresholdSide side) { return side != ozkSideBelow && side != ozkSideAbove; }

// The comparison is strict on both sides: with level 100, a pixel of 100 is kept whether Above is
// true or false.
template <bool Above, class T>
OZK_INLINE bool beyond(T s, T level) {
    if constexpr (Above)
        return s > level;
    else
        return s < level;
}

// Scalar twin of valueBlock, used for the head and tail of a row; change both together.
template <bool Above, class T>
OZK_INLINE T valueRule(T s, T level, T value) {
    return beyond<Above>(s, level) ? value : s;
}

// All ones in the lanes whose pixel is kept (not beyond the level).
template <bool Above, class T>
OZK_INLINE __m128i keptLanes(__m128i s, __m128i level) {
    using L = simd::Lanes<T>;
    // A pixel is kept when the min (or max) with the level gives the pixel back. Above with level
    // 100: 100 gives min 100, equal, kept; 101 gives min 100, not equal, replaced. This needs only
    // min, max and equality for the lane type, not an ordered compare.
    return Above ? L::eq(L::min(s, level), s) : L::eq(L::max(s, level), s);
}

template <bool Above, class T>
OZK_INLINE __m128i valueBlock(__m128i s, __m128i level, __m128i value) {
    // The blend takes s where the mask byte has its top bit set and value elsewhere. The mask is
    // all ones or all zeros across a lane, so a 16-bit lane is never split between the two.
    return _mm_blendv_epi8(value, s, keptLanes<Above, T>(s, level));
}

template <bool Above>
void valueRow8u(const uint8_t* s, uint8_t* d, int32_t n, uint8_t level, uint8_t value) {
    int32_t x = 0;
    // Single pixels until the destination is 16-byte aligned, which the aligned stores of the
    // 32-pixel loop need. The source may have any alignment and is read with unaligned loads.
    for (; x < n && (addressOf(d + x) & 15); ++x) d[x] = valueRule<Above>(s[x], level, value);
    const __m128i l = simd::Lanes<uint8_t>::splat(level), v = simd::Lanes<uint8_t>::splat(value);
    for (; x + 32 <= n; x += 32) {
        // Both vectors are read before either is written, so a row processed in place sees its
        // original pixels.
        const __m128i a = simd::loadu(s + x), b = simd::loadu(s + x + 16);
        simd::store(d + x, valueBlock<Above, uint8_t>(a, l, v));
        simd::store(d + x + 16, valueBlock<Above, uint8_t>(b, l, v));
    }
    for (; x + 16 <= n; x += 16) simd::storeu(d + x, valueBlock<Above, uint8_t>(simd::loadu(s + x), l, v));
    for (; x < n; ++x) d[x] = valueRule<Above>(s[x], level, value);
}

template <bool Above>
void valueRow16u(const uint16_t* s, uint16_t* d, int32_t n, uint16_t level, uint16_t value, bool nonTemporal) {
    int32_t x = 0;
    // The mask is 14 and not 15 because 2-byte steps can't change bit 0 of the address: an odd
    // source stops at 1 modulo 16 instead of running through the whole row here. A source at 10
    // modulo 16 takes 3 elements.
    for (; x < n && (addressOf(s + x) & 14); ++x) storeElement(d + x, valueRule<Above>(loadElement(s + x), level, value));
    const __m128i l = simd::Lanes<uint16_t>::splat(level), v = simd::Lanes<uint16_t>::splat(value);
    // The head loop aligned the source only, so streaming is possible just when the destination
    // has the same offset modulo 16. Otherwise the row takes the ordinary stores even if
    // nonTemporal was asked for.
    const bool stream = nonTemporal && ((addressOf(s + x) | addressOf(d + x)) & 15) == 0;
    if (stream) {
        for (; x + 16 <= n; x += 16) {
            simd::stream(d + x, valueBlock<Above, uint16_t>(simd::loadu(s + x), l, v));
            simd::stream(d + x + 8, valueBlock<Above, uint16_t>(simd::loadu(s + x + 8), l, v));
        }
    } else {
        // Blocks of 64 samples, every load of a block issued before its stores (so an in-place
        // row streams through the cache), from a 32-byte aligned destination; the results go out
        // in pairs as 32-byte stores.
        if ((addressOf(d + x) & 1) == 0)
            for (; x < n && (addressOf(d + x) & 31); ++x)
                storeElement(d + x, valueRule<Above>(loadElement(s + x), level, value));
        for (; x + 64 <= n; x += 64) {
            __m128i r[8];
            for (int j = 0; j < 8; ++j) r[j] = simd::loadu(s + x + 8 * j);
            for (int j = 0; j < 8; j += 2)
                simd::storeuPair(d + x + 8 * j, valueBlock<Above, uint16_t>(r[j], l, v),
                                 valueBlock<Above, uint16_t>(r[j + 1], l, v));
        }
    }
    // Takes what either path left, under 16 samples after streaming and under 64 after the block
    // loop, with unaligned stores because the destination may still be at any address.
    for (; x + 8 <= n; x += 8) simd::storeu(d + x, valueBlock<Above, uint16_t>(simd::loadu(s + x), l, v));
    for (; x < n; ++x) storeElement(d + x, valueRule<Above>(loadElement(s + x), level, value));
}

template <bool Above>
OZK_INLINE float levelRule(float s, float level) {
    // The pixel is the first operand and the level the second, the same order as in the vector min
    // and max of levelRow32f. Swapping them would change the outcome for NaN and for zeros of
    // opposite sign.
    return Above ? minFirstIfSmaller(s, level) : maxFirstIfGreater(s, level);
}

template <bool Above>
void levelRow32f(const float* s, float* d, int32_t n, float level) {
    int32_t x = 0;
    // Runs until the source is 32-byte aligned, ignoring the low two address bits that 4-byte
    // steps can't change. A source at 20 modulo 32 takes 3 elements. The vector loop uses
    // unaligned accesses, so this is for speed and not for correctness.
    for (; x < n && (addressOf(s + x) & 28); ++x) storeElement(d + x, levelRule<Above>(loadElement(s + x), level));
    const __m256 l = _mm256_set1_ps(level);
    // min/max of the vector unit return the second operand on equal or unordered lanes.
    for (; x + 8 <= n; x += 8) {
        const __m256 v = simd::loadu8f(s + x);
        simd::storeu8f(d + x, Above ? _mm256_min_ps(v, l) : _mm256_max_ps(v, l));
    }
    for (; x < n; ++x) storeElement(d + x, levelRule<Above>(loadElement(s + x), level));
}

template <bool Above>
void valueRow8u32s(const uint8_t* s, int32_t* d, int32_t n, uint8_t level, int32_t value) {
    // Handles one pixel at any destination address; a kept pixel is zero-extended, so 200 becomes
    // 200 and not a negative number.
    auto one = [&](int32_t x) { storeElement(d + x, beyond<Above>(s[x], level) ? value : int32_t(s[x])); };
    int32_t x = 0;
    // A destination that is not a multiple of 4 can never reach a 32-byte boundary in 4-byte
    // steps, so its whole row goes through the single-pixel loop at the end. Rows under 8 pixels
    // have no full block.
    if (n >= 8 && (addressOf(d) & 3) == 0) {
        for (; x < n && (addressOf(d + x) & 31); ++x) one(x);
        const __m128i l = simd::Lanes<uint8_t>::splat(level), v = _mm_set1_epi32(value);
        for (; x + 8 <= n; x += 8) {
            const __m128i b = simd::loadLow64(s + x);
            // Only the low 8 lanes matter; the upper half of the mask is computed but not used.
            const __m128i keep = keptLanes<Above, uint8_t>(b, l);
            // The mask is widened with sign extension so that 0xFF becomes 0xFFFFFFFF and selects
            // all four bytes of the 32-bit lane. Zero extension would keep only the lowest byte of
            // the pixel and take the rest from value.
            const __m128i lo = _mm_blendv_epi8(v, simd::widen8u32(b), simd::widen8s32(keep));
            const __m128i hi = _mm_blendv_epi8(v, simd::widen8u32(_mm_srli_si128(b, 4)),
                                               simd::widen8s32(_mm_srli_si128(keep, 4)));
            simd::store(d + x, lo);
            simd::store(d + x + 4, hi);
        }
    }
    for (; x < n; ++x) one(x);
}

// Level rule of the integer kernels: above keeps min(s, level), below max(s, level).
template <class T>
OZK_INLINE T levelRuleInt(T s, T level, bool above) {
    if (above) return s < level ? s : level;
    return s > level ? s : level;
}

// Rows of C-element pixels (C = 1, 3, or 4 with Alpha: the fourth element of each destination
// pixel left as it was); levels[c] for channel c. Whole 16-byte vectors of P (the period of the
// level pattern in vectors) at a time, then element by element.
template <class T, int C, bool Alpha>
void levelRowsInt(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,
                  const T* levels, bool above) {
    using L = simd::Lanes<T>;
    // A vector does not hold a whole number of 3-element pixels, so the level pattern repeats only
    // after three vectors: 48 elements or 16 pixels for 8-bit data, 24 elements or 8 pixels for
    // 16-bit data. With 1 or 4 channels one vector is a full period.
    constexpr int kLanes = L::kCount, P = C == 3 ? 3 : 1;
    alignas(16) T pattern[P * kLanes];
    alignas(16) T keepDst[kLanes];
    // With Alpha the caller supplies three levels, so the fourth position borrows levels[0] rather
    // than reading levels[3]. The value has no effect, since the blend below puts the old
    // destination element back.
    for (int i = 0; i < P * kLanes; ++i) pattern[i] = levels[i % C == 3 ? 0 : i % C];
    // All ones in the fourth element of each pixel when Alpha is set, all zeros otherwise.
    for (int i = 0; i < kLanes; ++i) keepDst[i] = T(Alpha && i % C == 3 ? -1 : 0);
    __m128i lv[P];
    for (int j = 0; j < P; ++j) lv[j] = simd::load(pattern + j * kLanes);
    const __m128i alpha = simd::load(keepDst);
    // Counted in elements and in 64 bits, because width times 4 can exceed the 32-bit range.
    const int64_t n = int64_t(width) * C;
    for (int32_t y = 0; y < height; ++y) {
        const T* s = imageRow(pSrc, srcStep, y);
        T* d = imageRow(pDst, dstStep, y);
        int64_t x = 0;
        // Advancing by whole periods keeps x a multiple of C, so lv[0] always lines up with
        // channel 0.
        for (; x + P * kLanes <= n; x += P * kLanes)
            for (int j = 0; j < P; ++j) {
                const __m128i v = L::load(s + x + j * kLanes);
                __m128i r = above ? L::min(v, lv[j]) : L::max(v, lv[j]);
                // The destination is loaded before it is overwritten and its fourth element is
                // stored back with the same value. That memory is therefore written here, while
                // the element loop below skips it.
                if constexpr (Alpha) r = _mm_blendv_epi8(r, L::load(d + x + j * kLanes), alpha);
                L::store(d + x + j * kLanes, r);
            }
        for (; x < n; ++x) {
            // Valid as the channel number because the vector loop stopped on a pixel boundary.
            const int c = int(x % C);
            if (Alpha && c == 3) continue;
            storeElement(d + x, levelRuleInt(loadElement(s + x), levels[c], above));
        }
    }
}

}  // namespace

// The single level is passed by address as a one-element array; with C equal to 1 no index other
// than 0 is read.
#define OZK_LEVEL_KERNEL_C1(name, T)                                                                             \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height, T level, \
              int32_t above) {                                                                                  \
        levelRowsInt<T, 1, false>(pSrc, srcStep, pDst, dstStep, width, height, &level, above != 0);            \
    }
// pLevel must point to at least three levels, also for the four-channel form.
#define OZK_LEVEL_KERNEL(name, T, C, Alpha)                                                                       \
    void name(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height,           \
              const T* pLevel, int32_t above) {                                                                  \
        levelRowsInt<T, C, Alpha>(pSrc, srcStep, pDst, dstStep, width, height, pLevel, above != 0);              \
    }
OZK_LEVEL_KERNEL_C1(thresholdToLevelKernel_8u_C1, uint8_t)
OZK_LEVEL_KERNEL(thresholdToLevelKernel_8u_C3, uint8_t, 3, false)
OZK_LEVEL_KERNEL(thresholdToLevelKernel_8u_AC4, uint8_t, 4, true)
OZK_LEVEL_KERNEL_C1(thresholdToLevelKernel_16s_C1, int16_t)
OZK_LEVEL_KERNEL(thresholdToLevelKernel_16s_C3, int16_t, 3, false)
OZK_LEVEL_KERNEL(thresholdToLevelKernel_16s_AC4, int16_t, 4, true)
#undef OZK_LEVEL_KERNEL_C1
#undef OZK_LEVEL_KERNEL

void thresholdToValueKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                  int32_t width, int32_t height, uint8_t level, uint8_t value, int32_t above) {
    // The side is tested once per row, leaving no such branch inside the pixel loops.
    for (int32_t y = 0; y < height; ++y) {
        if (above)
            valueRow8u<true>(imageRow(pSrc, srcStep, y), imageRow(pDst, dstStep, y), width, level, value);
        else
            valueRow8u<false>(imageRow(pSrc, srcStep, y), imageRow(pDst, dstStep, y), width, level, value);
    }
}

void thresholdToValueKernel_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, uint16_t level, uint16_t value,
                                   int32_t above, int32_t nonTemporal) {
    for (int32_t y = 0; y < height; ++y) {
        if (above)
            valueRow16u<true>(imageRow(pSrc, srcStep, y), imageRow(pDst, dstStep, y), width, level, value, nonTemporal);
        else
            valueRow16u<false>(imageRow(pSrc, srcStep, y), imageRow(pDst, dstStep, y), width, level, value, nonTemporal);
    }
    // Non-temporal stores are weakly ordered, so the fence makes them visible before any store
    // that follows the kernel. It runs once per image, whether or not a row actually streamed.
    simd::fence();
}

void thresholdToLevelKernel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                   int32_t width, int32_t height, float level, int32_t above) {
    for (int32_t y = 0; y < height; ++y) {
        if (above)
            levelRow32f<true>(imageRow(pSrc, srcStep, y), imageRow(pDst, dstStep, y), width, level);
        else
            levelRow32f<false>(imageRow(pSrc, srcStep, y), imageRow(pDst, dstStep, y), width, level);
    }
}

namespace {

// The value entries test the side first, then pointers, size and steps (at least 1 each).
OZK_INLINE OzkResult checkValueEntry(const void* pSrc, int32_t srcStep, const void* pDst, int32_t dstStep,
                                     OzkRoiSize roi, OzkThresholdSide side) {
    if (badSide(side)) return ozkResultUnsupportedMode;
    return checkImageRows(roi.width, roi.height, {{pSrc, srcStep, kPositiveStep}, {pDst, dstStep, kPositiveStep}});
}

}  // namespace

OzkResult thresholdToValue_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                 OzkRoiSize roiSize, uint8_t level, uint8_t value, OzkThresholdSide side) {
    // Any nonzero result returns at once, so this form relies on the success code being zero.
    if (OzkResult r = checkValueEntry(pSrc, srcStep, pDst, dstStep, roiSize, side)) return r;
    thresholdToValueKernel_8u_C1(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, level, value,
                                 side == ozkSideAbove);
    return ozkResultNoError;
}

OzkResult thresholdToValue_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                  OzkRoiSize roiSize, uint16_t level, uint16_t value, OzkThresholdSide side) {
    if (OzkResult r = checkValueEntry(pSrc, srcStep, pDst, dstStep, roiSize, side)) return r;
    // Large out-of-place images bypass the cache when they exceed half of the largest one.
    const int64_t bytes = 2 * int64_t(roiSize.width) * roiSize.height;
    // Stays false when the image is small or the cache query fails. With an 8 MiB cache the limit
    // is 4 MiB: 2048 x 1024 samples are exactly 4 MiB and use ordinary stores, while one more row
    // switches to streaming.
    bool nonTemporal = false;
    if (bytes > kThresholdStreamBytes) {
        int32_t cache = 0;
        if (ozkGetMaxCacheSizeB(&cache) == 0)
            nonTemporal = bytes > int64_t(cache >> 1) && addressOf(pSrc) != addressOf(pDst);
    }
    thresholdToValueKernel_16u_C1(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, level, value,
                                  side == ozkSideAbove, nonTemporal);
    return ozkResultNoError;
}

OzkResult thresholdToValue_8u32s_C1(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                    OzkRoiSize roiSize, uint8_t level, int32_t value, OzkThresholdSide side) {
    if (OzkResult r = checkValueEntry(pSrc, srcStep, pDst, dstStep, roiSize, side)) return r;
    // Destination rows advance in whole 32-bit elements: the step's remainder modulo 4 is dropped.
    const int32_t dstElems = dstStep / 4;
    // With dstStep 1026, dstElems is 256 and the rows start 1024 bytes apart. The row offset is
    // formed in 64 bits so that a tall image does not overflow it.
    for (int32_t y = 0; y < roiSize.height; ++y) {
        const uint8_t* s = imageRow(pSrc, srcStep, y);
        int32_t* d = pDst + std::ptrdiff_t(int64_t(y) * dstElems);
        if (side == ozkSideAbove)
            valueRow8u32s<true>(s, d, roiSize.width, level, value);
        else
            valueRow8u32s<false>(s, d, roiSize.width, level, value);
    }
    return ozkResultNoError;
}

OzkResult thresholdToLevel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                  OzkRoiSize roiSize, float level, OzkThresholdSide side) {
    if (OzkResult r = checkImageRows(roiSize.width, roiSize.height,
                                     {{pSrc, srcStep, kPositiveStep}, {pDst, dstStep, kPositiveStep}});
        r != ozkResultNoError)
        return r;
    // Tested after pointers, size and steps, the reverse of the value entries, so a call with
    // several bad arguments reports a different error here.
    if (badSide(side)) return ozkResultUnsupportedMode;
    thresholdToLevelKernel_32f_C1(pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height, level,
                                  side == ozkSideAbove);
    return ozkResultNoError;
}

// The side is fixed, so the unsupported-mode result can't come from this form; the other errors
// pass through unchanged.
OzkResult thresholdAboveToValue_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                      OzkRoiSize roiSize, uint8_t level, uint8_t value) {
    return thresholdToValue_8u_C1(pSrc, srcStep, pDst, dstStep, roiSize, level, value, ozkSideAbove);
}

OzkResult thresholdAboveToValue_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                       int32_t dstStep, OzkRoiSize roiSize, uint16_t level, uint16_t value) {
    return thresholdToValue_16u_C1(pSrc, srcStep, pDst, dstStep, roiSize, level, value, ozkSideAbove);
}

OzkResult thresholdBelowToLevel_32f_C1(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                       OzkRoiSize roiSize, float level) {
    return thresholdToLevel_32f_C1(pSrc, srcStep, pDst, dstStep, roiSize, level, ozkSideBelow);
}

}  // namespace ozk

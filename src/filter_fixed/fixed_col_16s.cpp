// Fixed column kernels for 16s ring rows: 16s results (the exact tap sum, kept to 16 bits), 8s
// results (the tap sum times the single-precision reciprocal of the divisor, rounded with the
// current mode and saturated) and the 8u box means of the low-pass filter. Every pixel has one
// value whichever way it is computed, so the vector steps and the row ends agree exactly.
#include <immintrin.h>

#include <cstddef>

#include "filter_fixed/fixed_kernels.h"
#include "frame/saturate.h"
#include "frame/simd.h"

namespace ozk {
namespace fixed {
namespace {

// Taps from the top window row to the bottom one. Laplace3 combines the first planes of the top
// and bottom rows (times 2) with the second plane of the middle row (times -1).
struct ColTaps {
    // Window rows the sum loops visit; entries of taps from k onwards are padding and are not
    // read. For the box kernels k also picks the rounding formula.
    int k;
    // Tap j multiplies window row j. The absolute taps of a kernel add up to at most 16, so a sum
    // of int16 rows stays within 16 * 32768 = 524288, which int32 holds and float represents
    // exactly.
    int taps[5];
    bool laplace;
    // Read by colRows16s alone; the 8s and 8u loops overwrite the destination whatever this says.
    bool adds;     // add the sum to the destination pixel
    // False for the adding kernel: it has just loaded the destination vector, so the line is
    // already in the cache and a bypassing store would throw it out. colRows16s8u does not consult
    // this field.
    bool streams;  // vector stores may bypass the cache
};

// These constants serve as reference template arguments, which needs static storage, and being
// constexpr lets `if constexpr` test their fields. Each kernel therefore gets its own loop, with
// zero and unit taps resolved at compile time.
constexpr ColTaps kScharr3 = {3, {3, 10, 3, 0, 0}, false, false, true};
// Bottom row minus top row: ring values 10, 99, 25 give 15.
constexpr ColTaps kDiff3 = {3, {-1, 0, 1, 0, 0}, false, false, true};
constexpr ColTaps kSmooth3 = {3, {1, 2, 1, 0, 0}, false, false, true};
constexpr ColTaps kSmooth5 = {5, {1, 4, 6, 4, 1}, false, false, true};
constexpr ColTaps kDiff5 = {5, {-1, -2, 0, 2, 1}, false, false, true};
constexpr ColTaps kSecondDiff3 = {3, {1, -2, 1, 0, 0}, false, false, true};
constexpr ColTaps kSecondDiff5 = {5, {1, 0, -2, 0, 1}, false, false, true};
// The taps here describe the kernel but are not used in the sums, since the laplace branch of each
// sum function returns before the tap loop. Changing the weights means changing those branches.
constexpr ColTaps kLaplace3 = {3, {2, -1, 2, 0, 0}, true, false, true};
constexpr ColTaps kSmooth5Add = {5, {1, 4, 6, 4, 1}, false, true, false};
constexpr ColTaps kNegSmooth3 = {3, {-1, -2, -1, 0, 0}, false, false, true};
constexpr ColTaps kNegSmooth5 = {5, {-1, -4, -6, -4, -1}, false, false, true};
constexpr ColTaps kBox3 = {3, {1, 1, 1, 0, 0}, false, false, true};
constexpr ColTaps kBox5 = {5, {1, 1, 1, 1, 1}, false, false, true};

// The exact tap sum of pixel i.
template <const ColTaps& C>
OZK_INLINE int32_t sumAt(const int16_t* const* r, int i, int plane) {
    // Both planes are reached from the row pointers: the outer rows at i, the middle row at plane
    // + i. With outer values 5 and 7 and a middle value of 4 the sum is 2 * 12 - 4 = 20.
    if constexpr (C.laplace) return 2 * (int32_t(r[0][i]) + r[2][i]) - r[1][plane + i];
    int32_t s = 0;
    // A zero tap still reads its row here, unlike in the vector forms, so all k window pointers
    // must lead to readable rows. Scharr3 over 100, 200, 100 gives 300 + 2000 + 300 = 2600.
    for (int j = 0; j < C.k; ++j) s += C.taps[j] * int32_t(r[j][i]);
    return s;
}

// The tap sums of pixels i .. i+3 in 32-bit lanes.
template <const ColTaps& C>
OZK_INLINE __m128i sum4(const int16_t* const* r, int i, int plane) {
    auto ld = [&](const int16_t* p) {
        // Loads just the eight bytes of four pixels and sign-extends them, so nothing past pixel
        // i+3 is read and the arithmetic that follows cannot wrap.
        return _mm_cvtepi16_epi32(simd::loadLow64(p));
    };
    if constexpr (C.laplace) {
        const __m128i tb = _mm_add_epi32(ld(r[0] + i), ld(r[2] + i));
        return _mm_sub_epi32(_mm_add_epi32(tb, tb), ld(r[1] + plane + i));
    }
    __m128i s = _mm_setzero_si128();
    for (int j = 0; j < C.k; ++j) {
        // The tap is a compile-time constant, so a zero tap costs neither a load nor an addition
        // in this instantiation.
        if (C.taps[j] == 0) continue;
        const __m128i v = ld(r[j] + i);
        s = _mm_add_epi32(s, C.taps[j] == 1 ? v : _mm_mullo_epi32(v, _mm_set1_epi32(C.taps[j])));
    }
    return s;
}

// The tap sums of pixels i .. i+7 in 16-bit lanes: the low 16 bits of the exact sums.
template <const ColTaps& C>
OZK_INLINE __m128i sum8wrap(const int16_t* const* r, int i, int plane) {
    auto ld = [&](const int16_t* p) { return simd::loadu(p); };
    if constexpr (C.laplace) {
        // Wrapping here is harmless: sums, differences and low-half products all agree modulo 2^16
        // with the exact result. Saturating additions would break that agreement with the row
        // ends.
        const __m128i tb = _mm_add_epi16(ld(r[0] + i), ld(r[2] + i));
        return _mm_sub_epi16(_mm_add_epi16(tb, tb), ld(r[1] + plane + i));
    }
    __m128i s = _mm_setzero_si128();
    for (int j = 0; j < C.k; ++j) {
        if (C.taps[j] == 0) continue;
        const __m128i v = ld(r[j] + i);
        // The low half of a 16-bit product is the same for signed and unsigned factors, so
        // negative taps work too. Smooth3 over three rows of 20000 has the exact sum 80000 and
        // leaves 80000 - 65536 = 14464 in the lane.
        s = _mm_add_epi16(s, C.taps[j] == 1 ? v : _mm_mullo_epi16(v, _mm_set1_epi16(int16_t(C.taps[j]))));
    }
    return s;
}

// 16s results: eight pixels per vector step.
template <const ColTaps& C>
void colRows16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                int32_t fitsInCache) {
    // Computed for each kernel but used by Laplace3 alone, whose middle ring row must hold plane +
    // width elements.
    const int plane = laplacePlane_16s(width);
    bool streamed = false;
    // dstStep counts elements, not bytes. The window advances by one pointer per destination row,
    // so rowCount + k - 1 entries are needed: three rows of a 5-tap kernel read window[0] to
    // window[6].
    for (int32_t j = 0; j < rowCount; ++j, dst += dstStep) {
        const int16_t* const* r = window + j;
        // Decided anew for each row, because a step that is no multiple of eight pixels changes
        // the alignment. Once the row start is aligned every vector store is, since each advances
        // by 16 bytes.
        const bool stream = C.streams && fitsInCache == 0 && isAligned(dst, 16);
        streamed |= stream;
        int i = 0;
        for (; i + 8 <= width; i += 8) {
            __m128i v = sum8wrap<C>(r, i, plane);
            // The destination must already hold valid pixels. This addition wraps as well, in step
            // with the tail.
            if constexpr (C.adds) v = _mm_add_epi16(v, simd::loadu(dst + i));
            simd::storeOrStream(dst + i, v, stream);
        }
        for (; i < width; ++i) {
            int32_t s = sumAt<C>(r, i, plane);
            if constexpr (C.adds) s += dst[i];
            // Going through unsigned types keeps the low 16 bits as the vector lanes do: a sum of
            // 40000 is stored as -25536. A saturating conversion would make the last width % 8
            // pixels differ from the others.
            dst[i] = int16_t(uint16_t(uint32_t(s)));
        }
    }
    // Streaming stores are weakly ordered, so one fence after the last row orders them before
    // whatever the caller stores next.
    if (streamed) simd::fence();
}

// 8s results: S times the reciprocal of the divisor, rounded with the current mode, saturated.
template <const ColTaps& C>
void colRows16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                  int32_t divisor, int32_t fitsInCache) {
    const int plane = laplacePlane_16s(width);
    // Vector and tail share this one rounded reciprocal. Dividing in either place could give
    // another last bit, and so another result next to a halfway case.
    const float rcp = 1.0f / float(divisor);
    const __m128 vr = _mm_set1_ps(rcp);
    bool streamed = false;
    for (int32_t j = 0; j < rowCount; ++j, dst += dstStep) {
        const int16_t* const* r = window + j;
        const bool stream = C.streams && fitsInCache == 0 && isAligned(dst, 16);
        int i = 0;
        // The conversion to float is exact because the sums stay below 2^24, so only the product
        // rounds before the conversion back. In round-to-nearest-even mode a sum of 200 with
        // divisor 16 is 12.5 and becomes 12.
        auto conv = [&](int at) {
            return _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum4<C>(r, at, plane)), vr));
        };
        for (; i + 16 <= width; i += 16) {
            // Narrowing in two saturating steps gives the same value as one clamp to -128 .. 127:
            // 40000 becomes 32767, then 127.
            const __m128i a = _mm_packs_epi32(conv(i), conv(i + 4));
            const __m128i b = _mm_packs_epi32(conv(i + 8), conv(i + 12));
            simd::storeOrStream(dst + i, _mm_packs_epi16(a, b), stream);
            // Set where a vector is actually stored, so rows narrower than 16 pixels call for no
            // fence.
            streamed |= stream;
        }
        // Runs at most once, as fewer than 16 pixels remain. Half a vector is written with an
        // ordinary store, so the streaming flag plays no part.
        for (; i + 8 <= width; i += 8) {
            const __m128i a = _mm_packs_epi32(conv(i), conv(i + 4));
            simd::storeLow64(dst + i, _mm_packs_epi16(a, a));
        }
        for (; i < width; ++i)
            dst[i] = saturate<int8_t>(roundCurrent(float(sumAt<C>(r, i, plane)) * rcp));
    }
    if (streamed) simd::fence();
}

// 8u box means: 3x3 as (S * 7280 + 36400) >> 16, 5x5 as S / 25 to the nearest integer (no sum of
// integers falls halfway), both clamped to 0 .. 255.
template <int K>
OZK_INLINE int32_t boxMean(int32_t s) {
    // 36400 is 5 * 7280, so this is ((S + 5) * 7280) >> 16, with 7280 / 65536 just under 1/9. S =
    // 4 gives 65520 >> 16 = 0 and S = 5 gives 72800 >> 16 = 1. Three int16 rows keep the product
    // near 716 million at most, inside int32.
    if constexpr (K == 3) {
        return (s * 7280 + 36400) >> 16;
    } else {
        // Integer division truncates towards zero, so negative numerators need the second branch
        // to get a floor. S = 12 gives 24 / 25 = 0 and S = 13 gives 1; t = -1 gives -(25 / 25) =
        // -1.
        const int32_t t = s + 12;
        return t >= 0 ? t / 25 : -((-t + 24) / 25);  // floor((S + 12) / 25)
    }
}

// The four-lane counterpart of boxMean; the two must change together, or the last pixels of a row
// stop matching the rest.
template <const ColTaps& C>
OZK_INLINE __m128i boxMean4(const int16_t* const* r, int i) {
    const __m128i s = sum4<C>(r, i, 0);
    if constexpr (C.k == 3)
        return _mm_srai_epi32(_mm_add_epi32(_mm_mullo_epi32(s, _mm_set1_epi32(7280)), _mm_set1_epi32(36400)), 16);
    // (S + 12) / 25 is an integer or at least 1/25 away from one, far beyond the division's error.
    const __m128 q = _mm_div_ps(_mm_cvtepi32_ps(_mm_add_epi32(s, _mm_set1_epi32(12))), _mm_set1_ps(25.0f));
    // The value is already integral after the floor, so the truncating conversion loses nothing,
    // and negative numerators match the scalar branch.
    return _mm_cvttps_epi32(_mm_floor_ps(q));
}

template <const ColTaps& C>
void colRows16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                  int32_t fitsInCache) {
    bool streamed = false;
    for (int32_t j = 0; j < rowCount; ++j, dst += dstStep) {
        const int16_t* const* r = window + j;
        const bool stream = fitsInCache == 0 && isAligned(dst, 16);
        int i = 0;
        for (; i + 16 <= width; i += 16) {
            // The means fit int16 (at most 98301 / 9, about 10922), so this pack never clips. The
            // unsigned pack below does the clamping to 0 .. 255.
            const __m128i a = _mm_packs_epi32(boxMean4<C>(r, i), boxMean4<C>(r, i + 4));
            const __m128i b = _mm_packs_epi32(boxMean4<C>(r, i + 8), boxMean4<C>(r, i + 12));
            simd::storeOrStream(dst + i, _mm_packus_epi16(a, b), stream);
            streamed |= stream;
        }
        // Up to 15 pixels end here, as this loop has no eight-pixel step.
        for (; i < width; ++i) dst[i] = saturate<uint8_t>(boxMean<C.k>(sumAt<C>(r, i, 0)));
    }
    if (streamed) simd::fence();
}

}  // namespace
}  // namespace fixed

// The unnamed pointer is unused in all of these wrappers; they only bind a tap set to a loop, and
// rows are processed independently of one another.
void colScharr3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kScharr3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colDiff3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                        int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kDiff3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSmooth3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kSmooth3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSmooth5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kSmooth5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colDiff5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                        int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kDiff5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSecondDiff3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kSecondDiff3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colSecondDiff5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kSecondDiff5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// The width also determines where the middle row's second plane is read, so it must be the width
// the ring rows were laid out for.
void colLaplace3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                           int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kLaplace3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// Accumulates: calling it twice on the same rows adds the sum twice.
void colSmooth5AddKernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kSmooth5Add>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colNegSmooth3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kNegSmooth3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
void colNegSmooth5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s<fixed::kNegSmooth5>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// The 8s wrappers differ from the 16s ones in the divisor, which scales the sum before rounding
// and saturation.
void colScharr3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                            int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kScharr3>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colDiff3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kDiff3>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colSmooth3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                            int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kSmooth3>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colSmooth5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                            int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kSmooth5>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colDiff5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kDiff5>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colSecondDiff3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                                int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kSecondDiff3>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colSecondDiff5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                                int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kSecondDiff5>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colLaplace3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kLaplace3>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colNegSmooth3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                               int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kNegSmooth3>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}
void colNegSmooth5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                               int32_t rowCount, int32_t divisor, void*, int32_t fitsInCache) {
    fixed::colRows16s8s<fixed::kNegSmooth5>(window, dst, dstStep, width, rowCount, divisor, fitsInCache);
}

// Adds three ring rows and scales by about 1/9, so the result is a mean only when each ring value
// is itself a sum of three pixels. Nine pixels of 255 sum to 2295 and give 255.
void colBoxMean3Kernel_16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s8u<fixed::kBox3>(window, dst, dstStep, width, rowCount, fitsInCache);
}
// Likewise expects ring values that are sums of five pixels, since five of them are divided by 25.
void colBoxMean5Kernel_16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void*, int32_t fitsInCache) {
    fixed::colRows16s8u<fixed::kBox5>(window, dst, dstStep, width, rowCount, fitsInCache);
}

}  // namespace ozk

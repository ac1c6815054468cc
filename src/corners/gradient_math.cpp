// Magnitude and arctangent vector primitives.
#include "corners/gradient_math.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "frame/simd.h"

namespace ozk {

// ---- Magnitudes ------------------------------------------------------------------------------------

OzkResult vecMagnitude_32f(const float* a, const float* b, float* d, int32_t len) {
    // Pointers are tested before the length, so a null pointer with len 0 reports the null
    // pointer. atan2Kernel further down tests in the opposite order.
    if (a == nullptr || b == nullptr || d == nullptr) return ozkResultNullPointer;
    if (len < 1) return ozkResultBadSize;
    for (int32_t i = 0; i < len; ++i) {
        // The sum is held in single precision, so it can overflow where the magnitude itself would
        // fit: a = 2e19, b = 0 gives 4e38, which is beyond the float range, and the result is
        // infinity. Only the root is taken in double.
        const float s = a[i] * a[i] + b[i] * b[i];
        d[i] = float(std::sqrt(double(s)));
    }
    return ozkResultNoError;
}

namespace {

// The exact integer square root of four sums of squares s (32-bit lanes; the sum 2^31 of the pair
// (-32768, -32768) arrives wrapped to -2^31), scaled by 2^-sf and rounded: one reciprocal-square-
// root estimate, one Newton step that also applies the scale, then a single upward correction in
// 32-bit two's-complement arithmetic. Results 0..32768 (the caller's pack saturates to 32767).
struct IsqrtConstants {
    // One set of these is built per call from sf and shared by every group. The vector members
    // repeat a single value in all lanes, except sfShift, which is a shift count held in the low
    // bits of the register.
    __m128 three, h;
    __m128i one, offset, sfShift;
    int32_t sf;
};

// Turns the scale factor into the constants the kernels need. The caller keeps sf within -14..15,
// so the shifts here and in the kernels stay inside 32 bits.
OZK_INLINE IsqrtConstants isqrtConstants(int32_t sf) {
    // h ends up as 0.5 * 2^-sf, folding the one half of the Newton step and the scale into one
    // factor: sf = 2 gives 0.125, sf = -1 gives 1.0. Powers of two are exact in float, so the
    // scaling adds no error of its own.
    float h = 0.5f;
    if (sf > 0)
        for (int32_t i = 0; i < sf; ++i) h *= 0.5f;
    else
        for (int32_t i = 0; i < -sf; ++i) h *= 2.0f;
    IsqrtConstants c;
    c.three = _mm_set1_ps(3.0f);
    c.h = _mm_set1_ps(h);
    c.one = _mm_set1_epi32(1);
    // A quarter of 2^(2 sf), the term that comes from squaring m + 1/2 in the downscaling kernel:
    // sf = 1 gives 1, sf = 3 gives 16. The other two kernels do not read it.
    c.offset = _mm_set1_epi32(sf > 0 ? int32_t(1u << (2 * sf - 2)) : 0);
    c.sfShift = _mm_cvtsi32_si128(2 * (sf < 0 ? -sf : sf));
    c.sf = sf;
    return c;
}

// Step 3 for four sums: |f| for the wrapped sum; a zero f takes the estimate of 3.0 so that e comes
// out 0; m is e truncated.
OZK_INLINE __m128i isqrtEstimate(__m128i s, const IsqrtConstants& c) {
    // _mm_madd_epi16 yields a negative sum for just one pair, (-32768, -32768). Clearing the float
    // sign turns its -2^31 back into the true 2^31 and leaves every other sum alone.
    const __m128 f = _mm_and_ps(_mm_cvtepi32_ps(s), _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    const __m128 zero = _mm_cmpeq_ps(f, _mm_setzero_ps());
    // The estimate of 1/sqrt(0) is infinity, and 0 times infinity would be NaN, which converts to
    // the integer 0x80000000. With 3.0 substituted, r is finite, f * r is 0 and the lane yields 0.
    const __m128 r = _mm_rsqrt_ps(_mm_blendv_ps(f, c.three, zero));
    const __m128 fr = _mm_mul_ps(f, r);
    // This is f * r * (3 - f * r * r) / 2 * 2^-sf. The step squares the small relative error of
    // the estimate, so the value is close enough that one unit of correction suffices afterwards.
    const __m128 e = _mm_mul_ps(fr, _mm_mul_ps(_mm_sub_ps(c.three, _mm_mul_ps(fr, r)), c.h));
    // Truncation, not rounding, is what lets the kernels correct upwards only. Where the root is a
    // whole number the estimate may fall just short, so 5 can arrive as 4; the kernels' test then
    // moves it back up.
    return _mm_cvttps_epi32(e);
}

// Holds m in 0..32767 so that m * m is at most 1073676289 and fits a signed 32-bit lane. Roots
// above that saturate in the caller's pack anyway, so nothing is lost by cutting them here.
OZK_INLINE __m128i clamp16(__m128i m) {
    return _mm_min_epi32(_mm_max_epi32(m, _mm_setzero_si128()), _mm_set1_epi32(32767));
}

// The four-lane kernels: four interleaved (a, b) pairs of 16-bit lanes in, four roots in 32-bit
// lanes out (0..32768; the caller's pack saturates to 32767), one per scale-factor range.

// Scale factor 0: up when s - m > m^2.
OZK_INLINE __m128i magnitudeIsqrtKernel_16s(__m128i pairs, const IsqrtConstants& c) {
    const __m128i s = _mm_madd_epi16(pairs, pairs);
    const __m128i m = clamp16(isqrtEstimate(s, c));
    // In integers s - m > m^2 is the same as sqrt(s) > m + 1/2. For the pair (2, 2), s = 8 and m =
    // 2: 6 > 4, so the root 2.83 becomes 3. For the wrapped sum, s - m wraps again to a large
    // positive number, and the lane goes from 32767 to 32768, which the pack saturates.
    const __m128i up = _mm_cmpgt_epi32(_mm_sub_epi32(s, m), _mm_mullo_epi32(m, m));
    // A true comparison is -1 in its lane, so subtracting the mask adds one.
    return _mm_sub_epi32(m, up);
}

// Scale factor below 0 (k = 2 |sf|): d = s * 2^k - m^2, saturated to 16 bits; up when d > m.
OZK_INLINE __m128i magnitudeIsqrtUpKernel_16s(__m128i pairs, const IsqrtConstants& c) {
    const __m128i s = _mm_madd_epi16(pairs, pairs);
    const __m128i m = clamp16(isqrtEstimate(s, c));
    // The shift can push s * 2^k out of 32 bits, but then the root is large enough for m to sit at
    // the clamp, where either outcome of the test packs to 32767. For smaller m both terms fit.
    // With sf = -1 and the pair (1, 1), s = 2 and m = 2: d = 8 - 4 = 4 > 2, so 2.83 becomes 3.
    __m128i d = _mm_sub_epi32(_mm_sll_epi32(s, c.sfShift), _mm_mullo_epi32(m, m));
    d = _mm_min_epi32(_mm_max_epi32(d, _mm_set1_epi32(-32768)), _mm_set1_epi32(32767));
    return _mm_sub_epi32(m, _mm_cmpgt_epi32(d, m));
}

// Scale factor above 0 (k = 2 sf): up when s - 2^(k-2) - m * 2^k + (m & 1) > m^2 * 2^k (halves
// to even).
OZK_INLINE __m128i magnitudeIsqrtDownKernel_16s(__m128i pairs, const IsqrtConstants& c) {
    const __m128i s = _mm_madd_epi16(pairs, pairs);
    // No clamp is needed: the largest root, about 46341, is at least halved, so m stays below
    // 23171 and m^2 * 2^k stays below 2^31.
    const __m128i m = isqrtEstimate(s, c);
    const __m128i mk = _mm_sll_epi32(m, c.sfShift);
    // The test is s > (m + 1/2)^2 * 2^k with the square multiplied out. Adding m & 1 lets an exact
    // half pass for odd m only. With sf = 1, s = 9 (root 1.5, m = 1) gives 9 - 1 - 4 + 1 = 5 > 4
    // and rounds to 2, while s = 25 (root 2.5, m = 2) gives 16 > 16, which fails and stays 2.
    const __m128i lhs = _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(s, c.offset), mk), _mm_and_si128(m, c.one));
    const __m128i up = _mm_cmpgt_epi32(lhs, _mm_mullo_epi32(m, mk));
    return _mm_sub_epi32(m, up);
}

// sf is the same for the whole call, so every group takes the same branch. The three kernels agree
// on the lane layout but not on the range of sf they handle, so this choice must match the sf that
// isqrtConstants was given.
OZK_INLINE __m128i isqrt4(__m128i pairs, const IsqrtConstants& c) {
    if (c.sf == 0) return magnitudeIsqrtKernel_16s(pairs, c);
    if (c.sf < 0) return magnitudeIsqrtUpKernel_16s(pairs, c);
    return magnitudeIsqrtDownKernel_16s(pairs, c);
}

// Eight pairs: interleave, two root groups, saturating pack.
OZK_INLINE __m128i magnitude8(__m128i a, __m128i b, const IsqrtConstants& c) {
    // The low and high halves of the interleave hold pairs 0..3 and 4..7, so packing them in this
    // order restores the source order.
    return simd::packSat32s16s(isqrt4(_mm_unpacklo_epi16(a, b), c), isqrt4(_mm_unpackhi_epi16(a, b), c));
}

}  // namespace

// Expects sf in -14..15 and non-null pointers; vecMagnitudeBody_16s_Sfs handles the other scale
// factors. A length of zero or less stores nothing.
void vecMagnitudeKernel_16s_Sfs(const int16_t* a, const int16_t* b, int16_t* d, int32_t len, int32_t sf) {
    const IsqrtConstants c = isqrtConstants(sf);
    int32_t i = 0;
    // Each group is loaded in full before it is stored, so d may be the same array as a or b.
    for (; i + 8 <= len; i += 8) simd::storeu(d + i, magnitude8(simd::loadu(a + i), simd::loadu(b + i), c));
    if (i < len) {
        // The remainder is 1 to 7 elements counted in bytes: len = 11 leaves 3 elements, 6 bytes.
        // The same count limits the loads and the store, so neither goes past len.
        const std::size_t bytes = std::size_t(len - i) * 2;
        const __m128i r = magnitude8(simd::loadPartial(a + i, bytes), simd::loadPartial(b + i, bytes), c);
        simd::storePartial(d + i, r, bytes);
    }
}

void vecMagnitudeBody_16s_Sfs(const int16_t* a, const int16_t* b, int16_t* d, int32_t len, int32_t sf) {
    // Beyond these limits the result no longer needs a root, and the shifts in the vector kernels
    // would reach their 32-bit limits.
    if (sf >= -14 && sf <= 15) {
        vecMagnitudeKernel_16s_Sfs(a, b, d, len, sf);
        return;
    }
    for (int32_t i = 0; i < len; ++i) {
        // Unsigned, because two squares of -32768 add up to 2^31, which an int32_t cannot hold.
        const uint32_t s = uint32_t(int32_t(a[i]) * a[i]) + uint32_t(int32_t(b[i]) * b[i]);
        // At sf = -15 the smallest non-zero root, 1, already scales to 32768 and saturates, so
        // only zero versus non-zero matters. At sf = 16 the largest scaled root is about 0.71,
        // which rounds to 1 when the root exceeds 32768, that is when s > 2^30; s = 2^30 is
        // exactly one half and goes to the even 0. From sf = 17 on, every root scales to less than
        // one half.
        if (sf <= -15)
            d[i] = s == 0 ? 0 : 32767;
        else if (sf == 16)
            d[i] = s > (1u << 30) ? 1 : 0;
        else
            d[i] = 0;
    }
}

// The checked entry: the body and the vector kernel beneath it test neither pointers nor length.
// Any sf is accepted, since the body covers the whole range.
OzkResult vecMagnitude_16s_Sfs(const int16_t* a, const int16_t* b, int16_t* d, int32_t len, int32_t sf) {
    if (a == nullptr || b == nullptr || d == nullptr) return ozkResultNullPointer;
    if (len < 1) return ozkResultBadSize;
    vecMagnitudeBody_16s_Sfs(a, b, d, len, sf);
    return ozkResultNoError;
}

// ---- Arctangent ------------------------------------------------------------------------------------

const double atan2BreakpointTable[114][2] = {
    {0x1.3d6eee8000000p-3, 0x1.8cc4d8b0d1d86p-32},  // 0
    {0x1.b90d750000000p-3, 0x1.493051022f622p-30},  // 1
    {0x1.3627730000000p-2, 0x1.c1faf2f34e2d6p-28},  // 2
    {0x1.a64eec0000000p-2, 0x1.e611fe5b6427dp-29},  // 3
    {0x1.1e00ba8000000p-1, 0x1.ef7f59f9b5c83p-28},  // 4
    {0x1.700a7c0000000p-1, 0x1.5e118cf39e597p-27},  // 5
    {0x1.cac7c50000000p-1, 0x1.e11be790dae14p-27},  // 6
    {0x1.0d38f28000000p+0, 0x1.16e827a42f23ep-26},  // 7
    {0x1.30b6d78000000p+0, 0x1.6a4da8589532cp-28},  // 8
    {0x1.4ae10f8000000p+0, 0x1.1962692c4fc17p-26},  // 9
    {0x1.5f97310000000p+0, 0x1.495215b677573p-26},  // 10
    {0x1.6dcc578000000p+0, 0x1.dab2fe5ac6f37p-27},  // 11
    {0x1.789bd28000000p+0, 0x1.058014e0baafcp-26},  // 12
    {0x1.7fde808000000p+0, 0x1.c30a7ffbfdca2p-30},  // 13
    {0x1.8555a20000000p+0, 0x1.e1e607c4bc239p-26},  // 14
    {0x1.88fc218000000p+0, 0x1.59d3b6ff107d4p-29},  // 15
    {0x1.8bb9a60000000p+0, 0x1.b8c7a27f43144p-27},  // 16
    {0x1.8d8d8b8000000p+0, 0x1.d94c5bad9c7afp-26},  // 17
    {0x1.8eec8c8000000p+0, 0x1.f401994fc0148p-26},  // 18
    {0x1.8fd6948000000p+0, 0x1.679b58310236bp-27},  // 19
    {0x1.90861d0000000p+0, 0x1.05b369cff61afp-29},  // 20
    {0x1.90fb230000000p+0, 0x1.e9fa89c0db549p-26},  // 21
    {0x1.9152e88000000p+0, 0x1.19361bc43465dp-27},  // 22
    {0x1.918d6c0000000p+0, 0x1.7ce4f1114e411p-27},  // 23
    {0x1.91b94e8000000p+0, 0x1.8d4a12231ab88p-26},  // 24
    {0x1.91d6908000000p+0, 0x1.9fb97faa44ce6p-27},  // 25
    {0x1.91ec820000000p+0, 0x1.1be618b23ffa5p-28},  // 26
    {0x1.91fb228000000p+0, 0x1.ed77be7803b60p-26},  // 27
    {0x1.92061b8000000p+0, 0x1.55f8829392773p-27},  // 28
    {0x1.920d6c0000000p+0, 0x1.fb87e6c4176aep-28},  // 29
    {0x1.9212e80000000p+0, 0x1.dde2ff1250b7bp-26},  // 30
    {0x1.9216908000000p+0, 0x1.8fd55d9d720c0p-27},  // 31
    {0x1.92194e8000000p+0, 0x1.777309fe88a9ep-26},  // 32
    {0x1.921b228000000p+0, 0x1.ec797c4ddade1p-26},  // 33
    {0x1.921c820000000p+0, 0x1.10fa93d6a380dp-28},  // 34
    {0x1.921d6c0000000p+0, 0x1.fb08c5add7895p-28},  // 35
    {0x1.921e1b8000000p+0, 0x1.5549ca42b3618p-27},  // 36
    {0x1.921e908000000p+0, 0x1.8fcd6b8c09601p-27},  // 37
    {0x1.921ee80000000p+0, 0x1.ddd8138d36312p-26},  // 38
    {0x1.921f228000000p+0, 0x1.ec78fd2cc4409p-26},  // 39
    {0x1.921f4e8000000p+0, 0x1.7771ac8de4f46p-26},  // 40
    {0x1.921f6c0000000p+0, 0x1.fb08861d4c384p-28},  // 41
    {0x1.921f820000000p+0, 0x1.10f9e51e51998p-28},  // 42
    {0x1.921f908000000p+0, 0x1.8fcd679300aafp-27},  // 43
    {0x1.921f9b8000000p+0, 0x1.5549bf572e42dp-27},  // 44
    {0x1.921fa28000000p+0, 0x1.ec78fced33b54p-26},  // 45
    {0x1.921fa80000000p+0, 0x1.ddd812de7ddf3p-26},  // 46
    {0x1.921fac0000000p+0, 0x1.fb0885fd83f2ap-28},  // 47
    {0x1.921fae8000000p+0, 0x1.7771ac780dea2p-26},  // 48
    {0x1.921fb08000000p+0, 0x1.8fcd679104269p-27},  // 49
    {0x1.921fb20000000p+0, 0x1.10f9e51366146p-28},  // 50
    {0x1.921fb28000000p+0, 0x1.ec78fced13ed0p-26},  // 51
    {0x1.921fb38000000p+0, 0x1.5549bf567f8a8p-27},  // 52
    {0x1.921fb40000000p+0, 0x1.fb0885fd740e8p-28},  // 53
    {0x1.921fb40000000p+0, 0x1.ddd812de72f3bp-26},  // 54
    {0x1.921fb48000000p+0, 0x1.8fcd679103285p-27},  // 55
    {0x1.921fb48000000p+0, 0x1.7771ac780c8cbp-26},  // 56
    {0x1.921fb48000000p+0, 0x1.ec78fced13dd1p-26},  // 57
    {0x1.921fb50000000p+0, 0x1.10f9e5136565ap-28},  // 58
    {0x1.921fb50000000p+0, 0x1.fb0885fd74068p-28},  // 59
    {0x1.921fb50000000p+0, 0x1.5549bf567f7fap-27},  // 60
    {0x1.921fb50000000p+0, 0x1.8fcd67910327dp-27},  // 61
    {0x1.921fb50000000p+0, 0x1.bbb025bce5e60p-27},  // 62
    {0x1.921fb50000000p+0, 0x1.d8f1f9da27ba2p-27},  // 63
    {0x1.921fb50000000p+0, 0x1.eee358f019193p-27},  // 64
    {0x1.921fb50000000p+0, 0x1.fd8442feba034p-27},  // 65
    {0x1.921fb50000000p+0, 0x1.043e7944d9596p-26},  // 66
    {0x1.921fb50000000p+0, 0x1.07e6b3c88193fp-26},  // 67
    {0x1.921fb50000000p+0, 0x1.0aa4dfab3fbfdp-26},  // 68
    {0x1.921fb50000000p+0, 0x1.0c78fced13dd1p-26},  // 69
    {0x1.921fb50000000p+0, 0x1.0dd812de72f30p-26},  // 70
    {0x1.921fb50000000p+0, 0x1.0ec2217f5d01ap-26},  // 71
    {0x1.921fb50000000p+0, 0x1.0f71ac780c8cap-26},  // 72
    {0x1.921fb50000000p+0, 0x1.0fe6b3c88193fp-26},  // 73
    {0x1.921fb50000000p+0, 0x1.103e7944d9596p-26},  // 74
    {0x1.921fb50000000p+0, 0x1.1078fced13dd1p-26},  // 75
    {0x1.921fb50000000p+0, 0x1.10a4dfab3fbfdp-26},  // 76
    {0x1.921fb50000000p+0, 0x1.10c2217f5d01ap-26},  // 77
    {0x1.921fb50000000p+0, 0x1.10d812de72f30p-26},  // 78
    {0x1.921fb50000000p+0, 0x1.10e6b3c88193fp-26},  // 79
    {0x1.921fb50000000p+0, 0x1.10f1ac780c8cap-26},  // 80
    {0x1.921fb50000000p+0, 0x1.10f8fced13dd1p-26},  // 81
    {0x1.921fb50000000p+0, 0x1.10fe7944d9596p-26},  // 82
    {0x1.921fb50000000p+0, 0x1.1102217f5d01ap-26},  // 83
    {0x1.921fb50000000p+0, 0x1.1104dfab3fbfdp-26},  // 84
    {0x1.921fb50000000p+0, 0x1.1106b3c88193fp-26},  // 85
    {0x1.921fb50000000p+0, 0x1.110812de72f30p-26},  // 86
    {0x1.921fb50000000p+0, 0x1.1108fced13dd1p-26},  // 87
    {0x1.921fb50000000p+0, 0x1.1109ac780c8cap-26},  // 88
    {0x1.921fb50000000p+0, 0x1.110a217f5d01ap-26},  // 89
    {0x1.921fb50000000p+0, 0x1.110a7944d9596p-26},  // 90
    {0x1.921fb50000000p+0, 0x1.110ab3c88193fp-26},  // 91
    {0x1.921fb50000000p+0, 0x1.110adfab3fbfdp-26},  // 92
    {0x1.921fb50000000p+0, 0x1.110afced13dd1p-26},  // 93
    {0x1.921fb50000000p+0, 0x1.110b12de72f30p-26},  // 94
    {0x1.921fb50000000p+0, 0x1.110b217f5d01ap-26},  // 95
    {0x1.921fb50000000p+0, 0x1.110b2c780c8cap-26},  // 96
    {0x1.921fb50000000p+0, 0x1.110b33c88193fp-26},  // 97
    {0x1.921fb50000000p+0, 0x1.110b3944d9596p-26},  // 98
    {0x1.921fb50000000p+0, 0x1.110b3ced13dd1p-26},  // 99
    {0x1.921fb50000000p+0, 0x1.110b3fab3fbfdp-26},  // 100
    {0x1.921fb50000000p+0, 0x1.110b417f5d01ap-26},  // 101
    {0x1.921fb50000000p+0, 0x1.110b42de72f30p-26},  // 102
    {0x1.921fb50000000p+0, 0x1.110b43c88193fp-26},  // 103
    {0x1.921fb50000000p+0, 0x1.110b44780c8cap-26},  // 104
    {0x1.921fb50000000p+0, 0x1.110b44ed13dd1p-26},  // 105
    {0x1.921fb50000000p+0, 0x1.110b4544d9596p-26},  // 106
    {0x1.921fb50000000p+0, 0x1.110b457f5d01ap-26},  // 107
    {0x1.921fb50000000p+0, 0x1.110b45ab3fbfdp-26},  // 108
    {0x1.921fb50000000p+0, 0x1.110b45c88193fp-26},  // 109
    {0x1.921fb50000000p+0, 0x1.110b45de72f30p-26},  // 110
    {0x1.921fb50000000p+0, 0x1.110b45ed13dd1p-26},  // 111
    {0x1.921fb50000000p+0, 0x1.110b45f80c8cap-26},  // 112
    {0x1.921fb50000000p+0, 0x1.110b45ff5d01ap-26},  // 113
};

namespace {

// Head-and-tail arithmetic: exact products by splitting at 27 bits.
OZK_INLINE void split(double a, double& hi, double& lo) {
    // The factor is 2^27 + 1. The parenthesised order matters: t - (t - a) keeps the upper bits of
    // a, and a compiler allowed to reassociate would reduce it to a, leaving lo at 0 and the error
    // terms wrong.
    const double t = 134217729.0 * a;
    hi = t - (t - a);
    lo = a - hi;
}
// p is the rounded product and e its rounding error, so p + e equals a * b exactly as long as
// nothing overflows or underflows. The partial products are added from largest to smallest, which
// keeps each step of the cancellation exact.
OZK_INLINE void twoProduct(double a, double b, double& p, double& e) {
    p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// Approximates (atan(u) - u) / u^3 as a polynomial in z = u^2, so callers form u + u * z *
// atanTail(z). Leaving out the leading u lets them add it separately with its own tail. Both
// callers keep |u| below 1/8.
OZK_INLINE double atanTail(double z) {
    return -0.3333333333333333 +
           z * (0.19999999999994408 +
                z * (-0.1428571428262597 +
                     z * (0.11111110301985087 +
                          z * (-0.0909079559611586 + z * (0.07683539769703819 + z * -0.06313688776899645)))));
}

// Each pair is an unevaluated sum: the tail holds what the double nearest to the constant leaves
// out. Adding the two directly gives back the head alone, so the tail has to be combined with
// other small terms first.
constexpr double kPiHead = 3.141592653589793, kPiTail = 1.2246467991473532e-16;
constexpr double kHalfPiHead = 1.5707963267948966, kHalfPiTail = 6.123233995736766e-17;

// The angle a(t) of t = Y / X (both positive, exponents at most 53 apart), as head and tail.
void atanOfRatio(double Y, double X, double& aHi, double& aLo) {
    // t = Y / X as head and tail, after scaling Y into [1, 2) and X by the same power.
    int ey;
    // frexp puts the fraction in [0.5, 1), hence the 1 - ey. Y = 6 has ey = 3 and becomes 1.5, and
    // X = 4 becomes 1 by the same 2^-2. Scaling by powers of two is exact and leaves the ratio
    // unchanged.
    std::frexp(Y, &ey);
    Y = std::ldexp(Y, 1 - ey);
    X = std::ldexp(X, 1 - ey);
    const double tHi = Y / X;
    double p, pe;
    twoProduct(tHi, X, p, pe);
    // The remainder Y - tHi * X divided by X: it recovers what rounding the quotient lost, so tHi
    // + tLo carries about twice the precision of a double.
    const double tLo = ((Y - p) - pe) / X;
    // Below 1/8 the series converges fast enough without a breakpoint. This also keeps the table
    // index from going negative, since t = 1/8 is where k = 0 starts.
    if (tHi < 0.125) {
        const double t2 = tHi * tHi;
        aHi = tHi;
        aLo = tLo + tHi * t2 * atanTail(t2);
        return;
    }
    int e;
    // Each power-of-two interval is cut in half and c is the middle of its half. For t = 3: m =
    // 0.75, e = 2, E = 1, b = 1, k = 9 and c = 3.5, and entry 9 of the table is atan(3.5) =
    // 1.2925.
    const double m = std::frexp(tHi, &e);  // tHi = m * 2^e, m in [0.5, 1): E = e - 1, 1 + f = 2m
    const int E = e - 1, b = 2 * m - 1.0 >= 0.5 ? 1 : 0;
    // The exponent limit on the arguments keeps t below 2^54, so E is at most 53 and k at most
    // 113, the last entry of the table. Widening that limit would need more entries.
    const int k = 2 * (E + 3) + b;
    const double c = std::ldexp(1.25 + 0.5 * b, E);
    // u = (t - c) / (1 + t c)
    const double num = (tHi - c) + tLo;
    double tc, tce;
    twoProduct(tHi, c, tc, tce);
    const double denHi = 1.0 + tc;
    // Gathers what denHi misses: the rounding of 1 + tc, the error of the product, and the
    // contribution of tLo.
    const double denLo = ((1.0 - denHi) + tc) + (tce + tLo * c);
    const double uHi = num / denHi;
    double q, qe;
    twoProduct(uHi, denHi, q, qe);
    // The remainder of num / (denHi + denLo) after taking out uHi, again divided back to give the
    // tail of u.
    const double uLo = (((num - q) - qe) - uHi * denLo) / denHi;
    const double u2 = uHi * uHi;
    aHi = atan2BreakpointTable[k][0];
    aLo = atan2BreakpointTable[k][1] + uLo + uHi * u2 * atanTail(u2);
    // Adds the two heads and recovers the rounding error of that sum. This works in this order
    // because the breakpoint angle is larger than |uHi|, so aHi - s loses nothing.
    const double s = aHi + uHi;
    aLo += (aHi - s) + uHi;
    aHi = s;
}

// The value stays double until here, so the conversion is the one rounding to float. Negating
// first gives mirrored results for y and -y in the default rounding mode.
OZK_INLINE float withSign(double v, bool negative) { return float(negative ? -v : v); }

// The nearest floats, not exact values: kPi lies slightly above pi. They are returned directly for
// the axis and infinity cases.
constexpr float kPi = 3.14159274101257324f, kHalfPi = 1.57079637050628662f;
constexpr float kQuarterPi = 0.785398185253143311f, kThreeQuarterPi = 2.35619449615478516f;

}  // namespace

// Computes one angle by cases, and the order of the tests carries meaning: NaN, then infinities,
// then zeros, so that both arguments are finite and non-zero when the exponents are compared.
// atan2Lanes8 calls it for lanes outside the vector formulas' range.
void vecAtan2SpecialKernel_32f(const float* pY, const float* pX, float* pResult) {
    const float y = *pY * 1.0f, x = *pX * 1.0f;
    // signbit also sees -0.0, so y = -0.0 with x = -1 gives -pi where y = +0.0 gives +pi.
    const bool neg = std::signbit(y);
    auto sgn = [neg](float v) { return neg ? -v : v; };
    if (std::isnan(y) || std::isnan(x)) {
        *pResult = y + x;
        return;
    }
    if (std::isinf(y)) {
        *pResult = sgn(std::isinf(x) ? (x > 0 ? kQuarterPi : kThreeQuarterPi) : kHalfPi);
        return;
    }
    if (std::isinf(x)) {
        *pResult = sgn(x > 0 ? 0.0f : kPi);
        return;
    }
    // The sign bit of x decides, not a comparison with zero, so x = -0.0 counts as negative: (+0,
    // -0) gives pi and (+0, +0) gives 0.
    if (y == 0.0f) {
        *pResult = sgn(std::signbit(x) ? kPi : 0.0f);
        return;
    }
    if (x == 0.0f) {
        *pResult = sgn(kHalfPi);
        return;
    }
    // Every non-zero float, subnormals included, is a normal number in double, so the exponents
    // and quotients below need no further special cases.
    const double Y = std::fabs(double(y)), X = std::fabs(double(x));
    const int d = std::ilogb(Y) - std::ilogb(X);
    // With such a steep ratio the angle rounds to pi/2. From 54 to 73 it is pi/2 - x / Y, where
    // the signed x puts it on the proper side of pi/2. At -54 and below, atan(t) equals t to
    // double precision, so the result is Y / X, or pi when x is negative. What remains is -53..53,
    // the range atanOfRatio accepts.
    if (d >= 74) {
        *pResult = sgn(kHalfPi);
    } else if (d >= 54) {
        *pResult = withSign((kHalfPiTail - double(x) / Y) + kHalfPiHead, neg);
    } else if (d <= -54) {
        *pResult = x < 0 ? sgn(kPi) : withSign(Y / X, neg);
    } else {
        double aHi, aLo;
        atanOfRatio(Y, X, aHi, aLo);
        if (x < 0) {
            // pi - a in head and tail: the bracketed expression in lo recovers the rounding error
            // of hi, and then the two tails are subtracted. hi and lo are added last, just before
            // the rounding to float.
            const double hi = kPiHead - aHi;
            const double lo = ((kPiHead - hi) - aHi) + (kPiTail - aLo);
            *pResult = withSign(hi + lo, neg);
        } else {
            *pResult = withSign(aHi + aLo, neg);
        }
    }
}

namespace {

// Shared read-only constants of the three variants. The c entries with index 1 to 8 multiply that
// power of t^2 in atan2Group, and the constant term comes from `one`.
struct Atan2Lanes {
    __m256 absMask, signMask, halfPi, pi, one, fill;
    __m256 c[9];
};

// The function-local static is built on the first call, and the language makes that initialisation
// thread-safe; later calls just return the reference.
const Atan2Lanes& atan2Lanes() {
    static const Atan2Lanes l = [] {
        Atan2Lanes v;
        v.absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
        v.signMask = _mm256_castsi256_ps(_mm256_set1_epi32(int32_t(0x80000000u)));
        v.halfPi = _mm256_set1_ps(kHalfPi);
        v.pi = _mm256_set1_ps(kPi);
        v.one = _mm256_set1_ps(1.0f);
        v.fill = _mm256_set1_ps(0.75f);
        const uint32_t bits[9] = {0,          0xBEAAAA49, 0x3E4CB79F, 0xBE1161F8, 0x3DD96474,
                                  0xBD987629, 0x3D2BC384, 0xBC7F2631, 0x3B322CC0};
        for (int i = 1; i < 9; ++i) {
            float f;
            // The coefficients are given as bit patterns and copied bytewise, so no decimal
            // conversion can alter them.
            std::memcpy(&f, &bits[i], 4);
            v.c[i] = _mm256_set1_ps(f);
        }
        return v;
    }();
    return l;
}

// Lanes with |x| or |y| at a biased exponent of 0, 1 or 250 and up, as a lane bit mask.
OZK_INLINE int specialLanes(__m256 ay, __m256 ax) {
    // One signed comparison tests both ends of the range. Subtracting the bias makes 0x01000000
    // (exponent 2) the most negative integer and 0x7CFFFFFF (the top of exponent 249) equal to the
    // limit, so ordinary values are not greater. 0x00FFFFFF wraps to the largest positive integer
    // and 0x7D000000 lands one above the limit, so both are flagged. The inputs must have their
    // sign bits cleared.
    const __m128i bias = _mm_set1_epi32(int32_t(0x81000000u)), limit = _mm_set1_epi32(-0x04000000 - 1);
    auto test = [&](__m128 v) { return _mm_cmpgt_epi32(_mm_sub_epi32(_mm_castps_si128(v), bias), limit); };
    // Done in 128-bit halves because the 256-bit integer subtract and compare belong to AVX2,
    // while the float code here uses AVX.
    const __m128i lo = _mm_or_si128(test(simd::lo128(ay)), test(simd::lo128(ax)));
    const __m128i hi = _mm_or_si128(test(simd::hi128(ay)), test(simd::hi128(ax)));
    return _mm256_movemask_ps(_mm256_castsi256_ps(simd::join(lo, hi)));
}

OZK_INLINE __m256 atan2Group(__m256 y, __m256 x, const Atan2Lanes& l) {
    const __m256 ay = _mm256_and_ps(y, l.absMask), ax = _mm256_and_ps(x, l.absMask);
    // Keeps |t| at or below 1. Below the diagonal t = |y| / |x| with offset 0; otherwise t = -|x|
    // / |y| with offset pi/2, since atan(q) = pi/2 - atan(1/q). Equal magnitudes take the second
    // form: y = 1, x = -1 gives t = -1 and a = pi/2 - pi/4, which the x < 0 step turns into 3
    // pi/4.
    const __m256 below = _mm256_cmp_ps(ay, ax, _CMP_LT_OQ);
    const __m256 num = simd::select8f(below, ay, _mm256_xor_ps(ax, l.signMask));
    const __m256 den = simd::select8f(below, ax, ay);
    const __m256 offset = _mm256_andnot_ps(below, l.halfPi);
    const __m256 t = _mm256_div_ps(num, den);
    const __m256 z = _mm256_mul_ps(t, t), w = _mm256_mul_ps(z, z);
    auto madd = [](__m256 a, __m256 b, __m256 c) { return _mm256_add_ps(_mm256_mul_ps(a, b), c); };
    // E holds the even powers of z and O the odd ones, both in w = z^2, so the chains do not
    // depend on each other. They join as P = 1 + z * O + w * E.
    const __m256 E = madd(madd(madd(l.c[8], w, l.c[6]), w, l.c[4]), w, l.c[2]);
    const __m256 O = madd(madd(madd(l.c[7], w, l.c[5]), w, l.c[3]), w, l.c[1]);
    const __m256 P = _mm256_add_ps(madd(w, E, l.one), _mm256_mul_ps(z, O));
    __m256 a = _mm256_add_ps(offset, _mm256_mul_ps(t, P));
    // Shifting the sign bit across the lane makes a full select mask. It is done on integer halves
    // for the same reason as in specialLanes.
    const __m256 xNeg = _mm256_castsi256_ps(simd::join(_mm_srai_epi32(_mm_castps_si128(simd::lo128(x)), 31),
                                                        _mm_srai_epi32(_mm_castps_si128(simd::hi128(x)), 31)));
    a = simd::select8f(xNeg, _mm256_add_ps(_mm256_xor_ps(a, l.signMask), l.pi), a);
    // Setting the sign with OR relies on a being non-negative, which holds for angles in 0..pi.
    return _mm256_or_ps(a, _mm256_and_ps(y, l.signMask));
}

// The variants' lane formulas: the base angle a of each lane in [0, pi/2] from |y| and |x| (every
// lane ordinary: exponents 2..249), then the shared quadrant rule and the sign of y.
OZK_INLINE __m256 quadrant(__m256 a, __m256 y, __m256 x, __m256 piHead, __m256 piTail, const Atan2Lanes& l) {
    // Where x is negative the angle becomes (piHead - a) + piTail. The tail is added last, so a
    // variant can carry pi more finely than one float; a variant without a tail passes zero.
    const __m256 xNeg = _mm256_castsi256_ps(simd::join(_mm_srai_epi32(_mm_castps_si128(simd::lo128(x)), 31),
                                                        _mm_srai_epi32(_mm_castps_si128(simd::hi128(x)), 31)));
    a = simd::select8f(xNeg, _mm256_add_ps(_mm256_add_ps(_mm256_xor_ps(a, l.signMask), piHead), piTail), a);
    return _mm256_or_ps(a, _mm256_and_ps(y, l.signMask));
}

// Slot 0: the division and the degree-17 odd polynomial (two Horner chains).
struct Atan2Polynomial {
    static OZK_INLINE __m256 group(__m256 y, __m256 x, const Atan2Lanes& l) { return atan2Group(y, x, l); }
};

// Slot 1: t = |y| / |x| reduced at the breakpoints 0.5, 1, 2 and infinity, the reduced argument
// u = (|y| - c |x|) / (|x| + c |y|) (or -|x| / |y|) divided in double precision, a degree-9 odd
// polynomial in single precision, and the breakpoint angles and pi as single-precision head and
// tail.
struct Atan2HighAccuracy {
    static OZK_INLINE __m256 group(__m256 y, __m256 x, const Atan2Lanes& l) {
        const __m256 ay = _mm256_and_ps(y, l.absMask), ax = _mm256_and_ps(x, l.absMask);
        // This quotient merely selects the interval and never enters the result. If its rounding
        // tips a lane across a threshold, the neighbouring breakpoint serves it nearly as well.
        const __m256 t = _mm256_div_ps(ay, ax);
        auto below = [&](float b) { return _mm256_cmp_ps(t, _mm256_set1_ps(b), _CMP_LT_OQ); };
        const __m256 b0 = below(0.375f), b1 = below(0.72f), b2 = below(1.75f), b3 = below(2.6875f);
        // Per lane: the breakpoint c (0, 0.5, 1, 2), whether it is infinity, and atan(c) as head and tail.
        auto pick = [&](float v0, float v1, float v2, float v3, float v4) {
            // The masks are nested: t < 0.375 sets all four. Applying them from the widest to the
            // narrowest lets the tightest one win. For t = 0.6, b1 is the tightest, so c = 0.5, u
            // = 0.1 / 1.3 = 0.0769, and 0.46365 + 0.07677 gives atan(0.6) = 0.54042.
            __m256 v = _mm256_set1_ps(v4);
            v = simd::select8f(b3, _mm256_set1_ps(v3), v);
            v = simd::select8f(b2, _mm256_set1_ps(v2), v);
            v = simd::select8f(b1, _mm256_set1_ps(v1), v);
            return simd::select8f(b0, _mm256_set1_ps(v0), v);
        };
        const __m256 c = pick(0.0f, 0.5f, 1.0f, 2.0f, 0.0f);
        const __m256 infinite = _mm256_andnot_ps(b3, _mm256_castsi256_ps(_mm256_set1_epi32(-1)));
        const __m256 head = pick(0.0f, 0.46364760398864746f, 0.785398006439209f, 1.1071491241455078f,
                                 1.570796012878418f);
        const __m256 tail = pick(0.0f, 5.01215779991071e-09f, 1.569582082083798e-07f, -4.0635131881572306e-07f,
                                 3.139164164167596e-07f);
        // Finite c: (|y| - c |x|) / (|x| + c |y|); infinity: -|x| / |y|. c |x| and c |y| are exact.
        const __m256 num =
            simd::select8f(infinite, _mm256_xor_ps(ax, l.signMask), _mm256_sub_ps(ay, _mm256_mul_ps(c, ax)));
        const __m256 den = simd::select8f(infinite, ay, _mm256_add_ps(ax, _mm256_mul_ps(c, ay)));
        // Widened to double so that the division adds practically no error beyond the final
        // rounding of u to float. Four floats fill a 256-bit register as doubles, hence the two
        // halves.
        auto ratio = [](__m128 n, __m128 d) {
            return _mm256_cvtpd_ps(_mm256_div_pd(_mm256_cvtps_pd(n), _mm256_cvtps_pd(d)));
        };
        const __m256 u = simd::join(ratio(simd::lo128(num), simd::lo128(den)), ratio(simd::hi128(num), simd::hi128(den)));
        const __m256 z = _mm256_mul_ps(u, u);
        auto madd = [](__m256 a, __m256 b, float k) { return _mm256_add_ps(_mm256_mul_ps(a, b), _mm256_set1_ps(k)); };
        __m256 q = madd(z, _mm256_set1_ps(0.08499748259782791f), -0.13994714617729187f);
        q = madd(z, q, 0.1998681277036667f);
        q = madd(z, q, -0.33333146572113037f);
        const __m256 atanU = _mm256_mul_ps(u, _mm256_add_ps(_mm256_mul_ps(z, q), l.one));
        // The small terms are added first and the head last, so the tail is not lost against the
        // larger head.
        const __m256 a = _mm256_add_ps(head, _mm256_add_ps(tail, atanU));
        // This head lies slightly above pi and the negative tail brings the sum back to
        // 3.14159265.
        return quadrant(a, y, x, _mm256_set1_ps(3.1415939331054688f), _mm256_set1_ps(-1.279515686292143e-06f), l);
    }
};

// Slot 2: no division: the reciprocal estimate of max(|x|, |y|) with one Newton step, a degree-7
// odd polynomial of t = min / max (largest error about 1.7e-4).
struct Atan2LowAccuracy {
    static OZK_INLINE __m256 group(__m256 y, __m256 x, const Atan2Lanes& l) {
        const __m256 ay = _mm256_and_ps(y, l.absMask), ax = _mm256_and_ps(x, l.absMask);
        // Strictly greater, so equal magnitudes give t = 1 without the pi/2 complement.
        const __m256 steep = _mm256_cmp_ps(ay, ax, _CMP_GT_OQ);
        const __m256 hi = simd::select8f(steep, ay, ax), lo = simd::select8f(steep, ax, ay);
        __m256 r = _mm256_rcp_ps(hi);
        // r * (2 - hi * r) squares the relative error of the hardware estimate, from about 3.7e-4
        // to around float precision. For ordinary lanes hi is below 2^123, so its reciprocal is
        // still a normal float.
        r = _mm256_mul_ps(r, _mm256_sub_ps(_mm256_set1_ps(2.0f), _mm256_mul_ps(hi, r)));
        const __m256 t = _mm256_mul_ps(lo, r), z = _mm256_mul_ps(t, t);
        auto madd = [](__m256 a, __m256 b, float k) { return _mm256_add_ps(_mm256_mul_ps(a, b), _mm256_set1_ps(k)); };
        __m256 p = madd(z, _mm256_set1_ps(-0.0435258150100708f), 0.15457193553447723f);
        p = madd(z, p, -0.3255053460597992f);
        p = madd(z, p, 0.999775230884552f);
        const __m256 base = _mm256_mul_ps(t, p);
        const __m256 a = simd::select8f(steep, _mm256_sub_ps(l.halfPi, base), base);
        return quadrant(a, y, x, l.pi, _mm256_setzero_ps(), l);
    }
};

// One group of n (1..8) lanes; lanes beyond n hold 0.75 and are neither stored nor looked at.
template <class G>
OZK_INLINE void atan2Lanes8(const float* py, const float* px, float* pd, int n, const Atan2Lanes& l) {
    // Computes all lanes by the variant's formula G, then replaces the special ones by the scalar
    // routine. Both inputs are in registers before anything is stored, so pd may be the same array
    // as py or px.
    __m256 y, x;
    if (n == 8) {
        y = simd::loadu8f(py);
        x = simd::loadu8f(px);
    } else {
        // The 0.75 fill has an ordinary exponent, so unused lanes neither raise a special flag nor
        // send a short group down the slow path.
        const __m256 keep = _mm256_castsi256_ps(simd::laneMask8(n));
        y = simd::select8f(keep, simd::loadPartial8f(py, n), l.fill);
        x = simd::select8f(keep, simd::loadPartial8f(px, n), l.fill);
    }
    __m256 r = G::group(y, x, l);
    // The range test gets the absolute values, while the scalar routine gets y and x with their
    // signs, which it needs for the quadrant. Whatever the formula produced in a flagged lane, NaN
    // from 0 / 0 for example, is overwritten.
    if (int special = specialLanes(_mm256_and_ps(y, l.absMask), _mm256_and_ps(x, l.absMask))) {
        alignas(32) float ys[8], xs[8], rs[8];
        simd::store8f(ys, y);
        simd::store8f(xs, x);
        simd::store8f(rs, r);
        for (int i = 0; i < n; ++i)
            if (special & (1 << i)) vecAtan2SpecialKernel_32f(ys + i, xs + i, rs + i);
        r = simd::load8f(rs);
    }
    if (n == 8)
        simd::storeu8f(pd, r);
    else
        simd::storePartial8f(pd, r, n);
}

// The kernel frame every variant shares: the tests, the exception masks, the head up to the y
// source's 32-byte boundary, the body in groups of eight and the masked tail.
template <class G>
OzkResult atan2Kernel(const float* py, const float* px, float* pd, int32_t len) {
    // Both early returns come before the control word is changed. A return added between the two
    // _mm_setcsr calls would have to restore it.
    if (len < 1) return ozkResultBadSize;
    if (py == nullptr || px == nullptr || pd == nullptr) return ozkResultNullPointer;
    // Every exception masked for the call; the caller's word (flags included) comes back as it was.
    const unsigned int saved = _mm_getcsr();
    // 0x1F80 covers the six exception mask bits. They are ORed in, so the caller's rounding and
    // denormal modes stay in force during the call.
    _mm_setcsr(saved | 0x1F80u);
    const Atan2Lanes& l = atan2Lanes();
    int32_t i = 0;
    // The number of floats up to the next 32-byte boundary: an address of 12 modulo 32 leaves 20
    // bytes, so 5 floats. A source already on the boundary gives 0.
    const int32_t head = int32_t(((32 - (addressOf(py) & 31)) & 31) / 4);
    // If py is not a multiple of 4, no whole number of floats reaches the boundary, so the head is
    // skipped and the body runs unaligned. The loads allow that, and since lanes are computed
    // independently, the grouping does not affect the results.
    if (head > 0 && (addressOf(py) & 3) == 0) {
        const int32_t n = head < len ? head : len;
        atan2Lanes8<G>(py, px, pd, n, l);
        i = n;
    }
    for (; i + 8 <= len; i += 8) atan2Lanes8<G>(py + i, px + i, pd + i, 8, l);
    if (i < len) atan2Lanes8<G>(py + i, px + i, pd + i, len - i, l);
    _mm_setcsr(saved);
    return ozkResultNoError;
}

}  // namespace

OzkResult vecAtan2Kernel_32f(const float* py, const float* px, float* pd, int32_t len) {
    return atan2Kernel<Atan2Polynomial>(py, px, pd, len);
}
OzkResult vecAtan2HighAccuracyKernel_32f(const float* py, const float* px, float* pd, int32_t len) {
    return atan2Kernel<Atan2HighAccuracy>(py, px, pd, len);
}
OzkResult vecAtan2LowAccuracyKernel_32f(const float* py, const float* px, float* pd, int32_t len) {
    return atan2Kernel<Atan2LowAccuracy>(py, px, pd, len);
}

// The index is the slot number given at the three variant structs, so the order must match them.
// All three share one signature and the frame in atan2Kernel.
const Atan2Kernel vecAtan2VariantTable[3] = {vecAtan2Kernel_32f, vecAtan2HighAccuracyKernel_32f,
                                             vecAtan2LowAccuracyKernel_32f};

// Uses slot 0; the other accuracies are reached through the table or by calling their kernels
// directly. The arguments are checked in the kernel.
OzkResult vecAtan2_32f(const float* py, const float* px, float* pd, int32_t len) {
    return vecAtan2VariantTable[0](py, px, pd, len);
}

void angleRowKernel_16s(const int16_t* gy, const int16_t* gx, float* angle, int32_t len) {
    // A block of 64 is eight full groups, and the 32-byte alignment of ys means the kernel has no
    // head to handle; only a shorter last block can leave a tail.
    alignas(32) float ys[64], xs[64];
    for (int32_t i = 0; i < len; i += 64) {
        const int32_t n = len - i < 64 ? len - i : 64;
        for (int32_t j = 0; j < n; ++j) {
            // The conversion is exact for every int16_t. Non-zero values have ordinary exponents,
            // so only lanes with a zero gradient component go through the scalar routine, and a
            // pair of zeros gives angle 0.
            ys[j] = float(gy[i + j]);
            xs[j] = float(gx[i + j]);
        }
        vecAtan2_32f(ys, xs, angle + i, n);
    }
}

}  // namespace ozk

// Masked row copies and fills and channel moves.
#include "frame/plane_rows.h"

#include <immintrin.h>

#include <cstring>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

namespace {


// 0xFF where the mask byte is non-zero.
OZK_INLINE __m128i selected(__m128i m) {
    return _mm_xor_si128(_mm_cmpeq_epi8(m, _mm_setzero_si128()), _mm_set1_epi8(-1));
}

// Where the source of pixel i comes from: a source row, or a fixed pattern (which repeats every
// 16 pixels for C1 and every 8 pixels for C3).
// pixel<P>(i) is the address of the bytes for pixel i.
struct RowSource {
    const uint8_t* p;
    template <int P>
    OZK_INLINE const uint8_t* pixel(std::size_t i) const { return p + P * i; }
};
struct PatternSource {
    const uint8_t* p;
    template <int P>
    OZK_INLINE const uint8_t* pixel(std::size_t i) const { return p + P * (i % (P == 1 ? 16 : 8)); }
};

template <class Src>
OZK_INLINE void maskedRowC1(Src src, uint8_t* d, std::size_t n, const uint8_t* mask) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i sel = selected(simd::loadu(mask + i));
        const int bits = _mm_movemask_epi8(sel);
        if (bits == 0) continue;
        const __m128i s = simd::loadu(src.template pixel<1>(i));
        simd::storeu(d + i, bits == 0xFFFF ? s : _mm_blendv_epi8(simd::loadu(d + i), s, sel));
    }
    for (; i < n; ++i)
        if (mask[i] != 0) d[i] = *src.template pixel<1>(i);
}

template <class Src>
OZK_INLINE void maskedRowC3(Src src, uint8_t* d, std::size_t n, const uint8_t* mask) {
    // Each of 8 mask bytes widened to the three bytes of its pixel.
    const __m128i lo = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i hi = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, -1, -1, -1, -1, -1, -1, -1, -1);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i sel = selected(simd::loadLow64(mask + i));
        const int bits = _mm_movemask_epi8(sel) & 0xFF;
        if (bits == 0) continue;
        const std::size_t b = 3 * i;
        const uint8_t* sp = src.template pixel<3>(i);
        const __m128i s0 = simd::loadu(sp), s1 = simd::loadLow64(sp + 16);
        if (bits == 0xFF) {
            simd::storeu(d + b, s0);
            simd::storeLow64(d + b + 16, s1);
        } else {
            simd::storeu(d + b, _mm_blendv_epi8(simd::loadu(d + b), s0, _mm_shuffle_epi8(sel, lo)));
            simd::storeLow64(d + b + 16, _mm_blendv_epi8(simd::loadLow64(d + b + 16), s1, _mm_shuffle_epi8(sel, hi)));
        }
    }
    for (; i < n; ++i)
        if (mask[i] != 0) std::memcpy(d + 3 * i, src.template pixel<3>(i), 3);
}

}  // namespace

void copyMaskedRowKernel_8u_C1(const uint8_t* pSrc, uint8_t* pDst, std::size_t n, const uint8_t* pMask) {
    maskedRowC1(RowSource{pSrc}, pDst, n, pMask);
}
void copyMaskedRowKernel_8u_C3(const uint8_t* pSrc, uint8_t* pDst, std::size_t n, const uint8_t* pMask) {
    maskedRowC3(RowSource{pSrc}, pDst, n, pMask);
}
void setMaskedRowKernel_8u_C1(const uint8_t* pattern, uint8_t* pDst, std::size_t n, const uint8_t* pMask) {
    maskedRowC1(PatternSource{pattern}, pDst, n, pMask);
}
void setMaskedRowKernel_8u_C3(const uint8_t* pattern, uint8_t* pDst, std::size_t n, const uint8_t* pMask) {
    maskedRowC3(PatternSource{pattern}, pDst, n, pMask);
}

void copyFirstThreeKernel_8u_C4(const uint8_t* s, uint8_t* d, std::size_t byteCount) {
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);  // sign bits on the first three bytes
    std::size_t i = 0;
    for (; i + 16 <= byteCount; i += 16) simd::storeu(d + i, _mm_blendv_epi8(simd::loadu(d + i), simd::loadu(s + i), keep));
    for (; i < byteCount; i += 4) std::memcpy(d + i, s + i, 3);
}

void copyFirstThreeKernel_16u_C4(const uint16_t* s, uint16_t* d, std::size_t elementCount) {
    const uint8_t* sb = reinterpret_cast<const uint8_t*>(s);
    uint8_t* db = reinterpret_cast<uint8_t*>(d);
    const std::size_t bytes = elementCount * 2;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) simd::storeu(db + i, _mm_blend_epi16(simd::loadu(db + i), simd::loadu(sb + i), 0x77));
    for (; i < bytes; i += 8) std::memcpy(db + i, sb + i, 6);
}

void copyIntoChannelKernel_8u_C1C4(const uint8_t* s, uint8_t* d, std::size_t n) {
    const __m128i first = _mm_set1_epi32(0xFF);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = simd::loadu(s + i);
        for (int k = 0; k < 4; ++k) {
            const char b = char(4 * k);
            const __m128i spread = _mm_shuffle_epi8(
                v, _mm_setr_epi8(b, -1, -1, -1, char(b + 1), -1, -1, -1, char(b + 2), -1, -1, -1, char(b + 3), -1, -1, -1));
            uint8_t* q = d + 4 * i + 16 * k;
            simd::storeu(q, _mm_blendv_epi8(simd::loadu(q), spread, first));
        }
    }
    for (; i < n; ++i) d[4 * i] = s[i];
}

void copyFromChannelKernel_8u_C4C1(const uint8_t* s, uint8_t* d, std::size_t n) {
    const __m128i gather = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const uint8_t* p = s + 4 * i;
        const __m128i a0 = _mm_shuffle_epi8(simd::loadu(p), gather), a1 = _mm_shuffle_epi8(simd::loadu(p + 16), gather);
        const __m128i a2 = _mm_shuffle_epi8(simd::loadu(p + 32), gather), a3 = _mm_shuffle_epi8(simd::loadu(p + 48), gather);
        simd::storeu(d + i, _mm_unpacklo_epi64(_mm_unpacklo_epi32(a0, a1), _mm_unpacklo_epi32(a2, a3)));
    }
    for (; i < n; ++i) d[i] = s[4 * i];
}

}  // namespace ozk

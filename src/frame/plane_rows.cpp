// Masked row copies and fills and channel moves.
#include "frame/plane_rows.h"

#include <immintrin.h>

#include <cstring>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Builds the byte-mask table at compile time, then uses it to move or fill rows under a mask and
// to move single channels. Masked copies and fills share one routine per pixel size, and a small
// source type tells it where the bytes of pixel i lie. Vector loops take 16 or 8 pixels at a time
// in the masked routines, and scalar loops finish the row. A partial selection is a read, blend
// and write of whole vectors, so unselected destination bytes are written back with the value just
// read.
constexpr std::array<uint8_t, kRowMaskTableBytes> makeRowMaskTable() {
    std::array<uint8_t, kRowMaskTableBytes> t{};
    for (std::size_t i = 0; i < 16; ++i) {
        t[kRowMaskSignRow + i] = 0x7F;
        t[kRowMaskFirstThree8u + i] = i % 4 == 3 ? 0x00 : 0xFF;
        t[kRowMaskFirstThree16u + i] = i % 8 >= 6 ? 0x00 : 0xFF;
    }
    // Word w of pattern m: byte j is byte 8w + j of the 24, pixel (8w + j) / 3; `first` is the
    // pixel of the index's bit 0.
    auto words = [&t](std::size_t at, std::size_t entries, std::size_t w, std::size_t first) {
        // For word 1, j = 0 is byte 8 of the 24, pixel 2, so entry m = 4 is one 0xFF followed by
        // seven zeros.
        for (std::size_t m = 0; m < entries; ++m)
            for (std::size_t j = 0; j < 8; ++j)
                t[at + 8 * m + j] = ((m >> ((8 * w + j) / 3 - first)) & 1) ? 0xFF : 0x00;
    };
    // Word 0 covers pixels 0..2 only, so bit 3 of its index changes nothing: entries m and m + 8
    // are equal.
    words(kRowMaskPixels3Word0, 16, 0, 0);
    words(kRowMaskPixels3Word1, 64, 1, 0);
    words(kRowMaskPixels3Word2, 8, 2, 5);
    return t;
}

// Sign bits where the mask byte is non-zero (the 0x7F row added with saturation).
OZK_INLINE __m128i selected(__m128i m) {
    // 0x01 becomes 0x80 and 0x00 stays at 0x7F. A wrapping add would turn 0x81 into 0x00 and lose
    // that pixel.
    return _mm_adds_epu8(m, simd::load(rowMaskTable.data() + kRowMaskSignRow));
}

// Where the source of pixel i comes from: a source row, or a fixed pattern (which repeats every
// 16 pixels for C1 and every 8 pixels for C3).
// pixel<P>(i) is the address of the bytes for pixel i.
struct RowSource {
    const uint8_t* p;
    template <int P>
    OZK_INLINE const uint8_t* pixel(std::size_t i) const { return p + P * i; }
};
// Vector loops ask only for multiples of the period, so they read the pattern from its start; the
// scalar tail indexes into it, as C1 pixel 37 takes byte 5.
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
        // A group with nothing selected touches neither source nor destination.
        if (bits == 0) continue;
        const __m128i s = simd::loadu(src.template pixel<1>(i));
        // With all 16 selected the destination is not read.
        simd::storeu(d + i, bits == 0xFFFF ? s : _mm_blendv_epi8(simd::loadu(d + i), s, sel));
    }
    for (; i < n; ++i)
        if (mask[i] != 0) d[i] = *src.template pixel<1>(i);
}

template <class Src>
OZK_INLINE void maskedRowC3(Src src, uint8_t* d, std::size_t n, const uint8_t* mask) {
    const uint8_t* word0 = rowMaskTable.data() + kRowMaskPixels3Word0;
    const uint8_t* word1 = rowMaskTable.data() + kRowMaskPixels3Word1;
    const uint8_t* word2 = rowMaskTable.data() + kRowMaskPixels3Word2;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const unsigned bits = unsigned(_mm_movemask_epi8(selected(simd::loadLow64(mask + i)))) & 0xFFu;
        if (bits == 0) continue;
        const std::size_t b = 3 * i;
        const uint8_t* sp = src.template pixel<3>(i);
        // 16 + 8 bytes are exactly eight pixels, so nothing past the group is read.
        const __m128i s0 = simd::loadu(sp), s1 = simd::loadLow64(sp + 16);
        if (bits == 0xFF) {
            simd::storeu(d + b, s0);
            simd::storeLow64(d + b + 16, s1);
        } else {
            // The 24 bytes' selector from the three words of the pattern.
            const __m128i sel01 = _mm_unpacklo_epi64(simd::loadLow64(word0 + 8 * (bits & 15)),
                                                     simd::loadLow64(word1 + 8 * (bits & 63)));
            // Pixels 2 and 5 give bits 0x24: word 0 entry 4 selects bytes 6 and 7, word 1 entry 36
            // bytes 8 and 15, word 2 entry 1 bytes 16 and 17.
            const __m128i sel2 = simd::loadLow64(word2 + 8 * (bits >> 5));
            simd::storeu(d + b, _mm_blendv_epi8(simd::loadu(d + b), s0, sel01));
            simd::storeLow64(d + b + 16, _mm_blendv_epi8(simd::loadLow64(d + b + 16), s1, sel2));
        }
    }
    for (; i < n; ++i)
        if (mask[i] != 0) std::memcpy(d + 3 * i, src.template pixel<3>(i), 3);
}

}  // namespace

// The aligned loads of the masks need the 16-byte alignment; constinit guarantees the table is
// ready before any dynamic initialisation runs.
alignas(16) constinit const std::array<uint8_t, kRowMaskTableBytes> rowMaskTable = makeRowMaskTable();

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
    const __m128i keep = simd::load(rowMaskTable.data() + kRowMaskFirstThree8u);
    std::size_t i = 0;
    for (; i + 16 <= byteCount; i += 16) simd::storeu(d + i, _mm_blendv_epi8(simd::loadu(d + i), simd::loadu(s + i), keep));
    // Steps by whole pixels and writes three bytes of each, so byteCount must be a multiple of 4.
    for (; i < byteCount; i += 4) std::memcpy(d + i, s + i, 3);
}

void copyFirstThreeKernel_16u_C4(const uint16_t* s, uint16_t* d, std::size_t elementCount) {
    const uint8_t* sb = reinterpret_cast<const uint8_t*>(s);
    uint8_t* db = reinterpret_cast<uint8_t*>(d);
    const std::size_t bytes = elementCount * 2;
    std::size_t i = 0;
    const __m128i keep = simd::load(rowMaskTable.data() + kRowMaskFirstThree16u);
    for (; i + 16 <= bytes; i += 16) simd::storeu(db + i, _mm_blendv_epi8(simd::loadu(db + i), simd::loadu(sb + i), keep));
    // 12 elements are 24 bytes: one vector of two pixels, then one pixel here.
    for (; i < bytes; i += 8) std::memcpy(db + i, sb + i, 6);
}

void copyIntoChannelKernel_8u_C1C4(const uint8_t* s, uint8_t* d, std::size_t n) {
    // Little-endian, so only byte 0 of each pixel has its sign bit set and is replaced.
    const __m128i first = _mm_set1_epi32(0xFF);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = simd::loadu(s + i);
        for (int k = 0; k < 4; ++k) {
            // Step k spreads source bytes 4k..4k+3 over the k-th 16 destination bytes: k = 3 sends
            // bytes 12..15 to 48, 52, 56 and 60.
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
        // All 64 bytes from p are read, three beyond the last one moved.
        const uint8_t* p = s + 4 * i;
        const __m128i a0 = _mm_shuffle_epi8(simd::loadu(p), gather), a1 = _mm_shuffle_epi8(simd::loadu(p + 16), gather);
        const __m128i a2 = _mm_shuffle_epi8(simd::loadu(p + 32), gather), a3 = _mm_shuffle_epi8(simd::loadu(p + 48), gather);
        // Each register holds four gathered bytes in its low lane; the unpacks join them in pixel
        // order.
        simd::storeu(d + i, _mm_unpacklo_epi64(_mm_unpacklo_epi32(a0, a1), _mm_unpacklo_epi32(a2, a3)));
    }
    for (; i < n; ++i) d[i] = s[4 * i];
}

}  // namespace ozk

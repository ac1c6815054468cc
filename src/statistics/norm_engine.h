// Accumulation shared by the norms, difference norms and relative norms of one image, two images,
// or an image against a reference. Every integer kernel reduces to the same walk: per pixel an
// unsigned magnitude (|x|, |a - b|, and |b| for the reference side) is formed exactly, zeroed
// where the mask byte is 0, and fed to a reducer (maximum, sum or sum of squares). The walk takes
// blocks of 16 pixels (8-bit data) or 8 pixels (16-bit data), one-channel 16-bit rows then one
// block of 4, and the rest of the row pixel by pixel.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/common.h"
#include "frame/unaligned.h"
#include "frame/saturate.h"
#include "statistics/norm_tables.h"
#include "frame/simd.h"

namespace ozk::norm {

enum class Measure { One, Diff, Rel };  // |x|, |a - b|, |a - b| over |b|
enum class Kind { Inf, L1, L2 };

// ---- Reducers ---------------------------------------------------------------------------------
// block(): a vector of magnitudes (16 bytes or 8 words; lanes beyond the pixels hold 0);
// pixel(): one magnitude; endRow(): once after each row.

// Unsigned maximum of 8-bit or 16-bit lanes, starting from 0.
template <int Bits>
struct MaxLanes {
    __m128i v = _mm_setzero_si128();
    uint32_t s = 0;
    static OZK_INLINE __m128i max(__m128i a, __m128i b) {
        return simd::Lanes<std::conditional_t<Bits == 8, uint8_t, uint16_t>>::max(a, b);
    }
    OZK_INLINE void block(__m128i m) { v = max(v, m); }
    OZK_INLINE void pixel(uint32_t m) { s = maxFirstIfGreater(m, s); }
    OZK_INLINE void endRow() {}
    OZK_INLINE uint32_t value() const {
        __m128i r = max(v, _mm_srli_si128(v, 8));
        r = max(r, _mm_srli_si128(r, 4));
        r = max(r, _mm_srli_si128(r, 2));
        if constexpr (Bits == 8) r = max(r, _mm_srli_si128(r, 1));
        return maxFirstIfGreater(uint32_t(_mm_cvtsi128_si32(r)) & ((1u << Bits) - 1), s);
    }
};
using MaxU8 = MaxLanes<8>;
using MaxU16 = MaxLanes<16>;

OZK_INLINE uint64_t sumLanes64(__m128i v) {
    uint64_t lanes[2];
    simd::storeu(lanes, v);
    return lanes[0] + lanes[1];
}

// Sum of 8-bit magnitudes. Each row's sum is exact and is also added to a double total, the
// form in which the row-summing kernels hand it back.
struct SumU8 {
    __m128i row = _mm_setzero_si128();  // two 64-bit lanes
    uint64_t rowTail = 0;
    uint64_t total = 0;
    double totalD = 0.0;
    OZK_INLINE void block(__m128i m) { row = _mm_add_epi64(row, _mm_sad_epu8(m, _mm_setzero_si128())); }
    OZK_INLINE void pixel(uint32_t m) { rowTail += m; }
    OZK_INLINE void endRow() {
        const uint64_t r = sumLanes64(row) + rowTail;
        total += r;
        totalD += double(int64_t(r));
        row = _mm_setzero_si128();
        rowTail = 0;
    }
};

// 32-bit lane sums that are moved into 64-bit lanes every FlushBlocks blocks, before they could
// overflow, and at the end of each row.
template <int32_t FlushBlocks>
struct LaneSums {
    __m128i acc32 = _mm_setzero_si128();
    __m128i acc64 = _mm_setzero_si128();
    int32_t blocks = 0;
    uint64_t tail = 0;
    OZK_INLINE void flush() {
        const __m128i z = _mm_setzero_si128();
        acc64 = _mm_add_epi64(acc64, _mm_unpacklo_epi32(acc32, z));
        acc64 = _mm_add_epi64(acc64, _mm_unpackhi_epi32(acc32, z));
        acc32 = z;
        blocks = 0;
    }
    OZK_INLINE void add(__m128i v) {
        acc32 = _mm_add_epi32(acc32, v);
        if (++blocks == FlushBlocks) flush();
    }
    OZK_INLINE void endRow() { flush(); }
    OZK_INLINE uint64_t total() const { return sumLanes64(acc64) + tail; }
};

// Exact sum of squares of 8-bit magnitudes (a lane takes at most 4 · 255² per block).
struct SumSqU8 : LaneSums<4096> {
    OZK_INLINE void block(__m128i m) {
        const __m128i z = _mm_setzero_si128();
        const __m128i lo = _mm_unpacklo_epi8(m, z), hi = _mm_unpackhi_epi8(m, z);
        add(_mm_add_epi32(_mm_madd_epi16(lo, lo), _mm_madd_epi16(hi, hi)));
    }
    OZK_INLINE void pixel(uint32_t m) { tail += uint64_t(m) * m; }
    OZK_INLINE int64_t value() const { return int64_t(total()); }
};

// Exact sum of 16-bit magnitudes (a lane takes at most 2 · 65535 per block).
struct SumU16 : LaneSums<8192> {
    OZK_INLINE void block(__m128i m) {
        const __m128i z = _mm_setzero_si128();
        add(_mm_add_epi32(_mm_unpacklo_epi16(m, z), _mm_unpackhi_epi16(m, z)));
    }
    OZK_INLINE void pixel(uint32_t m) { tail += m; }
    OZK_INLINE double value() const { return double(int64_t(total())); }
};

// Sum of single-precision squares of 16-bit magnitudes. A block of 8 words gives squares
// q0..q7; with Group 2 the partials q_i + q_(i+4) (i = 0..3), with Group 4 the partials
// (q0 + q4) + (q2 + q6) and (q1 + q5) + (q3 + q7), with Group 8 the sum of those two, are
// converted to double and added to the total in that order. Single pixels are squared in single
// precision, or in double precision with TailDouble, and added one by one.
template <int Group, bool TailDouble>
struct SumSqU16 {
    static_assert(Group == 2 || Group == 4 || Group == 8);
    double total = 0.0;
    OZK_INLINE void block(__m128i m) {
        const __m128i z = _mm_setzero_si128();
        const __m128 lo = _mm_cvtepi32_ps(_mm_unpacklo_epi16(m, z));
        const __m128 hi = _mm_cvtepi32_ps(_mm_unpackhi_epi16(m, z));
        const __m128 p = _mm_add_ps(_mm_mul_ps(lo, lo), _mm_mul_ps(hi, hi));
        float f[4];
        if constexpr (Group == 2) {
            simd::storeu4f(f, p);
            total += double(f[0]);
            total += double(f[1]);
            total += double(f[2]);
            total += double(f[3]);
        } else {
            const __m128 q = _mm_add_ps(p, _mm_movehl_ps(p, p));
            simd::storeu4f(f, q);
            if constexpr (Group == 4) {
                total += double(f[0]);
                total += double(f[1]);
            } else {
                total += double(f[0] + f[1]);
            }
        }
    }
    OZK_INLINE void pixel(uint32_t m) {
        if constexpr (TailDouble) {
            total += double(m) * double(m);
        } else {
            const float v = float(m);
            total += double(v * v);
        }
    }
    OZK_INLINE void endRow() {}
    OZK_INLINE double value() const { return total; }
};

// ---- Loads --------------------------------------------------------------------------------------

template <class T>
inline constexpr int kBlock = sizeof(T) == 1 ? 16 : 8;


// Reads whole blocks of one channel and the matching mask bytes. For three-channel data the
// channel's values come out in the order the record's shuffle describes, and the mask bytes are
// moved to the same order.
template <class T, int Ch>
struct BlockReader {
    __m128i sel0, sel1, sel2, shuffle;
    explicit BlockReader(int32_t c) {
        if constexpr (Ch == 3) {
            const uint8_t* r =
                (sizeof(T) == 1 ? coiMaskTable8Bit : coiMaskTable16Bit).bytes + kCoiRecordBytes * c;
            sel0 = simd::load(r + kCoiSelectRow0);
            sel1 = simd::load(r + kCoiSelectRow1);
            sel2 = simd::load(r + kCoiSelectRow2);
            shuffle = simd::load(r + kCoiShuffleRow);
        } else {
            sel0 = sel1 = sel2 = shuffle = _mm_setzero_si128();
        }
    }
    // Values of pixels x .. x + kBlock - 1.
    OZK_INLINE __m128i values(const T* row, int32_t x) const {
        if constexpr (Ch == 1) {
            return simd::loadu(row + x);
        } else {
            const T* p = row + 3 * x;
            const __m128i a = _mm_and_si128(simd::loadu(p), sel0);
            const __m128i b = _mm_and_si128(simd::loadu(p + 16 / sizeof(T)), sel1);
            const __m128i c = _mm_and_si128(simd::loadu(p + 32 / sizeof(T)), sel2);
            return _mm_or_si128(_mm_or_si128(a, b), c);
        }
    }
    // All-ones lanes where the mask byte of the pixel in that lane is 0.
    OZK_INLINE __m128i unselected(const uint8_t* mask, int32_t x) const {
        const __m128i z = _mm_setzero_si128();
        if constexpr (sizeof(T) == 1) {
            __m128i m = simd::loadu(mask + x);
            if constexpr (Ch == 3) m = _mm_shuffle_epi8(m, shuffle);
            return _mm_cmpeq_epi8(m, z);
        } else {
            __m128i m = simd::loadLow64(mask + x);
            if constexpr (Ch == 3) m = _mm_shuffle_epi8(m, shuffle);
            return _mm_cmpeq_epi16(_mm_unpacklo_epi8(m, m), z);
        }
    }
    // One-channel 16-bit rows only: pixels x .. x + 3 in the low half, zeros above.
    OZK_INLINE __m128i values4(const T* row, int32_t x) const { return simd::loadLow64(row + x); }
    OZK_INLINE __m128i unselected4(const uint8_t* mask, int32_t x) const {
        const __m128i m = simd::loadLow32(mask + x);
        return _mm_cmpeq_epi16(_mm_unpacklo_epi8(m, m), _mm_setzero_si128());
    }
};

// Element i of a row whose start need not be aligned to the element size (callers' 16-bit and
// 32f rows are only required to have whole-element steps).
template <class T>
OZK_INLINE T element(const T* row, std::ptrdiff_t i) {
    return loadElement(row + i);
}

// ---- Magnitudes -------------------------------------------------------------------------------

template <class T>
OZK_INLINE uint32_t absOf(T v) {
    const int32_t i = int32_t(v);
    return uint32_t(i < 0 ? -i : i);
}
template <class T>
OZK_INLINE uint32_t absDiffOf(T a, T b) {
    const int32_t d = int32_t(a) - int32_t(b);
    return uint32_t(d < 0 ? -d : d);
}

template <class T>
OZK_INLINE __m128i absVec(__m128i v) {
    if constexpr (std::is_same_v<T, int8_t>)
        return _mm_abs_epi8(v);
    else
        return v;
}

// |a - b| from two saturated subtractions, one of which is 0; signed bytes are first moved onto
// unsigned order by flipping their sign bit (adding 128).
template <class T>
OZK_INLINE __m128i absDiffVec(__m128i a, __m128i b, __m128i bias) {
    if constexpr (sizeof(T) == 1) {
        if constexpr (std::is_same_v<T, int8_t>) {
            a = _mm_xor_si128(a, bias);
            b = _mm_xor_si128(b, bias);
        }
        return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    } else {
        return _mm_or_si128(_mm_subs_epu16(a, b), _mm_subs_epu16(b, a));
    }
}

// ---- The walk -----------------------------------------------------------------------------------

struct NoReducer {
    OZK_INLINE void block(__m128i) {}
    OZK_INLINE void pixel(uint32_t) {}
    OZK_INLINE void endRow() {}
};

// Walks the ROI row by row. `num` receives the magnitudes of x (One) or of a - b (Diff, Rel);
// `den` those of b (Rel only). c is the channel index for three-channel data.
template <class T, int Ch, Measure M, class RN, class RD>
OZK_INLINE void walk(const T* src1, int32_t step1, const T* src2, int32_t step2, const uint8_t* mask,
                     int32_t maskStep, int32_t height, int32_t width, int32_t c, __m128i bias, RN& num,
                     RD& den) {
    const BlockReader<T, Ch> rd(c);
    constexpr int B = kBlock<T>;
    for (int32_t y = 0; y < height; ++y) {
        const T* r1 = byteOffset(src1, std::ptrdiff_t(y) * step1);
        const T* r2 = M == Measure::One ? r1 : byteOffset(src2, std::ptrdiff_t(y) * step2);
        const uint8_t* m = byteOffset(mask, std::ptrdiff_t(y) * maskStep);
        int32_t x = 0;
        auto feed = [&](__m128i a, __m128i b, __m128i off) {
            if constexpr (M == Measure::One) {
                num.block(_mm_andnot_si128(off, absVec<T>(a)));
            } else {
                num.block(_mm_andnot_si128(off, absDiffVec<T>(a, b, bias)));
                if constexpr (M == Measure::Rel) den.block(_mm_andnot_si128(off, absVec<T>(b)));
            }
        };
        auto block = [&](int32_t at) {
            feed(rd.values(r1, at), M == Measure::One ? _mm_setzero_si128() : rd.values(r2, at),
                 rd.unselected(m, at));
        };
        // Four blocks a step, in the same order: the loop is then long enough that where it falls
        // in the code does not set its speed.
        for (; x + 4 * B <= width; x += 4 * B) {
            block(x);
            block(x + B);
            block(x + 2 * B);
            block(x + 3 * B);
        }
        for (; x + B <= width; x += B) block(x);
        if constexpr (Ch == 1 && sizeof(T) == 2) {
            if (x + 4 <= width) {
                feed(rd.values4(r1, x), M == Measure::One ? _mm_setzero_si128() : rd.values4(r2, x),
                     rd.unselected4(m, x));
                x += 4;
            }
        }
        for (; x < width; ++x) {
            if (m[x] == 0) continue;
            const T a = element(r1, Ch * x + c);
            if constexpr (M == Measure::One) {
                num.pixel(absOf(a));
            } else {
                const T b = element(r2, Ch * x + c);
                num.pixel(absDiffOf(a, b));
                if constexpr (M == Measure::Rel) den.pixel(absOf(b));
            }
        }
        num.endRow();
        den.endRow();
    }
}

}  // namespace ozk::norm

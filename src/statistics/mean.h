// Masked means, and the summing machinery that the mean and standard-deviation family shares
// with them: argument checks, exact integer sums of one- and three-channel data (optionally
// masked), and single-precision float sums that do not stall on long runs.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/checks.h"
#include "frame/common.h"
#include "frame/unaligned.h"
#include "frame/simd.h"

namespace ozk {

// Lane masks and shuffles that take one channel out of interleaved three-channel data. Rows are
// 16 bytes each.
//  rows 0-2: byte masks of the channel in the three 16-byte thirds of 16 8-bit pixels
//  row 3: shuffle of the or-ed thirds into pixel order; row 4: the first eight of it, rest zero
//  row 5: 0x80 bytes; row 6: zero
//  rows 7-9: 16-bit masks of the channel in the three thirds of 8 16-bit pixels
//  row 10: shuffle of those into pixel order
alignas(16) extern const uint8_t meanGatherTable[176];
// rows 0-2 = meanGatherTable rows 0-2, row 3: four floats 32768.0, row 4: zero,
// rows 5-7 = meanGatherTable rows 7-9, row 8 = meanGatherTable row 10.
alignas(16) extern const uint8_t meanStdDevGatherTable[144];

// ---- Kernels of the masked means (no checks; coiIndex is coi - 1) ----------------------------

void meanKernel_8u_C1M(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                       int32_t width, int32_t height, int32_t* pSum, int64_t* pCount);
void meanKernel_8s_C1M(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                       int32_t width, int32_t height, int32_t* pSum, int64_t* pCount);
void meanKernel_32f_C1M(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        int32_t width, int32_t height, double* pSum, int64_t* pCount);
void meanKernel_16u_C1M(const uint16_t* pSrc, const uint8_t* pMask, double* pSum, int64_t* pCount,
                        int32_t srcSkip, int32_t maskSkip, int32_t height, int32_t width);
// pSrc is advanced to the channel; rowBytes is 3 * width.
void meanKernel_8u_C3CM(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        int32_t rowBytes, int32_t height, int32_t coiIndex, int64_t* pSum, int64_t* pCount);
void meanKernel_8s_C3CM(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        int32_t rowBytes, int32_t height, int32_t coiIndex, int32_t* pSum, int64_t* pCount);
void meanKernel_16u_C3CM(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                         int32_t width, int32_t height, int32_t coiIndex, double* pSum, int64_t* pCount);

// ---- Argument checks --------------------------------------------------------------------------

// Size, step and channel checks of the mean and standard-deviation functions, after the caller's
// pointer test. Integer sources test the odd step (16u) before the mask step; float sources test
// the mask step before the step multiple.
template <class T, int Ch, bool Masked>
OZK_INLINE OzkResult checkStatArgs(int32_t srcStep, int32_t maskStep, int32_t width, int32_t height,
                                   int32_t coi) {
    if (badRoi(width, height)) return ozkResultBadSize;
    if (stepTooSmall(srcStep, width, int32_t(sizeof(T)) * Ch)) return ozkResultBadStep;
    constexpr bool kFloat = sizeof(T) == 4;
    if (!kFloat && sizeof(T) > 1 && stepsNotMultiple(int32_t(sizeof(T)), srcStep))
        return ozkResultStepNotMultiple;
    if (Masked && stepTooSmall(maskStep, width, 1)) return ozkResultBadStep;
    if (kFloat && stepsNotMultiple(4, srcStep)) return ozkResultStepNotMultiple;
    if (Ch == 3 && badCoi(coi)) return ozkResultBadChannelOfInterest;
    return ozkResultNoError;
}

// ---- Exact integer sums -------------------------------------------------------------------------

namespace stat {

OZK_INLINE __m128i tableRow(const uint8_t* table, int row) {
    return simd::load(table + 16 * row);
}

// 16 channel bytes of 16 three-channel 8-bit pixels (48 bytes from p, p at the channel). Ordered
// puts them in pixel order (needed when they meet mask bytes).
template <bool Ordered>
OZK_INLINE __m128i gather8(const uint8_t* p) {
    const uint8_t* t = Ordered ? meanGatherTable : meanStdDevGatherTable;
    const __m128i g = _mm_or_si128(_mm_and_si128(simd::loadu(p), tableRow(t, 0)),
                                   _mm_or_si128(_mm_and_si128(simd::loadu(p + 16), tableRow(t, 1)),
                                                _mm_and_si128(simd::loadu(p + 32), tableRow(t, 2))));
    if constexpr (Ordered) return _mm_shuffle_epi8(g, tableRow(meanGatherTable, 3));
    return g;
}

// 8 channel elements of 8 three-channel 16-bit pixels (48 bytes from p, p at the channel).
template <bool Ordered>
OZK_INLINE __m128i gather16(const uint16_t* p) {
    const uint8_t* t = Ordered ? meanGatherTable : meanStdDevGatherTable;
    const int r = Ordered ? 7 : 5;
    const __m128i g = _mm_or_si128(_mm_and_si128(simd::loadu(p), tableRow(t, r)),
                                   _mm_or_si128(_mm_and_si128(simd::loadu(p + 8), tableRow(t, r + 1)),
                                                _mm_and_si128(simd::loadu(p + 16), tableRow(t, r + 2))));
    if constexpr (Ordered) return _mm_shuffle_epi8(g, tableRow(meanGatherTable, 10));
    return g;
}

OZK_INLINE __m128i widen32to64(__m128i v) {
    const __m128i z = _mm_setzero_si128();
    return _mm_add_epi64(_mm_unpacklo_epi32(v, z), _mm_unpackhi_epi32(v, z));
}
OZK_INLINE uint64_t lanes64(__m128i v) {
    alignas(16) uint64_t l[2];
    simd::store(l, v);
    return l[0] + l[1];
}

// Sums of one row: selected values, their squares and their number.
struct RowSums {
    int64_t s = 0;
    uint64_t q = 0;
    int64_t n = 0;
};

// One row of an 8-bit (8u or 8s) or 16u image, channel 0 of pixels 0, Ch, 2*Ch, ... from p; with a
// mask, its bytes select. Vector blocks never read past the row's last element that belongs to
// the pixels they cover, whatever channel p points at.
template <class T, int Ch, bool Masked, bool Squares>
OZK_INLINE RowSums rowSums(const T* p, const uint8_t* m, int32_t width) {
    constexpr bool kSigned = std::is_signed_v<T>;
    constexpr bool k8 = sizeof(T) == 1;
    constexpr int kBlock = k8 ? 16 : 8;
    // With three channels a block at channel 2 reaches two elements into the next pixel, so a
    // block needs one pixel after it.
    constexpr int kNeed = Ch == 3 ? kBlock + 1 : kBlock;
    constexpr int kChunkBlocks = 4096;  // keeps every 32-bit lane below 2^31
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones8 = _mm_set1_epi8(1);
    const __m128i bias = _mm_set1_epi8(char(0x80));
    __m128i s64 = zero, q64 = zero, c64 = zero;
    const int32_t blocks = width >= kNeed ? (width - kNeed) / kBlock + 1 : 0;
    for (int32_t b0 = 0; b0 < blocks; b0 += kChunkBlocks) {
        const int32_t b1 = blocks - b0 > kChunkBlocks ? b0 + kChunkBlocks : blocks;
        __m128i s32 = zero, q32 = zero;
        for (int32_t b = b0; b < b1; ++b) {
            const int32_t x = b * kBlock;
            const T* px = p + std::ptrdiff_t(x) * Ch;
            __m128i v;
            if constexpr (Ch == 1)
                v = simd::loadu(px);
            else if constexpr (k8)
                v = gather8<Masked>(reinterpret_cast<const uint8_t*>(px));
            else
                v = gather16<Masked>(reinterpret_cast<const uint16_t*>(px));
            __m128i z8 = zero;  // 0xFF on unselected pixels (one byte per pixel)
            if constexpr (Masked) {
                if constexpr (k8) {
                    z8 = _mm_cmpeq_epi8(simd::loadu(m + x), zero);
                    v = _mm_andnot_si128(z8, v);
                } else {
                    z8 = _mm_cmpeq_epi8(simd::loadLow64(m + x), zero);
                    v = _mm_andnot_si128(_mm_unpacklo_epi8(z8, z8), v);
                }
                c64 = _mm_add_epi64(c64, _mm_sad_epu8(_mm_andnot_si128(z8, ones8), zero));
            }
            if constexpr (k8) {
                // Signed bytes are summed biased by 128 (only where selected); the bias comes off
                // with the count at the end.
                const __m128i u = kSigned ? _mm_andnot_si128(z8, _mm_xor_si128(v, bias)) : v;
                s64 = _mm_add_epi64(s64, _mm_sad_epu8(u, zero));
                if constexpr (Squares) {
                    const __m128i lo = kSigned ? simd::widenLo8s16(v) : _mm_unpacklo_epi8(v, zero);
                    const __m128i hi =
                        kSigned ? simd::widenHi8s16(v) : _mm_unpackhi_epi8(v, zero);
                    q32 = _mm_add_epi32(q32, _mm_add_epi32(_mm_madd_epi16(lo, lo), _mm_madd_epi16(hi, hi)));
                }
            } else {
                const __m128i lo = _mm_unpacklo_epi16(v, zero);
                const __m128i hi = _mm_unpackhi_epi16(v, zero);
                s32 = _mm_add_epi32(s32, _mm_add_epi32(lo, hi));
                if constexpr (Squares) {
                    q64 = _mm_add_epi64(
                        q64, _mm_add_epi64(_mm_mul_epu32(lo, lo),
                                           _mm_mul_epu32(_mm_srli_epi64(lo, 32), _mm_srli_epi64(lo, 32))));
                    q64 = _mm_add_epi64(
                        q64, _mm_add_epi64(_mm_mul_epu32(hi, hi),
                                           _mm_mul_epu32(_mm_srli_epi64(hi, 32), _mm_srli_epi64(hi, 32))));
                }
            }
        }
        s64 = _mm_add_epi64(s64, widen32to64(s32));
        q64 = _mm_add_epi64(q64, widen32to64(q32));
    }
    int32_t x = blocks * kBlock;
    RowSums r;
    r.s = int64_t(lanes64(s64));
    r.q = lanes64(q64);
    r.n = Masked ? int64_t(lanes64(c64)) : x;
    if constexpr (k8 && kSigned) r.s -= 128 * r.n;
    for (; x < width; ++x) {
        if (Masked && m[x] == 0) continue;
        const int64_t v = p[std::ptrdiff_t(x) * Ch];
        r.s += v;
        r.q += uint64_t(v * v);
        ++r.n;
    }
    return r;
}

// Whole-ROI sums. Total is the type the row sums are added into: int64_t (exact) or double (each
// row's exact sum added in double precision).
template <class Total>
struct RoiSums {
    Total s = 0;
    Total q = 0;
    int64_t n = 0;
};

template <class T, int Ch, bool Masked, bool Squares, class Total>
RoiSums<Total> roiSums(const T* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, int32_t width,
                       int32_t height) {
    RoiSums<Total> t;
    for (int32_t y = 0; y < height; ++y) {
        const RowSums r = rowSums<T, Ch, Masked, Squares>(
            byteOffset(src, std::ptrdiff_t(y) * srcStep),
            Masked ? byteOffset(mask, std::ptrdiff_t(y) * maskStep) : nullptr, width);
        t.s += Total(r.s);
        t.q += Total(r.q);
        t.n += r.n;
    }
    return t;
}

// ---- Single-precision sums ----------------------------------------------------------------------

// Sums of many floats (and of their squares) in single precision. Values are added into eight
// vector lanes and a scalar lane; every few hundred additions a lane set is folded into a total,
// and the totals are combined pairwise, so that the running sums never grow far beyond the values
// being added (a million ones sum to a million).
class PairwiseF32 {
public:
    void add(float v) {
        ts_ += v;
        if (--tailLeft_ == 0) {
            push(ts_);
            ts_ = 0.0f;
            tailLeft_ = kBlock;
        }
    }
    void add(__m256 v) {
        acc_ = _mm256_add_ps(acc_, v);
        if (--vecLeft_ == 0) {
            push(foldLanes(acc_));
            acc_ = _mm256_setzero_ps();
            vecLeft_ = kBlock;
        }
    }
    float total() {
        if (vecLeft_ != kBlock) push(foldLanes(acc_));
        if (tailLeft_ != kBlock) push(ts_);
        float t = 0.0f;
        for (int i = 0; i < kLevels; ++i)
            if (filled_ & (1u << i)) t += level_[i];
        *this = PairwiseF32();
        return t;
    }

private:
    static constexpr int kBlock = 256;
    static constexpr int kLevels = 32;
    static OZK_INLINE float foldLanes(__m256 v) {
        __m128 h = _mm_add_ps(simd::lo128(v), simd::hi128(v));
        h = _mm_add_ps(h, _mm_movehl_ps(h, h));
        h = _mm_add_ss(h, _mm_movehdup_ps(h));
        return _mm_cvtss_f32(h);
    }
    // Binary counter of partial totals: level i holds the sum of 2^i pushed totals.
    void push(float v) {
        int i = 0;
        while (filled_ & (1u << i)) {
            v += level_[i];
            filled_ &= ~(1u << i);
            ++i;
        }
        level_[i] = v;
        filled_ |= 1u << i;
    }

    __m256 acc_ = _mm256_setzero_ps();
    int vecLeft_ = kBlock;
    float ts_ = 0.0f;
    int tailLeft_ = kBlock;
    uint32_t filled_ = 0;
    float level_[kLevels] = {};
};

// Eight mask bytes widened to 32-bit lanes: all ones where the byte is zero (unselected).
OZK_INLINE __m256 unselected8(const uint8_t* m) {
    const __m128i z =
        _mm_cmpeq_epi8(simd::loadLow64(m), _mm_setzero_si128());
    return _mm256_castsi256_ps(_mm256_insertf128_si256(_mm256_castsi128_si256(simd::widen8s32(z)),
                                                       simd::widen8s32(_mm_srli_si128(z, 4)), 1));
}

// Channel c of 8 three-channel float pixels (24 floats from p); Aligned when p is 16-byte aligned.
template <int C, bool Aligned>
OZK_INLINE __m256 gather32f(const float* p) {
    auto ld = [](const float* a) { return Aligned ? simd::load4f(a) : simd::loadu4f(a); };
    const __m256 m03 = _mm256_insertf128_ps(_mm256_castps128_ps256(ld(p)), ld(p + 12), 1);
    const __m256 m14 = _mm256_insertf128_ps(_mm256_castps128_ps256(ld(p + 4)), ld(p + 16), 1);
    const __m256 m25 = _mm256_insertf128_ps(_mm256_castps128_ps256(ld(p + 8)), ld(p + 20), 1);
    if constexpr (C == 0) {
        const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
        return _mm256_shuffle_ps(m03, xy, _MM_SHUFFLE(2, 0, 3, 0));
    } else if constexpr (C == 1) {
        const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
        const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
        return _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0));
    } else {
        const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
        return _mm256_shuffle_ps(yz, m25, _MM_SHUFFLE(3, 0, 3, 1));
    }
}

}  // namespace stat
}  // namespace ozk

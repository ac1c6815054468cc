// Column kernels for Low_16s rows: 16-bit lane arithmetic (sums wrap modulo 2^16) and a Q14
// reciprocal of the divisor, with a fast path for symmetric five-tap kernels over 16.
#include <immintrin.h>

#include "filter_column/column_filter.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"
#include "frame/simd.h"

namespace ozk {
namespace {

using Store = simd::StoreKind;

// 16384 / divisor in single precision, truncated toward zero.
OZK_INLINE int32_t q14Reciprocal(int32_t divisor) { return truncate(16384.0f / float(divisor)); }

// (s x q) >> 14 on eight lanes, saturated to 16 bits.
OZK_INLINE __m128i scaleQ14(__m128i s, __m128i q) {
    // The low and high product halves are interleaved into 32-bit products, four per register.
    // Unpacking lanes 0-3 and 4-7 separately lets the pack put them back in order. Because q is
    // truncated and the shift rounds down, s = 300 with divisor 3 gives 300 x 5461 >> 14 = 99, and
    // s = -300 gives -100.
    const __m128i lo = _mm_mullo_epi16(s, q), hi = _mm_mulhi_epi16(s, q);
    return _mm_packs_epi32(_mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 14),
                           _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 14));
}

// Only the low 16 bits of the result matter, and they equal those of the signed product, as
// _mm_mullo_epi16 gives. The casts to uint32_t avoid signed overflow: 65535 x 65535 exceeds int
// but fits in 32 unsigned bits.
OZK_INLINE uint32_t wrapProduct(int16_t a, int16_t b) { return uint32_t(uint16_t(a)) * uint32_t(uint16_t(b)); }

// Scalar counterpart of lowSum8 followed by scaleQ14, used for the columns left after the last
// full block. It has to stay bit-identical to them, or the right edge of a row would differ from
// the rest.
OZK_INLINE int16_t oneSampleLow(const int16_t* const* rows, const int16_t* taps, int32_t k, int32_t q,
                                bool unitDivisor, int32_t x) {
    // The sum wraps modulo 2^32, which leaves its low 16 bits equal to those of the wrapping
    // 16-bit lane sums.
    uint32_t acc = 0;
    for (int32_t l = 0; l < k; ++l) acc += wrapProduct(loadElement(taps + l), loadElement(rows[l] + x));
    const int16_t s = int16_t(uint16_t(acc));
    if (unitDivisor) return s;
    // The product is at most 32768 x 16384 = 2^29 in magnitude for any nonzero divisor, so it fits
    // in int32_t. Saturation takes effect for s = -32768 with divisor -1, where 32768 becomes
    // 32767, as the signed pack does in scaleQ14.
    return saturate<int16_t>((int32_t(s) * q) >> 14);
}

// Tap broadcasts of a fixed-length kernel, or read per block for any length (K = 0).
template <int K>
struct LowTaps {
    __m128i v[K];
    // The ignored second argument gives both versions of the template the same constructor shape.
    // Each tap is broadcast once here, not once per block.
    LowTaps(const int16_t* taps, int32_t) {
        for (int l = 0; l < K; ++l) v[l] = _mm_set1_epi16(loadElement(taps + l));
    }
    OZK_INLINE __m128i operator[](int32_t l) const { return v[l]; }
    // Being constexpr, this makes the loop bound in lowSum8 a compile-time constant for fixed K.
    static constexpr int32_t count() { return K; }
};
template <>
struct LowTaps<0> {
    // Only the pointer is kept, so the tap array must outlive this object.
    const int16_t* t;
    int32_t k;
    LowTaps(const int16_t* taps, int32_t kRun) : t(taps), k(kRun) {}
    // The tap is loaded and broadcast again on every access, since the number of taps is known
    // only at run time.
    OZK_INLINE __m128i operator[](int32_t l) const { return _mm_set1_epi16(loadElement(t + l)); }
    int32_t count() const { return k; }
};

// The wrapped weighted sum of eight samples; with a unit divisor and symmetric taps the outer
// rows are added first.
template <int K, bool Aligned, bool SymUnit>
OZK_INLINE __m128i lowSum8(const int16_t* const* rows, const LowTaps<K>& t, int32_t x) {
    // Rows 0 and 2 share a tap, so adding them first saves one multiply. The result is unchanged
    // even if that addition overflows, because multiplication distributes over addition modulo
    // 2^16.
    if constexpr (SymUnit && K == 3) {
        return _mm_add_epi16(_mm_mullo_epi16(t[0], _mm_add_epi16(simd::loadAs<Aligned>(rows[0] + x), simd::loadAs<Aligned>(rows[2] + x))),
                             _mm_mullo_epi16(t[1], simd::loadAs<Aligned>(rows[1] + x)));
    } else if constexpr (SymUnit && K == 5) {
        // Same folding for five taps: rows 0 and 4 share t[0], rows 1 and 3 share t[1], which
        // leaves three multiplies instead of five.
        const __m128i outer = _mm_add_epi16(simd::loadAs<Aligned>(rows[0] + x), simd::loadAs<Aligned>(rows[4] + x));
        const __m128i inner = _mm_add_epi16(simd::loadAs<Aligned>(rows[1] + x), simd::loadAs<Aligned>(rows[3] + x));
        return _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t[0], outer), _mm_mullo_epi16(t[1], inner)),
                             _mm_mullo_epi16(t[2], simd::loadAs<Aligned>(rows[2] + x)));
    } else {
        // Row 0 is read before the loop tests the count, so the kernel must have at least one tap.
        __m128i s = _mm_mullo_epi16(t[0], simd::loadAs<Aligned>(rows[0] + x));
        for (int32_t l = 1; l < t.count(); ++l) s = _mm_add_epi16(s, _mm_mullo_epi16(t[l], simd::loadAs<Aligned>(rows[l] + x)));
        return s;
    }
}

// Processes whole blocks only and returns the first column not written; the caller finishes the
// row with oneSampleLow. With Block = 16 and width 40 it returns 32, and with a width below Block
// it returns 0.
template <int K, bool Aligned, bool SymUnit, Store S, int Block>
OZK_INLINE int32_t lowRowBlocks(const int16_t* const* rows, int16_t* d, int32_t width, const LowTaps<K>& t,
                                bool unitDivisor, __m128i q) {
    int32_t x = 0;
    for (; x + Block <= width; x += Block)
        for (int32_t h = 0; h < Block; h += 8) {
            __m128i s = lowSum8<K, Aligned, SymUnit>(rows, t, x + h);
            // With a divisor of 1 the wrapped sum is stored as it is.
            if (!unitDivisor) s = scaleQ14(s, q);
            simd::storeAs<S>(d + x + h, s);
        }
    return x;
}

// Lengths 3 and 5 (general computation): blocks of 16 where the row's sources and destination
// lie on 16-byte boundaries (streamed for large outputs), else blocks of 8; a fence at the end.
template <int K, bool SymUnit>
void lowFixedRows(const int16_t* const* src, int16_t* dst, int32_t step, int32_t width, int32_t height,
                  const int16_t* taps, int32_t divisor) {
    const LowTaps<K> t(taps, K);
    const bool unit = divisor == 1;
    const int32_t qs = q14Reciprocal(divisor);
    const __m128i q = _mm_set1_epi16(int16_t(qs));
    // The product is taken in 64 bits so that a large image cannot overflow it.
    const bool stream = int64_t(width) * height > kLowStreamSamples;
    for (int32_t y = 0; y < height; ++y) {
        // Output row y reads source rows y to y + K - 1, so src must hold height + K - 1 row
        // pointers.
        const int16_t* const* rows = src + y;
        int16_t* d = dst + std::ptrdiff_t(y) * step;
        // Tested for each row, because the source pointers are independent and a step that is not
        // a multiple of 8 samples changes the destination alignment from row to row. Blocks
        // advance by 32 bytes, so alignment at column 0 holds along the whole row.
        bool al = isAligned(d, 16);
        for (int l = 0; l < K; ++l) al = al && isAligned(rows[l], 16);
        int32_t x;
        if (al && stream)
            x = lowRowBlocks<K, true, SymUnit, Store::Stream, 16>(rows, d, width, t, unit, q);
        else if (al)
            x = lowRowBlocks<K, true, SymUnit, Store::Aligned, 16>(rows, d, width, t, unit, q);
        else
            x = lowRowBlocks<K, false, SymUnit, Store::Unaligned, 8>(rows, d, width, t, unit, q);
        for (; x < width; ++x) storeElement(d + x, oneSampleLow(rows, taps, K, qs, unit, x));
    }
    // Streaming stores are weakly ordered; the fence puts them ahead of any stores made after the
    // return.
    simd::fence();
}

// Tests the taps once per call and picks the folded or the general sum at compile time for the row
// loops. Both give the same values, so this choice affects speed only.
template <int K>
void lowFixed(const int16_t* const* src, int16_t* dst, int32_t step, int32_t width, int32_t height,
              const int16_t* taps, int32_t divisor) {
    // The conditional evaluates only the branch for K, so taps[3] and taps[4] are not read for a
    // three-tap kernel.
    const bool sym = K == 3 ? loadElement(taps) == loadElement(taps + 2)
                            : (loadElement(taps) == loadElement(taps + 4) && loadElement(taps + 1) == loadElement(taps + 3));
    if (divisor == 1 && sym)
        lowFixedRows<K, true>(src, dst, step, width, height, taps, divisor);
    else
        lowFixedRows<K, false>(src, dst, step, width, height, taps, divisor);
}

// ---- symmetric five taps over 16 -----------------------------------------------------------------

struct SymTaps {
    // Broadcast taps for sym16. Taps 3 and 4 are not stored: the caller must already have checked
    // that they equal taps 1 and 0, as chooseLow5Path does.
    __m128i t0, t1, t2;
    // The same three taps as scalars, for symOne.
    int16_t s0, s1, s2;
    explicit SymTaps(const int16_t* taps)
        : s0(loadElement(taps)), s1(loadElement(taps + 1)), s2(loadElement(taps + 2)) {
        t0 = _mm_set1_epi16(s0);
        t1 = _mm_set1_epi16(s1);
        t2 = _mm_set1_epi16(s2);
    }
};

// Eight output samples from five rows. Taps 1 4 6 4 1 over samples 10 20 30 40 50 give 1 x 60 + 4
// x 60 + 6 x 30 = 480, and 480 >> 4 = 30. The general path yields the same values for divisor 16:
// its reciprocal is exactly 1024, and (s x 1024) >> 14 equals s >> 4.
OZK_INLINE __m128i sym16(const SymTaps& t, __m128i r0, __m128i r1, __m128i r2, __m128i r3, __m128i r4) {
    const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t.t0, _mm_add_epi16(r0, r4)),
                                                  _mm_mullo_epi16(t.t1, _mm_add_epi16(r1, r3))),
                                    _mm_mullo_epi16(t.t2, r2));
    // The shift is arithmetic and works on the already wrapped 16-bit sum, rounding toward
    // negative infinity: a sum of -1 gives -1, not 0.
    return _mm_srai_epi16(s, 4);
}

// Scalar twin of sym16 for one column; the two must be changed together.
OZK_INLINE int16_t symOne(const SymTaps& t, const int16_t* const* rows, int32_t x) {
    auto at = [&](int l) { return int32_t(loadElement(rows[l] + x)); };
    // The row pairs are added in 32 bits and then narrowed, which wraps as the lane addition does:
    // 30000 + 30000 becomes -5536.
    const uint32_t s = wrapProduct(t.s0, int16_t(at(0) + at(4))) + wrapProduct(t.s1, int16_t(at(1) + at(3))) +
                       wrapProduct(t.s2, int16_t(at(2)));
    // The sum must go back to a signed 16-bit value before the shift, so that bit 15 acts as the
    // sign as it does in a lane.
    return int16_t(int16_t(uint16_t(s)) >> 4);
}

OZK_INLINE void symTail(const SymTaps& t, const int16_t* const* rows, int16_t* d, int32_t from, int32_t width) {
    for (int32_t x = from; x < width; ++x) storeElement(d + x, symOne(t, rows, x));
}

// Rows computed one at a time (Pair = false) or two at a time from six shared source rows.
template <bool Aligned, Store S, bool Pair>
void symRows(const int16_t* const* src, int16_t* dst, int32_t step, int32_t width, int32_t height,
             const int16_t* taps) {
    const SymTaps t(taps);
    // Columns from n8 to width - 1, at most seven, are left to symTail.
    const int32_t n8 = width & ~7;
    int32_t y = 0;
    if constexpr (Pair) {
        // Rows y and y + 1 together need source rows y to y + 5. Loading the six once serves both
        // outputs, where separate passes would load ten. An odd last row falls through to the
        // single-row loop below.
        for (; y + 2 <= height; y += 2) {
            const int16_t* const* r = src + y;
            int16_t* d0 = dst + std::ptrdiff_t(y) * step;
            int16_t* d1 = d0 + step;
            for (int32_t x = 0; x < n8; x += 8) {
                const __m128i a0 = simd::loadAs<Aligned>(r[0] + x), a1 = simd::loadAs<Aligned>(r[1] + x), a2 = simd::loadAs<Aligned>(r[2] + x),
                              a3 = simd::loadAs<Aligned>(r[3] + x), a4 = simd::loadAs<Aligned>(r[4] + x), a5 = simd::loadAs<Aligned>(r[5] + x);
                simd::storeAs<S>(d0 + x, sym16(t, a0, a1, a2, a3, a4));
                // The second row uses the same store kind, so for aligned or streaming stores the
                // step must be a multiple of 8 samples.
                simd::storeAs<S>(d1 + x, sym16(t, a1, a2, a3, a4, a5));
            }
            symTail(t, r, d0, n8, width);
            symTail(t, r + 1, d1, n8, width);
        }
    }
    for (; y < height; ++y) {
        const int16_t* const* r = src + y;
        int16_t* d = dst + std::ptrdiff_t(y) * step;
        for (int32_t x = 0; x < n8; x += 8)
            simd::storeAs<S>(d + x, sym16(t, simd::loadAs<Aligned>(r[0] + x), simd::loadAs<Aligned>(r[1] + x), simd::loadAs<Aligned>(r[2] + x),
                                  simd::loadAs<Aligned>(r[3] + x), simd::loadAs<Aligned>(r[4] + x)));
        symTail(t, r, d, n8, width);
    }
    // Needed only after streaming stores, which are weakly ordered.
    if constexpr (S == Store::Stream) simd::fence();
}

// One row at a time with partial sums in six planes of W8 values: A(y) = t0 row y (four planes,
// for the next four rows) and B(y) = t1 row y+1 + t2 row y+2 (two planes, for the next two rows).
// Output row y = (A(y) + B(y) + t1 row y+3 + t0 row y+4) >> 4; rows 0 and 1 start the planes.
template <bool Aligned>
void symPartialRows(const int16_t* const* src, int16_t* dst, int32_t gapBytes, int32_t width, int32_t height,
                    const int16_t* taps, uint8_t* buffer) {
    const SymTaps t(taps);
    const int32_t n8 = width & ~7;
    // Rounding the plane length up to 8 samples keeps every plane on a 16-byte boundary when the
    // buffer starts on one. The six planes take 12 x w8 bytes: width 20 gives w8 = 24 and 288
    // bytes.
    const std::size_t w8 = std::size_t(roundUpTo(width, 8));
    int16_t* planeA[4];
    int16_t* planeB[2];
    int16_t* base = reinterpret_cast<int16_t*>(buffer);
    for (int i = 0; i < 4; ++i) planeA[i] = base + i * w8;
    for (int i = 0; i < 2; ++i) planeB[i] = base + (4 + i) * w8;
    // The gap is the byte distance from the end of one row to the start of the next, so this
    // recovers the row step in samples.
    const std::ptrdiff_t rowAdvance = std::ptrdiff_t(width) + gapBytes / 2;
    int16_t* d = dst;
    for (int32_t y = 0; y < height; ++y, d += rowAdvance) {
        const int16_t* const* r = src + y;
        // Nothing is stored yet for rows 0 and 1, so they are computed from all five sources while
        // filling the planes. Row 0 writes A(2), B(2) and A(4) to A planes 2 and 0 and B plane 0;
        // row 1 writes A(3), B(3) and A(5) to A planes 3 and 1 and B plane 1.
        if (y < 2) {
            for (int32_t x = 0; x < n8; x += 8) {
                const __m128i a0 = simd::loadAs<Aligned>(r[0] + x), a1 = simd::loadAs<Aligned>(r[1] + x), a2 = simd::loadAs<Aligned>(r[2] + x),
                              a3 = simd::loadAs<Aligned>(r[3] + x), a4 = simd::loadAs<Aligned>(r[4] + x);
                simd::storeAs<Store::Unaligned>(d + x, sym16(t, a0, a1, a2, a3, a4));
                // A(y + 2), B(y + 2), A(y + 4)
                simd::store(planeA[(y + 2) & 3] + x, _mm_mullo_epi16(t.t0, a2));
                simd::store(planeB[y & 1] + x, _mm_add_epi16(_mm_mullo_epi16(t.t1, a3), _mm_mullo_epi16(t.t2, a4)));
                simd::store(planeA[y & 3] + x, _mm_mullo_epi16(t.t0, a4));
            }
        } else {
            for (int32_t x = 0; x < n8; x += 8) {
                // From row 2 on only the two newest source rows are loaded; the contribution of
                // the first three comes from the planes.
                const __m128i a3 = simd::loadAs<Aligned>(r[3] + x), a4 = simd::loadAs<Aligned>(r[4] + x);
                __m128i* pa = reinterpret_cast<__m128i*>(planeA[y & 3] + x);
                __m128i* pb = reinterpret_cast<__m128i*>(planeB[y & 1] + x);
                // Both planes must be read before the stores below reuse their slots. At y = 2, A
                // plane 2 holds A(2) and is then overwritten with A(6), while B plane 0 goes from
                // B(2) to B(4). These loads and stores need 16-byte alignment.
                const __m128i s = _mm_add_epi16(_mm_add_epi16(_mm_load_si128(pa), _mm_load_si128(pb)),
                                                _mm_add_epi16(_mm_mullo_epi16(t.t1, a3), _mm_mullo_epi16(t.t0, a4)));
                simd::storeAs<Store::Unaligned>(d + x, _mm_srai_epi16(s, 4));
                _mm_store_si128(pb, _mm_add_epi16(_mm_mullo_epi16(t.t1, a3), _mm_mullo_epi16(t.t2, a4)));
                _mm_store_si128(pa, _mm_mullo_epi16(t.t0, a4));
            }
        }
        // The planes cover only the first n8 columns, so the tail is computed directly from the
        // five source rows.
        symTail(t, r, d, n8, width);
    }
}

}  // namespace

OzkResult colFilter3Kernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t divisor) {
    lowFixed<3>(src, dst, dstStep, width, height, taps, divisor);
    return ozkResultNoError;
}

void colFilter5Body_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                            int32_t height, const int16_t* taps, int32_t divisor) {
    lowFixed<5>(src, dst, dstStep, width, height, taps, divisor);
}

// Handles any kernel length of at least one, with unaligned loads and stores and no use of tap
// symmetry. src must hold height + kernelSize - 1 row pointers.
OzkResult colFilterKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                  int32_t height, const int16_t* taps, int32_t kernelSize, int32_t divisor) {
    const LowTaps<0> t(taps, kernelSize);
    const bool unit = divisor == 1;
    const int32_t qs = q14Reciprocal(divisor);
    const __m128i q = _mm_set1_epi16(int16_t(qs));
    for (int32_t y = 0; y < height; ++y) {
        const int16_t* const* rows = src + y;
        int16_t* d = dst + std::ptrdiff_t(y) * dstStep;
        int32_t x = lowRowBlocks<0, false, false, Store::Unaligned, 16>(rows, d, width, t, unit, q);
        for (; x < width; ++x) storeElement(d + x, oneSampleLow(rows, taps, kernelSize, qs, unit, x));
    }
    return ozkResultNoError;
}

// Needs 16-byte aligned source rows and destination rows. The unnamed last parameter keeps the
// signature in line with the variants that do use a work buffer.
void colFilter5SymDiv16Kernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                      int32_t height, const int16_t* taps, uint8_t*) {
    symRows<true, Store::Aligned, true>(src, dst, dstStep, width, height, taps);
}
// Writes one row at a time, unlike the other three symRows variants, which work on pairs.
void colFilter5SymDiv16NtKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep,
                                        int32_t width, int32_t height, const int16_t* taps, uint8_t*) {
    symRows<true, Store::Stream, false>(src, dst, dstStep, width, height, taps);
}
// Only the source rows may be unaligned here; the destination still has to be aligned on every
// row.
void colFilter5SymDiv16UnalignedKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep,
                                               int32_t width, int32_t height, const int16_t* taps, uint8_t*) {
    symRows<false, Store::Aligned, true>(src, dst, dstStep, width, height, taps);
}
void colFilter5SymDiv16UnalignedNtKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep,
                                                 int32_t width, int32_t height, const int16_t* taps, uint8_t*) {
    symRows<false, Store::Stream, true>(src, dst, dstStep, width, height, taps);
}
// Takes the gap in bytes between rows, not the step in samples, and needs a 16-byte aligned buffer
// for the six planes. Neither sources nor destination need alignment.
void colFilter5SymDiv16AnyKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstGapBytes,
                                         int32_t width, int32_t height, const int16_t* taps, uint8_t* buffer) {
    symPartialRows<false>(src, dst, dstGapBytes, width, height, taps, buffer);
}
// As the variant above, but the source rows must be aligned; only the destination may be
// unaligned.
void colFilter5SymDiv16DstUnalignedKernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstGapBytes,
                                                  int32_t width, int32_t height, const int16_t* taps,
                                                  uint8_t* buffer) {
    symPartialRows<true>(src, dst, dstGapBytes, width, height, taps, buffer);
}

// Decides which preconditions hold, so each path it returns matches the load and store kinds of
// the kernel run for it in colFilter5Kernel_Low_16s.
LowSym16Path chooseLow5Path(const int16_t* const* src, const int16_t* dst, int32_t dstStep, int32_t width,
                            int32_t height, const int16_t* taps, int32_t divisor) {
    const bool sym = loadElement(taps) == loadElement(taps + 4) && loadElement(taps + 1) == loadElement(taps + 3);
    if (!(sym && divisor == 16 && height >= 3)) return LowSym16Path::General;
    bool rowsAligned = true;
    // All height + 4 source rows are tested, since five-tap output row y reads up to row y + 4.
    // The 64-bit bound keeps height + 4 from overflowing, and the loop stops at the first
    // unaligned row.
    for (int64_t i = 0; i < int64_t(height) + 4 && rowsAligned; ++i) rowsAligned = isAligned(src[i], 16);
    // The step is in samples, so a multiple of 8 is a multiple of 16 bytes and every row inherits
    // the alignment of the first. A step of 24 moves 48 bytes and qualifies; 20 moves 40 bytes and
    // does not.
    const bool dstAligned = isAligned(dst, 16) && (dstStep & 7) == 0;
    const bool stream = int64_t(width) * height > kLowStreamSamples;
    if (dstAligned) {
        if (rowsAligned) return stream ? LowSym16Path::AlignedStream : LowSym16Path::Aligned;
        return stream ? LowSym16Path::UnalignedStream : LowSym16Path::Unaligned;
    }
    // An unaligned destination rules out aligned and streaming stores, so both remaining paths use
    // the partial-sum kernel whatever the image size.
    return rowsAligned ? LowSym16Path::DstUnaligned : LowSym16Path::Any;
}

OzkResult colFilter5Kernel_Low_16s(const int16_t* const* src, int16_t* dst, int32_t dstStep, int32_t width,
                                   int32_t height, const int16_t* taps, int32_t divisor, uint8_t* buffer) {
    // Rounds the buffer up to a 32-byte boundary: an address that is 10 modulo 32 moves by 22, an
    // aligned one by 0. The caller must therefore allow up to 31 bytes beyond the six planes.
    uint8_t* aligned = buffer + ((32 - addressOf(buffer)) & 31);
    // Only the two partial-sum kernels take this byte gap; the others take dstStep. Mixing the two
    // up would still compile, as both are int32_t.
    const int32_t gap = 2 * (dstStep - width);
    switch (chooseLow5Path(src, dst, dstStep, width, height, taps, divisor)) {
    case LowSym16Path::General:
        colFilter5Body_Low_16s(src, dst, dstStep, width, height, taps, divisor);
        break;
    case LowSym16Path::Aligned:
        colFilter5SymDiv16Kernel_Low_16s(src, dst, dstStep, width, height, taps, aligned);
        break;
    case LowSym16Path::AlignedStream:
        colFilter5SymDiv16NtKernel_Low_16s(src, dst, dstStep, width, height, taps, aligned);
        break;
    case LowSym16Path::Unaligned:
        colFilter5SymDiv16UnalignedKernel_Low_16s(src, dst, dstStep, width, height, taps, aligned);
        break;
    case LowSym16Path::UnalignedStream:
        colFilter5SymDiv16UnalignedNtKernel_Low_16s(src, dst, dstStep, width, height, taps, aligned);
        break;
    case LowSym16Path::DstUnaligned:
        colFilter5SymDiv16DstUnalignedKernel_Low_16s(src, dst, gap, width, height, taps, aligned);
        break;
    case LowSym16Path::Any:
        colFilter5SymDiv16AnyKernel_Low_16s(src, dst, gap, width, height, taps, aligned);
        break;
    }
    return ozkResultNoError;
}

}  // namespace ozk

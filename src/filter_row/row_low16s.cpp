// Low-precision row kernels for 16-bit signed rows: products and sums wrap in 16 bits, and a
// divisor other than 1 scales the wrapped sum s by the Q14 reciprocal e = trunc(16384 / divisor):
// (s * e) >> 14 in 32 bits, saturated to 16 bits. Divisor 1 keeps s itself. The ends, the
// interiors and the replicate fast path all compute this one value, so an output never depends on
// its place in the row.
#include <immintrin.h>

#include "filter_row/row_common.h"
#include "filter_row/row_kernels.h"
#include "frame/simd.h"
#include "frame/saturate.h"
#include "frame/unaligned.h"

namespace ozk {

namespace {


// Truncates toward zero: divisor 3 gives 5461 (16384 / 3 = 5461.33), 16 gives 1024, and 1 gives
// 16384, which still fits in 16 bits. A divisor above 16384 gives 0, so each scaled output becomes
// 0.
OZK_INLINE int16_t q14Reciprocal(int32_t divisor) { return int16_t(truncate(16384.0f / float(divisor))); }

// The shift rounds toward minus infinity, not toward zero: with divisor 3 (e = 5461), s = 100
// gives 33 but s = -100 gives -34. The product is at most 2^30 in size, so it fits in 32 bits. For
// positive divisors e is at most 16384 and the result already fits; saturation matters for s =
// -32768 with e = -16384, where 32768 becomes 32767.
OZK_INLINE int16_t scaleLow(int16_t s, int16_t e) { return saturate<int16_t>((int32_t(s) * e) >> 14); }

// The sum arrives in 32 unsigned bits, but only its low 16 count, so a sum of 40000 leaves as
// -25536 before any scaling. Wrapping has to come before the scaling, because the vector path only
// ever holds 16-bit sums.
template <bool Scaled>
OZK_INLINE int16_t outputLow(uint32_t sum, int16_t e) {
    const int16_t s = int16_t(uint16_t(sum));
    return Scaled ? scaleLow(s, e) : s;
}

// Eight-lane form of the scalar scaleLow. The low and high product halves interleave into full
// 32-bit products, lanes 0-3 and 4-7, which are shifted arithmetically; the pack restores the lane
// order and saturates just as the scalar code does.
OZK_INLINE __m128i scaleLow(__m128i s, __m128i e) {
    const __m128i lo = _mm_mullo_epi16(s, e), hi = _mm_mulhi_epi16(s, e);
    return _mm_packs_epi32(_mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 14), _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 14));
}

// Element e of the output from source elements e + C*j; `taps` holds each tap eight times. Eight
// elements a step, the last step moved back to end on the last output.
template <int C, int K, bool Scaled, bool Sym>
OZK_INLINE void interiorLow(const int16_t* src, int16_t* dst, const int16_t* taps, int16_t e, int32_t total,
                            int32_t kArg) {
    // A nonzero K fixes the tap count at compile time; K = 0 takes it from kArg. `total` counts
    // elements, not pixels, so three-channel callers pass 3 * n.
    const int32_t k = K != 0 ? K : kArg;
    // A vector step writes eight outputs, and the moved-back last step would start before dst[0]
    // here, so short runs go one element at a time. taps[8 * j] is the first of the eight copies
    // of tap j. The sum is unsigned so that it can wrap without signed overflow.
    if (total < 8) {
        for (int32_t i = 0; i < total; ++i) {
            uint32_t s = 0;
            for (int32_t j = 0; j < k; ++j) s += uint32_t(int32_t(taps[8 * j]) * src[i + C * j]);
            dst[i] = outputLow<Scaled>(s, e);
        }
        return;
    }
    // The tap fields are read with aligned loads, so `taps` must lie on a 16-byte boundary; the
    // sources and outputs may lie anywhere.
    const __m128i* t = reinterpret_cast<const __m128i*>(taps);
    const __m128i ev = _mm_set1_epi16(e);
    auto step = [&](int32_t i) {
        const int16_t* p = src + i;
        __m128i s;
        // Valid only for three taps with tap 0 equal to tap 2: the outer pixels are added first
        // and share one multiply. That addition may wrap, yet the result is unchanged, since (a +
        // c) * t and a * t + c * t agree modulo 2^16.
        if constexpr (Sym) {
            s = _mm_add_epi16(_mm_mullo_epi16(_mm_add_epi16(simd::loadu(p), simd::loadu(p + 2 * C)), _mm_load_si128(t)),
                              _mm_mullo_epi16(simd::loadu(p + C), _mm_load_si128(t + 1)));
        } else {
            s = _mm_mullo_epi16(simd::loadu(p), _mm_load_si128(t));
            for (int32_t j = 1; j < k; ++j) s = _mm_add_epi16(s, _mm_mullo_epi16(simd::loadu(p + C * j), _mm_load_si128(t + j)));
        }
        if constexpr (Scaled) s = scaleLow(s, ev);
        simd::storeu(dst + i, s);
    };
    int32_t i = 0;
    for (; i + 8 <= total; i += 8) step(i);
    // With total = 13 the loop writes outputs 0-7 and this step writes 5-12. Outputs 5-7 are
    // computed twice with the same result, which holds only while dst does not overwrite source
    // elements that are read again.
    if (i < total) step(total - 8);
}

// Returns the address of the next eight-element field, so calls can be chained to lay out a
// record.
OZK_INLINE int16_t* broadcast8(int16_t* f, int16_t v) {
    for (int l = 0; l < 8; ++l) f[l] = v;
    return f + 8;
}

// Taps each eight times, then e eight times; returns the record.
OZK_INLINE int16_t* writeLowRecord(int16_t* rec, const int16_t* taps, int32_t k, int16_t e) {
    // Tap j starts at rec[8 * j] and e at rec[8 * k], so e is at index 24 for three taps and 40
    // for five; the interiors look for it there. The record takes 16 * (k + 1) bytes.
    int16_t* f = rec;
    for (int32_t j = 0; j < k; ++j) f = broadcast8(f, taps[j]);
    broadcast8(f, e);
    return rec;
}

// Shared driver of the kernels that use the work row: it gives runRows the caller's border
// builder, a scalar function for one output pixel, and the caller's interior. `taps` is the plain
// array with one entry per tap, not the eightfold record. K = 0 again means that kArg holds the
// length.
template <int C, int K, class Build, class Interior>
OZK_INLINE OzkResult rowsLow(const int16_t* src, int32_t srcStep, int16_t** dst, int16_t* work, int32_t width,
                             int32_t height, const int16_t* taps, int32_t kArg, int32_t anchor, int32_t divisor,
                             Build&& build, Interior&& interior) {
    const int32_t k = K != 0 ? K : kArg;
    // Must be the same reciprocal the caller put in its record, or the scalar outputs and the
    // interior outputs of one row would differ.
    const int16_t e = q14Reciprocal(divisor);
    // Divisor 1 could also go through the scaling, since (s * 16384) >> 14 is s again; leaving it
    // out only saves work.
    const bool scaled = divisor != 1;
    return rowfilter::runRows<int16_t, int16_t, C, true>(
        src, srcStep, dst, work, width, height, k, anchor, build,
        [&](const int16_t* win, int16_t* out) {
            // `win` points at the first of k interleaved pixels, so channel c of pixel j is
            // element C * j + c, and each channel is summed separately.
            for (int c = 0; c < C; ++c) {
                uint32_t s = 0;
                for (int32_t j = 0; j < k; ++j) s += uint32_t(int32_t(taps[j]) * loadElement(win + C * j + c));
                out[c] = scaled ? outputLow<true>(s, e) : outputLow<false>(s, e);
            }
        },
        interior);
}

}  // namespace

// ---- Interiors -----------------------------------------------------------------------------------

void rowInterior3Kernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    // Without scaling e is not used, so 0 is passed and the record's e field is not read.
    interiorLow<1, 3, false, false>(src, dst, record, 0, n, 3);
}
void rowInterior3ScaledKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    interiorLow<1, 3, true, false>(src, dst, record, record[24], n, 3);
}
void rowInterior3SymKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    // The caller must have checked that tap 0 equals tap 2; nothing here tests it.
    interiorLow<1, 3, false, true>(src, dst, record, 0, n, 3);
}
void rowInterior3SymScaledKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    interiorLow<1, 3, true, true>(src, dst, record, record[24], n, 3);
}
void rowInterior5Kernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    // Scales even when the divisor is 1, where e = 16384 returns the sum unchanged. The same holds
    // for the any-length and the three-channel interiors below.
    interiorLow<1, 5, true, false>(src, dst, record, record[40], n, 5);
}
void rowInteriorKernel_Low_16s_C1(const int16_t* src, int16_t* dst, const int16_t* firstTap, int32_t n, int32_t k) {
    // This record has its two e fields in front of the taps, and the first element of the first
    // one, 16 elements back, holds e.
    interiorLow<1, 0, true, false>(src, dst, firstTap, firstTap[-16], n, k);
}
void rowInterior3Kernel_Low_16s_C3(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    // n counts pixels, so 3 * n elements are filtered; the channel stride of 3 keeps each element
    // within its own channel.
    interiorLow<3, 3, true, false>(src, dst, record, record[24], 3 * n, 3);
}
void rowInterior5Kernel_Low_16s_C3(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n) {
    interiorLow<3, 5, true, false>(src, dst, record, record[40], 3 * n, 5);
}
void rowInteriorKernel_Low_16s_C3(const int16_t* src, int16_t* dst, const int16_t* record, int32_t n, int32_t k) {
    // The tap count varies, so the position of e behind the taps follows from k.
    interiorLow<3, 0, true, false>(src, dst, record, record[8 * k], 3 * n, k);
}

// ---- One channel ---------------------------------------------------------------------------------

OzkResult rowFilter3Kernel_Low_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                      int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                      int32_t border, int32_t value, int32_t divisor) {
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    // Byte 24 is element 12, which is 4 * k pixels into the buffer. The other work-row kernels
    // also start their records 4 * k pixels in, counting three elements per pixel for three
    // channels. Rounding up to 16 bytes is required by the aligned tap loads.
    const int16_t* rec = writeLowRecord(alignUpAs<int16_t>(byteOffset(buffer, 24), 16), taps, 3, q14Reciprocal(divisor));
    // With three taps, equal end taps are all that symmetry needs. The choice is made once per
    // call, as taps and divisor are the same for all rows.
    const bool sym = taps[0] == taps[2], one = divisor == 1;
    auto interior = sym ? (one ? rowInterior3SymKernel_Low_16s_C1 : rowInterior3SymScaledKernel_Low_16s_C1)
                        : (one ? rowInterior3Kernel_Low_16s_C1 : rowInterior3ScaledKernel_Low_16s_C1);
    return rowsLow<1, 3>(
        src, srcStep, dst, work, width, height, taps, 3, anchor, divisor,
        [&](const int16_t* row) { return buildBorderRow3_16s_C1(row, work, width, 3, anchor, border, value); },
        [&](const int16_t* row, int16_t* out, int32_t n) { interior(row, out, rec, n); });
}

// General five-tap route for whatever borders, anchors, taps and divisors the replicate fast path
// does not take.
OzkResult rowFilter5Body_Low_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                    int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                    int32_t border, int32_t value, int32_t divisor) {
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    const int16_t* rec = writeLowRecord(alignUpAs<int16_t>(byteOffset(buffer, 40), 16), taps, 5, q14Reciprocal(divisor));
    const bool one = divisor == 1;
    return rowsLow<1, 5>(
        src, srcStep, dst, work, width, height, taps, 5, anchor, divisor,
        [&](const int16_t* row) { return buildBorderRow5_16s_C1(row, work, width, 5, anchor, border, value); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            if (one)
                interiorLow<1, 5, false, false>(row, out, rec, 0, n, 5);
            else
                rowInterior5Kernel_Low_16s_C1(row, out, rec, n);
        });
}

// Replicated border, anchor 2, symmetric taps, divisor 16: whole rows in one pass, outputs
// (wrapped sum) >> 4. `widthLess2` is width - 2, `gapBytes` the bytes from the end of one source row
// to the start of the next; `record` holds k0 .. k4 in its first field, then k0, k1, k2 eight times
// each. With `nonTemporal`, rows starting on a 16-byte boundary store their
// aligned eight-output blocks with streaming stores; a fence ends the call. Returns 1 at the first
// null row entry (the rows before it written), else 0.
int32_t rowFilter5ReplDiv16Kernel_Low_16s_C1(const int16_t* src, int16_t** dst, int32_t widthLess2, int32_t height,
                                             int32_t gapBytes, const int16_t* record, int32_t nonTemporal) {
    // The width arrives reduced by 2, and the full width is needed for clamping and for the row
    // advance.
    const int32_t w = widthLess2 + 2;
    const __m128i* t = reinterpret_cast<const __m128i*>(record + 8);  // k0, k1, k2 eight times each
    int32_t result = 0;
    for (int32_t y = 0; y < height; ++y) {
        int16_t* out = dst[y];
        // Leaves the loop rather than the function, so that the fence below still follows any rows
        // already streamed.
        if (out == nullptr) {
            result = 1;
            break;
        }
        // Clamping x to 0 .. w - 1 produces the replicated border, so no work row is built.
        auto pixel = [&](int32_t x) { return src[x < 0 ? 0 : (x >= w ? w - 1 : x)]; };
        // The shift by 4 equals the Q14 scaling for divisor 16: e is 1024 and (s * 1024) >> 14 is
        // s >> 4, rounding down for negative sums too (-100 gives -7).
        auto one = [&](int32_t x) {
            uint32_t s = 0;
            for (int j = 0; j < 5; ++j) s += uint32_t(int32_t(record[j]) * pixel(x + j - 2));
            out[x] = int16_t(int16_t(uint16_t(s)) >> 4);
        };
        // Streaming stores fault on addresses that are not 16-byte aligned, so each row is tested
        // by its own output address.
        const bool stream = nonTemporal != 0 && (addressOf(out) & 15) == 0;
        // Blocks of eight outputs x0 .. x0+7 whose windows lie inside the row.
        int32_t x = 0;
        // Outputs 0 and 1 reach left of the row. They are written without a test against w, so
        // rows must have at least two pixels; the caller sends only widths above 10.
        for (; x < 2; ++x) one(x);
        // An aligned row starts its blocks at output 8, 16 bytes in, so that every block stays
        // aligned. Otherwise they start at 2, the first output whose window begins inside the row.
        const int32_t firstBlock = stream ? 8 : 2;
        for (; x < firstBlock && x < w; ++x) one(x);
        // A block reads source pixels x - 2 to x + 9, hence the bound x + 10 <= w. For w = 20
        // without streaming, blocks start at 2 and 10, and outputs 18 and 19 are left to the
        // scalar loop.
        for (; x + 10 <= w; x += 8) {
            const int16_t* p = src + x - 2;
            // Symmetry lets pixels 0 and 4 share k0 and pixels 1 and 3 share k1, so three
            // multiplies replace five. The pair sums may wrap without changing the result modulo
            // 2^16.
            __m128i s = _mm_add_epi16(_mm_mullo_epi16(_mm_add_epi16(simd::loadu(p), simd::loadu(p + 4)), _mm_load_si128(t)),
                                      _mm_mullo_epi16(_mm_add_epi16(simd::loadu(p + 1), simd::loadu(p + 3)), _mm_load_si128(t + 1)));
            s = _mm_srai_epi16(_mm_add_epi16(s, _mm_mullo_epi16(simd::loadu(p + 2), _mm_load_si128(t + 2))), 4);
            if (stream)
                simd::stream(out + x, s);
            else
                simd::storeu(out + x, s);
        }
        for (; x < w; ++x) one(x);
        // Width and gap together make one source step: for width 100 and a step of 112 elements
        // the gap is 24 bytes and the advance 224 bytes.
        src = byteOffset(src, std::ptrdiff_t(w) * 2 + gapBytes);
    }
    // Streaming stores are weakly ordered; the fence puts them ahead of any later store, such as
    // one that tells another thread the rows are ready.
    if (nonTemporal != 0) simd::fence();
    return result;
}

OzkResult rowFilter5Kernel_Low_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                      int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                      int32_t border, int32_t value, int32_t divisor) {
    // The fast path needs all these conditions, because its kernel hard-codes the clamped border,
    // the two-pixel reach to each side, the folded taps and the shift by 4. It uses neither
    // `buffer` nor `value`. Width 11 is the smallest that passes, though no vector block fits
    // there and the scalar code does the whole row.
    if (border == ozkEdgeReplicate && anchor == 2 && taps[0] == taps[4] && taps[1] == taps[3] && width - 2 > 8 &&
        divisor == 16) {
        // k0 .. k4 (one 16-byte field), then k0, k1, k2 eight times each.
        alignas(16) int16_t rec[8 + 24];
        for (int j = 0; j < 5; ++j) rec[j] = taps[j];
        rec[5] = rec[6] = rec[7] = 0;
        for (int j = 0; j < 3; ++j) broadcast8(rec + 8 + 8 * j, taps[j]);
        // Streaming starts above 524288 pixels, so 1024 x 512 still uses ordinary stores. The
        // product is taken in 64 bits because width * height can overflow 32.
        const int32_t nonTemporal = int64_t(width) * height > 0x80000 ? 1 : 0;
        // srcStep is in elements, so the gap is doubled to get bytes.
        return rowFilter5ReplDiv16Kernel_Low_16s_C1(src, dst, width - 2, height, 2 * (srcStep - width), rec,
                                                    nonTemporal) == 1
                   ? ozkResultNullPointer
                   : ozkResultNoError;
    }
    return rowFilter5Body_Low_16s_C1(src, srcStep, dst, buffer, width, height, taps, anchor, border, value, divisor);
}

OzkResult rowFilterKernel_Low_16s_C1(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                     int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                     int32_t border, int32_t value, int32_t divisor) {
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    const int16_t e = q14Reciprocal(divisor);
    // Layout: two e fields of 16 bytes each, then the taps eight times each from rec + 16, in all
    // 32 + 16 * k bytes.
    int16_t* rec = alignUpAs<int16_t>(byteOffset(buffer, 8 * std::ptrdiff_t(k)), 16);
    // The two fields hold e in the even and in the odd lanes: for divisor 4 they are 4096, 0,
    // 4096, 0 ... and 0, 4096, 0, 4096 ... The interior reads e from element 0, so the even-lane
    // field must come first.
    for (int l = 0; l < 8; ++l) rec[l] = (l & 1) ? 0 : e, rec[8 + l] = (l & 1) ? e : 0;
    const int16_t* first = rec + 16;
    for (int32_t j = 0; j < k; ++j) broadcast8(rec + 16 + 8 * j, taps[j]);
    const bool one = divisor == 1;
    return rowsLow<1, 0>(
        src, srcStep, dst, work, width, height, taps, k, anchor, divisor,
        [&](const int16_t* row) { return buildBorderRow_16s_C1(row, work, width, k, anchor, border, value); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            if (one)
                interiorLow<1, 0, false, false>(row, out, first, 0, n, k);
            else
                rowInteriorKernel_Low_16s_C1(row, out, first, n, k);
        });
}

// ---- Three channels ------------------------------------------------------------------------------

OzkResult rowFilter3Kernel_Low_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                      int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                      int32_t border, const int16_t* value, int32_t divisor) {
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    // 72 bytes are 36 elements, or 12 three-channel pixels.
    const int16_t* rec = writeLowRecord(alignUpAs<int16_t>(byteOffset(buffer, 72), 16), taps, 3, q14Reciprocal(divisor));
    const bool one = divisor == 1;
    return rowsLow<3, 3>(
        src, srcStep, dst, work, width, height, taps, 3, anchor, divisor,
        [&](const int16_t* row) { return buildBorderRow3_16s_C3(row, work, width, 3, anchor, border, value); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            if (one)
                interiorLow<3, 3, false, false>(row, out, rec, 0, 3 * n, 3);
            else
                rowInterior3Kernel_Low_16s_C3(row, out, rec, n);
        });
}

OzkResult rowFilter5Kernel_Low_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                      int32_t width, int32_t height, const int16_t* taps, int32_t anchor,
                                      int32_t border, const int16_t* value, int32_t divisor) {
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    const int16_t* rec = writeLowRecord(alignUpAs<int16_t>(byteOffset(buffer, 120), 16), taps, 5, q14Reciprocal(divisor));
    const bool one = divisor == 1;
    return rowsLow<3, 5>(
        src, srcStep, dst, work, width, height, taps, 5, anchor, divisor,
        [&](const int16_t* row) { return buildBorderRow5_16s_C3(row, work, width, 5, anchor, border, value); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            // The unscaled interior takes elements and the scaled one takes pixels, so only the
            // first call multiplies n by 3.
            if (one)
                interiorLow<3, 5, false, false>(row, out, rec, 0, 3 * n, 5);
            else
                rowInterior5Kernel_Low_16s_C3(row, out, rec, n);
        });
}

OzkResult rowFilterKernel_Low_16s_C3(const int16_t* src, int32_t srcStep, int16_t** dst, uint8_t* buffer,
                                     int32_t width, int32_t height, const int16_t* taps, int32_t k, int32_t anchor,
                                     int32_t border, const int16_t* value, int32_t divisor) {
    int16_t* work = reinterpret_cast<int16_t*>(buffer);
    // The offset is computed in ptrdiff_t, so 24 * k cannot overflow 32 bits on a 64-bit platform.
    const int16_t* rec =
        writeLowRecord(alignUpAs<int16_t>(byteOffset(buffer, 24 * std::ptrdiff_t(k)), 16), taps, k, q14Reciprocal(divisor));
    const bool one = divisor == 1;
    return rowsLow<3, 0>(
        src, srcStep, dst, work, width, height, taps, k, anchor, divisor,
        [&](const int16_t* row) { return buildBorderRow_16s_C3(row, work, width, k, anchor, border, value); },
        [&](const int16_t* row, int16_t* out, int32_t n) {
            if (one)
                interiorLow<3, 0, false, false>(row, out, rec, 0, 3 * n, k);
            else
                rowInteriorKernel_Low_16s_C3(row, out, rec, n, k);
        });
}

}  // namespace ozk

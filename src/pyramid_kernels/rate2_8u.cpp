// The two 8u one-channel rate-2 kernels: they filter only the even columns of each source row into
// a ring of five 16-bit rows and run the vertical pass only on even rows, writing the halved 8u
// destination themselves.
#include <immintrin.h>

#include "frame/saturate.h"
#include "frame/simd.h"
#include "pyramid_kernels/down_frame.h"
#include "pyramid_kernels/rate2.h"

namespace ozk {

// Smooths and halves an 8-bit one-channel image in one go. A row step weights the samples around
// each even column and leaves 16-bit values in a ring row; a column step combines ring rows into
// one output row. Two policy structs bundle these steps for runRate2: BinomialPolicy picks SSE
// kernels by alignment, Filter5Rate2Policy handles symmetric five-tap filters in scalar code. The
// SSE kernels fetch the table below by vector index, so its order and 16-byte alignment must stay.
// The ring rows must be 16-byte aligned too, since the column kernels use aligned loads on them.
alignas(16) const uint16_t binomialRate2Constants[24] = {
    0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF, 0x00FF,  // even byte of each pair
    0, 0, 0, 0, 0, 0, 0, 0xFFFF,                                      // lane 7 only
    128, 128, 128, 128, 128, 128, 128, 128,                           // rounding term
};

namespace {

// i counts whole 16-byte vectors: 2 reaches the eight values that start at uint16_t index 16.
OZK_INLINE __m128i constantVector(const void* constants, int i) {
    return simd::load(static_cast<const __m128i*>(constants) + i);
}

// Needs two readable bytes on each side of c. The weights add up to 16, so the result is at most
// 16 * 255 = 4080.
OZK_INLINE uint16_t binomialAt(const uint8_t* p, int32_t c) {
    return uint16_t(p[c - 2] + 4 * p[c - 1] + 6 * p[c] + 4 * p[c + 1] + p[c + 2]);
}

// Eight values e + 4 (o + o') + 6 e' + e'' from the even and odd bytes of three 16-byte blocks
// that start two bytes apart.
OZK_INLINE __m128i binomialLanes(__m128i x, __m128i y, __m128i z, __m128i evenMask) {
    // Each 16-bit lane holds an even byte low and an odd byte high; the mask keeps the first, the
    // shift the second. For a lane centred on c, xe, xo, ye, yo and ze are p[c - 2] to p[c + 2] in
    // order. The odd bytes of z lie past the last tap and are not needed.
    const __m128i xe = _mm_and_si128(x, evenMask), xo = _mm_srli_epi16(x, 8);
    const __m128i ye = _mm_and_si128(y, evenMask), yo = _mm_srli_epi16(y, 8);
    const __m128i ze = _mm_and_si128(z, evenMask);
    const __m128i outer = _mm_add_epi16(xe, ze);
    const __m128i odd4 = _mm_slli_epi16(_mm_add_epi16(xo, yo), 2);
    const __m128i mid6 = _mm_add_epi16(_mm_slli_epi16(ye, 1), _mm_slli_epi16(ye, 2));
    return _mm_add_epi16(_mm_add_epi16(outer, odd4), mid6);
}

// The largest sum, 16 * 4080 + 128 = 65408, still fits an unsigned lane, so no addition wraps. It
// can set the top bit, which is why the shift must be logical. Results end at 255, so the signed
// pack that follows does not clamp them.
OZK_INLINE __m128i binomialColumn8(uint16_t* const* F, int32_t x, __m128i round) {
    auto ld = [&](int i) { return simd::load((F[i] + x)); };
    const __m128i f2 = ld(2);
    __m128i s = _mm_add_epi16(ld(0), ld(4));
    s = _mm_add_epi16(s, _mm_slli_epi16(f2, 1));
    s = _mm_add_epi16(s, _mm_slli_epi16(_mm_add_epi16(ld(1), ld(3)), 2));
    s = _mm_add_epi16(s, _mm_slli_epi16(f2, 2));
    return _mm_srli_epi16(_mm_add_epi16(s, round), 8);
}

// Aligned concerns the destination only; the ring loads are aligned in both forms. A count of 27
// goes as one step of 16, one of 8 and three scalar values.
template <bool Aligned>
void binomialColumns(uint16_t* const* F, uint8_t* d, int32_t count, const void* constants) {
    const __m128i round = constantVector(constants, 2);
    int32_t x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i v = simd::packSat16s8u(binomialColumn8(F, x, round), binomialColumn8(F, x + 8, round));
        if constexpr (Aligned)
            simd::store(d + x, v);
        else
            simd::storeu(d + x, v);
    }
    if (x + 8 <= count) {
        const __m128i v = binomialColumn8(F, x, round);
        // v fills both halves of the pack, and only the low eight bytes are stored, so nothing is
        // written past x + 8.
        simd::storeLow64(d + x, simd::packSat16s8u(v, v));
        x += 8;
    }
    for (; x < count; ++x) {
        const int32_t s = F[0][x] + 4 * F[1][x] + 6 * F[2][x] + 4 * F[3][x] + F[4][x];
        d[x] = uint8_t((s + 128) >> 8);
    }
}

}  // namespace

void pyrDownBinomialRowKernel_8u(const uint8_t* p, uint16_t* h, int32_t count, const void* constants) {
    // count is the row width less 4. Width 20 gives count 16 and last 8, whose taps end at byte
    // 18; the caller writes the values at both edges.
    const int32_t last = (count + 1) / 2;  // values 1 .. last
    const __m128i even = constantVector(constants, 0);
    int32_t j = 1;
    if (count >= 16)
        for (; j + 7 <= last && 2 * j + 17 <= count + 3; j += 8) {
            // The furthest load, z, ends at byte 2j + 17. The loop condition keeps that within
            // count + 3, the last byte of the row.
            const __m128i x = simd::loadu((p + 2 * j - 2));
            const __m128i y = simd::loadu((p + 2 * j));
            const __m128i z = simd::loadu((p + 2 * j + 2));
            simd::storeu(h + j, binomialLanes(x, y, z, even));
        }
    for (; j <= last; ++j) h[j] = binomialAt(p, 2 * j);
}

void pyrDownBinomialRowAlignedKernel_8u(const uint8_t* p, uint16_t* h, int32_t count, const void* constants) {
    const int32_t last = (count + 1) / 2;
    const __m128i even = constantVector(constants, 0), lane7 = constantVector(constants, 1);
    int32_t j = 1;
    if (count >= 16) {
        // Block b holds values 8b .. 8b + 7 from the aligned source bytes 16b .. 16b + 15; the
        // bytes two before and two after come from the neighbouring blocks.
        __m128i prev = _mm_setzero_si128();
        // p and h must both be 16-byte aligned here. Each source block is loaded once and handed
        // on from next to cur to prev.
        __m128i cur = simd::load((p));
        int32_t b = 0;
        for (; 8 * b + 7 <= last && 16 * b + 31 <= count + 3; ++b) {
            const __m128i next = simd::load((p + 16 * b + 16));
            // Takes the last two bytes of prev and the first 14 of cur, which is the block
            // starting at 16b - 2. z is formed the same way from 16b + 2, so no unaligned load is
            // needed.
            const __m128i x = _mm_alignr_epi8(cur, prev, 14);
            const __m128i z = _mm_alignr_epi8(next, cur, 2);
            __m128i v = binomialLanes(x, cur, z, even);
            __m128i* out = reinterpret_cast<__m128i*>(h + 8 * b);
            if (b == 0) {  // value 0 is the driver's: keep what is there
                // The byte shift moves the set lane from 7 to 0. In block 0 that lane was computed
                // with zeros in place of the two bytes before the row, so h[0] must already hold
                // its final value when this kernel runs.
                const __m128i keep = _mm_bsrli_si128(lane7, 14);
                v = _mm_or_si128(_mm_andnot_si128(keep, v), _mm_and_si128(keep, simd::load(out)));
            }
            simd::store(out, v);
            prev = cur;
            cur = next;
        }
        // With no block done, the scalar loop starts at 1 so that h[0] stays untouched.
        j = b > 0 ? 8 * b : 1;
    }
    for (; j <= last; ++j) h[j] = binomialAt(p, 2 * j);
}

void pyrDownBinomialColKernel_8u(uint16_t* const* rowTable, uint8_t* dstRow, int32_t count, const void* constants) {
    binomialColumns<false>(rowTable, dstRow, count, constants);
}

void pyrDownBinomialColAlignedKernel_8u(uint16_t* const* rowTable, uint8_t* dstRow, int32_t count,
                                        const void* constants) {
    binomialColumns<true>(rowTable, dstRow, count, constants);
}

// F[1] acts as the centre row, and F[2] and F[3] count twice, for themselves and for their mirror
// images above the top edge: weights 6, 8, 2. The stores are aligned, so the destination must be;
// binomialRate2 sets mirroredTop when it is not.
void pyrDownBinomialColTopKernel_8u(uint16_t* const* F, uint8_t* d, int32_t count, const void* constants) {
    const __m128i round = constantVector(constants, 2);
    int32_t x = 0;
    auto top8 = [&](int32_t at) {
        auto ld = [&](int i) { return simd::load((F[i] + at)); };
        const __m128i f1 = ld(1), f2 = ld(2), f3 = ld(3);
        __m128i s = _mm_add_epi16(_mm_slli_epi16(f1, 2), _mm_slli_epi16(f1, 1));
        s = _mm_add_epi16(s, _mm_slli_epi16(f2, 3));
        s = _mm_add_epi16(s, _mm_slli_epi16(f3, 1));
        return _mm_srli_epi16(_mm_add_epi16(s, round), 8);
    };
    for (; x + 16 <= count; x += 16)
        simd::store(d + x, simd::packSat16s8u(top8(x), top8(x + 8)));
    if (x + 8 <= count) {
        const __m128i v = top8(x);
        simd::storeLow64(d + x, simd::packSat16s8u(v, v));
        x += 8;
    }
    for (; x < count; ++x) d[x] = uint8_t((6 * F[1][x] + 8 * F[2][x] + 2 * F[3][x] + 128) >> 8);
}

namespace pyrdown {

void binomialFilterRow(const uint8_t* p, uint16_t* h, int32_t W, bool aligned) {
    // The samples left of the row mirror about p[0], so p[1] and p[2] each count twice. This must
    // come before the aligned kernel, which reads h[0] back and keeps it.
    h[0] = uint16_t(6 * p[0] + 8 * p[1] + 2 * p[2]);
    if (aligned)
        pyrDownBinomialRowAlignedKernel_8u(p, h, W - 4, binomialRate2Constants);
    else
        pyrDownBinomialRowKernel_8u(p, h, W - 4, binomialRate2Constants);
    // An odd width has its last kept column on the final sample, so both right-hand taps mirror.
    // With an even width the centre is W - 2 and only the outer tap falls outside; it mirrors onto
    // the centre, turning weight 6 into 7.
    if (W & 1)
        h[(W - 1) / 2] = uint16_t(6 * p[W - 1] + 8 * p[W - 2] + 2 * p[W - 3]);
    else
        h[W / 2 - 1] = uint16_t(p[W - 4] + 4 * (p[W - 3] + p[W - 1]) + 7 * p[W - 2]);
}

namespace {

struct BinomialPolicy {
    int32_t width;
    bool aligned, mirroredTop;
    static constexpr int32_t kernelSize() { return 5; }
    void row(const uint8_t* p, uint16_t* h) const { binomialFilterRow(p, h, width, aligned); }
    void column(uint16_t** F, uint8_t* d) const {
        if (aligned)
            pyrDownBinomialColAlignedKernel_8u(F, d, (width + 1) / 2, binomialRate2Constants);
        else
            pyrDownBinomialColKernel_8u(F, d, (width + 1) / 2, binomialRate2Constants);
    }
    void top(uint16_t** F, uint8_t* d) const {
        pyrDownBinomialColTopKernel_8u(F, d, (width + 1) / 2, binomialRate2Constants);
    }
};

// Any five taps. Columns below V take the split-product rule (16-bit halves, the carry of the low
// halves lost) when it cannot wrap: all taps non-negative and small enough that the doubled
// filtered values and the sums stay inside 16 and 32 bits. Otherwise every column is exact.
struct Filter5Rate2Policy {
    int32_t width, shift, splitEnd;
    int32_t t0, t1, t2, round;
    bool mirroredTop = false;
    static constexpr int32_t kernelSize() { return 5; }

    // shift must be at least 2, because the rounding term uses shift - 2.
    Filter5Rate2Policy(const PyramidDownKernelState* ks, int32_t width_, int32_t shift_)
        : width(width_), shift(shift_), t0(laneTap16(ks, 0)), t1(laneTap16(ks, 1)), t2(laneTap16(ks, 2)) {
        // Three quarters of an output unit: for shift 8 it is 128 + 64 = 192, so a fraction of one
        // quarter or more rounds up.
        round = (1 << (shift - 1)) + (1 << (shift - 2));
        const int64_t T = int64_t(t0) + 2 * int64_t(t1) + 2 * int64_t(t2);
        const int64_t hmax = (255 * T) >> 8;
        // hmax bounds a filtered value. Twice hmax must fit int16_t because split narrows the pair
        // sums b and c to that type, and T * hmax bounds the sum of the three products.
        const bool safe = t0 >= 0 && t1 >= 0 && t2 >= 0 && 2 * hmax <= 32767 && T * hmax < (int64_t(1) << 31);
        // Width 37 gives splitEnd 16: columns 0 to 15 use the split rule and 16 to 18 the exact
        // one.
        splitEnd = safe ? 8 * ((width / 2) / 8) : 0;
    }
    void row(const uint8_t* p, int16_t* h) const {
        for (int32_t j = 0; j < (width + 1) / 2; ++j) {
            const int32_t c = 2 * j;
            // Every tap goes through mirror, so edge columns need no separate path.
            auto P = [&](int32_t q) { return int32_t(p[mirror(q, width)]); };
            const int32_t s = t0 * P(c) + t1 * (P(c - 1) + P(c + 1)) + t2 * (P(c - 2) + P(c + 2));
            h[j] = saturate<int16_t>(s >> 8);
        }
    }
    // The ring is typed uint16_t but holds signed values here, since taps may be negative; column
    // and top cast it back the same way.
    void row(const uint8_t* p, uint16_t* h) const { row(p, reinterpret_cast<int16_t*>(h)); }
    OZK_INLINE uint8_t out(int64_t v) const { return saturate<uint8_t>((v + round) >> shift); }
    OZK_INLINE int64_t split(int32_t a, int32_t b, int32_t c) const {
        const int32_t P0 = t0 * a, P1 = t1 * int16_t(b), P2 = t2 * int16_t(c);
        // Products 40000, 30000 and 0 have zero high halves, and their low halves add up to 70000,
        // of which 4464 is kept. The result is 4464, so it can differ from the exact sum by a
        // multiple of 65536.
        const uint32_t L = (uint32_t(P0) + uint32_t(P1) + uint32_t(P2)) & 0xFFFF;  // low halves, carry lost
        const int16_t H = int16_t(uint16_t((P0 >> 16) + (P1 >> 16) + (P2 >> 16)));
        return int64_t(H) * 65536 + L;
    }
    // abc supplies the centre value and the two pair sums for a column, which lets column and top
    // share the choice between split and 64-bit arithmetic.
    template <class Get>
    void columns(uint8_t* d, Get abc) const {
        for (int32_t x = 0; x < (width + 1) / 2; ++x) {
            int32_t a, b, c;
            abc(x, a, b, c);
            d[x] = out(x < splitEnd ? split(a, b, c) : int64_t(t2) * c + int64_t(t1) * b + int64_t(t0) * a);
        }
    }
    void column(uint16_t** ring, uint8_t* d) const {
        int16_t* const* F = reinterpret_cast<int16_t* const*>(ring);
        columns(d, [&](int32_t x, int32_t& a, int32_t& b, int32_t& c) {
            a = F[2][x];
            b = F[1][x] + F[3][x];
            c = F[0][x] + F[4][x];
        });
    }
    // Same mirroring as the binomial top kernel: F[1] is the centre, the two rows below are
    // doubled, and F[0] and F[4] are not read.
    void top(uint16_t** ring, uint8_t* d) const {
        int16_t* const* F = reinterpret_cast<int16_t* const*>(ring);
        columns(d, [&](int32_t x, int32_t& a, int32_t& b, int32_t& c) {
            a = F[1][x];
            b = 2 * F[2][x];
            c = 2 * F[3][x];
        });
    }
};

}  // namespace

void binomialRate2(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, int32_t width, int32_t height,
                   const uint8_t** rows, uint16_t** ring, int32_t stripFlags) {
    // Or-ing the addresses and steps tests them all at once. The steps matter as much as the
    // addresses: a step of 24 would misalign every second row.
    const bool aligned = ((addressOf(src) | addressOf(dst) | uintptr_t(srcStep) | uintptr_t(dstStep)) & 15) == 0;
    // The top column kernel reads rows 0 .. 3: shorter planes take the mirrored window.
    BinomialPolicy pol{width, aligned, !aligned || height < 4};
    runRate2(pol, src, srcStep, dst, dstStep, rows, ring, height, stripFlags);
}

}  // namespace pyrdown

void pyrDownFilter5Rate2Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, uint8_t)) {
    (void)kernelSize;
    // The taps come from kernelState itself, while the row tables come from the state of this
    // slot.
    PyramidDownKernelState* st = kernelState->slotTable[slot];
    pyrdown::Filter5Rate2Policy pol(kernelState, width, shift);
    pyrdown::runRate2(pol, src, srcStep, work, workStep, reinterpret_cast<const uint8_t**>(st->srcRowTable),
                      reinterpret_cast<uint16_t**>(st->filteredRowTable), height, stripFlags);
}

void pyrDownBinomialRate2Kernel_8u_C1(OZK_PYR_DOWN_ARGS(uint8_t, uint8_t)) {
    (void)kernelSize;
    (void)shift;
    PyramidDownKernelState* st = kernelState->slotTable[slot];
    pyrdown::binomialRate2(src, srcStep, work, workStep, width, height,
                           reinterpret_cast<const uint8_t**>(st->srcRowTable),
                           reinterpret_cast<uint16_t**>(st->filteredRowTable), stripFlags);
}

}  // namespace ozk

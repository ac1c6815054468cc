// Row kernels of the 8u chamfer transforms (see chamfer_rows_8u.h).
#include "distance/chamfer_rows_8u.h"

#include <cstring>

#include <immintrin.h>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Caps only the upper end: a negative v would wrap in the cast, so callers pass sums and products
// that are at least 0.
OZK_INLINE uint8_t sat8(int64_t v) { return uint8_t(v < 255 ? v : 255); }

OZK_INLINE __m128i min8(__m128i a, __m128i b) { return _mm_min_epu8(a, b); }
// The add must saturate: 250 + 10 gives 255 here, while a wrapping add would give 4 and win every
// later minimum.
OZK_INLINE __m128i add8(__m128i a, __m128i b) { return _mm_adds_epu8(a, b); }

// The form picks the cells of the rows above at compile time: cross reads only the cell straight
// above, diag also its two neighbours, five also the cells two columns away and the second row up.
enum class FwdForm { diag, cross, five };

// One template for the three eight-pixel forward kernels.
template <FwdForm kForm>
int32_t fwdRows(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count, const uint8_t* table) {
    const uint8_t* up1 = dst - dstStep;
    const uint8_t* up2 = up1 - dstStep;
    const __m128i zero = _mm_setzero_si128();
    const __m128i edge = simd::loadLow64(table + 256 * 16);
    const __m128i diagonal = simd::loadLow64(table + 256 * 16 + 8);
    // The steps a, 2a, .. 8a sit in the upper half of row 257 for the 5x5 table and in the lower
    // half for 3x3, as buildChamferPatternTable lays them out.
    const __m128i steps = simd::loadLow64(table + 257 * 16 + (kForm == FwdForm::five ? 8 : 0));
    const __m128i knight = simd::loadLow64(table + 257 * 16);
    const __m128i last = _mm_set1_epi8(7);
    // The pixel left of the first group must be final before the call, since the whole chain
    // starts from it.
    __m128i carry = _mm_set1_epi8(int8_t(dst[-1]));
    const int32_t groups = count / 8;
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t x = 8 * g;
        // Only the low eight lanes hold pixels; the mask drops the others, which would index past
        // the 256 pattern rows.
        const int32_t p = _mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadLow64(src + x), zero)) & 0xFF;
        // With a = 2, a carry of 3 and a zero at lane 2, the steps offer 5, 7, 9, 11 .. and the
        // table row 255, 255, 0, 2 .., so the minimum begins 5, 7, 0, 2. Zero pixels get their 0
        // from the table.
        __m128i r = min8(simd::loadLow64(table + 16 * p), add8(carry, steps));
        // This minimum need not travel from lane to lane: in a row this pass has finished, a cell
        // is at most a above its left neighbour, so the next lane's own upper cell already offers
        // as little.
        r = min8(r, add8(simd::loadLow64(up1 + x), edge));
        if constexpr (kForm != FwdForm::cross)
            r = min8(r, add8(min8(simd::loadLow64(up1 + x - 1), simd::loadLow64(up1 + x + 1)), diagonal));
        if constexpr (kForm == FwdForm::five) {
            const __m128i k = min8(min8(simd::loadLow64(up1 + x - 2), simd::loadLow64(up1 + x + 2)),
                                   min8(simd::loadLow64(up2 + x - 1), simd::loadLow64(up2 + x + 1)));
            r = min8(r, add8(k, knight));
        }
        simd::storeLow64(dst + x, r);
        // Lane 7, the last pixel of the group, is spread to all lanes as the next group's carry.
        carry = _mm_shuffle_epi8(r, last);
    }
    // With count 21 two groups are done and 5 is returned; the caller finishes the pixels from
    // index 16.
    return count - 8 * groups;
}

}  // namespace

void buildChamferPatternTable(uint8_t* table, int32_t a, int32_t diagonal, int32_t knightOrThreshold, bool five) {
    for (int32_t p = 0; p < 256; ++p) {
        uint8_t* row = table + 16 * p;
        int32_t from = -1;
        for (int32_t j = 0; j < 8; ++j) {
            if (p & (1 << j)) from = j;
            // For a = 3 and bits 2 and 5 set, the row is 255, 255, 0, 3, 6, 0, 3, 6. The product
            // is taken in 64 bits so that a large a cannot overflow before the cap.
            row[j] = from < 0 ? 255 : sat8(int64_t(j - from) * a);
        }
        std::memset(row + 8, 255, 8);
    }
    uint8_t* weights = table + 256 * 16;
    std::memset(weights, sat8(a), 8);
    std::memset(weights + 8, sat8(diagonal), 8);
    uint8_t* more = table + 257 * 16;
    std::memset(more, 255, 16);
    if (five) {
        std::memset(more, sat8(knightOrThreshold), 8);
        for (int32_t k = 1; k <= 8; ++k) more[7 + k] = sat8(int64_t(k) * a);
    } else {
        for (int32_t k = 1; k <= 8; ++k) more[k - 1] = sat8(int64_t(k) * a);
        more[8] = sat8(knightOrThreshold);
    }
}

void buildChamferScanWeights(uint8_t* block, int32_t c, int32_t be, int32_t ae, int32_t s2, int32_t d2) {
    // The order must match ChamferScanWeight, whose values the scan kernel uses as row numbers.
    const int32_t w[scanWeightCount] = {c, be, ae, s2, d2};
    for (int32_t k = 0; k < scanWeightCount; ++k) std::memset(block + 16 * k, sat8(w[k]), 16);
}

int32_t chamfer3x3FwdDiagRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                      const uint8_t* table) {
    return fwdRows<FwdForm::diag>(src, dst, dstStep, count, table);
}
int32_t chamfer3x3FwdCrossRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                       const uint8_t* table) {
    return fwdRows<FwdForm::cross>(src, dst, dstStep, count, table);
}
int32_t chamfer5x5FwdRowKernel_8u(const uint8_t* src, uint8_t* dst, int32_t dstStep, int32_t count,
                                  const uint8_t* table) {
    return fwdRows<FwdForm::five>(src, dst, dstStep, count, table);
}

// Twelve pixels a step: the cells of the two rows above for all of them at once (16-byte loads
// from two pixels before the block, shifted into place), then the cells of the row itself, left
// to right, pixel by pixel.
int32_t chamfer5x5FwdScanRowKernel_8u(const uint8_t*, uint8_t* dst, int32_t dstStep, int32_t count,
                                      const uint8_t* table) {
    const uint8_t* up1 = dst - dstStep;
    const uint8_t* up2 = up1 - dstStep;
    const __m128i c = simd::load(table + 16 * scanKnight), be = simd::load(table + 16 * scanDiagonal);
    const __m128i ae = simd::load(table + 16 * scanEdge), s2 = simd::load(table + 16 * scanStraight2);
    const __m128i d2 = simd::load(table + 16 * scanDiagonal2);
    const uint8_t ae8 = table[16 * scanEdge], s28 = table[16 * scanStraight2];
    const int32_t blocks = count / 12;
    alignas(16) uint8_t cand[16];
    for (int32_t k = 0; k < blocks; ++k) {
        const int32_t x = 12 * k;
        // Sixteen bytes from x - 2 end at x + 13, just the cell two to the right of pixel x + 11;
        // this is what limits a block to twelve pixels.
        const __m128i u1 = simd::loadu(up1 + x - 2), u2 = simd::loadu(up2 + x - 2);
        // Lane j of sN(v) holds pixel x + j + N - 2 of that row.
        const __m128i a0 = _mm_srli_si128(u1, 0), a1 = _mm_srli_si128(u1, 1), a2 = _mm_srli_si128(u1, 2);
        const __m128i a3 = _mm_srli_si128(u1, 3), a4 = _mm_srli_si128(u1, 4);
        const __m128i b0 = _mm_srli_si128(u2, 0), b1 = _mm_srli_si128(u2, 1), b2 = _mm_srli_si128(u2, 2);
        const __m128i b3 = _mm_srli_si128(u2, 3), b4 = _mm_srli_si128(u2, 4);
        // The values already in dst are candidates and the source is not read, so dst must hold
        // the starting values, 0 at zero pixels, before the call.
        __m128i r = min8(simd::loadu(dst + x), add8(a2, ae));
        r = min8(r, add8(b2, s2));
        r = min8(r, add8(min8(a1, a3), be));
        r = min8(r, add8(min8(b0, b4), d2));
        r = min8(r, add8(min8(min8(a0, a4), min8(b1, b3)), c));
        simd::store(cand, r);
        uint8_t* row = dst + x;
        for (int32_t j = 0; j < 12; ++j) {
            uint8_t v = cand[j];
            // Both left cells must be final, also the two before the first block. The two-step
            // weight can beat two single steps: with cells 4 and 9, ae 5 and s2 8, the offers are
            // 14 and 12.
            const uint8_t l1 = sat8(int32_t(row[j - 1]) + ae8), l2 = sat8(int32_t(row[j - 2]) + s28);
            v = l1 < v ? l1 : v;
            v = l2 < v ? l2 : v;
            row[j] = v;
        }
    }
    return count - 12 * blocks;
}

// Sixteen pixels a step, right to left: the cells of the row below for the whole block, then
// the right neighbour pixel by pixel. Every candidate is at least the threshold, so a pixel at or
// below it keeps its value without a test.
void chamfer3x3BackRowKernel_8u(uint8_t* dst, int32_t dstStep, int32_t blocks, const uint8_t* table) {
    const __m128i weights = simd::load(table + 256 * 16);
    // Row 256 holds a in its lower half and the diagonal weight in its upper; each half is doubled
    // to fill sixteen lanes.
    const __m128i edge = _mm_unpacklo_epi64(weights, weights), diagonal = _mm_unpackhi_epi64(weights, weights);
    const uint8_t a = table[256 * 16];
    alignas(16) uint8_t cand[16];
    for (int32_t k = 0; k < blocks; ++k) {
        // Block 0 covers dst - 15 .. dst, block 1 the sixteen pixels to its left.
        uint8_t* block = dst - 16 * k - 15;
        const uint8_t* below = block + dstStep;
        const __m128i down = simd::load(below);
        const __m128i side = min8(simd::loadu(below - 1), simd::loadu(below + 1));
        const __m128i r = min8(simd::loadu(block), min8(add8(down, edge), add8(side, diagonal)));
        simd::store(cand, r);
        for (int32_t j = 15; j >= 0; --j) {
            // For j = 15 this reads the pixel right of the block, which must be final; for the
            // others it reads the value just written.
            const uint8_t c = sat8(int32_t(block[j + 1]) + a);
            block[j] = c < cand[j] ? c : cand[j];
        }
    }
}

}  // namespace ozk

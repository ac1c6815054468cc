// Row kernels of the 32f 3x3 chamfer transform (see chamfer_rows_32f.h).
#include "distance/chamfer_rows_32f.h"

#include <immintrin.h>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

namespace {

using namespace chamfer32f;

enum class Form { full, equal, cross };

// Rows of the 3x3 forward pass. Every row is computed as one chain: pixel 0, pixels 1..3 one by
// one, groups of four from pixel 4 while four remain before the last pixel (full forms) or the row
// end (cross form), then the rest one by one. The chain of a row is latency bound (each group
// waits for the one before), so a band of rows runs as a wavefront: each row a few groups behind
// the row above it, whose pixels up to one past its group are final by then, and the chains of
// the band overlap in the core. Each pixel still gets exactly the operations of its row's chain.
struct ForwardRow {
    const uint8_t* s;
    float* d;
    const float* up;
    int32_t x;  // pixels below x are done
};

struct ForwardConsts {
    int32_t w, groupEnd;  // groups stay before groupEnd
    float a, b;
    const float* table;
    __m128 fmax, edge, diag, steps;
};

// One group of a row: the group rule with the carry in a register.
template <Form kForm>
OZK_INLINE __m128 forwardGroup(const uint8_t* s, float* d, const float* up, __m128 carry, const ForwardConsts& k) {
    const __m128i z = _mm_cmpeq_epi8(simd::loadLow32(s), _mm_setzero_si128());
    const int32_t p = _mm_movemask_epi8(z) & 0xF;
    __m128 r = _mm_min_ps(_mm_add_ps(carry, k.steps), simd::load4f(k.table + 4 * p));
    r = _mm_min_ps(_mm_add_ps(simd::loadu4f(up), k.edge), r);
    if constexpr (kForm == Form::full) {
        r = _mm_min_ps(_mm_add_ps(_mm_min_ps(simd::loadu4f(up - 1), simd::loadu4f(up + 1)), k.diag), r);
    } else if constexpr (kForm == Form::equal) {
        const __m128 m = _mm_min_ps(_mm_min_ps(simd::loadu4f(up - 1), simd::loadu4f(up)), simd::loadu4f(up + 1));
        r = _mm_min_ps(_mm_add_ps(m, k.diag), r);
    }
    r = _mm_min_ps(r, k.fmax);
    // Features are written as +0.0 by masking; the last lane is the next group's carry.
    r = _mm_blendv_ps(r, _mm_setzero_ps(), _mm_castsi128_ps(_mm_cvtepi8_epi32(z)));
    simd::storeu4f(d, r);
    return _mm_shuffle_ps(r, r, 0xFF);
}

// Advances a row through every step (pixel or group) that ends at or before pixel `target`.
template <Form kForm>
OZK_INLINE void advanceForward(ForwardRow& row, int32_t target, const ForwardConsts& k) {
    const uint8_t* s = row.s;
    float* d = row.d;
    const float* up = row.up;
    const int32_t w = k.w;
    const float a = k.a, b = k.b;
    auto pixel = [&](int32_t x) {
        if (s[x] == 0) {
            d[x] = 0.0f;
            return;
        }
        float v;
        if constexpr (kForm == Form::cross) {
            v = lesser(d[x - 1], up[x]) + a;
        } else {
            v = lesser(a + d[x - 1], a + up[x]);
            if (x + 1 < w) v = lesser(v, b + lesser(up[x - 1], up[x + 1]));
            else v = lesser(v, b + up[x - 1]);
        }
        d[x] = clamped(v);
    };
    if (target > w) target = w;
    int32_t x = row.x;
    if (x >= target) return;
    if (x == 0) {
        if (s[0] == 0) {
            d[0] = 0.0f;
        } else {
            float v = a + up[0];
            if (kForm != Form::cross && w > 1) v = lesser(v, b + up[1]);
            d[0] = clamped(v);
        }
        x = 1;
    }
    for (; x < 4 && x < target; ++x) pixel(x);
    if (x >= 4 && x + 4 <= k.groupEnd && x + 4 <= target) {
        __m128 carry = _mm_set1_ps(d[x - 1]);
        do {
            carry = forwardGroup<kForm>(s + x, d + x, up + x, carry, k);
            x += 4;
        } while (x + 4 <= k.groupEnd && x + 4 <= target);
    }
    if (x >= 4 && x + 4 > k.groupEnd)
        for (; x < target; ++x) pixel(x);
    row.x = x;
}

// Rows in a band and the lag of each row behind the one above it, in pixels: a multiple of 4 and
// at least 8 (a group reads the row above one pixel past its end, and the rows of a band run a
// group each in lockstep); more keeps the reads of the row above clear of stores still in flight.
// Narrower rows go one after the other: the start and the end of a wavefront would cost more
// than the overlap gains.
constexpr int32_t kWavefrontWidth32f = 192;
constexpr int32_t kForwardBand = 8;
constexpr int32_t kForwardLag = 12;
constexpr int32_t kForwardStride = 8;  // pixels a row advances per round, a multiple of 4
static_assert(kForwardLag % 4 == 0 && kForwardLag >= 8 && kForwardStride % 4 == 0);

// `groups` groups of each of the N rows, one group of every row a step; row j stands lag pixels
// behind row j - 1, all inside their groups.
template <Form kForm, int32_t N>
void forwardGroups(ForwardRow* rows, int32_t groups, const ForwardConsts& k) {
    const uint8_t* s[N];
    float* d[N];
    const float* up[N];
    __m128 carry[N];
    for (int32_t j = 0; j < N; ++j) {
        s[j] = rows[j].s + rows[j].x;
        d[j] = rows[j].d + rows[j].x;
        up[j] = rows[j].up + rows[j].x;
        carry[j] = _mm_set1_ps(d[j][-1]);
        rows[j].x += 4 * groups;
    }
    for (int32_t g = 0; g < groups; ++g)
        for (int32_t j = 0; j < N; ++j) {
            carry[j] = forwardGroup<kForm>(s[j], d[j], up[j], carry[j], k);
            s[j] += 4;
            d[j] += 4;
            up[j] += 4;
        }
}

template <Form kForm>
void forwardRows(const uint8_t* pSrc, float* pDst, const float* table, int32_t srcStep, int32_t dstStep,
                 int32_t widthMinus1, int32_t rowCount) {
    const int32_t w = widthMinus1 + 1;
    if constexpr (kForm != Form::cross) {
        // Row 0: the chain along the row.
        const uint8_t* s0 = pSrc - srcStep;
        float* d0 = byteOffset(pDst, -std::ptrdiff_t(dstStep));
        const float a = table[4 * chamferEdgeRow];
        for (int32_t x = 1; x < w; ++x) d0[x] = s0[x] == 0 ? 0.0f : clamped(d0[x - 1] + a);
    }
    const ForwardConsts k{w,
                          kForm == Form::cross ? w : w - 1,
                          table[4 * chamferEdgeRow],
                          table[4 * chamferDiagonalRow],
                          table,
                          _mm_set1_ps(kFmax),
                          simd::load4f(table + 4 * chamferEdgeRow),
                          simd::load4f(table + 4 * chamferDiagonalRow),
                          simd::load4f(table + 4 * chamferStepRow)};
    auto row = [&](std::ptrdiff_t y) {
        float* d = byteOffset(pDst, y * dstStep);
        return ForwardRow{pSrc + y * srcStep, d, byteOffset(d, -std::ptrdiff_t(dstStep)), 0};
    };
    if (w < kWavefrontWidth32f) {
        for (int32_t y = 0; y < rowCount; ++y) {
            ForwardRow r = row(y);
            advanceForward<kForm>(r, w, k);
        }
        return;
    }
    for (int32_t k0 = 0; k0 < rowCount; k0 += kForwardBand) {
        const int32_t n = rowCount - k0 < kForwardBand ? rowCount - k0 : kForwardBand;
        ForwardRow rows[kForwardBand];
        for (int32_t j = 0; j < n; ++j) rows[j] = row(k0 + j);
        // Round by round, row j up to `front - j * lag`; the last row ends the band. Once every
        // row of a full band is among its groups, the groups run in lockstep.
        bool lockstep = n < kForwardBand;
        for (int32_t front = kForwardStride; rows[n - 1].x < w;) {
            for (int32_t j = 0; j < n; ++j) advanceForward<kForm>(rows[j], front - j * kForwardLag, k);
            front += kForwardStride;
            if (!lockstep && rows[n - 1].x >= 4) {
                lockstep = true;
                const int32_t groups = (k.groupEnd - rows[0].x) / 4;
                if (groups > 0) {
                    forwardGroups<kForm, kForwardBand>(rows, groups, k);
                    front += 4 * groups;
                }
            }
        }
    }
}

// The cells of an irregular 5x5 metric in the two rows next to a pixel in pass order (the rows
// above it going forward, below it going backward; the mask is symmetric about the column): the
// near row n1 at ae straight, be diagonal, c two columns off; the far row n2 at s2 straight, c one
// column off, d2 two columns off. Same-weight cells share one addition (rounding is monotonic, so
// w + min(p, q) equals min(w + p, w + q)).
struct IrregularWeights8 {
    __m256 c, be, ae, d2, s2;
    explicit IrregularWeights8(const ChamferIrregularWeightRecord& r)
        : c(_mm256_set1_ps(r.c)), be(_mm256_set1_ps(r.be)), ae(_mm256_set1_ps(r.ae)), d2(_mm256_set1_ps(r.d2)),
          s2(_mm256_set1_ps(r.s2)) {}
};

// Pixels x .. x + 7, every cell inside the rows.
OZK_INLINE __m256 irregularTwoRows8(const float* n1, const float* n2, int32_t x, const IrregularWeights8& k) {
    __m256 v = _mm256_add_ps(simd::loadu8f(n1 + x), k.ae);
    v = _mm256_min_ps(_mm256_add_ps(simd::loadu8f(n2 + x), k.s2), v);
    v = _mm256_min_ps(_mm256_add_ps(_mm256_min_ps(simd::loadu8f(n1 + x - 1), simd::loadu8f(n1 + x + 1)), k.be), v);
    const __m256 kn = _mm256_min_ps(_mm256_min_ps(simd::loadu8f(n1 + x - 2), simd::loadu8f(n1 + x + 2)),
                                    _mm256_min_ps(simd::loadu8f(n2 + x - 1), simd::loadu8f(n2 + x + 1)));
    v = _mm256_min_ps(_mm256_add_ps(kn, k.c), v);
    return _mm256_min_ps(_mm256_add_ps(_mm256_min_ps(simd::loadu8f(n2 + x - 2), simd::loadu8f(n2 + x + 2)), k.d2), v);
}

// One pixel of a row w wide, only the cells that exist; the largest float when none does.
OZK_INLINE float irregularTwoRows(const float* n1, const float* n2, int32_t x, int32_t w,
                                  const ChamferIrregularWeightRecord& r) {
    float v = lesser(r.ae + n1[x], r.s2 + n2[x]);
    if (x >= 1) v = lesser(v, lesser(r.be + n1[x - 1], r.c + n2[x - 1]));
    if (x + 1 < w) v = lesser(v, lesser(r.be + n1[x + 1], r.c + n2[x + 1]));
    if (x >= 2) v = lesser(v, lesser(r.c + n1[x - 2], r.d2 + n2[x - 2]));
    if (x + 2 < w) v = lesser(v, lesser(r.c + n1[x + 2], r.d2 + n2[x + 2]));
    return v;
}

}  // namespace

// The candidates of the two rows above for the whole range first (eight pixels at once, clamped,
// +0.0 at features, written in place), then the chain along the row: the left neighbour at ae and
// the pixel two to the left at s2, kept in registers. Every value stays at or below the largest
// float because the clamped candidates of the rows above take part in each minimum.
void chamfer5x5FwdRowKernel2_8u32f(const uint8_t* pSrc, float* pDst, const ChamferIrregularWeightRecord* pWeights,
                                   [[maybe_unused]] int32_t srcStep, int32_t dstStep, int32_t width) {
    const ChamferIrregularWeightRecord& r = *pWeights;
    const float* up2 = pDst - 2;
    const float* up1 = byteOffset(up2, dstStep);
    float* d = byteOffset(pDst, 2 * std::ptrdiff_t(dstStep)) - 2;
    const uint8_t* s = pSrc - 2;
    const int32_t end = width + 2;  // pixels 2 .. end - 1
    const IrregularWeights8 k(r);
    const __m256 fmax = _mm256_set1_ps(kFmax);
    int32_t x = 2;
    for (; x + 8 <= end; x += 8) {
        const __m128i z = _mm_cmpeq_epi8(simd::loadLow64(s + x), _mm_setzero_si128());
        const __m256 feature =
            _mm256_castsi256_ps(simd::join(simd::widen8s32(z), simd::widen8s32(_mm_srli_si128(z, 4))));
        const __m256 v = _mm256_min_ps(irregularTwoRows8(up1, up2, x, k), fmax);
        simd::storeu8f(d + x, _mm256_andnot_ps(feature, v));
    }
    for (; x < end; ++x) d[x] = s[x] == 0 ? 0.0f : clamped(irregularTwoRows(up1, up2, x, end + 2, r));
    float p2 = d[0], p1 = d[1];
    for (x = 2; x < end; ++x) {
        const float v = lesser(r.ae + p1, lesser(r.s2 + p2, d[x]));
        d[x] = v;
        p2 = p1;
        p1 = v;
    }
}

// Per row: pixels width - 1 and width - 2 with the cells that exist, then from width - 3 down to
// 2 the lower-row candidates of eight pixels at once into the record's scratch, then pixels 1
// and 0; the pixel's own row (right neighbour at ae, two to the right at s2) pixel by pixel.
// Features are the only pixels below the threshold and are left alone; a pixel at the threshold
// keeps its value, as no candidate lies below it.
void chamfer5x5BackRowKernel_8u32f(float* pDst, ChamferIrregularWeightRecord* pWeights, int32_t dstStep,
                                   int32_t width, int32_t rowCount) {
    ChamferIrregularWeightRecord& r = *pWeights;
    const int32_t w = width + 4;
    const IrregularWeights8 k(r);
    float* row = pDst - (width - 1);
    for (int32_t y = 0; y < rowCount; ++y, row = byteOffset(row, -std::ptrdiff_t(dstStep))) {
        float* d = row;
        const float* dn1 = byteOffset(d, dstStep);
        const float* dn2 = byteOffset(dn1, dstStep);
        float p1 = 0.0f, p2 = 0.0f;  // the pixels one and two to the right, once they exist
        auto step = [&](int32_t x, float fromBelow) {
            float v = d[x];
            if (v >= r.t) {
                v = lesser(fromBelow, v);
                if (x + 2 < w) v = lesser(r.s2 + p2, v);
                if (x + 1 < w) v = lesser(r.ae + p1, v);
                d[x] = v;
            }
            p2 = p1;
            p1 = v;
        };
        step(w - 1, irregularTwoRows(dn1, dn2, w - 1, w, r));
        step(w - 2, irregularTwoRows(dn1, dn2, w - 2, w, r));
        int32_t x = w - 3;
        for (; x - 7 >= 2; x -= 8) {
            simd::store8f(r.scratch, irregularTwoRows8(dn1, dn2, x - 7, k));
            for (int32_t j = 7; j >= 0; --j) step(x - 7 + j, r.scratch[j]);
        }
        for (; x >= 0; --x) step(x, irregularTwoRows(dn1, dn2, x, w, r));
    }
}

void buildChamferPatternTable_32f(float* table, float a, float b) {
    for (int32_t p = 0; p < 16; ++p) {
        bool seen = false;
        for (int32_t j = 0; j < 4; ++j) {
            float& e = table[4 * p + j];
            if (p & (1 << j)) {
                e = 0.0f;
                seen = true;
            } else {
                e = seen ? table[4 * p + j - 1] + a : kFmax;
            }
        }
    }
    for (int32_t j = 0; j < 4; ++j) {
        table[4 * chamferEdgeRow + j] = a;
        table[4 * chamferDiagonalRow + j] = b;
    }
    const float a2 = a + a, a3 = a + a2, a4 = a + a3;
    table[4 * chamferStepRow + 0] = a;
    table[4 * chamferStepRow + 1] = a2;
    table[4 * chamferStepRow + 2] = a3;
    table[4 * chamferStepRow + 3] = a4;
}

void chamfer3x3FwdRowKernel1_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount) {
    forwardRows<Form::full>(pSrc, pDst, pTable, srcStep, dstStep, width, rowCount);
}
void chamfer3x3FwdRowKernel2_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount) {
    forwardRows<Form::equal>(pSrc, pDst, pTable, srcStep, dstStep, width, rowCount);
}
void chamfer3x3FwdRowKernel3_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount) {
    forwardRows<Form::cross>(pSrc, pDst, pTable, srcStep, dstStep, width, rowCount);
}

// Rows of the backward pass. Per row, as one chain from the right end: pixel width - 1, then
// pixels width - 2 down to the top of the vector blocks one by one, then blocks of eight (from
// pixel 1 up, while a block fits before the last pixel), pixel 0 last. A pixel first takes the
// minimum of itself and its lower-row candidates (eight at once in a block), then of a plus its
// right neighbour. The chain is latency bound, so a band of rows runs as a wavefront, each row
// behind (to the right of) the row below it, whose pixels from one left of its step on are final.
namespace {

struct BackwardRow {
    float* d;
    const float* down;
    int32_t x;  // pixels from x on are done
};

struct BackwardConsts {
    int32_t w, blockTop;  // blocks cover pixels 1 .. blockTop - 1
    float a, b;
    __m256 va, vb;
    __m128 a1;
};

// Pixels d[0..7], each the least of itself and its candidates in the row below.
OZK_INLINE __m256 lowerMinima(const float* d, const float* down, const BackwardConsts& k) {
    const __m256 c = _mm256_min_ps(_mm256_add_ps(simd::loadu8f(down), k.va),
                                   _mm256_add_ps(_mm256_min_ps(simd::loadu8f(down - 1), simd::loadu8f(down + 1)), k.vb));
    return _mm256_min_ps(simd::loadu8f(d), c);
}

// One block of eight pixels d[0..7]: the lower-row minimum, then the chain from the right
// neighbour `right` (element 0) leftwards; returns the value of d[0]. The chain takes the minima
// from the register: single pixels reloaded from the vector store would wait for it to leave the
// core.
OZK_INLINE __m128 backwardBlock(float* d, const float* down, __m128 right, const BackwardConsts& k) {
    const __m256 m = lowerMinima(d, down, k);
    const __m128 lo = _mm256_castps256_ps128(m), hi = _mm256_extractf128_ps(m, 1);
    auto link = [&](__m128 e, int32_t j) {
        right = _mm_min_ss(e, _mm_add_ss(k.a1, right));
        _mm_store_ss(d + j, right);
    };
    link(simd::lane8f<7>(lo, hi), 7);
    link(simd::lane8f<6>(lo, hi), 6);
    link(simd::lane8f<5>(lo, hi), 5);
    link(simd::lane8f<4>(lo, hi), 4);
    link(simd::lane8f<3>(lo, hi), 3);
    link(simd::lane8f<2>(lo, hi), 2);
    link(simd::lane8f<1>(lo, hi), 1);
    link(simd::lane8f<0>(lo, hi), 0);
    return right;
}

// `blocks` blocks of each of the N rows, one block of every row a step, the chains of the rows
// interleaved pixel by pixel; row j stands lag pixels behind row j - 1, all inside their blocks.
template <int32_t N>
void backwardBlocks(BackwardRow* rows, int32_t blocks, const BackwardConsts& k) {
    float* d[N];
    const float* down[N];
    __m128 right[N];
    for (int32_t j = 0; j < N; ++j) {
        d[j] = rows[j].d + rows[j].x;
        down[j] = rows[j].down + rows[j].x;
        right[j] = _mm_set_ss(d[j][0]);
        rows[j].x -= 8 * blocks;
    }
    for (int32_t i = 0; i < blocks; ++i) {
        __m128 lo[N], hi[N];
        for (int32_t j = 0; j < N; ++j) {
            d[j] -= 8;
            down[j] -= 8;
            const __m256 m = lowerMinima(d[j], down[j], k);
            lo[j] = _mm256_castps256_ps128(m);
            hi[j] = _mm256_extractf128_ps(m, 1);
        }
        auto link = [&]<int32_t e>() {
            for (int32_t j = 0; j < N; ++j) {
                right[j] = _mm_min_ss(simd::lane8f<e>(lo[j], hi[j]), _mm_add_ss(k.a1, right[j]));
                _mm_store_ss(d[j] + e, right[j]);
            }
        };
        link.template operator()<7>();
        link.template operator()<6>();
        link.template operator()<5>();
        link.template operator()<4>();
        link.template operator()<3>();
        link.template operator()<2>();
        link.template operator()<1>();
        link.template operator()<0>();
    }
}

// Advances a row through every step whose leftmost pixel is at or right of `target`.
OZK_INLINE void advanceBackward(BackwardRow& row, int32_t target, const BackwardConsts& k) {
    float* d = row.d;
    const float* down = row.down;
    const int32_t w = k.w;
    const float a = k.a, b = k.b;
    int32_t x = row.x;
    if (x == w) {
        if (w - 1 < target) return;
        d[w - 1] = lesser(d[w - 1], lesser(b + down[w - 2], a + down[w - 1]));
        x = w - 1;
    }
    float right = d[x];
    for (; x - 1 >= k.blockTop && x - 1 >= target;) {
        --x;
        const float v = lesser(d[x], lesser(a + down[x], b + lesser(down[x - 1], down[x + 1])));
        right = lesser(v, a + right);
        d[x] = right;
    }
    if (x <= k.blockTop && x - 8 >= 1 && x - 8 >= target) {
        __m128 r = _mm_set_ss(right);
        do {
            x -= 8;
            r = backwardBlock(d + x, down + x, r, k);
        } while (x - 8 >= 1 && x - 8 >= target);
        right = _mm_cvtss_f32(r);
    }
    if (x == 1 && target <= 0) {
        const float v = lesser(d[0], lesser(b + down[1], a + down[0]));
        d[0] = lesser(v, a + right);
        x = 0;
    }
    row.x = x;
}

// Rows in a band and the lag of each row behind the one below it, in pixels: a multiple of 8 and
// at least 16 (a block reads the row below one pixel left of it, and the rows of a band run a
// block each in lockstep); more keeps the reads of the row below clear of stores in flight.
constexpr int32_t kBackwardBand = 8;
constexpr int32_t kBackwardLag = 16;
constexpr int32_t kBackwardStride = 8;
static_assert(kBackwardLag % 8 == 0 && kBackwardLag >= 16);

}  // namespace

// A pixel at or below t comes out unchanged without a test: every candidate is at least t (the
// weights are, and the values are not negative), and the pixel takes part in its own minimum.
void chamfer3x3PassKernel_32f(float* pDst, const ChamferWeightRecord* pWeights, int32_t dstStepElems, int32_t width,
                              int32_t height) {
    const float a = pWeights->a, b = pWeights->b;
    const int32_t blocks = width - 2 >= 8 ? (width - 2) / 8 : 0;
    const BackwardConsts k{width, 1 + 8 * blocks, a, b, _mm256_set1_ps(a), _mm256_set1_ps(b), _mm_set_ss(a)};
    if (width < kWavefrontWidth32f) {
        for (int32_t y = height - 2; y >= 0; --y) {
            float* d = pDst + std::ptrdiff_t(y) * dstStepElems;
            BackwardRow r{d, d + dstStepElems, width};
            advanceBackward(r, 0, k);
        }
        return;
    }
    for (int32_t y0 = height - 2; y0 >= 0; y0 -= kBackwardBand) {
        const int32_t n = y0 + 1 < kBackwardBand ? y0 + 1 : kBackwardBand;
        BackwardRow rows[kBackwardBand];
        for (int32_t j = 0; j < n; ++j) {
            float* d = pDst + std::ptrdiff_t(y0 - j) * dstStepElems;
            rows[j] = BackwardRow{d, d + dstStepElems, width};
        }
        // Round by round, row j down to `front + j * lag`; the last row ends the band. Once every
        // row of a full band is among its blocks, the blocks run in lockstep.
        bool lockstep = n < kBackwardBand;
        for (int32_t front = width; rows[n - 1].x > 0;) {
            front -= kBackwardStride;
            for (int32_t j = 0; j < n; ++j) advanceBackward(rows[j], front + j * kBackwardLag, k);
            if (!lockstep && rows[n - 1].x <= k.blockTop) {
                lockstep = true;
                const int32_t blocks = (rows[0].x - 1) / 8;
                if (blocks > 0) {
                    backwardBlocks<kBackwardBand>(rows, blocks, k);
                    front -= 8 * blocks;
                }
            }
        }
    }
}

}  // namespace ozk

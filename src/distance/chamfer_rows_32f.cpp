// Row kernels of the 32f 3x3 chamfer transform (see chamfer_rows_32f.h).
#include "distance/chamfer_rows_32f.h"

#include <limits>

#include <immintrin.h>

#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

namespace {

constexpr float kFmax = std::numeric_limits<float>::max();

OZK_INLINE float lesser(float x, float y) { return x < y ? x : y; }
OZK_INLINE float clamped(float v) { return v < kFmax ? v : kFmax; }

enum class Form { full, equal, cross };

// One row of the forward pass below row 0. Pixels 1..3 one by one, groups of four from pixel 4
// while four remain before the last pixel (full forms) or the row end (cross form), then the rest
// one by one.
template <Form kForm>
void forwardRow(const uint8_t* s, float* d, const float* up, int32_t w, const float* table) {
    const float a = table[4 * chamferEdgeRow], b = table[4 * chamferDiagonalRow];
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
    if (s[0] == 0) {
        d[0] = 0.0f;
    } else {
        float v = a + up[0];
        if (kForm != Form::cross && w > 1) v = lesser(v, b + up[1]);
        d[0] = clamped(v);
    }
    const int32_t groupEnd = kForm == Form::cross ? w : w - 1;  // groups stay before this pixel
    int32_t x = 1;
    for (; x < 4 && x < w; ++x) pixel(x);
    const __m128 fmax = _mm_set1_ps(kFmax), zero = _mm_setzero_ps();
    const __m128 edge = simd::load4f(table + 4 * chamferEdgeRow), diag = simd::load4f(table + 4 * chamferDiagonalRow);
    const __m128 steps = simd::load4f(table + 4 * chamferStepRow);
    if (x == 4)
        for (; x + 4 <= groupEnd; x += 4) {
            const int32_t p = _mm_movemask_epi8(_mm_cmpeq_epi8(simd::loadLow32(s + x), _mm_setzero_si128())) & 0xF;
            const __m128 carry = _mm_set1_ps(d[x - 1]);
            __m128 r = _mm_min_ps(_mm_add_ps(carry, steps), simd::load4f(table + 4 * p));
            r = _mm_min_ps(_mm_add_ps(simd::loadu4f(up + x), edge), r);
            if constexpr (kForm == Form::full) {
                r = _mm_min_ps(_mm_add_ps(_mm_min_ps(simd::loadu4f(up + x - 1), simd::loadu4f(up + x + 1)), diag), r);
            } else if constexpr (kForm == Form::equal) {
                const __m128 m = _mm_min_ps(_mm_min_ps(simd::loadu4f(up + x - 1), simd::loadu4f(up + x)),
                                            simd::loadu4f(up + x + 1));
                r = _mm_min_ps(_mm_add_ps(m, diag), r);
            }
            r = _mm_min_ps(r, fmax);
            // Features are written as +0.0 by masking.
            const __m128 feature = _mm_castsi128_ps(
                _mm_cvtepi8_epi32(_mm_cmpeq_epi8(simd::loadLow32(s + x), _mm_setzero_si128())));
            simd::storeu4f(d + x, _mm_blendv_ps(r, zero, feature));
        }
    for (; x < w; ++x) pixel(x);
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
    for (int32_t k = 0; k < rowCount; ++k) {
        const uint8_t* s = pSrc + std::ptrdiff_t(k) * srcStep;
        float* d = byteOffset(pDst, std::ptrdiff_t(k) * dstStep);
        forwardRow<kForm>(s, d, byteOffset(d, -std::ptrdiff_t(dstStep)), w, table);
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

// Per row, first the minimum of each pixel and its lower-row candidates, eight pixels at once,
// in place; then the right neighbour from the right end, the last result kept in a register. A
// pixel at or below t comes out unchanged without a test: every candidate is at least t (the
// weights are, and the values are not negative), and the pixel takes part in its own minimum.
void chamfer3x3PassKernel_32f(float* pDst, const ChamferWeightRecord* pWeights, int32_t dstStepElems, int32_t width,
                              int32_t height) {
    const float a = pWeights->a, b = pWeights->b;
    const __m256 va = _mm256_set1_ps(a), vb = _mm256_set1_ps(b);
    for (int32_t y = height - 2; y >= 0; --y) {
        float* d = pDst + std::ptrdiff_t(y) * dstStepElems;
        const float* down = d + dstStepElems;
        d[width - 1] = lesser(d[width - 1], lesser(b + down[width - 2], a + down[width - 1]));
        int32_t x = 1;
        for (; x + 8 <= width - 1; x += 8) {
            const __m256 c = _mm256_min_ps(_mm256_add_ps(simd::loadu8f(down + x), va),
                                           _mm256_add_ps(_mm256_min_ps(simd::loadu8f(down + x - 1),
                                                                       simd::loadu8f(down + x + 1)),
                                                         vb));
            simd::storeu8f(d + x, _mm256_min_ps(simd::loadu8f(d + x), c));
        }
        for (; x < width - 1; ++x) d[x] = lesser(d[x], lesser(a + down[x], b + lesser(down[x - 1], down[x + 1])));
        d[0] = lesser(d[0], lesser(b + down[1], a + down[0]));
        float right = d[width - 1];
        for (x = width - 2; x >= 0; --x) {
            right = lesser(d[x], a + right);
            d[x] = right;
        }
    }
}

}  // namespace ozk

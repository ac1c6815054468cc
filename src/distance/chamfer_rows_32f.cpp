// Row kernels of the 32f chamfer transforms (see chamfer_rows_32f.h).
#include "distance/chamfer_rows_32f.h"

#include <limits>

#include <immintrin.h>

#include "distance/chamfer_wavefront.h"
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

// The regular 5x5 forward pass of a row: pixels 0 and 1 and the last two with the cells that
// exist, pixels 2 .. w - 3 with the full mask, the first two one by one, then groups of four. The
// units of the wavefront: the pixels before the first group, each group, the pixels after the
// last group.
class Forward5x5 {
public:
    Forward5x5(const float* table, int32_t w)
        : table_(table), w_(w), x0_(w - 2 < 4 ? w - 2 : 4), groups_((w - 2 - x0_) / 4),
          a_(table[4 * chamferEdgeRow]), b5_(table[4 * chamferDiagonalRow]), c_(table[4 * chamferKnightRow]),
          edge_(simd::load4f(table + 4 * chamferEdgeRow)), diag_(simd::load4f(table + 4 * chamferDiagonalRow)),
          knight_(simd::load4f(table + 4 * chamferKnightRow)), steps_(simd::load4f(table + 4 * chamferStepRow)) {}

    int32_t units() const { return groups_ + 2; }
    int32_t groups() const { return groups_; }
    // The first pixel of group g (unit g + 1).
    int32_t groupStart(int32_t g) const { return x0_ + 4 * g; }

    void unit(const uint8_t* s, float* d, const float* up1, const float* up2, int32_t j) const {
        if (j == 0) {
            for (int32_t x = 0; x < x0_; ++x) pixel(s, d, up1, up2, x);
        } else if (j <= groups_) {
            const int32_t x = groupStart(j - 1);
            group(s, d, up1, up2, x, _mm_set1_ps(d[x - 1]));
        } else {
            for (int32_t x = groupStart(groups_); x < w_; ++x) pixel(s, d, up1, up2, x);
        }
    }

    // Pixels x .. x + 3 from the carry (pixel x - 1 in every lane); returns what it stores.
    OZK_INLINE __m128 group(const uint8_t* s, float* d, const float* up1, const float* up2, int32_t x,
                            __m128 carry) const {
        const __m128i z = _mm_cmpeq_epi8(simd::loadLow32(s + x), _mm_setzero_si128());
        const int32_t p = _mm_movemask_epi8(z) & 0xF;
        __m128 r = _mm_min_ps(_mm_add_ps(carry, steps_), simd::load4f(table_ + 4 * p));
        r = _mm_min_ps(_mm_add_ps(simd::loadu4f(up1 + x), edge_), r);
        r = _mm_min_ps(_mm_add_ps(_mm_min_ps(simd::loadu4f(up1 + x - 1), simd::loadu4f(up1 + x + 1)), diag_), r);
        const __m128 k = _mm_min_ps(_mm_min_ps(simd::loadu4f(up1 + x - 2), simd::loadu4f(up1 + x + 2)),
                                    _mm_min_ps(simd::loadu4f(up2 + x - 1), simd::loadu4f(up2 + x + 1)));
        r = _mm_min_ps(_mm_min_ps(_mm_add_ps(k, knight_), r), _mm_set1_ps(kFmax));
        const __m128 out = _mm_blendv_ps(r, _mm_setzero_ps(), _mm_castsi128_ps(_mm_cvtepi8_epi32(z)));
        simd::storeu4f(d + x, out);
        return out;
    }

private:
    void pixel(const uint8_t* s, float* d, const float* up1, const float* up2, int32_t x) const {
        if (s[x] == 0) {
            d[x] = 0.0f;
            return;
        }
        auto cell = [&](float& v, const float* row, int32_t cx, float wt) {
            if (cx >= 0 && cx < w_) v = lesser(v, wt + row[cx]);
        };
        float v = kFmax;
        if (x >= 1) v = lesser(v, a_ + lesser(d[x - 1], up1[x]));
        else v = lesser(v, a_ + up1[x]);
        cell(v, up1, x - 1, b5_);
        cell(v, up1, x + 1, b5_);
        cell(v, up1, x - 2, c_);
        cell(v, up1, x + 2, c_);
        cell(v, up2, x - 1, c_);
        cell(v, up2, x + 1, c_);
        d[x] = clamped(v);
    }

    const float* table_;
    int32_t w_, x0_, groups_;  // the pixels before the first group, the count of groups
    float a_, b5_, c_;
    __m128 edge_, diag_, knight_, steps_;
};

// The rows of a wavefront band of the 5x5 forward pass, and of the backward pass.
constexpr int32_t kForwardBand5x5 = 4;
constexpr int32_t kBackwardBand5x5 = 8;

// The regular 5x5 backward pass of a row: first the minimum of each pixel and its candidates in
// the two rows below (the cells that exist; pixels 2 + 8i .. 9 + 8i eight at once while they end
// two pixels before the row end), in place; then the right neighbour from the right end. The
// units of the wavefront, right to left: the pixels after the last block, each block, pixels 1
// and 0. A pixel at or below the threshold a comes out unchanged without a test: every weight of
// a regular metric is at least a.
class Backward5x5 {
public:
    Backward5x5(const Chamfer5x5WeightRecord& wt, int32_t w)
        : a_(wt.a), b5_(wt.b5), c_(wt.c), va_(_mm256_set1_ps(wt.a)), vb_(_mm256_set1_ps(wt.b5)),
          vc_(_mm256_set1_ps(wt.c)), w_(w), blocks_((w - 4) / 8) {}

    int32_t units() const { return blocks_ + 2; }
    int32_t blocks() const { return blocks_; }
    // The first pixel of the block of unit j (1 .. blocks).
    int32_t blockStart(int32_t j) const { return 2 + 8 * (blocks_ - j); }
    float a() const { return a_; }

    void unit(float* d, const float* dn1, const float* dn2, int32_t j) const {
        if (j == 0) {
            const int32_t x0 = blockStart(0);
            for (int32_t x = x0; x < w_; ++x) below(d, dn1, dn2, x);
            float right = d[w_ - 1];
            for (int32_t x = w_ - 2; x >= x0; --x) {
                right = lesser(d[x], a_ + right);
                d[x] = right;
            }
        } else if (j <= blocks_) {
            const int32_t x0 = blockStart(j);
            block(d, dn1, dn2, x0);
            float right = d[x0 + 8];
            for (int32_t x = x0 + 7; x >= x0; --x) {
                right = lesser(d[x], a_ + right);
                d[x] = right;
            }
        } else {
            below(d, dn1, dn2, 0);
            below(d, dn1, dn2, 1);
            d[1] = lesser(d[1], a_ + d[2]);
            d[0] = lesser(d[0], a_ + d[1]);
        }
    }

    // The lower-row minima of pixels x .. x + 7, in place.
    OZK_INLINE void block(float* d, const float* dn1, const float* dn2, int32_t x) const {
        __m256 v = _mm256_min_ps(simd::loadu8f(d + x), _mm256_add_ps(simd::loadu8f(dn1 + x), va_));
        const __m256 diag = _mm256_min_ps(simd::loadu8f(dn1 + x - 1), simd::loadu8f(dn1 + x + 1));
        v = _mm256_min_ps(_mm256_add_ps(diag, vb_), v);
        const __m256 k = _mm256_min_ps(_mm256_min_ps(simd::loadu8f(dn1 + x - 2), simd::loadu8f(dn1 + x + 2)),
                                       _mm256_min_ps(simd::loadu8f(dn2 + x - 1), simd::loadu8f(dn2 + x + 1)));
        simd::storeu8f(d + x, _mm256_min_ps(_mm256_add_ps(k, vc_), v));
    }

private:
    void below(float* d, const float* dn1, const float* dn2, int32_t x) const {
        float v = lesser(d[x], a_ + dn1[x]);
        if (x >= 1) v = lesser(v, lesser(b5_ + dn1[x - 1], c_ + dn2[x - 1]));
        if (x + 1 < w_) v = lesser(v, lesser(b5_ + dn1[x + 1], c_ + dn2[x + 1]));
        if (x >= 2) v = lesser(v, c_ + dn1[x - 2]);
        if (x + 2 < w_) v = lesser(v, c_ + dn1[x + 2]);
        d[x] = v;
    }

    float a_, b5_, c_;
    __m256 va_, vb_, vc_;
    int32_t w_, blocks_;
};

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

// Bands of rows in a wavefront (chamfer_wavefront.h): a group of a row reads the row above up to
// two pixels past its end, inside the next group or the pixels after the groups.
void chamfer5x5FwdRowKernel1_8u32f(const uint8_t* pSrc, float* pDst, const float* pTable, int32_t srcStep,
                                   int32_t dstStep, int32_t width, int32_t rowCount) {
    constexpr int32_t kBand = kForwardBand5x5;
    const Forward5x5 f(pTable, width + 4);
    const std::ptrdiff_t up = -std::ptrdiff_t(dstStep);
    for (int32_t k0 = 0; k0 < rowCount; k0 += kBand) {
        const int32_t n = rowCount - k0 < kBand ? rowCount - k0 : kBand;
        auto src = [&](int32_t r) { return pSrc + std::ptrdiff_t(k0 + r) * srcStep; };
        auto dst = [&](int32_t r) { return byteOffset(pDst, std::ptrdiff_t(k0 + r) * dstStep); };
        runWavefront<kBand>(
            n, f.units(), 1, f.groups() + 1,
            [&](int32_t r, int32_t j) {
                float* d = dst(r);
                f.unit(src(r), d, byteOffset(d, up), byteOffset(d, 2 * up), j);
            },
            [&](int32_t t0, int32_t t1) {
                // Row r does group t - 1 - kWavefrontLag * r; its carry stays in a register.
                const uint8_t* s[kBand];
                float* d[kBand];
                __m128 carry[kBand];
                for (int32_t r = 0; r < kBand; ++r) {
                    s[r] = src(r);
                    d[r] = dst(r);
                    carry[r] = _mm_set1_ps(d[r][f.groupStart(t0 - 1 - kWavefrontLag * r) - 1]);
                }
                for (int32_t t = t0; t < t1; ++t)
                    for (int32_t r = 0; r < kBand; ++r) {
                        const __m128 out = f.group(s[r], d[r], byteOffset(d[r], up), byteOffset(d[r], 2 * up),
                                                   f.groupStart(t - 1 - kWavefrontLag * r), carry[r]);
                        carry[r] = _mm_shuffle_ps(out, out, _MM_SHUFFLE(3, 3, 3, 3));
                    }
            });
    }
}

// Bands of rows in a wavefront (chamfer_wavefront.h), from the bottom row up: a block reads the
// two rows below from two pixels before it to two past it. In a full band the chains of the rows
// advance pixel by pixel together.
void chamfer5x5PassKernel_32f(float* pDst, const Chamfer5x5WeightRecord* pWeights, int32_t dstStepElems,
                              int32_t width, int32_t height) {
    constexpr int32_t kBand = kBackwardBand5x5;
    const Backward5x5 b(*pWeights, width);
    const float a = b.a();
    const std::ptrdiff_t down = dstStepElems;
    for (int32_t y0 = height - 3; y0 >= 0; y0 -= kBand) {
        const int32_t n = y0 + 1 < kBand ? y0 + 1 : kBand;
        auto row = [&](int32_t r) { return pDst + std::ptrdiff_t(y0 - r) * down; };
        runWavefront<kBand>(
            n, b.units(), 1, b.blocks() + 1,
            [&](int32_t r, int32_t j) {
                float* d = row(r);
                b.unit(d, d + down, d + 2 * down, j);
            },
            [&](int32_t t0, int32_t t1) {
                float* d[kBand];
                float right[kBand];
                for (int32_t r = 0; r < kBand; ++r) {
                    d[r] = row(r);
                    right[r] = d[r][b.blockStart(t0 - kWavefrontLag * r) + 8];
                }
                for (int32_t t = t0; t < t1; ++t) {
                    int32_t x[kBand];
                    for (int32_t r = 0; r < kBand; ++r) {
                        x[r] = b.blockStart(t - kWavefrontLag * r);
                        b.block(d[r], d[r] + down, d[r] + 2 * down, x[r]);
                    }
                    for (int32_t i = 7; i >= 0; --i)
                        for (int32_t r = 0; r < kBand; ++r) {
                            right[r] = lesser(d[r][x[r] + i], a + right[r]);
                            d[r][x[r] + i] = right[r];
                        }
                }
            });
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

// The regular 5x5 pass kernels of the 32f chamfer transform (see chamfer_rows_32f.h), which run
// bands of rows in a wavefront (chamfer_wavefront.h). Every pixel is formed by the operations of
// its row rule whatever the order of the rows; only the order of independent pixels changes.
#include <immintrin.h>

#include "distance/chamfer_rows_32f.h"
#include "distance/chamfer_wavefront.h"
#include "frame/common.h"
#include "frame/simd.h"

namespace ozk {

namespace {

using namespace chamfer32f;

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
    // The first pixel of unit j, 0 .. blocks (unit 0: the pixels after the last block).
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

}  // namespace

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

}  // namespace ozk

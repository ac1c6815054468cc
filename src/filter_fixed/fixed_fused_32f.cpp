// Fused 3x3 kernels for 32f images. Narrow rows (up to 8 pixels) work in double precision and
// round a row sum when it is stored and an output when it is written, the newest row sum entering
// the output unrounded; wide rows round every operation in single precision, with row sums of
// their own grouping in the four-pixel groups and in the single columns at the row end.
#include <immintrin.h>

#include "filter_fixed/fixed_builders.h"
#include "filter_fixed/fixed_fused.h"
#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"
#include "frame/simd.h"

namespace ozk {
namespace fixed {
namespace {

// Per kernel: grouped and single row sums and the output of the wide rows; row sum and output of
// the narrow rows (edge: column 0 or w-1).
#define OZK_FUSED32F(Struct, N, group, single, outExpr, nRowExpr, nOutExpr)                  \
    struct Struct {                                                                      \
        static constexpr int number = N;                                                 \
        template <class T>                                                               \
        static OZK_INLINE T rowGroup(T l, T c, T r) { (void)l; (void)c; (void)r; return group; } \
        static OZK_INLINE float rowSingle(float l, float c, float r) { (void)l; (void)c; (void)r; return single; } \
        template <class T>                                                               \
        static OZK_INLINE T out(T P, T M, T Nn) { (void)P; (void)M; (void)Nn; return outExpr; } \
        static OZK_INLINE double nRow(double l, double c, double r) { (void)l; (void)c; (void)r; return nRowExpr; } \
        static OZK_INLINE double nOut(double P, double M, double Nn, bool edge) {        \
            (void)P; (void)M; (void)Nn; (void)edge; return nOutExpr;                     \
        }                                                                                \
    };

// Expands inside rowGroup and out, where T is the template parameter: F4, F8 or float. cst<T>
// makes the constant in that type, so one expression serves vectors and single values. The macro
// has no meaning where no T is in scope.
#define T3 cst<T>(3.0f)
#define T10 cst<T>(10.0f)
// rowSingle is not a template and has no T, so its expressions take plain float literals. The
// suffix matters: with 3.0 the products would be made in double and rounded once at the return,
// not after each operation.
#define S3 3.0f
#define S10 10.0f
// Arguments in order: struct, number, grouped row sum, single row sum, wide output, narrow row
// sum, narrow output. The brackets are part of the result, because float addition is not
// associative. With l = 16777216 and c = r = 1, (r + l) + (c + c) gives 16777216 + 2 = 16777218,
// while ((l + c) + c) + r loses each 1 and stays at 16777216. Regrouping an expression can
// therefore change output bits.
OZK_FUSED32F(FusedSmoothDiff, kFusedSmoothDiff, (r + l) + (c + c), ((l + c) + c) + r, Nn - P, (2 * c + l) + r, Nn - P)
OZK_FUSED32F(FusedScharrDiff, kFusedScharrDiff, T3 * (r + l) + T10 * c, S3 * (l + r) + S10 * c, Nn - P, 10 * c + 3 * (l + r), Nn - P)
OZK_FUSED32F(FusedNegDiffDiff, kFusedNegDiffDiff, l - r, l - r, Nn - P, l - r, Nn - P)
OZK_FUSED32F(FusedNegDiffSmooth, kFusedNegDiffSmooth, l - r, l - r, (P + (M + M)) + Nn, l - r,
             edge ? Nn + (2 * M + P) : 2 * M + (Nn + P))
OZK_FUSED32F(FusedNegDiffNegSmooth, kFusedNegDiffNegSmooth, l - r, l - r, cst<T>(0.0f) - ((P + (M + M)) + Nn), l - r,
             -(edge ? Nn + (2 * M + P) : 2 * M + (Nn + P)))
OZK_FUSED32F(FusedSmoothSecondDiff, kFusedSmoothSecondDiff, (r + l) + (c + c), ((l + c) + c) + r, (P - (M + M)) + Nn, (2 * c + l) + r,
             edge ? Nn + (P - 2 * M) : (Nn - 2 * M) + P)
OZK_FUSED32F(FusedSecondDiffSmooth, kFusedSecondDiffSmooth, (r + l) - (c + c), ((l - c) - c) + r, (P + (M + M)) + Nn, (l - 2 * c) + r,
             edge ? Nn + (2 * M + P) : (Nn + 2 * M) + P)
OZK_FUSED32F(FusedDiffScharr, kFusedDiffScharr, r - l, r - l, T3 * (P + Nn) + T10 * M, r - l, 10 * M + 3 * (Nn + P))
#undef T3
#undef T10
#undef S3
#undef S10
#undef OZK_FUSED32F

// Row sums of one wide row into n: grouped columns 0 .. 4*floor((w-1)/4)-1, single ones after.
template <class K>
OZK_INLINE void wideRowSums(const float* s, float* n, int w, float L, float R) {
    // Subtracting 1 before the division keeps the right-hand load of the last group inside the
    // row: it reads up to s[grouped], and grouped is at most w - 1. Widths 9 to 12 give 8 and
    // width 13 gives 12, so 1 to 4 columns remain for the single form, among them the last one,
    // which needs R.
    const int grouped = 4 * ((w - 1) / 4);
    int x = 0;
    if (grouped > 0) {  // the first group takes L as its left neighbour
        const F4 c = simd::loadu4f(s);
        // _mm_set_ps lists its lanes from high to low, so L lands in lane 0, as the left neighbour
        // of s[0]. A load from s - 1 would take whatever lies in memory before the row instead of
        // the border pixel.
        const F4 l = _mm_set_ps(s[2], s[1], s[0], L);
        const F4 r = simd::loadu4f(s + 1);
        simd::storeu4f(n, K::rowGroup(l, c, r).v);
        x = 4;
    }
    // Eight lanes and four evaluate the same rowGroup expression per column. For w = 17 the
    // columns go 0-3, 4-11, 12-15 and then 16 alone. When this loop is entered x is at least 4, so
    // the load from s + x - 1 stays inside the row.
    for (; x + 8 <= grouped; x += 8)
        simd::storeu8f(n + x, K::rowGroup(F8(simd::loadu8f(s + x - 1)), F8(simd::loadu8f(s + x)),
                                            F8(simd::loadu8f(s + x + 1)))
                                    .v);
    // Runs at most once, for four columns left over by the loop of eight; for w = 9 it covers
    // columns 4-7.
    for (; x < grouped; x += 4)
        simd::storeu4f(n + x, K::rowGroup(F4(simd::loadu4f(s + x - 1)), F4(simd::loadu4f(s + x)),
                                         F4(simd::loadu4f(s + x + 1)))
                                 .v);
    // The end of the row. Column 0 is handled here just for w up to 4, when grouped is 0; then L
    // enters through the single form. With w = 1 both neighbours come from outside.
    for (; x < w; ++x) {
        const float l = x == 0 ? L : s[x - 1];
        const float r = x == w - 1 ? R : s[x + 1];
        n[x] = K::rowSingle(l, s[x], r);
    }
}

// Combines the three rows column by column without looking sideways; the borders were settled when
// the sums were made. n must be complete for the full width before this runs.
template <class K>
OZK_INLINE void wideOutputs(const float* p, const float* m, const float* n, float* d, int w) {
    int x = 0;
    // No neighbour is read, so groups may run right up to w: for w = 13 columns 0-7 go together
    // and 8-12 singly. They need not line up with the groups of wideRowSums.
    for (; x + 8 <= w; x += 8)
        simd::storeu8f(d + x, K::out(F8(simd::loadu8f(p + x)), F8(simd::loadu8f(m + x)),
                                       F8(simd::loadu8f(n + x)))
                                    .v);
    for (; x < w; ++x) d[x] = K::out(p[x], m[x], n[x]);
}

// Wide path for one border rule E, fixed at compile time: fills M from source row 0, then for
// every further source row makes N, writes one output row from P, M and N, and turns the ring. The
// unnamed parameter is fitsInCache, unused but needed to match FusedWideKernel_32f.
template <class K, int E>
void fusedWide32f(const float* src, float* dst, float** ring, int32_t lastColumn, int32_t srcRows, int32_t srcGap,
                  int32_t dstGap, int32_t, const float* value, int32_t border) {
    const int w = lastColumn + 1;
    // lr[0] takes the pixels left of the row, lr[1] those right of it. Three taps reach one pixel
    // to either side, so the code below reads just element 0 of both.
    float lr[2][2];
    const WideOutside<E, 1> sides(w, border);
    // Has to run for a row before its wideRowSums, because lr keeps the pixels of the row loaded
    // last. *value is evaluated whatever E is, so value must not be null even for a rule that uses
    // no constant.
    auto outside = [&](const float* s) { sides.load(s, *value, lr[0], lr[1]); };
    FusedRing<float> rs(ring);
    // The names refer to the members of rs. Without the & they would belong to a copy, and
    // rs.advance() would no longer change which buffers they stand for.
    auto& [P, M, N] = rs;
    outside(src);
    // No output yet: row 0 is the middle row of the first output, so its sums go to M; the row
    // above it is already in P.
    wideRowSums<K>(src, M, w, lr[0][0], lr[1][0]);
    // src + w is the end of the row just read, and srcGap the bytes from there to the next start.
    // With a step of 32 floats and w = 20, the 48 bytes are the 12 floats that complete the step.
    src = byteOffset(src + w, srcGap);
    // srcRows is one more than the number of outputs: 5 source rows give 4 output rows, and 1
    // gives none but still leaves its sums in M.
    for (int32_t i = 1; i < srcRows; ++i) {
        outside(src);
        wideRowSums<K>(src, N, w, lr[0][0], lr[1][0]);
        wideOutputs<K>(P, M, N, dst, w);
        src = byteOffset(src + w, srcGap);
        dst = byteOffset(dst + w, dstGap);
        // The ring may turn only after the output row is written: the buffer of P becomes N and is
        // overwritten in the next pass.
        rs.advance();
    }
    rs.handBack(ring);
}

// Narrow rows: row sums in double, rounded when stored; outputs from the stored P, M and the
// unrounded newest row sum.
template <class K>
int32_t fused32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring, float* work,
                 int32_t anchor, int32_t width, int32_t rows, int32_t border, float value, int32_t fitsInCache) {
    const int w = width;
    // Wide rows leave here. With anchor 1 the test holds from w = 9 on. With rows below 1 a wide
    // row goes through the code below instead, where M is still filled and the ring handed back,
    // though no output is written. The two paths round differently, so moving the limit can change
    // results.
    if (w - anchor >= 8 && rows >= 1) {
        // The kernel number is the first index and the entry for the border rule the second, so
        // the values of FixedFused must match the order of the table's rows.
        const FusedWideKernel_32f f = fixedBorderKernelTable.fused32f[K::number][fixedBorderEntry(border)];
        // Turns element steps into byte gaps, with 4 bytes to a float. w - anchor must come out as
        // w - 1, the last column, which holds for anchor 1. &value points to this function's own
        // parameter, so it is valid only for the duration of the call. work is not passed on, as
        // the wide path needs no bordered row.
        f(src, dst, ring, w - anchor, rows + 1, srcStep * 4 - 4 * w, dstStep * 4 - 4 * w, fitsInCache, &value, border);
        return 0;
    }
    // Row sum at column x: the ends from the bordered work row, the inside from the row.
    auto rowSum = [&](const float* s, int t, int x) -> double {
        // Picks three adjacent floats: left, middle, right. The end columns read from work, which
        // holds the outside pixel beside the row's own: work[0..2] for column 0, work[t..t+2] for
        // the last. Inside the row the reads stay within s[0..w-1]. With w = 1 the test for x == 0
        // wins and t is not used.
        const float* q = x == 0 ? work : (x == w - 1 ? work + t : s + x - 1);
        // The floats widen to double as arguments, so the sum is not rounded to single precision
        // until it is stored.
        return K::nRow(q[0], q[1], q[2]);
    };
    FusedRing<float> rs(ring);
    auto& [P, M, N] = rs;
    // t is the place in work where the last column's three pixels start. Work is rebuilt for each
    // row, so t and work belong together and to the row built last.
    int t = buildFixedBorderRow3_32f_C1(src, work, w, 3, anchor, border, value);
    // Rounded like the rows stored later: source row 0 is used as the middle and then the upper
    // row, and both uses read stored floats.
    for (int x = 0; x < w; ++x) M[x] = float(rowSum(src, t, x));
    for (int32_t i = 1; i <= rows; ++i) {
        // The step counts floats here, unlike the byte gaps of the wide path. Moving on first is
        // right because row 0 is already in M.
        src += srcStep;
        // Must come before the column loop, since rowSum takes the end columns from work, which
        // holds the previous row until this call.
        t = buildFixedBorderRow3_32f_C1(src, work, w, 3, anchor, border, value);
        for (int x = 0; x < w; ++x) {
            // Kept in double for the output below. With l = 1 and r = 2^-30, NegDiffDiff has n = 1
            // - 2^-30, which becomes 1 as a float. Against P = 1 the output is -2^-30, where the
            // stored sum would give 0.
            const double n = rowSum(src, t, x);
            // This rounded value is what later output rows see when the row has moved on to M and
            // then P.
            N[x] = float(n);
            // The flag marks the end columns, where some kernels add in another order:
            // NegDiffSmooth takes Nn + (2 * M + P) there and 2 * M + (Nn + P) inside. On paper the
            // sums are equal, but the last bit may differ after rounding.
            dst[x] = float(K::nOut(P[x], M[x], n, x == 0 || x == w - 1));
        }
        dst += dstStep;
        rs.advance();
    }
    // Also right for rows = 0: P is untouched and M holds row 0.
    rs.handBack(ring);
    return 0;
}

}  // namespace
}  // namespace fixed

// Fixes the kernel struct at compile time, so no kernel is chosen per pixel. The arguments pass
// through unchanged and in the same order, workRow as work.
int32_t fused3x3SmoothDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                     float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                     float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedSmoothDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width, rows,
                                                   border, value, fitsInCache);
}
// Instance for one kernel and one border rule with the exact type of FusedWideKernel_32f, so its
// address fits such a pointer. border is still passed on, because WideOutside takes it at run time
// beside the compile-time rule.
void fused3x3SmoothDiffConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                          int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                          const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothDiff, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                  dstGap, fits, value, border);
}
// The template argument for the rule is the sole difference from the constant variant. Row sums of
// columns 1 to w - 2 use pixels of the row itself and so are the same under both.
void fused3x3SmoothDiffReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                           int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                           const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothDiff, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                   dstGap, fits, value, border);
}
void fused3x3SmoothDiffWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                      int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                      const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothDiff, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap, dstGap,
                                                              fits, value, border);
}
void fused3x3SmoothDiffReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                         int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                         const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothDiff, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                 dstGap, fits, value, border);
}
// Example: pixels 1, 2, 3 sum to 10 * 2 + 3 * (1 + 3) = 32 in the newest row; with 20 stored for
// the row above, the output is 32 - 20 = 12.
int32_t fused3x3ScharrDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                     float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                     float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedScharrDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width, rows,
                                                   border, value, fitsInCache);
}
void fused3x3ScharrDiffConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                          int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                          const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedScharrDiff, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                  dstGap, fits, value, border);
}
void fused3x3ScharrDiffReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                           int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                           const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedScharrDiff, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                   dstGap, fits, value, border);
}
void fused3x3ScharrDiffWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                      int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                      const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedScharrDiff, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap, dstGap,
                                                              fits, value, border);
}
void fused3x3ScharrDiffReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                         int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                         const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedScharrDiff, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                 dstGap, fits, value, border);
}
// One subtraction per row sum and one between rows leave nothing to regroup. Wide and narrow
// outputs can still differ, because the narrow path does not round the newest row sum before the
// last subtraction.
int32_t fused3x3NegDiffDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                      float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                      float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedNegDiffDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width, rows,
                                                    border, value, fitsInCache);
}
void fused3x3NegDiffDiffConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                           int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                           const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffDiff, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                   dstGap, fits, value, border);
}
void fused3x3NegDiffDiffReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                            int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                            const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffDiff, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                    dstGap, fits, value, border);
}
void fused3x3NegDiffDiffWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                       int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                       const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffDiff, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap, dstGap,
                                                               fits, value, border);
}
void fused3x3NegDiffDiffReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                          int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                          const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffDiff, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                  dstGap, fits, value, border);
}
// The wide path doubles the middle row with M + M, the narrow one with 2 * M. Doubling is exact
// short of overflow, so the rounding in the column step comes from the other additions and the
// final store.
int32_t fused3x3NegDiffSmoothKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                        float** ring, float* workRow, int32_t anchor, int32_t width, int32_t rows,
                                        int32_t border, float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedNegDiffSmooth>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                      rows, border, value, fitsInCache);
}
void fused3x3NegDiffSmoothConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                             int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                             const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffSmooth, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                     dstGap, fits, value, border);
}
void fused3x3NegDiffSmoothReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                              int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                              const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffSmooth, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                      dstGap, fits, value, border);
}
void fused3x3NegDiffSmoothWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                         int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                         const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffSmooth, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                 dstGap, fits, value, border);
}
void fused3x3NegDiffSmoothReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                            int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                            const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffSmooth, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                    dstGap, fits, value, border);
}
// The wide output subtracts the sum from 0, the narrow one negates it. For a sum of +0 the first
// gives +0 and the second -0; for a nonzero sum s, 0 - s and -s are the same value.
int32_t fused3x3NegDiffNegSmoothKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                           float** ring, float* workRow, int32_t anchor, int32_t width,
                                           int32_t rows, int32_t border, float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedNegDiffNegSmooth>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                         rows, border, value, fitsInCache);
}
// ring goes through as the caller's own array, so the pointers handed back at the end are visible
// to the caller.
void fused3x3NegDiffNegSmoothConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                                int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                                const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffNegSmooth, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                        dstGap, fits, value, border);
}
void fused3x3NegDiffNegSmoothReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                                 int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                                 const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffNegSmooth, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows,
                                                                         srcGap, dstGap, fits, value, border);
}
void fused3x3NegDiffNegSmoothWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                            int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                            const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffNegSmooth, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                    dstGap, fits, value, border);
}
void fused3x3NegDiffNegSmoothReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                               int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                               const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedNegDiffNegSmooth, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                       dstGap, fits, value, border);
}
// With row sums P = 4, M = 10 and Nn = 20 the wide output is (4 - 20) + 20 = 4, and the narrow
// forms give the same: 20 + (4 - 20) at the ends, (20 - 20) + 4 inside.
int32_t fused3x3SmoothSecondDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                           float** ring, float* workRow, int32_t anchor, int32_t width,
                                           int32_t rows, int32_t border, float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedSmoothSecondDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                         rows, border, value, fitsInCache);
}
void fused3x3SmoothSecondDiffConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                                int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                                const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothSecondDiff, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                        dstGap, fits, value, border);
}
void fused3x3SmoothSecondDiffReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                                 int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                                 const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothSecondDiff, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows,
                                                                         srcGap, dstGap, fits, value, border);
}
void fused3x3SmoothSecondDiffWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                            int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                            const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothSecondDiff, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                    dstGap, fits, value, border);
}
void fused3x3SmoothSecondDiffReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                               int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                               const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSmoothSecondDiff, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                       dstGap, fits, value, border);
}
// Pixels 1, 5, 2 give (2 + 1) - (5 + 5) = -7 in a group and ((1 - 5) - 5) + 2 = -7 as a single
// column; with small whole numbers the groupings agree.
int32_t fused3x3SecondDiffSmoothKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                           float** ring, float* workRow, int32_t anchor, int32_t width,
                                           int32_t rows, int32_t border, float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedSecondDiffSmooth>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                         rows, border, value, fitsInCache);
}
// Where the terms nearly cancel, the grouping shows. With l = 16777216, c = 8388608 and r = 1 a
// group loses the 1 in r + l and gives 0, while a single column cancels first and gives 1.
void fused3x3SecondDiffSmoothConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                                int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                                const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSecondDiffSmooth, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                        dstGap, fits, value, border);
}
void fused3x3SecondDiffSmoothReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                                 int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                                 const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSecondDiffSmooth, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows,
                                                                         srcGap, dstGap, fits, value, border);
}
void fused3x3SecondDiffSmoothWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                            int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                            const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSecondDiffSmooth, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                    dstGap, fits, value, border);
}
void fused3x3SecondDiffSmoothReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                               int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                               const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedSecondDiffSmooth, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                       dstGap, fits, value, border);
}
// Keeps plain differences in the ring and applies the weights 3 and 10 in the column step, the
// reverse of ScharrDiff. P, M, Nn = 2, 4, 6 give 3 * (2 + 6) + 10 * 4 = 64. The order of addition
// is the same at the row ends as inside.
int32_t fused3x3DiffScharrKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                     float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                     float value, int32_t fitsInCache) {
    return fixed::fused32f<fixed::FusedDiffScharr>(src, srcStep, dst, dstStep, ring, workRow, anchor, width, rows,
                                                   border, value, fitsInCache);
}
void fused3x3DiffScharrConstantKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                          int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                          const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedDiffScharr, fixed::kConstant>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                  dstGap, fits, value, border);
}
void fused3x3DiffScharrReplicateKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                           int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                           const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedDiffScharr, fixed::kReplicate>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                   dstGap, fits, value, border);
}
void fused3x3DiffScharrWrapKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                      int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                      const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedDiffScharr, fixed::kWrap>(src, dst, ring, lastColumn, srcRows, srcGap, dstGap,
                                                              fits, value, border);
}
// The sizes are not tested on this path: source row 0 is reduced before the loop looks at srcRows,
// so at least one source row must be readable.
void fused3x3DiffScharrReflectKernel_32f(const float* src, float* dst, float** ring, int32_t lastColumn,
                                         int32_t srcRows, int32_t srcGap, int32_t dstGap, int32_t fits,
                                         const float* value, int32_t border) {
    fixed::fusedWide32f<fixed::FusedDiffScharr, fixed::kReflect>(src, dst, ring, lastColumn, srcRows, srcGap,
                                                                 dstGap, fits, value, border);
}

}  // namespace ozk

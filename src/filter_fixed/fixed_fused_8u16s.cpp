// Fused 3x3 kernels from 8u to 16s. Row sums and outputs are exact integers inside 16 bits, so the
// narrow rows (through a bordered work row) and the wide ones (eight 16-bit lanes, borders made in
// registers) give identical values.
#include <immintrin.h>

#include "filter_fixed/fixed_builders.h"
#include "filter_fixed/fixed_fused.h"
#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"
#include "frame/simd.h"

namespace ozk {
namespace fixed {
namespace {

// One 3x3 kernel as two passes: the row taps turn three neighbouring pixels into a row sum, and
// the column taps turn three row sums into an output. The objects are passed as template reference
// arguments, so the taps are compile-time constants in the functions below and each set gets its
// own instantiation.
struct FusedTaps {
    // First index into fixedBorderKernelTable.fused8u16s. The kernels in that table row must use
    // the same taps as this object, otherwise wide and narrow images would get different results.
    int number;
    int r0, r1, r2;  // row taps, left to right
    int c0, c1, c2;  // column taps, top to bottom
};
// Row sums run from 0 to 4 * 255 = 1020 and are then subtracted from each other, so outputs stay
// within -1020 to 1020.
constexpr FusedTaps kTapsSmoothDiff = {kFusedSmoothDiff, 1, 2, 1, -1, 0, 1};
// The row taps add up to 16, so row sums reach 16 * 255 = 4080 and outputs lie between -4080 and
// 4080.
constexpr FusedTaps kTapsScharrDiff = {kFusedScharrDiff, 3, 10, 3, -1, 0, 1};
// The middle tap is zero in both directions, so only the four corner pixels count. Row sums lie
// within 255 of zero and outputs within 510.
constexpr FusedTaps kTapsNegDiffDiff = {kFusedNegDiffDiff, 1, 0, -1, -1, 0, 1};
// Row sums are left minus right, at most 255 either way. The column weights add up to 4, which
// gives outputs up to 1020 either way.
constexpr FusedTaps kTapsNegDiffSmooth = {kFusedNegDiffSmooth, 1, 0, -1, 1, 2, 1};
// Same row taps as kTapsNegDiffSmooth with every column tap negated, so each output is the exact
// negative of that kernel's output.
constexpr FusedTaps kTapsNegDiffNegSmooth = {kFusedNegDiffNegSmooth, 1, 0, -1, -1, -2, -1};
// The column step can reach 2 * 1020 = 2040 on either side of zero: the two outer rows at full
// brightness give 2040, the middle row alone gives -2040.
constexpr FusedTaps kTapsSmoothSecondDiff = {kFusedSmoothSecondDiff, 1, 2, 1, 1, -2, 1};
// Row sums run from -510 to 510 because the centre weighs -2 against two neighbours of weight 1.
// The column weights then multiply that by up to 4, for outputs within 2040 of zero.
constexpr FusedTaps kTapsSecondDiffSmooth = {kFusedSecondDiffSmooth, 1, -2, 1, 1, 2, 1};
// Row sums are right minus left, the opposite sign to the NegDiff sets. Column weights adding up
// to 16 bring the outputs to at most 4080 either way. New taps must keep row sums and outputs,
// partial sums included, inside -32768 to 32767, since both are stored as int16_t.
constexpr FusedTaps kTapsDiffScharr = {kFusedDiffScharr, -1, 0, 1, 3, 10, 3};

// Multiplies by a tap, with 1 and -1 done without a multiplication. T is int for single pixels and
// I16x8 for eight lanes, so both follow the same arithmetic.
template <class T>
OZK_INLINE T mulTap(T v, int tap) {
    // The tap comes from a constexpr object, so once this is inlined the tests can be settled at
    // compile time and leave no branch in the pixel loop.
    if (tap == 1) return v;
    if (tap == -1) return T(0) - v;
    return v * T(tap);
}

// Weighted sum of the left, centre and right pixel. A zero tap drops its pixel from the sum
// altogether. With taps 3, 10, 3 and pixels 10, 20, 30 the result is 30 + 200 + 90 = 320.
template <const FusedTaps& F, class T>
OZK_INLINE T rowSum(T l, T c, T r) {
    T s = T(0);
    if (F.r0) s = s + mulTap(l, F.r0);
    if (F.r1) s = s + mulTap(c, F.r1);
    if (F.r2) s = s + mulTap(r, F.r2);
    return s;
}
// The same scheme down the columns: p, m and n are row sums of the rows above, at and below the
// output. With taps -1, 0, 1 the middle value is not used, so the output is n - p.
template <const FusedTaps& F, class T>
OZK_INLINE T colSum(T p, T m, T n) {
    T s = T(0);
    if (F.c0) s = s + mulTap(p, F.c0);
    if (F.c1) s = s + mulTap(m, F.c1);
    if (F.c2) s = s + mulTap(n, F.c2);
    return s;
}

// Row sums of one row into n and, when d is given, the outputs of the row from p, m and n. The
// outside pixels are L and R.
template <const FusedTaps& F>
OZK_INLINE void fusedRow(const uint8_t* s, int w, int L, int R, const int16_t* p, const int16_t* m, int16_t* n,
                         int16_t* d, bool stream) {
    // Handles one pixel and is the only place where L and R are used. In a row of one pixel both
    // conditions hold and the pixel takes both outside values. The eight-lane loop must therefore
    // never cover x = 0 or x = w - 1.
    auto scalar = [&](int x) {
        const int l = x == 0 ? L : s[x - 1];
        const int r = x == w - 1 ? R : s[x + 1];
        // The sum has to be stored before the next line, which reads n[x] back as the lower row of
        // the column step.
        n[x] = int16_t(rowSum<F>(l, int(s[x]), r));
        // Without d this is a priming pass that only fills n. p and m are then not read, which is
        // why callers may pass nullptr for them.
        if (d) d[x] = int16_t(colSum<F>(int(p[x]), int(m[x]), int(n[x])));
    };
    // Runs without a check on w, so the row must have at least one pixel. It also moves x to 1,
    // where s + x - 1 is a valid address for the first block.
    scalar(0);
    int x = 1;
    // A block covers pixels x to x + 7 and needs the right neighbour s[x + 8], which must still be
    // inside the row. With w = 17 the block at 1 runs (9 <= 16), the one at 9 does not (17 <= 16
    // fails), and pixels 9 to 16 go to the scalar tail. The last pixel is always left to that
    // tail.
    for (; x + 8 <= w - 1; x += 8) {
        // Three overlapping loads, one pixel apart, give each lane its left, centre and right
        // pixel without any shuffling. Pixels are widened to 16 bits before the arithmetic, so the
        // negative taps work on signed lanes.
        const I16x8 v = rowSum<F>(I16x8(simd::load8As16(s + x - 1)), I16x8(simd::load8As16(s + x)), I16x8(simd::load8As16(s + x + 1)));
        simd::storeu(n + x, v.v);
        if (d) {
            // Uses v straight from the register as the lower row, while the two older rows are
            // loaded from the ring buffers.
            const __m128i o = colSum<F>(I16x8(simd::load8As16(p + x)), I16x8(simd::load8As16(m + x)), v).v;
            // A streaming store needs a 16-byte aligned address and faults without one. Blocks are
            // 16 bytes apart, so the alignment of d + 1 settles it for the whole row: either every
            // block is streamed or every block uses the unaligned store.
            if (stream && ((addressOf(d + x) & 15) == 0))
                simd::stream(d + x, o);
            else
                simd::storeu(d + x, o);
        }
    }
    // Finishes the pixels that do not fill a block, including the last one with its outside pixel
    // R. Its int arithmetic gives the same values as the lanes because nothing overflows 16 bits.
    for (; x < w; ++x) scalar(x);
}

// Kernel for wide rows with border mode E fixed at compile time. It reads srcRows source rows and
// writes srcRows - 1 output rows. The first source row only fills M, and P must already hold the
// row sums of the row above src when the call starts, because the first output reads it.
template <const FusedTaps& F, int E>
void fusedWide8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count, int32_t srcRows,
                    int32_t srcSkip, int32_t dstSkip, int32_t fitsInCache, int32_t value, int32_t border) {
    // count is the row width minus one; the full width is restored here and used for both the
    // pixel loop and the pointer steps.
    const int w = count + 1;
    // Outside pixels of the current row, left side in lr[0] and right side in lr[1]. Only the
    // first entry of each side is read here.
    uint8_t lr[2][2];
    FusedRing<int16_t> rs(ring);
    auto& [P, M, N] = rs;
    // Streaming stores bypass the cache, which pays off only when the data would not fit in it
    // anyway.
    const bool stream = fitsInCache == 0;
    const WideOutside<E, 1> outside(w, border);
    // The outside pixels are loaded anew for each source row, always before src moves on, so that
    // they belong to the row being summed.
    outside.load(src, uint8_t(value), lr[0], lr[1]);
    // Priming pass: no output row exists yet, since the row below is still unread.
    fusedRow<F>(src, w, lr[0][0], lr[1][0], nullptr, nullptr, M, nullptr, false);
    src += w + srcSkip;
    // Source row i completes output row i - 1: its sums go into N, while P and M hold the two rows
    // before it.
    for (int32_t i = 1; i < srcRows; ++i) {
        outside.load(src, uint8_t(value), lr[0], lr[1]);
        fusedRow<F>(src, w, lr[0][0], lr[1][0], P, M, N, dst, stream);
        src += w + srcSkip;
        // dstSkip counts bytes, not elements. With a width of 17 and a step of 20 elements it is
        // 6: 17 elements plus 6 bytes make 40 bytes, or 20 elements.
        dst = byteOffset(dst + w, dstSkip);
        // Must follow the output row, since it changes which buffer each role names. P, M and N
        // are bound by reference to rs, so they follow the rotation; bound to a copy, they would
        // keep naming the old rows.
        rs.advance();
    }
    // Streaming stores are weakly ordered. The fence puts them ahead of any store made after this
    // call, so that another thread told of the finished output finds the pixels there.
    if (stream) simd::fence();
    // Passes the rotated row order back to the caller's ring, so that a call continuing with the
    // next rows finds the right sums in P.
    rs.handBack(ring);
}

// Chooses between the wide kernel from the table and the narrow loop below. Both read rows + 1
// source rows, write rows output rows and leave the ring in the same state, so a caller need not
// know which one ran. The result is always 0. srcStep is in bytes and dstStep in int16_t elements.
template <const FusedTaps& F>
int32_t fused8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep, int16_t** ring,
                   uint8_t* work, int32_t anchor, int32_t width, int32_t rows, int32_t border, int32_t value,
                   int32_t fitsInCache) {
    const int w = width;
    // With anchor 1 the wide path starts at width 17, where 17 - 1 = 16; width 16 stays narrow.
    // With rows = 0 the narrow path runs, which only fills M and hands the ring back.
    if (w - anchor >= 16 && rows >= 1) {
        // F.number picks the taps and fixedBorderEntry(border) the border mode, so each table
        // entry has to match the F of this instantiation.
        const FusedWideKernel_8u16s f = fixedBorderKernelTable.fused8u16s[F.number][fixedBorderEntry(border)];
        // Steps become skips, the distance from the end of one row to the start of the next, with
        // the destination skip doubled to turn elements into bytes. The width goes in as w -
        // anchor and the kernel adds 1 back, so the two agree when anchor is 1. The fill value is
        // cut to its low byte: 300 becomes 44.
        f(src, dst, ring, w - anchor, rows + 1, srcStep - w, 2 * (dstStep - w), fitsInCache, value & 0xFF, border);
        return 0;
    }
    // Narrow rows: the outside pixels from the bordered work row.
    FusedRing<int16_t> rs(ring);
    auto& [P, M, N] = rs;
    // Builds the bordered copy of one row in work and takes only the two outside pixels from it;
    // the sums themselves read the source row. L and R are copied out as values because the next
    // row overwrites work.
    auto outside = [&](const uint8_t* s, int& L, int& R) {
        const int t = buildBorderRow3_8u_C1(s, work, w, 3, anchor, border, value);
        L = work[0];
        // For wider rows the position of the right pixel depends on the returned t, so the return
        // value must not be dropped.
        R = work[w == 1 ? 2 : t + 2];  // a one-pixel row: [left, s0, right]
    };
    int L, R;
    outside(src, L, R);
    // Fills M from the first source row, just as the wide kernel does, and leaves P as the caller
    // supplied it.
    fusedRow<F>(src, w, L, R, nullptr, nullptr, M, nullptr, false);
    // src moves before each use, so the pointer never goes beyond the last row read. With rows = 2
    // it reads source rows 0, 1 and 2 and writes two outputs.
    for (int32_t i = 1; i <= rows; ++i) {
        src += srcStep;
        outside(src, L, R);
        // Streaming is off on this path, whatever fitsInCache says, so no fence is needed at the
        // end.
        fusedRow<F>(src, w, L, R, P, M, N, dst, false);
        dst += dstStep;
        rs.advance();
    }
    rs.handBack(ring);
    return 0;
}

}  // namespace
}  // namespace fixed

// Lower row sum minus upper one. Flat rows of 10 above and 50 below give sums of 40 and 200, so
// the output is 160; brightness growing downwards is positive.
int32_t fused3x3SmoothDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                       int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                       int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsSmoothDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                      rows, border, value, fitsInCache);
}
// Takes its arguments in the order in which fused8u16s calls through f: count is the width minus
// one, srcRows includes the priming row, and both skips are in bytes. The other wide wrappers
// below share this layout, so one function pointer type fits them all.
void fused3x3SmoothDiffConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                            int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                            int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothDiff, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                     dstSkip, fits, value, border);
}
// The border mode arrives twice, as a template argument and as the run-time border, and
// WideOutside receives both.
void fused3x3SmoothDiffReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                             int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                             int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothDiff, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                      dstSkip, fits, value, border);
}
void fused3x3SmoothDiffWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                        int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                        int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothDiff, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip, dstSkip,
                                                                 fits, value, border);
}
void fused3x3SmoothDiffReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                           int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                           int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothDiff, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                    dstSkip, fits, value, border);
}
// With rows of 0 above and 255 below, the sums are 0 and 16 * 255 = 4080, which is the largest
// output this kernel gives.
int32_t fused3x3ScharrDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                       int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                       int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsScharrDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                      rows, border, value, fitsInCache);
}
void fused3x3ScharrDiffConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                            int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                            int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsScharrDiff, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                     dstSkip, fits, value, border);
}
void fused3x3ScharrDiffReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                             int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                             int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsScharrDiff, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                      dstSkip, fits, value, border);
}
void fused3x3ScharrDiffWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                        int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                        int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsScharrDiff, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip, dstSkip,
                                                                 fits, value, border);
}
void fused3x3ScharrDiffReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                           int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                           int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsScharrDiff, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                    dstSkip, fits, value, border);
}
// Computes left minus right in the lower row, less the same difference in the upper row. If only
// the lower left pixel is lit, at 100, the output is 100; if only the upper left one is, it is
// -100.
int32_t fused3x3NegDiffDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                        int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                        int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsNegDiffDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                       rows, border, value, fitsInCache);
}
void fused3x3NegDiffDiffConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                             int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                             int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffDiff, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                      dstSkip, fits, value, border);
}
void fused3x3NegDiffDiffReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                              int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                              int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffDiff, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                       dstSkip, fits, value, border);
}
void fused3x3NegDiffDiffWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                         int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                         int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffDiff, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip, dstSkip,
                                                                  fits, value, border);
}
void fused3x3NegDiffDiffReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                            int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                            int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffDiff, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                     dstSkip, fits, value, border);
}
// Positive where the left side is brighter. With 200 on the left and 50 on the right in all three
// rows, each row sum is 150 and the output is 150 + 300 + 150 = 600.
int32_t fused3x3NegDiffSmoothKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                          int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                          int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsNegDiffSmooth>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                         rows, border, value, fitsInCache);
}
void fused3x3NegDiffSmoothConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                               int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                               int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffSmooth, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                        dstSkip, fits, value, border);
}
void fused3x3NegDiffSmoothReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffSmooth, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                         dstSkip, fits, value, border);
}
void fused3x3NegDiffSmoothWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                           int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                           int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffSmooth, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip,
                                                                    dstSkip, fits, value, border);
}
void fused3x3NegDiffSmoothReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                              int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                              int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffSmooth, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                       dstSkip, fits, value, border);
}
// Positive where the right side is brighter: 200 on the left and 50 on the right in all three rows
// give -150 - 300 - 150 = -600.
int32_t fused3x3NegDiffNegSmoothKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                             int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                             int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsNegDiffNegSmooth>(src, srcStep, dst, dstStep, ring, workRow, anchor,
                                                            width, rows, border, value, fitsInCache);
}
void fused3x3NegDiffNegSmoothConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                  int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                  int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffNegSmooth, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                           dstSkip, fits, value, border);
}
void fused3x3NegDiffNegSmoothReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                   int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                   int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffNegSmooth, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                            dstSkip, fits, value, border);
}
void fused3x3NegDiffNegSmoothWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                              int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                              int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffNegSmooth, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip,
                                                                       dstSkip, fits, value, border);
}
void fused3x3NegDiffNegSmoothReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                 int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                 int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsNegDiffNegSmooth, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                          dstSkip, fits, value, border);
}
// Responds to curvature down the columns, not to slope. Flat rows of 10, 20 and 30 have sums 40,
// 80 and 120, and 40 - 160 + 120 = 0. A single bright row in the middle gives a negative output.
int32_t fused3x3SmoothSecondDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                             int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                             int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsSmoothSecondDiff>(src, srcStep, dst, dstStep, ring, workRow, anchor,
                                                            width, rows, border, value, fitsInCache);
}
void fused3x3SmoothSecondDiffConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                  int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                  int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothSecondDiff, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                           dstSkip, fits, value, border);
}
void fused3x3SmoothSecondDiffReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                   int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                   int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothSecondDiff, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                            dstSkip, fits, value, border);
}
void fused3x3SmoothSecondDiffWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                              int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                              int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothSecondDiff, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip,
                                                                       dstSkip, fits, value, border);
}
void fused3x3SmoothSecondDiffReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                 int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                 int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSmoothSecondDiff, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                          dstSkip, fits, value, border);
}
// Responds to curvature along the row. A centre column of 100 between zeros makes every row sum
// -200, so the output is -200 - 400 - 200 = -800, while an even left-to-right ramp gives 0.
int32_t fused3x3SecondDiffSmoothKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                             int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                             int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsSecondDiffSmooth>(src, srcStep, dst, dstStep, ring, workRow, anchor,
                                                            width, rows, border, value, fitsInCache);
}
void fused3x3SecondDiffSmoothConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                  int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                  int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSecondDiffSmooth, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                           dstSkip, fits, value, border);
}
void fused3x3SecondDiffSmoothReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                   int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                   int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSecondDiffSmooth, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                            dstSkip, fits, value, border);
}
void fused3x3SecondDiffSmoothWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                              int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                              int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSecondDiffSmooth, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip,
                                                                       dstSkip, fits, value, border);
}
void fused3x3SecondDiffSmoothReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                                 int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                                 int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsSecondDiffSmooth, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                          dstSkip, fits, value, border);
}
// Positive where the right side is brighter. With 50 on the left and 200 on the right in all three
// rows, each row sum is 150 and the output is 450 + 1500 + 450 = 2400.
int32_t fused3x3DiffScharrKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                       int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                       int32_t rows, int32_t border, int32_t value, int32_t fitsInCache) {
    return fixed::fused8u16s<fixed::kTapsDiffScharr>(src, srcStep, dst, dstStep, ring, workRow, anchor, width,
                                                      rows, border, value, fitsInCache);
}
void fused3x3DiffScharrConstantKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                            int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                            int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsDiffScharr, fixed::kConstant>(src, dst, ring, count, srcRows, srcSkip,
                                                                     dstSkip, fits, value, border);
}
void fused3x3DiffScharrReplicateKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                             int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                             int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsDiffScharr, fixed::kReplicate>(src, dst, ring, count, srcRows, srcSkip,
                                                                      dstSkip, fits, value, border);
}
void fused3x3DiffScharrWrapKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                        int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                        int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsDiffScharr, fixed::kWrap>(src, dst, ring, count, srcRows, srcSkip, dstSkip,
                                                                 fits, value, border);
}
void fused3x3DiffScharrReflectKernel_8u16s(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                           int32_t srcRows, int32_t srcSkip, int32_t dstSkip, int32_t fits,
                                           int32_t value, int32_t border) {
    fixed::fusedWide8u16s<fixed::kTapsDiffScharr, fixed::kReflect>(src, dst, ring, count, srcRows, srcSkip,
                                                                    dstSkip, fits, value, border);
}

}  // namespace ozk

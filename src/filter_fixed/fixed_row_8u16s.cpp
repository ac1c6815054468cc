// Fixed row kernels from 8u rows to 16s row sums. Every result is an exact integer well inside the
// 16-bit range, so the narrow path (element by element through a bordered work row) and the wide
// variants (eight 16-bit lanes per step, borders made in registers) give the same numbers.
#include <immintrin.h>

#include "filter_fixed/fixed_builders.h"
#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"

namespace ozk {
namespace fixed {
namespace {

// Turns rows of bytes into rows of 16-bit sums for the fixed three- and five-tap kernels. The
// general entry points go to row8u16s, which chooses by width: longer rows are sent through a
// kernel table to a wide function, shorter ones are computed element by element from a bordered
// work row and stored by storeScalar. The wide entry points further down pass through wide8u16s to
// wideRows and take a count and step remainder already worked out by their caller. Nothing is kept
// between calls except what is written to the output rows and the work row.
template <class K>
OZK_INLINE void storeScalar(int16_t* out, int16_t* out2, int x, int l2, int l1, int c, int r1, int r2) {
    // form takes the same five-element window for every kernel, two neighbours on each side of c.
    // The cast drops anything above 16 bits, so a new kernel must keep its sums within -32768 to
    // 32767 for all inputs of 0 to 255.
    out[x] = int16_t(K::form(l2, l1, c, r1, r2));
    // For a one-plane kernel this statement is discarded at compile time, so such a kernel needs
    // no form2 and out2 may be null. The second plane depends on the centre element alone, so it
    // needs no border.
    if constexpr (kTwoPlanes<K>) out2[x] = int16_t(K::form2(c));
}

// Binds a kernel and a border rule to the 8u to 16s lane type. stepRemainder is the distance from
// the end of one source row to the start of the next, not the full row step.
template <class K, int E>
int32_t wide8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount, int32_t stepRemainder,
                  int32_t planeOffsetBytes, int32_t value, int32_t border) {
    // The border value is cut to its low byte, because the borders are made of source elements:
    // 300 becomes 44 and -1 becomes 255.
    wideRows<K, E, Lanes8u16s>(src, rows, n, rowCount, stepRemainder, planeOffsetBytes, uint8_t(value), border);
    // The status is constant; no argument is checked and no failure is reported through it.
    return 0;
}

// Filters rowCount rows of width bytes. anchor must be the number of neighbours on one side, 1 for
// three taps and 2 for five, since the window layouts below take the centre from p[1] or p[2].
// workRow is scratch space supplied by the caller and is used by the narrow path alone.
template <class K>
int32_t row8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep, int32_t anchor,
                 int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    // As a compile-time constant, k lets the tests on it below be resolved per kernel. Any value
    // other than 3 is treated as five taps.
    constexpr int k = K::k;
    const int a = anchor;
    const int w = width;
    // The wide path needs at least 16 elements after the anchor is taken off, which is two steps
    // of eight lanes. With anchor 1 a width of 17 goes wide and 16 stays narrow; with anchor 2 the
    // limit is 18.
    if (w - a >= 16) {
        // The table column is worked out from border alone, without the tap count, so three- and
        // five-tap kernels share one column numbering. border itself is still passed along with
        // the call.
        const int e = fixedBorderEntry(border);
        // Two-plane kernels have their own table because their functions take one more argument.
        // laplacePlane_16s counts 16-bit elements, hence the factor 2 to get bytes. The count
        // passed is w - a, but the remainder is srcStep - w: width 640, anchor 1 and step 704 give
        // 639 and 64. The one-plane table is indexed by K::number first, so that number must match
        // the kernel's place in the table.
        if constexpr (kTwoPlanes<K>)
            fixedBorderKernelTable.laplace8u16s[e](src, rows, w - a, rowCount, srcStep - w, 2 * laplacePlane_16s(w),
                                                   value & 0xFF, border);
        else
            fixedBorderKernelTable.row8u16s[K::number][e](src, rows, w - a, rowCount, srcStep - w, value & 0xFF,
                                                          border);
        // The wide function has already handled all rowCount rows, so the loop below must not run.
        // workRow has not been touched in this case.
        return 0;
    }
    // Here src moves by the full step, since the body leaves it at the start of the row. A
    // rowCount of zero or less writes nothing.
    for (int32_t i = 0; i < rowCount; ++i, src += srcStep) {
        int16_t* out = rows[i];
        // The offset is in elements here, because it is added to an int16_t pointer; the same
        // distance is doubled for the wide functions, which take bytes.
        int16_t* out2 = kTwoPlanes<K> ? out + laplacePlane_16s(w) : nullptr;
        // Rebuilds the work row for this source row, so one scratch row serves the whole call. The
        // left windows start at workRow[0]; the returned q is where the windows for the right end
        // start. Both border sections must be complete before any element is computed.
        const int q = k == 3 ? buildBorderRow3_8u_C1(src, workRow, w, k, a, border, value)
                             : buildBorderRow5_8u_C1(src, workRow, w, k, a, border, value);
        // p points at the leftmost tap of the window, not at its centre. The same lambda therefore
        // serves the work row and the source row, as long as the caller steps back by the anchor
        // first.
        auto fromWork = [&](const uint8_t* p, int x) {
            // A three-tap window has no outer neighbours, so the centre p[1] fills both outer
            // slots. Reading p[3] or p[4] here instead would go past the three elements that the
            // window is sure to have.
            if constexpr (k == 3)
                storeScalar<K>(out, out2, x, p[1], p[0], p[1], p[2], p[1]);
            else
                storeScalar<K>(out, out2, x, p[0], p[1], p[2], p[3], p[4]);
        };
        // A row shorter than the anchor has fewer left elements than the anchor asks for. With
        // width 1 and anchor 2 the head is 1, so out[1] is not written.
        const int head = w < a ? w : a;
        // The window of element x starts at workRow[x], which puts the centre of element 0 at
        // workRow[anchor]. With five taps and a head of 2 this reads workRow[0] to workRow[5].
        for (int x = 0; x < head; ++x) fromWork(workRow + x, x);
        // Inner elements read the source directly, as their whole window lies inside the row. For
        // width 10 and anchor 2, x runs from 2 to 7 and the windows span src[0] to src[9]. For a
        // width of at most twice the anchor the loop is empty.
        for (int x = a; x < w - a; ++x) fromWork(src + x - a, x);
        // The tail takes what the head has left over, so no element is computed twice. For width 3
        // and anchor 2 the head covers 0 and 1, the inner loop is empty and e is 1, which leaves
        // element 2. For width 1 and anchor 2 e is -1 and the next loop does not run.
        const int e = a < w - a ? a : w - a;
        // The windows follow one another from workRow + q while the output index ends at w - 1.
        // The last window ends at workRow[q + e + k - 2], so the work row must be filled at least
        // that far.
        for (int j = 0; j < e; ++j) fromWork(workRow + q + j, w - e + j);
    }
    return 0;
}

}  // namespace
}  // namespace fixed

// The general entry points take border before value, while the wide ones further down take value
// before border. Both are int32_t, so arguments in the wrong order compile without complaint.
int32_t rowDiff3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                             int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Diff3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// These named functions are the way in from other source files: row8u16s sits in an unnamed
// namespace and cannot be reached from outside this one.
int32_t rowScharr3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Scharr3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
int32_t rowNegDiff3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::NegDiff3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// The five-tap kernel goes through the same code as the three-tap ones, but the caller must pass
// anchor 2 and a work row with room for two border elements per side and the wider windows.
int32_t rowNegDiff5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::NegDiff5>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// srcStep is in bytes, which for 8u input is the same as elements. It must be the full distance
// between row starts; the remainder for the wide path is derived from it.
int32_t rowSecondDiff3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                   int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::SecondDiff3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
int32_t rowSecondDiff5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                   int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::SecondDiff5>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// rows must hold rowCount valid pointers, each with room for width 16-bit results. The output
// pointers are looked up per row, so no output step is needed.
int32_t rowSmooth3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Smooth3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
int32_t rowSmooth5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Smooth5>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// The choice between the narrow and the wide path is made once per call from the width, so all
// rows of one call take the same path.
int32_t rowBox3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                            int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Box3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
int32_t rowBox5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                            int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Box5>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// Has the same signature as the one-plane kernels because the place of the second plane is derived
// from the width. Each output row therefore needs room for laplacePlane_16s(width) + width
// elements, not just width.
int32_t rowLaplace3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    return fixed::row8u16s<fixed::Laplace3>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value);
}
// First of the wide entry points. They take no work row and no anchor: n is the width less the
// anchor, as row8u16s passes it, and stepRemainder is the step less the full width. Subtracting n
// from the step instead would shift every row after the first by the anchor.
int32_t rowDiff3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                     int32_t stepRemainder, int32_t value, int32_t border) {
    // The template argument 0 fixes the constant rule at compile time; the run-time border is
    // passed on beside it and is not compared with it here.
    return fixed::wide8u16s<fixed::Diff3, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The argument list is the one row8u16s uses for its one-plane table call, in the same order.
// Changing it in one function means changing it in all that share the table's pointer type.
int32_t rowDiff3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Diff3, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The count is not checked against a minimum here. row8u16s goes wide only with n of 16 or more,
// and a direct caller should keep to the same limit.
int32_t rowDiff3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                 int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Diff3, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowDiff3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Diff3, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The kernel type is the only thing that changes from the group above; border rules 0 to 3 follow
// in the same order.
int32_t rowScharr3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Scharr3, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowScharr3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Scharr3, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowScharr3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Scharr3, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowScharr3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Scharr3, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// value arrives as int32_t and is cut to a byte inside wide8u16s, so a direct caller gets the same
// reduction as one coming through row8u16s, which masks it first.
int32_t rowNegDiff3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff3, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowNegDiff3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                         int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff3, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowNegDiff3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff3, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowNegDiff3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff3, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The count for a five-tap kernel is the width less 2, not less 1, because its anchor is 2: a
// width of 18 gives the 16 elements that row8u16s asks for before it goes wide.
int32_t rowNegDiff5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff5, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowNegDiff5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                         int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff5, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowNegDiff5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff5, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowNegDiff5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff5, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// A separate rule for five taps, where two elements are needed beyond each end. For a row starting
// 10 20 30, mirroring with the edge repeated puts 20 10 before it, and mirroring around the edge
// puts 30 20.
int32_t rowNegDiff5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                           int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::NegDiff5, 4>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// stepRemainder is 0 when the source rows are packed without padding, since the next row then
// starts right after the last element of the previous one.
int32_t rowSecondDiff3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                           int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff3, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                            int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff3, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff3, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff3, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The five-tap second difference follows the same numbering as the other five-tap kernels, 0 to 4,
// so the rule digit can be checked against the function name in the same way.
int32_t rowSecondDiff5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                           int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff5, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                            int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff5, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff5, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff5, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSecondDiff5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                              int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::SecondDiff5, 4>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// Narrow and wide results have to stay equal, because the width alone decides which path a row
// takes. A change to a kernel's scalar form needs the same change in its vector form.
int32_t rowSmooth3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth3, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSmooth3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth3, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSmooth3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth3, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSmooth3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth3, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The instance is chosen by a type and a number, so a mismatch between this name and its template
// arguments is not caught by the compiler; a test per function is the way to notice it.
int32_t rowSmooth5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth5, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSmooth5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth5, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSmooth5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth5, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowSmooth5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth5, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// Rule 4 differs from rule 3 in which source elements are mirrored and not in how they are
// weighted, so results away from the row ends are the same for both.
int32_t rowSmooth5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Smooth5, 4>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// Sums are stored as they are, with no division, in keeping with the exact integer results of this
// path; any scaling is left to later steps.
int32_t rowBox3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box3, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                     int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box3, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box3, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box3, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// Adding a border rule for a kernel means a new function here and a matching table entry, since
// row8u16s reaches the wide functions through the table and not by name.
int32_t rowBox5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box5, 0>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                     int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box5, 1>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box5, 2>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box5, 3>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
int32_t rowBox5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border) {
    return fixed::wide8u16s<fixed::Box5, 4>(src, rows, n, rowCount, stepRemainder, 0, value, border);
}
// The wide Laplacian takes the plane offset from its caller in bytes, unlike its general entry
// point, which derives it. Since int16_t has two bytes, a plane 32 elements further on is given as
// 64.
int32_t rowLaplace3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                        int32_t border) {
    // The offset fills the place where the one-plane functions pass 0. A 0 here would put the
    // second plane on top of the first.
    return fixed::wide8u16s<fixed::Laplace3, 0>(src, rows, n, rowCount, stepRemainder, planeOffsetBytes, value,
                                                border);
}
int32_t rowLaplace3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                         int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                         int32_t border) {
    return fixed::wide8u16s<fixed::Laplace3, 1>(src, rows, n, rowCount, stepRemainder, planeOffsetBytes, value,
                                                border);
}
// With the extra argument this signature no longer fits the one-plane table, which is why row8u16s
// looks these functions up in a table of their own, indexed by the border column alone.
int32_t rowLaplace3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                    int32_t border) {
    return fixed::wide8u16s<fixed::Laplace3, 2>(src, rows, n, rowCount, stepRemainder, planeOffsetBytes, value,
                                                border);
}
// planeOffsetBytes, value and border are three int32_t arguments in a row, so their order is not
// protected by the type system and has to be checked at each call.
int32_t rowLaplace3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                       int32_t border) {
    return fixed::wide8u16s<fixed::Laplace3, 3>(src, rows, n, rowCount, stepRemainder, planeOffsetBytes, value,
                                                border);
}

}  // namespace ozk

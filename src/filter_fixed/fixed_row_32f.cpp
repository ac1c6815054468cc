// Fixed row kernels for 32f rows: narrow rows element by element in double precision (rounded once
// when stored); wide rows go to the vector variants with built-in borders (fixed_row_32f_wide.h).
#include <immintrin.h>

#include "filter_fixed/fixed_builders.h"
#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"
#include "frame/saturate.h"

namespace ozk {
namespace fixed {
namespace {

// Widens the K::k floats at p to double, so K::narrow works in double and the cast to float is the
// only rounding. In float 16777216 + 1 gives 16777216 again; here 16777217 survives until the
// cast. Entries of d from K::k on stay unset, so K::narrow may read only the first K::k.
template <class K>
OZK_INLINE float narrowValue(const float* p) {
    double d[5];
    for (int j = 0; j < K::k; ++j) d[j] = p[j];
    return float(K::narrow(d));
}

// Writes output x from the window starting at p, which is p[0] to p[K::k - 1] and not centred on
// p. For a two-plane K the second value comes from the middle pixel p[1] alone, its neighbours
// being passed as zeros. Otherwise out2 is never touched and may be null.
template <class K>
OZK_INLINE void narrowStore(const float* p, float* out, float* out2, int x) {
    out[x] = narrowValue<K>(p);
    if constexpr (kTwoPlanes<K>) {
        const double c = p[1];
        const double d[3] = {0, c, 0};
        out2[x] = float(K::narrow2(d));
    }
}

// The row kernel: narrow rows here, wide rows through the border-kernel table.
template <class K>
void row32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor, int32_t width,
            int32_t rowCount, int32_t border, float value) {
    constexpr int k = K::k;
    const int w = width;
    // The limit also picks the arithmetic: rows up to it are summed in double, wider ones by the
    // vector variants, so moving it can change the low bits of results.
    if (w > K::limit32f) {
        // Several border rules may share one table entry, so the kernel gets the raw border as
        // well as being chosen by e.
        const int e = fixedBorderEntry(border);
        // Bytes from the end of one source row to the start of the next. srcStep counts floats: a
        // step of 100 with width 90 gives 40.
        const int32_t gap = (srcStep - width) * 4;
        if constexpr (kTwoPlanes<K>)
            fixedBorderKernelTable.laplace32f[e](src, rows, width - anchor, rowCount, gap, laplacePlane_32f(width) * 4,
                                                 value, border);
        else
            fixedBorderKernelTable.row32f[K::number][e](src, rows, width - anchor, rowCount, gap, value, border);
        return;
    }
    // Rounding up can skip the first bytes of scratch, so its size must allow for that on top of
    // the border pixels.
    float* work = alignUpAs<float>(scratch, 16);
    const int a = anchor;
    for (int32_t i = 0; i < rowCount; ++i, src += srcStep) {
        float* out = rows[i];
        float* out2 = kTwoPlanes<K> ? out + laplacePlane_32f(width) : nullptr;
        // Index in work of the first window for the right edge; the left edge windows start at
        // work[0].
        int b;
        if constexpr (k == 3)
            b = buildFixedBorderRow3_32f_C1(src, work, w, k, a, border, value);
        else
            b = buildFixedBorderRow5_32f_C1(src, work, w, k, a, border, value);
        // With w = 10, k = 3, a = 1, x = 0 comes from work, 1 to 8 straight from src and 9 from
        // work + b. The min keeps a row shorter than the anchor from being overrun.
        const int head = w < a ? w : a;
        for (int x = 0; x < head; ++x) narrowStore<K>(work + x, out, out2, x);
        // Windows start at src[0] to src[w - k], so no read leaves the row. Outputs are stored
        // while later windows still need earlier pixels, so out must not overlap src.
        for (int x = a; x <= w - k + a; ++x) narrowStore<K>(src + x - a, out, out2, x);
        // The max keeps the tail from rewriting head pixels when no window fits: w = 3, k = 5, a =
        // 2 gives head 0 and 1, an empty middle, and a tail from 2 rather than 1.
        const int tail0 = (w - k + 1 + a) > a ? (w - k + 1 + a) : a;
        for (int x = tail0, j = 0; x < w; ++x, ++j) narrowStore<K>(work + b + j, out, out2, x);
    }
}

}  // namespace
}  // namespace fixed

// The entry points below share this signature and differ only in the tap type, which fixes the
// window length, the narrow limit and the table row. srcStep is in floats, and rows holds one
// output pointer for each of the rowCount rows.
void rowDiff3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                        int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Diff3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowScharr3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                          int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Scharr3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowNegDiff3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                           int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::NegDiff3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowNegDiff5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                           int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::NegDiff5>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowSecondDiff3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                              int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::SecondDiff3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowSecondDiff5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                              int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::SecondDiff5>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowSmooth3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                          int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Smooth3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowSmooth5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                          int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Smooth5>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowBox3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                       int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Box3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
void rowBox5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                       int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Box5>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}
// Produces two planes per row, the second starting laplacePlane_32f(width) floats after rows[i],
// so each output row needs room for that offset plus width floats.
void rowLaplace3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                           int32_t width, int32_t rowCount, int32_t border, float value) {
    fixed::row32f<fixed::Laplace3>(src, rows, scratch, srcStep, anchor, width, rowCount, border, value);
}

}  // namespace ozk

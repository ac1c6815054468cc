// Rectangular max/min filters end to end: every export and the 16-bit filters against the
// rectangle reference with the work buffer of exactly the queried size against a guard page and
// the destination inside a padded plane, the window fitting, the check order and the sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>
#include <type_traits>
#include <string>
#include <vector>

#include "minmax/kernels.h"
#include "ozkcv.h"
#include "reference.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/guarded.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace ozktest;

// The parameters run in pairs: source and its step in bytes, destination and its step, then ROI,
// mask, anchor and work buffer. Exports and the 16-bit functions of namespace ozk share this
// shape, so one runner serves both. The size query sees only the ROI width, so a buffer sized by
// it has to do for an ROI of any height.
template <class T>
using Filter = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, OzkRoiSize, OzkPixelPos, uint8_t*);
using SizeQuery = OzkResult (*)(int32_t, OzkRoiSize, int32_t*);

// One filter with what is needed to judge it. Nothing ties the members together: isMax only steers
// the reference, and ch only the planes and the reference, so a wrong value shows up as a pixel
// mismatch and not as an error.
template <class T>
struct FilterCase {
    std::string name;
    Filter<T> filter;
    SizeQuery size;
    int ch;
    bool isMax;
};

// One query sizes the buffer for the 16-bit filters of both signs and both operations; the wrapper
// gives it a name that fits a FilterCase.
OzkResult size16(int32_t w, OzkRoiSize m, int32_t* p) { return ozk::filterMaxGetBufferSize_16s_C1R(w, m, p); }

// Runs one call on fresh random pixels and checks the result code, then the pixels, then the bytes
// around the destination. It returns an AssertionResult instead of asserting, so the caller's
// ASSERT_TRUE stops its loops at the first failure, with the geometry in the message. The mask,
// anchor and ROI must be valid, since a refused call counts as a failure.
template <class T>
::testing::AssertionResult runFilter(const FilterCase<T>& c, int W, int H, OzkRoiSize mask, OzkPixelPos anchor,
                                     Rng& rng, T (*draw)(Rng&) = sample<T>) {
    GuardedImage<T> src(W, H, c.ch, c.ch, 1), dst(W, H, c.ch, 2 * c.ch, 1, 3 * int(sizeof(T)));
    src.fillRoi([&](int, int, int) { return draw(rng); });
    // The reference is computed from a copy of the source before the filter runs, so a filter that
    // damaged its source could not change what is expected of it.
    const std::vector<T> want = refRect(src.roiCopy(), W, H, c.ch, mask.width, mask.height, anchor.x, anchor.y, c.isMax);
    int32_t bytes = 0;
    if (c.size(W, mask, &bytes) != ozkResultNoError) return ::testing::AssertionFailure() << "size query failed";
    // The allocation is exactly what the query reported, so a filter that reaches past that size
    // hits the guard instead of passing unnoticed.
    GuardedBuffer buf(std::size_t(bytes), Guard::After);
    const OzkResult r = c.filter(src.roi(), src.step(), dst.roi(), dst.step(), {W, H}, mask, anchor, buf.data());
    if (r != ozkResultNoError) return ::testing::AssertionFailure() << "result " << r;
    // This compares values, not bits: -0 equals 0, and a NaN would differ even from itself. The
    // draw function must therefore give no NaN; the tests that care about NaN or signed zeros use
    // sameBits instead.
    if (dst.roiCopy() != want)
        return ::testing::AssertionFailure() << "W=" << W << " H=" << H << " mask " << mask.width << "x" << mask.height
                                             << " anchor " << anchor.x << "," << anchor.y;
    if (!dst.outsideUnchanged()) return ::testing::AssertionFailure() << "outside written W=" << W << " H=" << H;
    return ::testing::AssertionSuccess();
}

// Crosses 9 ROIs, 15 masks and 4 anchors, 540 runs for a case. One generator with a fixed seed
// feeds them all, so the pixels of a run depend on the runs before it: to reproduce a failure,
// keep the order of the lists.
template <class T>
void checkFilters(const std::vector<FilterCase<T>>& cases) {
    Rng rng(31);
    // Single pixels, rows and columns make most masks larger than the ROI. For one-channel floats
    // 64x64 is exactly 0x4000 bytes (64 x 64 x 4 = 16384) and 65x64 is just past it, which puts a
    // run on both sides of the small-image limit the tests below refer to.
    const std::vector<OzkRoiSize> rois = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {10, 10}, {33, 17}, {64, 64}, {65, 64}, {70, 23}};
    const std::vector<OzkRoiSize> masks = {{1, 1}, {2, 2}, {3, 3}, {5, 5}, {7, 3}, {3, 7}, {8, 1},  {10, 6},
                                           {12, 5}, {14, 2}, {15, 15}, {16, 4}, {20, 9}, {31, 2}, {50, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window of pixel x covers x - anchor.x to x - anchor.x + width - 1, and rows
        // likewise. The four anchors make it reach right and down, both ways, left and up, and
        // left and down, so each image edge cuts it in some run. For a 1x1 mask all four are the
        // same anchor.
        for (const OzkRoiSize roi : rois)
            for (const OzkRoiSize m : masks)
                for (const OzkPixelPos a : {OzkPixelPos{0, 0}, OzkPixelPos{m.width / 2, m.height / 2},
                                            OzkPixelPos{m.width - 1, m.height - 1}, OzkPixelPos{m.width - 1, 0}})
                    ASSERT_TRUE(runFilter(c, roi.width, roi.height, m, a, rng));
    }
}

TEST(MinMaxRectFilter, Exports8u) {
    // Each export is paired with the query of its own operation, type and channel count, so the
    // guard also shows a query that asks for less than its filter uses.
    checkFilters<uint8_t>({
        {"max 8u C1", ozkiFilterMaxBorderReplicate_8u_C1R, ozkiFilterMaxGetBufferSize_8u_C1R, 1, true},
        {"min 8u C1", ozkiFilterMinBorderReplicate_8u_C1R, ozkiFilterMinGetBufferSize_8u_C1R, 1, false},
        {"max 8u C3", ozkiFilterMaxBorderReplicate_8u_C3R, ozkiFilterMaxGetBufferSize_8u_C3R, 3, true},
        {"min 8u C3", ozkiFilterMinBorderReplicate_8u_C3R, ozkiFilterMinGetBufferSize_8u_C3R, 3, false},
        {"max 8u C4", ozkiFilterMaxBorderReplicate_8u_C4R, ozkiFilterMaxGetBufferSize_8u_C4R, 4, true},
        {"min 8u C4", ozkiFilterMinBorderReplicate_8u_C4R, ozkiFilterMinGetBufferSize_8u_C4R, 4, false},
    });
}

TEST(MinMaxRectFilter, Exports32f) {
    checkFilters<float>({
        {"max 32f C1", ozkiFilterMaxBorderReplicate_32f_C1R, ozkiFilterMaxGetBufferSize_32f_C1R, 1, true},
        {"min 32f C1", ozkiFilterMinBorderReplicate_32f_C1R, ozkiFilterMinGetBufferSize_32f_C1R, 1, false},
        {"max 32f C3", ozkiFilterMaxBorderReplicate_32f_C3R, ozkiFilterMaxGetBufferSize_32f_C3R, 3, true},
        {"min 32f C3", ozkiFilterMinBorderReplicate_32f_C3R, ozkiFilterMinGetBufferSize_32f_C3R, 3, false},
        {"max 32f C4", ozkiFilterMaxBorderReplicate_32f_C4R, ozkiFilterMaxGetBufferSize_32f_C4R, 4, true},
        {"min 32f C4", ozkiFilterMinBorderReplicate_32f_C4R, ozkiFilterMinGetBufferSize_32f_C4R, 4, false},
    });
}

// Square 3 x 3 and 5 x 5 windows on rows wide enough for two vectors of windows take a one-pass
// route beside the kernels. Widths step across the smallest such row (and the rows where the last
// vector of windows overlaps the one before), heights give odd and even pair counts, and every
// anchor moves the cut rows and columns; 32f samples include both infinities. A small cache
// answer makes every plane large, so the pair rows also go out through non-temporal stores.
template <class T>
T sampleWithInfinities(Rng& rng) {
    // Integer types have no infinity, and numeric_limits gives 0 for them, so this branch is
    // compiled for floating-point types only.
    if constexpr (std::is_floating_point_v<T>) {
        // The range is inclusive, so each infinity comes up about once in 20 samples. A 3x3 window
        // then holds a given infinity with a chance of 1 - 0.95^9, about 37 percent, and a 5x5
        // window about 72 percent: planes show finite and infinite results side by side.
        const int k = rng.uniformInt(0, 19);
        if (k == 0) return std::numeric_limits<T>::infinity();
        if (k == 1) return -std::numeric_limits<T>::infinity();
    }
    return sample<T>(rng);
}

// Each case makes 692 runs: 5 widths x 4 heights x 9 anchors for 3x3, the same widths and heights
// x 25 anchors for 5x5, and 12 streamed 3x3 runs at the end.
template <class T>
void checkSquareWindows(const std::vector<FilterCase<T>>& cases) {
    Rng rng(57);
    // Elements of one vector: 8 floats, but 16 bytes' worth for the integer types, so 16 for 8u
    // and 8 for 16-bit.
    constexpr int lanes = std::is_same_v<T, float> ? 8 : 16 / int(sizeof(T));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int h : {3, 5}) {
            // In this loop the 3x3 windows run with a huge cache answer, so with ordinary stores,
            // and the 5x5 windows with a tiny one. The 3x3 windows get their streamed runs after
            // the loop, where the tiny answer is set again for them.
            CacheScope cache(h == 3 ? 1 << 30 : 16);
            // The narrowest row whose uncut windows fill two vectors: the element count is rounded
            // up to whole pixels, then h - 1 pixels are added for the windows the edges cut. For
            // 8u C3 and h = 3 that is (32 + 2) / 3 + 2 = 13 pixels: 11 windows of 3 channels make
            // 33 elements, while 12 pixels give only 30. The widths tried are then 12, 13, 14, 19
            // and 41.
            const int narrowest = (2 * lanes + c.ch - 1) / c.ch + h - 1;
            for (int W : {narrowest - 1, narrowest, narrowest + 1, narrowest + lanes / c.ch + 1, 3 * narrowest + 2})
                for (int H : {2 * h, 2 * h + 1, 2 * h + 2, 19})
                    for (int ax = 0; ax < h; ++ax)
                        for (int ay = 0; ay < h; ++ay)
                            ASSERT_TRUE(runFilter(c, W, H, {h, h}, {ax, ay}, rng, sampleWithInfinities<T>));
        }
        // The streaming 3 x 3 pass on its own: rows at every offset from the vector width.
        CacheScope cache(16);
        for (int W : {35, 41, 52, 77})
            for (int ax = 0; ax < 3; ++ax) ASSERT_TRUE(runFilter(c, W, 13, {3, 3}, {ax, 1}, rng, sampleWithInfinities<T>));
    }
}

TEST(MinMaxRectFilter, SquareWindows) {
    // An ASSERT inside a helper returns from that helper only, so after a failure here the float
    // and 16-bit calls below still run and report on their own.
    checkSquareWindows<uint8_t>({
        {"max 8u C1", ozkiFilterMaxBorderReplicate_8u_C1R, ozkiFilterMaxGetBufferSize_8u_C1R, 1, true},
        {"min 8u C3", ozkiFilterMinBorderReplicate_8u_C3R, ozkiFilterMinGetBufferSize_8u_C3R, 3, false},
        {"max 8u C4", ozkiFilterMaxBorderReplicate_8u_C4R, ozkiFilterMaxGetBufferSize_8u_C4R, 4, true},
        {"min 8u C1", ozkiFilterMinBorderReplicate_8u_C1R, ozkiFilterMinGetBufferSize_8u_C1R, 1, false},
    });
    checkSquareWindows<float>({
        {"min 32f C1", ozkiFilterMinBorderReplicate_32f_C1R, ozkiFilterMinGetBufferSize_32f_C1R, 1, false},
        {"max 32f C3", ozkiFilterMaxBorderReplicate_32f_C3R, ozkiFilterMaxGetBufferSize_32f_C3R, 3, true},
        {"min 32f C4", ozkiFilterMinBorderReplicate_32f_C4R, ozkiFilterMinGetBufferSize_32f_C4R, 4, false},
        {"max 32f C1", ozkiFilterMaxBorderReplicate_32f_C1R, ozkiFilterMaxGetBufferSize_32f_C1R, 1, true},
    });
    checkSquareWindows<int16_t>({{"max 16s", ozk::filterMaxBorderReplicate_16s_C1R, size16, 1, true}});
    checkSquareWindows<uint16_t>({{"min 16u", ozk::filterMinBorderReplicate_16u_C1R, size16, 1, false}});
}

// Other 32f windows of heights 3 and 5 take a one-pass route with the row windows from stack rows
// of column extremes, in chunks of 1024 elements. Widths step across the narrowest such row, across
// a chunk boundary and onto a last chunk of fewer than eight windows; a small cache answer sends
// the pairs out through non-temporal stores. Small one-channel images keep the kernels, whose
// widened members start from the largest finite value: they take no infinities here.
TEST(MinMaxRectFilter, RectangularWindows32f) {
    // Only the first case has one channel, so it alone can fall under the small-image limit below
    // and be fed samples without infinities.
    const std::vector<FilterCase<float>> cases = {
        {"min 32f C1", ozkiFilterMinBorderReplicate_32f_C1R, ozkiFilterMinGetBufferSize_32f_C1R, 1, false},
        {"max 32f C3", ozkiFilterMaxBorderReplicate_32f_C3R, ozkiFilterMaxGetBufferSize_32f_C3R, 3, true},
        {"min 32f C3", ozkiFilterMinBorderReplicate_32f_C3R, ozkiFilterMinGetBufferSize_32f_C3R, 3, false},
        {"max 32f C4", ozkiFilterMaxBorderReplicate_32f_C4R, ozkiFilterMaxGetBufferSize_32f_C4R, 4, true},
    };
    // All heights are 3 or 5, and the 3x3 and 5x5 squares are left out because the square test
    // covers them. Width 1 leaves only the column extremes to compute.
    const OzkRoiSize masks[] = {{7, 5}, {2, 3}, {4, 5}, {9, 3}, {15, 5}, {3, 5}, {5, 3}, {8, 5}, {12, 3}, {1, 3}, {1, 5}};
    Rng rng(58);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const OzkRoiSize m : masks) {
            // Two conditions set the narrowest row: 16 elements of uncut windows, and a row at
            // least twice as wide as the mask. With a 7x5 mask the first decides for one channel
            // (16 + 6 = 22 against 14) and the second for three (6 + 6 = 12 against 14).
            const int narrowest = std::max((16 + c.ch - 1) / c.ch + m.width - 1, 2 * m.width);
            // 1024 + 5 interior elements: a last chunk of five windows.
            const int shortLast = (1029 + (m.width - 1) * c.ch + c.ch - 1) / c.ch;
            // For one channel and a 7x5 mask the widths are 21, 22, 25, 1100 and 1035. The 1035
            // pixels leave 1029 uncut windows, a full chunk of 1024 and then 5.
            for (int W : {narrowest - 1, narrowest, narrowest + 3, 1100 / c.ch, shortLast}) {
                for (int H : {2 * m.height, 2 * m.height + 1, 19, 200}) {
                    if (H == 200 && (c.ch != 1 || W >= 100)) continue;  // a one-channel image past 0x4000 bytes
                    // Worked out for each image because 200 rows alone do not pass the limit: 21
                    // floats a row give 21 x 4 x 200 = 16800 bytes, past 16384, but the 16 floats
                    // of the narrowest row for a mask of width 1 give 12800 and still count as
                    // small.
                    const bool small = c.ch == 1 && W * 4 * H <= 0x4000;
                    // An anchor has to lie inside the mask, or the filter answers
                    // ozkResultBadAnchor. The last entry therefore falls back from 1 to 0 for
                    // masks one pixel wide.
                    for (OzkPixelPos a : {OzkPixelPos{0, 0}, OzkPixelPos{m.width - 1, m.height - 1},
                                          OzkPixelPos{m.width / 2, m.height / 2}, OzkPixelPos{m.width > 1 ? 1 : 0, 0}}) {
                        ASSERT_TRUE(runFilter(c, W, H, m, a, rng, small ? sample<float> : sampleWithInfinities<float>));
                    }
                }
            }
            // The tiny cache answer lasts to the end of this mask's iteration, so it covers the
            // two widths below and not the loop above.
            CacheScope cache(16);
            for (int W : {41, 77}) ASSERT_TRUE(runFilter(c, W, 13, m, {m.width / 2, 1}, rng, sampleWithInfinities<float>));
        }
    }
}

// With NaN and -0 in some rows the order of the operands decides the result: the filter gives the
// bits of the row and column kernels of its slots, run directly, on every row.
TEST(MinMaxRectFilter, SquareWindowsKeepTheKernelOrder32f) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Both signs of NaN and of zero are here because the final comparison is of bits: a kernel
    // that returned its other operand on a tie or a NaN would leave a different sign.
    const float specials[] = {nan, -0.0f, 0.0f, inf, -inf, -nan};
    // The max query also sizes the buffer of the min filter. The row tables are indexed by mask
    // width, and the column tables used further down by mask height.
    struct Layout {
        int ch;
        Filter<float> max, min;
        SizeQuery size;
        const ozk::MinMaxRowKernel<float>*maxRows, *minRows;
    };
    const Layout layouts[] = {
        {1, ozkiFilterMaxBorderReplicate_32f_C1R, ozkiFilterMinBorderReplicate_32f_C1R,
         ozkiFilterMaxGetBufferSize_32f_C1R, ozk::rowMaxKernelTable_32f_C1, ozk::rowMinKernelTable_32f_C1},
        {3, ozkiFilterMaxBorderReplicate_32f_C3R, ozkiFilterMinBorderReplicate_32f_C3R,
         ozkiFilterMaxGetBufferSize_32f_C3R, ozk::rowMaxKernelTable_32f_C3, ozk::rowMinKernelTable_32f_C3},
        {4, ozkiFilterMaxBorderReplicate_32f_C4R, ozkiFilterMinBorderReplicate_32f_C4R,
         ozkiFilterMaxGetBufferSize_32f_C4R, ozk::rowMaxKernelTable_32f_C4, ozk::rowMinKernelTable_32f_C4},
    };
    Rng rng(91);
    // With one channel the plane takes 67 x 4 x 75 = 20100 bytes against a limit of 16384. If
    // these sizes shrink below it, the filter may use other row kernels than the ones the expected
    // plane is built with.
    const int W = 67, H = 75;  // more than 0x4000 bytes: the ordinary row tables
    for (const Layout& l : layouts) {
        const int E = W * l.ch;
        for (const OzkRoiSize m : {OzkRoiSize{3, 3}, OzkRoiSize{5, 5}, OzkRoiSize{7, 5}, OzkRoiSize{4, 3}}) {
            const int w = m.width, h = m.height;
            for (int isMax = 0; isMax < 2; ++isMax) {
                for (OzkPixelPos a : {OzkPixelPos{0, 0}, OzkPixelPos{1, h - 1}, OzkPixelPos{w - 1, 1}}) {
                    SCOPED_TRACE(::testing::Message() << "C" << l.ch << " mask " << w << "x" << h << " max " << isMax
                                                      << " anchor " << a.x << "," << a.y);
                    // Specials in a few rows only (among them the first and last), so both the
                    // one-pass pairs and the kernel-order pairs run.
                    std::vector<float> src(std::size_t(E) * H);
                    // Nine small integer values make ties common, so the extremes often meet equal
                    // operands, and the zeros drawn here are +0 that can meet the -0 among the
                    // specials.
                    for (float& v : src) v = float(rng.uniformInt(-4, 4));
                    for (int y : {0, 9, 10, 31, 50, H - 1})
                        for (int i = 0; i < 12; ++i)
                            src[std::size_t(y) * E + rng.uniformInt(0, E - 1)] = specials[rng.uniformInt(0, 5)];
                    int32_t bytes = 0;
                    ASSERT_EQ(ozkResultNoError, l.size(W, m, &bytes));
                    GuardedBuffer buf(std::size_t(bytes), Guard::After);
                    std::vector<float> got(src.size()), want(src.size());
                    // The planes have no padding, so a step is E floats of 4 bytes; got and want
                    // are filled from the same source by two separate routes.
                    ASSERT_EQ(ozkResultNoError, (isMax ? l.max : l.min)(src.data(), E * 4, got.data(), E * 4, {W, H},
                                                                        m, a, buf.data()));
                    // The ring has h + 1 row buffers and one more behind them. For h = 3 that is 5
                    // buffers and 9 pointers: entries 0 to 3 name the first four, 4 to 7 repeat
                    // them, and 8 is the fifth. The repeat lets h + 1 successive pointers be read
                    // from any start in the first half without wrapping. The kernels get the same
                    // layout in their own test.
                    std::vector<float> ring(std::size_t(E) * (h + 2));
                    std::vector<float*> ptrs(2 * (h + 1) + 1);
                    for (int i = 0; i <= h; ++i) ptrs[i] = ptrs[i + h + 1] = ring.data() + std::size_t(i) * E;
                    ptrs[2 * (h + 1)] = ring.data() + std::size_t(h + 1) * E;
                    const ozk::MinMaxColumnKernel<float>* cols =
                        isMax ? ozk::colMaxKernelTable_32f : ozk::colMinKernelTable_32f;
                    // Slots 3 and 5 are the column kernels for exactly that height, so the mask
                    // height picks the slot and the mask width picks the row kernel. A new mask in
                    // the list above must keep a height of 3 or 5 for this to be the matching slot
                    // and ring size.
                    cols[h](src.data(), E * 4, want.data(), E * 4, W, H, l.ch, w, h, a.x, a.y,
                            (isMax ? l.maxRows : l.minRows)[w], ptrs.data());
                    // Bits are compared because == would call two equal NaNs different and would
                    // miss a zero of the wrong sign.
                    ASSERT_TRUE(sameBits(got.data(), want.data(), got.size()));
                }
            }
        }
    }
}

// Flat morphology's 32f filters give the exported filters' planes held to the finite range, bit for
// bit: +-infinity becomes +-FLT_MAX, NaN (either sign) and -0 stay where the export puts them.
// Windows of every route (copy, pairs, generic heights, fused squares and rectangles), small images
// (the small-image rows), rows with and without specials, and large planes (streamed stores).
TEST(MinMaxRectFilter, FiniteFiltersHoldTheExportsToTheFiniteRange32f) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The infinities are listed twice, so four draws in seven give a value that the finite filters
    // have to change.
    const float specials[] = {nan, -0.0f, inf, -inf, -nan, inf, -inf};
    // The finite filters are given buffers sized by the export's max query, so they must manage
    // with the same room as the exports.
    struct Layout {
        int ch;
        Filter<float> max, min, finiteMax, finiteMin;
        SizeQuery size;
    };
    const Layout layouts[] = {
        {1, ozkiFilterMaxBorderReplicate_32f_C1R, ozkiFilterMinBorderReplicate_32f_C1R,
         ozk::filterMaxFiniteBorderReplicate_32f_C1R, ozk::filterMinFiniteBorderReplicate_32f_C1R,
         ozkiFilterMaxGetBufferSize_32f_C1R},
        {3, ozkiFilterMaxBorderReplicate_32f_C3R, ozkiFilterMinBorderReplicate_32f_C3R,
         ozk::filterMaxFiniteBorderReplicate_32f_C3R, ozk::filterMinFiniteBorderReplicate_32f_C3R,
         ozkiFilterMaxGetBufferSize_32f_C3R},
        {4, ozkiFilterMaxBorderReplicate_32f_C4R, ozkiFilterMinBorderReplicate_32f_C4R,
         ozk::filterMaxFiniteBorderReplicate_32f_C4R, ozk::filterMinFiniteBorderReplicate_32f_C4R,
         ozkiFilterMaxGetBufferSize_32f_C4R},
    };
    const OzkRoiSize masks[] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {5, 5}, {7, 5}, {4, 3}, {7, 7}, {2, 4}};
    const OzkRoiSize rois[] = {{9, 7}, {67, 41}};
    Rng rng(83);
    for (const Layout& l : layouts)
        for (int cacheBytes : {1 << 30, 16}) {
            CacheScope cache(cacheBytes);
            for (const OzkRoiSize roi : rois) {
                // Rows 32-byte apart in alignment, so that the pair rows of large planes stream.
                const int W = roi.width, H = roi.height, E = W * l.ch, S = (E + 7) & ~7;
                for (const OzkRoiSize m : masks)
                    for (int isMax = 0; isMax < 2; ++isMax) {
                        SCOPED_TRACE(::testing::Message() << "C" << l.ch << " " << W << "x" << H << " mask "
                                                          << m.width << "x" << m.height << " max " << isMax
                                                          << " cache " << cacheBytes);
                        // Whole rows of one infinity, scattered specials in others, finite rows between.
                        std::vector<float> src(std::size_t(S) * H);
                        for (float& v : src) v = float(rng.uniformInt(-4, 4));
                        // The row takes the infinity that wins the operation: +infinity for max,
                        // -infinity for min. The other one would vanish beside any finite
                        // neighbour. In the 9x7 ROI row 3 is also a row of specials, but six draws
                        // at most replace six of its nine or more elements.
                        for (int i = 0; i < E; ++i) src[std::size_t(H / 2) * S + i] = isMax ? inf : -inf;
                        for (int y : {0, 3, H - 1})
                            for (int i = 0; i < 6; ++i)
                                src[std::size_t(y) * S + rng.uniformInt(0, E - 1)] = specials[rng.uniformInt(0, 6)];
                        int32_t bytes = 0;
                        ASSERT_EQ(ozkResultNoError, l.size(W, m, &bytes));
                        GuardedBuffer buf(std::size_t(bytes), Guard::After);
                        const OzkPixelPos a{m.width / 2, m.height / 2};
                        // Both planes start as zeros, padding included, and are compared whole, so
                        // a write into the padding by only one of the two filters also shows.
                        std::vector<float> plain(src.size()), got(src.size());
                        ASSERT_EQ(ozkResultNoError, (isMax ? l.max : l.min)(src.data(), S * 4, plain.data(), S * 4,
                                                                            roi, m, a, buf.data()));
                        // The buffer is handed over as the first call left it, so the result must
                        // not depend on what the buffer holds at the start.
                        ASSERT_EQ(ozkResultNoError, (isMax ? l.finiteMax : l.finiteMin)(
                                                        src.data(), S * 4, got.data(), S * 4, roi, m, a, buf.data()));
                        bool infinite = false;
                        // Turns the export's plane into the expected one. A NaN equals neither
                        // infinity and so passes through unchanged, as does -0.
                        for (float& v : plain) {
                            infinite = infinite || v == inf || v == -inf;
                            v = v == inf ? FLT_MAX : v == -inf ? -FLT_MAX : v;
                        }
                        // Guards the test itself: if no infinity reached the export's plane, the
                        // comparison below would hold even for a filter that limits nothing.
                        EXPECT_TRUE(infinite);  // the export passes them through
                        ASSERT_TRUE(sameBits(got.data(), plain.data(), got.size()));
                    }
            }
        }
}

TEST(MinMaxRectFilter, SixteenBitFilters) {
    // Both signs are needed because the same bits order differently: 0xFFFF is -1 and below 0 as
    // 16s, but 65535 and the largest value as 16u.
    checkFilters<int16_t>({{"max 16s", ozk::filterMaxBorderReplicate_16s_C1R, size16, 1, true},
                           {"min 16s", ozk::filterMinBorderReplicate_16s_C1R, size16, 1, false}});
    checkFilters<uint16_t>({{"max 16u", ozk::filterMaxBorderReplicate_16u_C1R, size16, 1, true},
                            {"min 16u", ozk::filterMinBorderReplicate_16u_C1R, size16, 1, false}});
}

// 16-bit images need even steps only: their first pixel may sit at an odd address.
TEST(MinMaxRectFilter, SixteenBitAtOddAddresses) {
    Rng rng(27);
    // The step is 2 x 37 + 6 = 80 bytes. Being even, it passes the step check, and it keeps each
    // row at the same odd offset as the first.
    const int W = 37, H = 23, step = 2 * W + 6;
    for (const OzkRoiSize m : {OzkRoiSize{1, 1}, OzkRoiSize{2, 3}, OzkRoiSize{5, 5}, OzkRoiSize{9, 4}, OzkRoiSize{20, 11}}) {
        // Pixels start 1 byte into the source and 3 bytes into the destination, so the two are
        // misaligned by different amounts. The last destination row ends at byte 3 + 22 x 80 + 74
        // = 1837 of 1848.
        std::vector<uint8_t> srcRaw(std::size_t(step) * H + 8), dstRaw(std::size_t(step) * H + 8, 0x77);
        std::vector<uint16_t> plane(std::size_t(W) * H);
        for (auto& v : plane) v = sample<uint16_t>(rng);
        // Rows are moved with memcpy because a uint16_t must not be stored through a pointer to an
        // odd address; the check at the end copies them back the same way.
        for (int y = 0; y < H; ++y) std::memcpy(srcRaw.data() + 1 + y * step, plane.data() + y * W, 2 * W);
        int32_t bytes = 0;
        ASSERT_EQ(ozkResultNoError, ozk::filterMaxGetBufferSize_16s_C1R(W, m, &bytes));
        // The extra byte lets the work buffer start at an odd address too and still have the full
        // queried size behind it.
        std::vector<uint8_t> buf(std::size_t(bytes) + 1);
        const OzkPixelPos a{m.width / 2, m.height - 1};
        ASSERT_EQ(ozkResultNoError,
                  ozk::filterMinBorderReplicate_16u_C1R(reinterpret_cast<const uint16_t*>(srcRaw.data() + 1), step,
                                                        reinterpret_cast<uint16_t*>(dstRaw.data() + 3), step, {W, H},
                                                        m, a, buf.data() + 1));
        const std::vector<uint16_t> want = refRect(plane, W, H, 1, m.width, m.height, a.x, a.y, false);
        for (int y = 0; y < H; ++y) {
            std::vector<uint16_t> row(W);
            std::memcpy(row.data(), dstRaw.data() + 3 + y * step, 2 * W);
            ASSERT_TRUE(std::equal(row.begin(), row.end(), want.begin() + y * W)) << "row " << y << " mask " << m.width;
        }
    }
}

// A window larger than the image and an anchor beyond the ROI fit to the ROI without changing
// any truncated window.
TEST(MinMaxRectFilter, WindowFitting) {
    Rng rng(2);
    const FilterCase<float> c{"max 32f C1", ozkiFilterMaxBorderReplicate_32f_C1R, ozkiFilterMaxGetBufferSize_32f_C1R, 1,
                              true};
    // The window of x covers x - 25 to x + 24, which takes in the whole 10x10 image from any
    // pixel, so each result is the maximum of the plane.
    EXPECT_TRUE(runFilter(c, 10, 10, {50, 50}, {25, 25}, rng));
    // Here the anchor lies beyond the ROI, but its reach to the right still counts: the window
    // covers x - 12 to x + 7, so pixel 0 sees columns 0 to 7, pixel 1 sees 0 to 8 and the rest see
    // all ten. Cutting the mask width to 10 without moving the anchor to match would change the
    // first two.
    EXPECT_TRUE(runFilter(c, 10, 4, {20, 3}, {12, 1}, rng));
    EXPECT_TRUE(runFilter(c, 5, 10, {1, 40}, {0, 30}, rng));
    const FilterCase<uint8_t> d{"min 8u C4", ozkiFilterMinBorderReplicate_8u_C4R, ozkiFilterMinGetBufferSize_8u_C4R, 4,
                                false};
    // The anchor is the last cell of the mask, so each result is the minimum of the rectangle from
    // the top left corner of the image to the pixel itself.
    EXPECT_TRUE(runFilter(d, 3, 9, {9, 20}, {8, 19}, rng));
}

TEST(MinMaxRectFilter, CheckOrder) {
    // The planes leave room for the longest step that is accepted below: 8 rows of 51 bytes are
    // 408 of 512. The float planes hold exactly 8 rows of 16. Only rows that expect
    // ozkResultNoError get as far as filtering.
    std::vector<uint8_t> img(64 * 8), out(64 * 8), buf(1 << 16);
    std::vector<float> fimg(16 * 8), fout(16 * 8);
    uint8_t* s = img.data();
    uint8_t* d = out.data();
    uint8_t* b = buf.data();
    const OzkRoiSize roi{16, 8};
    // Packs the arguments by value into a call without parameters, so each table row keeps its own
    // set until the table is run.
    auto f8 = [&](const uint8_t* ps, int ss, uint8_t* pd, int ds, OzkRoiSize r, OzkRoiSize m, OzkPixelPos a,
                  uint8_t* pb) { return [=] { return ozkiFilterMaxBorderReplicate_8u_C3R(ps, ss, pd, ds, r, m, a, pb); }; };
    auto f32 = [&](int ss, int ds) {
        return [=, &fimg, &fout] {
            return ozkiFilterMinBorderReplicate_32f_C1R(fimg.data(), ss, fout.data(), ds, roi, {3, 3}, {1, 1}, b);
        };
    };
    // Rows with several bad arguments fix the order of the checks: null pointers, ROI, mask,
    // anchor, steps, and last the in-place test. A row of 16 pixels is 48 bytes in 8u C3 and 64 in
    // 32f C1. For floats the source step is checked in full before the destination's: steps 66 and
    // 63 report the source's multiple, not the short destination.
    expectChecks({
        {"null source", f8(nullptr, 48, d, 48, {0, 0}, {0, 0}, {-1, -1}, b), ozkResultNullPointer},
        {"null destination", f8(s, 48, nullptr, 48, roi, {3, 3}, {1, 1}, b), ozkResultNullPointer},
        {"null buffer", f8(s, 48, d, 48, roi, {3, 3}, {1, 1}, nullptr), ozkResultNullPointer},
        {"zero height before mask", f8(s, 48, d, 48, {16, 0}, {0, 3}, {1, 1}, b), ozkResultBadSize},
        {"zero width", f8(s, 48, d, 48, {0, 8}, {3, 3}, {1, 1}, b), ozkResultBadSize},
        {"mask width 0 before anchor", f8(s, 48, d, 48, roi, {0, 3}, {0, 0}, b), ozkResultBadMaskSize},
        {"mask height 0", f8(s, 48, d, 48, roi, {3, 0}, {1, 0}, b), ozkResultBadMaskSize},
        {"anchor x at mask width", f8(s, 48, d, 48, roi, {3, 3}, {3, 1}, b), ozkResultBadAnchor},
        {"anchor y negative", f8(s, 48, d, 48, roi, {3, 3}, {1, -1}, b), ozkResultBadAnchor},
        {"anchor before steps", f8(s, 1, d, 1, roi, {3, 3}, {1, 3}, b), ozkResultBadAnchor},
        {"source step one byte short", f8(s, 47, d, 48, roi, {3, 3}, {1, 1}, b), ozkResultBadStep},
        {"source step exact", f8(s, 48, d, 48, roi, {3, 3}, {1, 1}, b), ozkResultNoError},
        {"destination step short", f8(s, 48, d, 47, roi, {3, 3}, {1, 1}, b), ozkResultBadStep},
        {"negative step", f8(s, -48, d, 48, roi, {3, 3}, {1, 1}, b), ozkResultBadStep},
        {"8u steps need no multiple", f8(s, 49, d, 51, roi, {3, 3}, {1, 1}, b), ozkResultNoError},
        {"in place last", f8(s, 47, s, 48, roi, {3, 3}, {1, 1}, b), ozkResultBadStep},
        {"in place", f8(s, 48, s, 48, roi, {3, 3}, {1, 1}, b), ozkResultInPlaceNotSupported},
        {"32f source step not multiple", f32(66, 63), ozkResultStepNotMultiple},
        {"32f source short before destination", f32(63, 66), ozkResultBadStep},
        {"32f destination step not multiple", f32(64, 66), ozkResultStepNotMultiple},
        {"32f steps exact", f32(64, 64), ozkResultNoError},
    });
    // The planes are created inside the call, so they exist only while it runs. A row is 32 bytes
    // here: 31 is too short, while 33 is long enough and fails only for being odd.
    auto f16 = [&](int ss, int ds) {
        return [=] {
            std::vector<int16_t> a(64 * 8), z(64 * 8);
            return ozk::filterMaxBorderReplicate_16s_C1R(a.data(), ss, z.data(), ds, roi, {3, 3}, {1, 1}, b);
        };
    };
    expectChecks({
        {"16s step short", f16(31, 32), ozkResultBadStep},
        {"16s step odd", f16(33, 32), ozkResultStepNotMultiple},
        {"16s destination odd", f16(32, 35), ozkResultStepNotMultiple},
        {"16s exact", f16(32, 32), ozkResultNoError},
    });
}

TEST(MinMaxRectFilter, BufferSizes) {
    int32_t v = -1;
    // The query writes its size through the reference to v, while the function, width and mask are
    // copied into the call. These rows check result codes only; the sizes are checked below.
    auto q = [&](SizeQuery f, int32_t w, OzkRoiSize m) {
        v = -1;
        return [=, &v] { return f(w, m, &v); };
    };
    // The large cases overflow a 32-bit size: 32f C4 needs about 2 x 16 x 2^20 x 200 = 6.7 billion
    // bytes, and 16-bit about 4 x 2^24 x 100 x 2 = 13.4 billion. The null row also has a zero
    // width and mask, so it shows that the pointer is checked first.
    expectChecks({
        {"null", [] { return ozkiFilterMaxGetBufferSize_8u_C1R(0, {0, 0}, nullptr); }, ozkResultNullPointer},
        {"width 0", q(ozkiFilterMinGetBufferSize_8u_C1R, 0, {0, 0}), ozkResultBadSize},
        {"mask height 0", q(ozkiFilterMinGetBufferSize_32f_C3R, 5, {3, 0}), ozkResultBadMaskSize},
        {"mask width 0", q(ozkiFilterMinGetBufferSize_32f_C3R, 5, {0, 3}), ozkResultBadMaskSize},
        {"too large", q(ozkiFilterMaxGetBufferSize_32f_C4R, 1 << 20, {3, 200}), ozkResultBadSize},
        {"16-bit null", [] { return ozk::filterMaxGetBufferSize_16s_C1R(0, {0, 0}, nullptr); }, ozkResultNullPointer},
        {"16-bit width 0", [&] { return ozk::filterMaxGetBufferSize_16s_C1R(0, {0, 3}, &v); }, ozkResultBadSize},
        {"16-bit mask width 0", [&] { return ozk::filterMaxGetBufferSize_16s_C1R(3, {0, 3}, &v); },
         ozkResultBadMaskSize},
        {"16-bit too large", [&] { return ozk::filterMaxGetBufferSize_16s_C1R(1 << 24, {1, 100}, &v); },
         ozkResultBadSize},
    });

    // The size does not depend on the mask width; 16-bit: (4 x width + 80) x mask height x 2 + 64.
    for (int mw : {1, 3, 99}) {
        // (4 x 10 + 80) x 3 x 2 + 64 = 784 for each of the three mask widths.
        ASSERT_EQ(ozkResultNoError, ozk::filterMaxGetBufferSize_16s_C1R(10, {mw, 3}, &v));
        EXPECT_EQ(784, v);
    }
    // With 4-byte pointers the sizes are (2 x pixel bytes x width + 80) x mask height + 32; wider
    // pointers take their extra room on top.
    const int32_t extra = int32_t(sizeof(void*) == 4 ? 0 : (4 * (sizeof(void*) - 4)) * 7 + (alignof(void*) - 4));
    // (2 x 1 x 100 + 80) x 7 + 32 = 1992. With 8-byte pointers extra is 4 x 4 x 7 + 4 = 116, which
    // makes it 2108.
    ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_8u_C1R(100, {5, 7}, &v));
    EXPECT_EQ(1992 + extra, v);
    // A 32f C3 pixel has 12 bytes: (2 x 12 x 100 + 80) x 7 + 32 = 17392.
    ASSERT_EQ(ozkResultNoError, ozkiFilterMinGetBufferSize_32f_C3R(100, {5, 7}, &v));
    EXPECT_EQ(17392 + extra, v);
    // Only the bytes of a pixel count, not its type: 8u C4 and 32f C1 both have 4, so both sizes
    // are (2 x 4 x 37 + 80) x 9 + 32 = 3416 before the pointer extra.
    int32_t a = 0, b = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_8u_C4R(37, {2, 9}, &a));
    ASSERT_EQ(ozkResultNoError, ozkiFilterMinGetBufferSize_32f_C1R(37, {2, 9}, &b));
    EXPECT_EQ(a, b);
}

// A mask far taller than the image needs no more buffer than its fitted height: a buffer sized
// for the fitted window is enough and nothing past it is touched.
TEST(MinMaxRectFilter, TallMaskUsesFittedBuffer) {
    Rng rng(8);
    const int W = 40, H = 6;
    GuardedImage<uint8_t> src(W, H), dst(W, H);
    src.fillRoi([&](int, int, int) { return sample<uint8_t>(rng); });
    int32_t bytes = 0;
    // The query is asked about 12 rows, the filter below about a million. In an image of 6 rows a
    // window reaches at most 5 rows up and 5 down, 11 in all, so 12 are enough. Without fitting,
    // the filter would need about 160 million bytes and run into the guard.
    ASSERT_EQ(ozkResultNoError, ozkiFilterMaxGetBufferSize_8u_C1R(W, {3, 2 * H}, &bytes));
    GuardedBuffer buf(std::size_t(bytes), Guard::After);
    ASSERT_EQ(ozkResultNoError, ozkiFilterMaxBorderReplicate_8u_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {W, H},
                                                                    {3, 1000000}, {1, 500000}, buf.data()));
    EXPECT_EQ(dst.roiCopy(), refRect(src.roiCopy(), W, H, 1, 3, 1000000, 1, 500000, true));
}

#ifdef OZK_HAVE_PEER
// The peer's dilation and erosion with a rectangle and a replicated border.
template <class T>
void checkPeer(Filter<T> f, SizeQuery size, int cvType, int ch, bool isMax) {
    Rng rng(13);
    for (const OzkRoiSize m : {OzkRoiSize{3, 3}, OzkRoiSize{7, 5}, OzkRoiSize{15, 15}, OzkRoiSize{20, 2}}) {
        const int W = 97, H = 61;
        // cvType has to be the depth that matches T, because ptr<T> only reinterprets the row
        // address and does not convert.
        cv::Mat src(H, W, CV_MAKETYPE(cvType, ch)), want;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W * ch; ++x) src.ptr<T>(y)[x] = sample<T>(rng);
        // An off-centre anchor, such as (2, 4) for the 7x5 mask, makes a mirrored reading of the
        // anchor show up as a difference.
        const cv::Point anchor(m.width / 3, m.height - 1);
        const cv::Mat k = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(m.width, m.height), anchor);
        // The filters cut the window at the image edge, while the peer repeats edge pixels. For a
        // maximum or minimum the two agree: the window contains its own pixel, so when it crosses
        // an edge it also holds the edge pixels that would be repeated.
        if (isMax) cv::dilate(src, want, k, anchor, 1, cv::BORDER_REPLICATE);
        else cv::erode(src, want, k, anchor, 1, cv::BORDER_REPLICATE);
        cv::Mat got(H, W, src.type());
        int32_t bytes = 0;
        ASSERT_EQ(ozkResultNoError, size(W, m, &bytes));
        std::vector<uint8_t> buf(bytes);
        ASSERT_EQ(ozkResultNoError, f(src.ptr<T>(), int(src.step), got.ptr<T>(), int(got.step), {W, H}, m,
                                      {anchor.x, anchor.y}, buf.data()));
        // The infinity norm is the largest difference of any element, so 0 means equal values
        // throughout.
        EXPECT_EQ(0, cv::norm(got, want, cv::NORM_INF)) << m.width << "x" << m.height;
    }
}

TEST(MinMaxRectFilter, MatchesPeer) {
    checkPeer<uint8_t>(ozkiFilterMaxBorderReplicate_8u_C1R, ozkiFilterMaxGetBufferSize_8u_C1R, CV_8U, 1, true);
    checkPeer<uint8_t>(ozkiFilterMinBorderReplicate_8u_C3R, ozkiFilterMinGetBufferSize_8u_C3R, CV_8U, 3, false);
    checkPeer<uint8_t>(ozkiFilterMaxBorderReplicate_8u_C4R, ozkiFilterMaxGetBufferSize_8u_C4R, CV_8U, 4, true);
    checkPeer<float>(ozkiFilterMinBorderReplicate_32f_C1R, ozkiFilterMinGetBufferSize_32f_C1R, CV_32F, 1, false);
    checkPeer<float>(ozkiFilterMaxBorderReplicate_32f_C4R, ozkiFilterMaxGetBufferSize_32f_C4R, CV_32F, 4, true);
    // The 16-bit filters run for both signs and both operations, while the exports above are a
    // selection of their channel counts and operations.
    checkPeer<int16_t>(ozk::filterMaxBorderReplicate_16s_C1R, size16, CV_16S, 1, true);
    checkPeer<int16_t>(ozk::filterMinBorderReplicate_16s_C1R, size16, CV_16S, 1, false);
    checkPeer<uint16_t>(ozk::filterMaxBorderReplicate_16u_C1R, size16, CV_16U, 1, true);
    checkPeer<uint16_t>(ozk::filterMinBorderReplicate_16u_C1R, size16, CV_16U, 1, false);
}
#endif

}  // namespace

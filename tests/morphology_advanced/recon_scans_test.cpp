// Reconstruction scan routines on small worked images: the first scans' neighbourhoods and rows,
// and the iterated passes' flags, counts and sweep modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "morphology_advanced/recon_kernels.h"

namespace {

using Img = std::vector<uint8_t>;

// Reverses the order of the values, so maximum becomes minimum and a dilation case turns into an
// erosion case. Applying it twice restores the image.
Img invert(const Img& v) {
    Img r(v);
    for (uint8_t& x : r) x = uint8_t(255 - x);
    return r;
}

TEST(ReconFirstScans, ForwardSpreadsAlongAndDown) {
    const Img mask(8, 200);
    // The 50 has to reach element 0 on its left, so the first row needs a sweep in both
    // directions. Row 1 then takes 50 from above, which beats its own 10.
    Img m = {0, 50, 0, 0, 10, 0, 0, 0};
    ozk::reconDilateFirstForwardScan_L1_8u(mask.data(), 4, m.data(), 4, 4, 0, 2, 1);
    EXPECT_EQ(Img(8, 50), m);

    // A marker above the mask everywhere is cut down to the mask, whatever its neighbours hold.
    Img full(8, 255);
    const Img k = {1, 2, 3, 4, 5, 6, 7, 8};
    ozk::reconDilateFirstForwardScan_L1_8u(k.data(), 4, full.data(), 4, 4, 0, 2, 1);
    EXPECT_EQ(k, full);
}

TEST(ReconFirstScans, ChessboardPassesDiagonally) {
    // The two nonzero mask elements touch only at a corner. The elements beside and above the
    // centre are held at 0 by the mask, so the 5 gets there only through the diagonal.
    const Img mask = {9, 0, 0, 0, 9, 0};
    Img l1 = {5, 0, 0, 0, 0, 0}, inf = l1;
    // One element per column. It goes on to the erosion call without being cleared.
    std::vector<uint8_t> rowBuffer(3);
    ozk::reconDilateFirstForwardScan_L1_8u(mask.data(), 3, l1.data(), 3, 3, 0, 2, 1);
    ozk::reconDilateFirstForwardScan_Inf_8u(mask.data(), 3, inf.data(), 3, 3, 0, 2, 1, rowBuffer.data());
    EXPECT_EQ((Img{5, 0, 0, 0, 0, 0}), l1);
    EXPECT_EQ((Img{5, 0, 0, 0, 5, 0}), inf);
    // Erosion mirrors it.
    Img e = invert(Img{5, 0, 0, 0, 0, 0});
    const Img emask = invert(mask);
    ozk::reconErodeFirstForwardScan_Inf_8u(emask.data(), 3, e.data(), 3, 3, 0, 2, 1, rowBuffer.data());
    EXPECT_EQ(invert(Img{5, 0, 0, 0, 5, 0}), e);
}

// The backward scan starts above the bottom row and reaches up; an empty range touches nothing,
// while a forward scan with its first row alone still sweeps that row.
TEST(ReconFirstScans, BackwardAndEmptyRanges) {
    const Img mask(12, 9);
    Img m = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    // The pointers address the starting row 1, not the top of the image, and the rows run from 1
    // down to the exclusive end -1. Row 1 takes the 7 from the row below and spreads it left, then
    // row 0 takes it from row 1.
    ozk::reconDilateFirstBackwardScan_L1_8u(mask.data() + 4, 4, m.data() + 4, 4, 4, 1, -1, 0);
    EXPECT_EQ((Img{7, 7, 7, 7, 7, 7, 7, 7, 0, 0, 0, 7}), m);  // the bottom row only serves as neighbour

    Img n = {1, 0, 0, 0};
    const Img k1(4, 9);
    ozk::reconDilateFirstBackwardScan_L1_8u(k1.data(), 4, n.data(), 4, 4, 0, 0, 0);
    EXPECT_EQ((Img{1, 0, 0, 0}), n);
    // The range 0 to 0 is as empty as in the backward call above, but here the last argument is 1
    // and row 0 is swept, so the 1 fills it.
    ozk::reconDilateFirstForwardScan_L1_8u(k1.data(), 4, n.data(), 4, 4, 0, 0, 1);
    EXPECT_EQ((Img{1, 1, 1, 1}), n);
}

struct PassCase {
    const char* what;
    bool forward, inf;
    int32_t sweepMode;
    int32_t w;
    Img mask, marker;
    // One byte per row, read and rewritten by the pass. A nonzero byte has its row processed, and
    // a change can carry on into rows whose byte was 0.
    std::vector<uint8_t> flags;
    Img want;
    // The pass's return value, which need not match the image: in mode 0 the first row changes and
    // the count stays 0.
    int32_t count;
    // A row can end up flagged without changing itself: in the L1 mode 2 case row 0 starts at 0
    // and keeps its values, but is flagged once row 1 has changed.
    std::vector<bool> flagSet;  // nonzero after the pass
};

// Updates m and f in place and returns the pass's count. The marker comes in as m, already
// inverted by the caller for erosion, while the mask is inverted here; c.marker is not read.
int32_t runPass(const PassCase& c, bool erode, Img& m, std::vector<uint8_t>& f) {
    const int32_t h = int32_t(m.size()) / c.w;
    const Img mask = erode ? invert(c.mask) : c.mask;
    std::vector<uint8_t> merge(std::size_t(c.w)), buffer(std::size_t(c.w));
    const uint8_t* k = mask.data();
    uint8_t* p = m.data();
    // r1 is exclusive in both directions: three rows run from 0 to 3 forward and from 2 to -1
    // backward.
    const int32_t r0 = c.forward ? 0 : h - 1, r1 = c.forward ? h : -1;
    if (!c.forward) {
        // The pointers have to match r0, so a backward pass starts at the last row. The steps stay
        // positive.
        k += (h - 1) * c.w;
        p += (h - 1) * c.w;
    }
    using ozk::reconDilateBackwardPass_Inf_8u, ozk::reconDilateBackwardPass_L1_8u;
    using ozk::reconDilateForwardPass_Inf_8u, ozk::reconDilateForwardPass_L1_8u;
    using ozk::reconErodeBackwardPass_Inf_8u, ozk::reconErodeBackwardPass_L1_8u;
    using ozk::reconErodeForwardPass_Inf_8u, ozk::reconErodeForwardPass_L1_8u;
    // The chessboard passes take an extra row buffer, so their function type differs and the two
    // kinds cannot share one call.
    if (c.inf) {
        auto fn = c.forward ? (erode ? reconErodeForwardPass_Inf_8u : reconDilateForwardPass_Inf_8u)
                            : (erode ? reconErodeBackwardPass_Inf_8u : reconDilateBackwardPass_Inf_8u);
        return fn(k, c.w, p, c.w, c.w, r0, r1, c.sweepMode, f.data(), merge.data(), buffer.data());
    }
    auto fn = c.forward ? (erode ? reconErodeForwardPass_L1_8u : reconDilateForwardPass_L1_8u)
                        : (erode ? reconErodeBackwardPass_L1_8u : reconDilateBackwardPass_L1_8u);
    return fn(k, c.w, p, c.w, c.w, r0, r1, c.sweepMode, f.data(), merge.data());
}

// Each case also runs as erosion on inverted images: the inverted result, flags set in the same
// rows, the same count.
TEST(ReconPasses, WorkedPasses) {
    const Img n4(4, 9);
    // In the bounded column case the mask holds element 1 of row 1 at 2. Row 0 still fills with 7,
    // because its right-to-left sweep brings the value in from the neighbour.
    const std::vector<PassCase> cases = {
        {"forward, single direction: row 0 spreads and carries down", true, false, 2, 4, Img(12, 9),
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0}, Img(12, 5), 3, {true, true, true}},
        {"forward, mode -2: the first row is not touched", true, false, -2, 4, Img(12, 9),
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0}, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0,
         {true, false, false}},
        {"forward, mode 0: the first row is swept but not counted", true, false, 0, 4, Img(12, 9),
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0}, {5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0}, 0,
         {true, false, false}},
        {"forward L1 mode 2: left to right only", true, false, 2, 3, Img(6, 9), {0, 6, 0, 0, 0, 0}, {0, 1},
         {0, 6, 0, 0, 6, 6}, 1, {true, true}},
        {"forward L1 mode -2: both ways", true, false, -2, 3, Img(6, 9), {0, 6, 0, 0, 0, 0}, {0, 1},
         {0, 6, 0, 6, 6, 6}, 1, {true, true}},
        {"forward Inf mode 2: the 3-wide maximum", true, true, 2, 3, Img(6, 9), {0, 6, 0, 0, 0, 0}, {0, 1},
         {0, 6, 0, 6, 6, 6}, 1, {true, true}},
        {"backward L1 mode 2: a bounded column", false, false, 2, 4, {9, 9, 9, 9, 9, 2, 9, 9, 9, 9, 9, 9},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 1}, {7, 7, 7, 7, 7, 2, 7, 7, 7, 7, 7, 7}, 3,
         {true, true, true}},
        {"all flags zero: nothing happens", true, true, 2, 4, Img(8, 9), {5, 0, 0, 0, 0, 0, 0, 0}, {0, 0},
         {5, 0, 0, 0, 0, 0, 0, 0}, 0, {false, false}},
        {"one row, mode 2, flagged: swept in the pass's direction", false, false, 2, 4, n4, {0, 0, 3, 0}, {1},
         {3, 3, 3, 0}, 1, {true}},
    };
    for (const PassCase& c : cases)
        for (bool erode : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (erode ? " (erosion)" : ""));
            Img m = erode ? invert(c.marker) : c.marker;
            // A fresh copy for each run, since the pass rewrites the flags and the erosion round
            // needs the original ones.
            std::vector<uint8_t> f = c.flags;
            const int32_t count = runPass(c, erode, m, f);
            EXPECT_EQ(erode ? invert(c.want) : c.want, m);
            EXPECT_EQ(c.count, count);
            // Only zero or nonzero is compared, as the cases do not state the exact lane bits.
            for (std::size_t r = 0; r < f.size(); ++r) EXPECT_EQ(bool(c.flagSet[r]), f[r] != 0) << "row " << r;
        }
}

}  // namespace

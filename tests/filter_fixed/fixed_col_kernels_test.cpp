// Fixed column kernels against scalar models: the 32f kernels in their vector-group and per-pixel
// forms (bit-exact), the integer kernels as exact sums, rounded and saturated where they scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filter_fixed/fixed_kernels.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;

// A window of ring rows (16-byte aligned, width + plane space each) filled with values.
template <class T>
struct Ring {
    // Owns the storage that ptrs points into, so the rows must not be resized once finish() has
    // run.
    std::vector<std::vector<T>> rows;
    std::vector<const T*> ptrs;
    Ring(int count, int len) {
        // The 8 spare elements pay for the alignment skip, at most 3 floats or 7 16-bit values, so
        // len elements still fit after the aligned start.
        for (int j = 0; j < count; ++j) rows.emplace_back(std::size_t(len) + 8);
    }
    // Must run before ptrs or row() is used. Values written to the storage earlier do not move
    // with the aligned start, so tests either fill the whole storage first or write through row()
    // afterwards.
    void finish() {
        ptrs.clear();
        for (auto& r : rows) {
            T* p = r.data();
            while (reinterpret_cast<uintptr_t>(p) & 15) ++p;
            ptrs.push_back(p);
        }
    }
    T* row(int j) { return const_cast<T*>(ptrs[std::size_t(j)]); }
};

using R = const float* const*;
// Describes a kernel by two scalar formulas, since float sums depend on their order. Pixels in
// complete groups of `group` follow vec and the remaining ones at the row end follow pix. With w =
// 17 and group 8, pixels 0 to 15 use vec and pixel 16 uses pix. When adds is set, the sum goes on
// top of what the destination held.
struct Col32fModel {
    const char* name;
    ozk::FixedColKernel_32f f;
    int k, group;
    bool adds;
    float (*vec)(R r, int i, int plane);
    float (*pix)(R r, int i, int plane);
};

// Row j of the window at the current pixel. It relies on r and i being in scope wherever it is
// used.
#define V(j) r[j][i]
// The grouped order: outer rows are added first and joined to the finished inner sum. It uses the
// same taps as smooth5p, but the roundings fall in different places.
float smooth5v(R r, int i) { return (V(0) + V(4)) + (6.0f * V(2) + 4.0f * (V(1) + V(3))); }
// The row-end order, which adds row 0 early and row 4 last. Regrouping the terms would change low
// bits and break the exact comparison.
float smooth5p(R r, int i) { return ((6.0f * V(2) + V(0)) + 4.0f * (V(1) + V(3))) + V(4); }
// Several entries repeat one formula because both forms agree there. Laplace3 takes its middle
// term from a second plane of row 1, `plane` elements further on. The negated kernels subtract
// from 0.0f in groups but use unary minus at the row end, which gives a zero sum different signs.
const Col32fModel kCol32f[] = {
    {"Scharr3", ozk::colScharr3Kernel_32f, 3, 8, false, [](R r, int i, int) { return (V(0) + V(2)) * 3.0f + V(1) * 10.0f; },
     [](R r, int i, int) { return (V(0) + V(2)) * 3.0f + V(1) * 10.0f; }},
    {"Diff3", ozk::colDiff3Kernel_32f, 3, 8, false, [](R r, int i, int) { return V(2) - V(0); },
     [](R r, int i, int) { return V(2) - V(0); }},
    {"Smooth3", ozk::colSmooth3Kernel_32f, 3, 8, false, [](R r, int i, int) { return (V(1) + V(1)) + (V(0) + V(2)); },
     [](R r, int i, int) { return ((V(1) + V(1)) + V(0)) + V(2); }},
    {"Smooth5", ozk::colSmooth5Kernel_32f, 5, 4, false, [](R r, int i, int) { return smooth5v(r, i); },
     [](R r, int i, int) { return smooth5p(r, i); }},
    {"Diff5", ozk::colDiff5Kernel_32f, 5, 8, false, [](R r, int i, int) { return (V(4) - V(0)) + 2.0f * (V(3) - V(1)); },
     [](R r, int i, int) { return (V(4) - V(0)) + 2.0f * (V(3) - V(1)); }},
    {"SecondDiff3", ozk::colSecondDiff3Kernel_32f, 3, 8, false,
     [](R r, int i, int) { return (V(0) + V(2)) - (V(1) + V(1)); }, [](R r, int i, int) { return (V(0) + V(2)) - (V(1) + V(1)); }},
    {"SecondDiff5", ozk::colSecondDiff5Kernel_32f, 5, 8, false, [](R r, int i, int) { return (V(0) + V(4)) - 2.0f * V(2); },
     [](R r, int i, int) { return (V(0) + V(4)) - 2.0f * V(2); }},
    {"Laplace3", ozk::colLaplace3Kernel_32f, 3, 8, false,
     [](R r, int i, int plane) { return 2.0f * (V(0) + V(2)) - r[1][plane + i]; },
     [](R r, int i, int plane) { return 2.0f * (V(0) + V(2)) - r[1][plane + i]; }},
    {"Smooth5Add", ozk::colSmooth5AddKernel_32f, 5, 4, true, [](R r, int i, int) { return smooth5v(r, i); },
     [](R r, int i, int) { return smooth5p(r, i); }},
    {"BoxMean3", ozk::colBoxMean3Kernel_32f, 3, 8, false, [](R r, int i, int) { return 0.11111111f * ((V(0) + V(1)) + V(2)); },
     [](R r, int i, int) { return 0.11111111f * ((V(0) + V(1)) + V(2)); }},
    {"NegSmooth3", ozk::colNegSmooth3Kernel_32f, 3, 8, false,
     [](R r, int i, int) { return 0.0f - ((V(1) + V(1)) + (V(0) + V(2))); },
     [](R r, int i, int) { return -(((V(1) + V(1)) + V(0)) + V(2)); }},
    {"NegSmooth5", ozk::colNegSmooth5Kernel_32f, 5, 4, false, [](R r, int i, int) { return 0.0f - smooth5v(r, i); },
     [](R r, int i, int) { return -smooth5p(r, i); }},
};
#undef V

TEST(FixedColKernels32f, VectorGroupsAndRowEndsKeepTheirForms) {
    ozktest::Rng rng(11);
    for (const Col32fModel& m : kCol32f) {
        SCOPED_TRACE(m.name);
        // Widths on both sides of the multiples of 4 and 8 give rows with no group, with groups
        // alone, and with groups plus a remainder.
        for (int w : {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 33, 63, 65, 70}) {
            for (int rowsOut : {0, 1, 2, 3}) {
                // The expected values do not depend on this flag, so both settings must produce
                // identical bits.
                for (int fits : {0, 1}) {
                    // The second plane starts at the width rounded up to a multiple of 4, for
                    // example 8 for w = 5, which keeps it 16-byte aligned.
                    const int plane = (w + 3) & ~3;
                    Ring<float> ring(rowsOut + m.k, plane + w);
                    // Multiples of 1/64 this small would add up exactly and hide the order of
                    // operations. The 1e-3 offset makes the sums round.
                    for (auto& row : ring.rows)
                        for (auto& v : row) v = float(rng.uniformInt(-3000, 3000)) / 64.0f + 1e-3f;
                    ring.finish();
                    const int step = w + 3;  // rows at every alignment
                    std::vector<float> dst(std::size_t(step) * 4 + 8);
                    for (auto& v : dst) v = float(rng.uniformInt(-50, 50));
                    const std::vector<float> before = dst;
                    // The step is counted in elements. Starting at element 1 leaves a value in
                    // front of the first row, and the step leaves three unused elements after each
                    // row.
                    m.f(ring.ptrs.data(), dst.data() + 1, step, w, rowsOut, nullptr, fits);
                    for (int j = 0; j < 4; ++j) {
                        for (int i = 0; i < step; ++i) {
                            const std::size_t at = std::size_t(j) * step + i + 1;
                            // The gap after each row and the rows past rowsOut must keep their old
                            // contents. With rowsOut = 0 that means the whole checked area.
                            if (j >= rowsOut || i >= w) {
                                ASSERT_EQ(before[at], dst[at]) << "wrote outside: row " << j << " i " << i;
                                continue;
                            }
                            // Output row j sees the window that starts at ring row j, so
                            // consecutive windows overlap by k - 1 rows.
                            R r = ring.ptrs.data() + j;
                            float e = i < w - w % m.group ? m.vec(r, i, plane) : m.pix(r, i, plane);
                            // Uses the saved copy, because dst already holds the result.
                            if (m.adds) e = before[at] + e;
                            // Comparing bits also tells -0 from +0, which a float comparison would
                            // not.
                            ASSERT_EQ(bitsOf(e), bitsOf(dst[at])) << "w " << w << " row " << j << " i " << i;
                        }
                    }
                }
            }
        }
    }
}

// Two output rows share the sum of the four input rows they have in common, so their order of
// addition differs from that of a row computed alone. The model follows that pairing, since the
// comparison is exact.
TEST(FixedColKernels32f, BoxMean5PairsAndOddLastRow) {
    ozktest::Rng rng(12);
    // One twenty-fifth, the weight of a 5 x 5 box.
    const float f = 0.04f;
    for (int w : {1, 3, 4, 9, 21}) {
        for (int rowsOut : {1, 2, 3, 5}) {
            Ring<float> ring(rowsOut + 4, w);
            for (auto& row : ring.rows)
                for (auto& v : row) v = float(rng.uniformInt(-1000, 1000)) / 3.0f;
            ring.finish();
            std::vector<float> dst(std::size_t(w) * rowsOut);
            ozk::colBoxMean5Kernel_32f(ring.ptrs.data(), dst.data(), w, w, rowsOut, nullptr, 0);
            for (int j = 0; j < rowsOut; ++j) {
                // With rowsOut = 3, rows 0 and 1 form a pair and row 2 is computed alone.
                const bool paired = j < rowsOut - rowsOut % 2;
                // Both rows of a pair index from the window of the upper one. For j = 1 the base
                // is still ring row 0, so its own window is r[1] to r[5].
                const float* const* r = ring.ptrs.data() + (paired ? j - j % 2 : j);
                for (int i = 0; i < w; ++i) {
                    const bool vec = i < w - w % 4;
                    float e;
                    // The upper row adds r[0] to the shared sum and the lower row adds r[5]. At
                    // the row end the lower row begins with r[5] instead of following row order,
                    // and the single last row has a grouping of its own.
                    if (paired && j % 2 == 0)
                        e = vec ? f * (((r[1][i] + r[2][i]) + (r[3][i] + r[4][i])) + r[0][i])
                                : f * ((((r[0][i] + r[1][i]) + r[2][i]) + r[3][i]) + r[4][i]);
                    else if (paired)
                        e = vec ? f * (((r[1][i] + r[2][i]) + (r[3][i] + r[4][i])) + r[5][i])
                                : f * ((((r[5][i] + r[1][i]) + r[2][i]) + r[3][i]) + r[4][i]);
                    else
                        e = vec ? f * ((r[3][i] + r[4][i]) + ((r[1][i] + r[2][i]) + r[0][i]))
                                : f * ((((r[0][i] + r[1][i]) + r[2][i]) + r[3][i]) + r[4][i]);
                    ASSERT_EQ(bitsOf(e), bitsOf(dst[std::size_t(j) * w + i])) << w << " " << rowsOut << " " << j << " " << i;
                }
            }
        }
    }
}

TEST(FixedColKernels32f, WorkedExamples) {
    // Kernel 2 on width 9: the vector group and the row end round differently.
    Ring<float> ring(3, 9);
    // In the group, 1 + 2^-24 is a tie that rounds back to 1, and adding 6 * 2^-24 gives 1 + 3 *
    // 2^-23. At the row end 1 + 3 * 2^-23 comes first, and adding 2^-24 is a tie that rounds up to
    // the even 1 + 2^-21.
    for (int i = 0; i < 9; ++i) {
        ring.rows[0][i] = 1.0f;
        ring.rows[1][i] = 3.0f * std::ldexp(1.0f, -24);
        ring.rows[2][i] = std::ldexp(1.0f, -24);
    }
    // (Rows are copied to their aligned start.)
    ring.finish();
    // The values were written from the start of the storage, so without this copy an aligned row
    // could end in zeros. Source and destination may overlap, which does not matter because each
    // row holds a single value.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 9; ++i) ring.row(j)[i] = ring.rows[std::size_t(j)][std::size_t(i)];
    alignas(16) float d[16];
    // Width 9 is one group of 8 plus a single row-end pixel, d[8].
    ozk::colSmooth3Kernel_32f(ring.ptrs.data(), d, 16, 9, 1, nullptr, 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(1.0f + 3.0f * std::ldexp(1.0f, -23), d[i]);
    EXPECT_EQ(1.0f + std::ldexp(1.0f, -21), d[8]);

    // Negated smoothing of a zero sum: +0 in vector groups, -0 at the row end.
    Ring<float> z(3, 9);
    z.finish();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 9; ++i) z.row(j)[i] = 0.0f;
    ozk::colNegSmooth3Kernel_32f(z.ptrs.data(), d, 16, 9, 1, nullptr, 1);
    EXPECT_EQ(0u, bitsOf(d[0]));
    EXPECT_EQ(0x80000000u, bitsOf(d[8]));
}

// ---- integer column kernels ------------------------------------------------------------------------

struct ColIntModel {
    // An integer kernel has one model for all pixels, as exact sums do not depend on order. A null
    // f8 means the 8-bit form is not tested, and `laplace` makes sumOf use its own formula instead
    // of the tap list.
    const char* name;
    int k;
    int taps[5];
    bool laplace, adds;
    ozk::FixedColKernel_16s f16;
    ozk::FixedColKernel_16s8s f8;
};

const ColIntModel kColInt[] = {
    {"Scharr3", 3, {3, 10, 3}, false, false, ozk::colScharr3Kernel_16s, ozk::colScharr3Kernel_16s8s},
    {"Diff3", 3, {-1, 0, 1}, false, false, ozk::colDiff3Kernel_16s, ozk::colDiff3Kernel_16s8s},
    {"Smooth3", 3, {1, 2, 1}, false, false, ozk::colSmooth3Kernel_16s, ozk::colSmooth3Kernel_16s8s},
    {"Smooth5", 5, {1, 4, 6, 4, 1}, false, false, ozk::colSmooth5Kernel_16s, ozk::colSmooth5Kernel_16s8s},
    {"Diff5", 5, {-1, -2, 0, 2, 1}, false, false, ozk::colDiff5Kernel_16s, ozk::colDiff5Kernel_16s8s},
    {"SecondDiff3", 3, {1, -2, 1}, false, false, ozk::colSecondDiff3Kernel_16s, ozk::colSecondDiff3Kernel_16s8s},
    {"SecondDiff5", 5, {1, 0, -2, 0, 1}, false, false, ozk::colSecondDiff5Kernel_16s, ozk::colSecondDiff5Kernel_16s8s},
    {"Laplace3", 3, {2, -1, 2}, true, false, ozk::colLaplace3Kernel_16s, ozk::colLaplace3Kernel_16s8s},
    {"Smooth5Add", 5, {1, 4, 6, 4, 1}, false, true, ozk::colSmooth5AddKernel_16s, nullptr},
    {"NegSmooth3", 3, {-1, -2, -1}, false, false, ozk::colNegSmooth3Kernel_16s, ozk::colNegSmooth3Kernel_16s8s},
    {"NegSmooth5", 5, {-1, -4, -6, -4, -1}, false, false, ozk::colNegSmooth5Kernel_16s, ozk::colNegSmooth5Kernel_16s8s},
};

// Computes the unscaled sum in int. For Laplace3 the middle term comes from the second plane,
// which a plain tap loop over one column could not express.
int sumOf(const ColIntModel& m, const int16_t* const* r, int i, int plane) {
    if (m.laplace) return 2 * (r[0][i] + r[2][i]) - r[1][plane + i];
    int s = 0;
    for (int j = 0; j < m.k; ++j) s += m.taps[j] * r[j][i];
    return s;
}

TEST(FixedColKernelsInteger, ExactSumsScaledRoundedAndSaturated) {
    ozktest::Rng rng(13);
    for (const ColIntModel& m : kColInt) {
        SCOPED_TRACE(m.name);
        for (int w : {1, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 130}) {
            for (int fits : {0, 1}) {
                const int rowsOut = 5;
                // Rounded up to 8 elements, again 16 bytes: w = 9 puts the second plane at 16.
                const int plane = (w + 7) & ~7;
                Ring<int16_t> ring(rowsOut + m.k - 1, plane + w);
                // The largest absolute tap sum is 16, so a sum stays within 16 * 1200 = 19200.
                // With up to 2000 already in the destination it reaches 21200 at most and still
                // fits 16 bits.
                for (auto& row : ring.rows)
                    for (auto& v : row) v = int16_t(rng.uniformInt(-1200, 1200));
                ring.finish();
                const int step = w + 5;
                std::vector<int16_t> d16(std::size_t(step) * rowsOut + 8);
                for (auto& v : d16) v = int16_t(rng.uniformInt(-2000, 2000));
                const std::vector<int16_t> before = d16;
                m.f16(ring.ptrs.data(), d16.data() + 2, step, w, rowsOut, nullptr, fits);
                std::vector<int8_t> d8(std::size_t(step) * rowsOut + 8, 55);
                // Odd widths use 6, whose reciprocal is inexact in binary, and even widths use -4,
                // which also flips the sign.
                const int divisor = (w % 2) ? 6 : -4;
                if (m.f8) m.f8(ring.ptrs.data(), d8.data() + 1, step, w, rowsOut, divisor, nullptr, fits);
                for (int j = 0; j < rowsOut; ++j) {
                    const int16_t* const* r = ring.ptrs.data() + j;
                    for (int i = 0; i < w; ++i) {
                        const std::size_t at = std::size_t(j) * step + i;
                        int s = sumOf(m, r, i, plane);
                        const int e16 = m.adds ? before[at + 2] + s : s;
                        ASSERT_EQ(int16_t(uint16_t(e16)), d16[at + 2]) << w << " " << j << " " << i;
                        if (m.f8) {
                            // Multiplies by the rounded reciprocal instead of dividing, since the
                            // two can differ in the last bit and so near a tie. A sum of 10 with
                            // divisor -4 gives -2.5, which becomes -2 in the default rounding
                            // mode.
                            const float x = float(s) * (1.0f / float(divisor));
                            ASSERT_EQ(ozktest::saturateTo<int8_t>(ozktest::roundCurrentMode(x)), d8[at + 1])
                                << w << " " << j << " " << i;
                        }
                    }
                    // Looks at the first element after each row, where an overlong group store
                    // would show.
                    ASSERT_EQ(before[std::size_t(j) * step + w + 2], d16[std::size_t(j) * step + w + 2]);
                    ASSERT_EQ(55, d8[std::size_t(j) * step + w + 1]);
                }
            }
        }
    }
}

TEST(FixedColKernelsInteger, RoundingTiesAndSaturationOfThe8sResults) {
    struct Case {
        int s, divisor, expect;
    };
    // Ties go to the even neighbour: 2.5 becomes 2, while 3.5 becomes 4 and 1.5 becomes 2. A sum
    // of 300 or -300 with divisor 1 is clamped to 127 or -128.
    const Case cases[] = {{5, 2, 2}, {7, 2, 4}, {-7, 2, -4}, {300, 1, 127}, {-300, 1, -128}, {7, -2, -4}, {3, 2, 2}};
    for (const Case& c : cases) {
        // The same value fills the row, so grouped and row-end pixels must round and clamp alike
        // at each width.
        for (int w : {1, 7, 8, 16, 17, 40}) {
            // Diff3 over rows (0, x, s): the sum is s.
            Ring<int16_t> ring(3, w);
            ring.finish();
            for (int i = 0; i < w; ++i) {
                ring.row(0)[i] = 0;
                // Diff3 gives the middle row no weight, so a large value here would show up if it
                // were read into the sum.
                ring.row(1)[i] = 1234;
                ring.row(2)[i] = int16_t(c.s);
            }
            std::vector<int8_t> d(static_cast<std::size_t>(w));
            ozk::colDiff3Kernel_16s8s(ring.ptrs.data(), d.data(), w, w, 1, c.divisor, nullptr, 1);
            for (int i = 0; i < w; ++i) EXPECT_EQ(c.expect, d[i]) << c.s << "/" << c.divisor << " w " << w << " i " << i;
        }
    }
}

TEST(FixedColKernelsInteger, BoxMeansOverEveryPossibleSum) {
    for (int k : {3, 5}) {
        // The largest window sum of 8-bit pixels: 2295 for k = 3 and 6375 for k = 5. One wide row
        // therefore covers the whole input range.
        const int maxSum = k * k * 255;
        const int w = maxSum + 1;  // pixel i has window sum i
        Ring<int16_t> ring(k, w);
        ring.finish();
        for (int i = 0; i < w; ++i) {
            int left = i;
            for (int j = 0; j < k; ++j) {
                // Each ring value stands for a horizontal sum of k pixels, so it is capped at k *
                // 255. For k = 3, pixel 1000 is split into 765, 235 and 0. The cap times k equals
                // maxSum, so nothing is left over after the last row.
                const int part = left < k * 255 ? left : k * 255;
                ring.row(j)[i] = int16_t(part);
                left -= part;
            }
        }
        for (int fits : {0, 1}) {
            std::vector<uint8_t> d(std::size_t(w) + 16);
            (k == 3 ? ozk::colBoxMean3Kernel_16s8u : ozk::colBoxMean5Kernel_16s8u)(ring.ptrs.data(), d.data(), w, w, 1,
                                                                                  nullptr, fits);
            for (int s = 0; s < w; ++s) {
                const int n = k * k;
                // Adds half the divisor before an integer division. For n = 9, sum 4 gives 17 / 18
                // = 0 and sum 5 gives 19 / 18 = 1. Since n is odd, s / n never ends in exactly one
                // half, and the top sum 2295 gives 255, so no clamping is involved.
                const int expect = (2 * s + n) / (2 * n);  // nearest; no sum falls halfway
                ASSERT_EQ(expect, d[std::size_t(s)]) << "k " << k << " sum " << s;
            }
        }
    }
}

}  // namespace

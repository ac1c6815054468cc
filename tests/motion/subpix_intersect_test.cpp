// Sub-pixel windows with intersection against a scalar model of placement, bounds, bands and edge
// rows, on sources that end at no-access pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ozkcv.h"
#include "subpix_model.h"
#include "support/check_table.h"

using namespace ozktest;

namespace {

// The arithmetic a swept function is modelled with: kFloat keeps the single-precision result, k16u
// turns that result into an integer, and kQ14 sums integer weights of scale 16384 and shifts the
// sum.
enum class Arith { kFloat, k16u, kQ14 };

// Placement along one axis. i is the source index under window element 0 and f the fraction beyond
// it; lo..hi are the window indices whose two source neighbours both exist. Indices below lo
// repeat the first source element, those above hi the last, and lo > hi means that nothing on this
// axis is interpolated.
struct Place {
    int i, lo, hi, s;
    float f;
};
Place place(float c, int n, int m) {
    Place p;
    // The centre lies at window index (n - 1) / 2, so c = 4.5 with n = 5 gives x0 = 2.5, i = 2 and
    // f = 0.5. With an even n it is an integer centre that gives a fraction of one half.
    const float x0 = c - 0.5f * float(n - 1);
    // Adding n before the cast makes truncation act as floor down to x0 = -n: x0 = -2.7 with n = 7
    // gives int(4.3) - 7 = -3 and f = 0.3, where a plain cast would give -2. Further left the cast
    // rounds towards zero and f can be negative, but i is then at most -n, so lo = n and the whole
    // window repeats the first element.
    p.i = int(x0 + float(n)) - n;
    p.f = x0 - float(p.i);
    p.lo = p.i < 0 ? std::min(-p.i, n) : 0;
    p.s = std::max(p.i, 0);
    // Element j needs source i + j + 1, so the last interpolated index is m - 2 - i. With c = 9, n
    // = 5, m = 10 this gives i = 7 and hi = 1: element 2 sits on source index 9, which has no
    // right neighbour.
    p.hi = p.i + n - 1 > m - 2 ? m - p.i - 2 : n - 1;
    // A window wholly past the end gets the fixed empty range 0..-1. Without this, i = 18 and m =
    // 10 would leave hi at -10.
    if (p.s >= m) {
        p.lo = 0;
        p.hi = -1;
    }
    return p;
}

// The window the table of region rules gives, as doubles of the window type's values.
template <class S>
std::vector<double> model(GuardedPlane<S>& s, int W, int H, OzkSubpixelPos c, Arith a, int shift, OzkPixelPos& mn,
                          OzkPixelPos& mx) {
    const int Ws = s.width, Hs = s.height;
    const Place px = place(c.x, W, Ws), py = place(c.y, H, Hs);
    mn = {px.lo, py.lo};
    mx = {px.hi, py.hi};
    const float fx = px.f, fy = py.f;
    // The float comparison is exact, so the weights are formed once in single precision and the
    // sums below keep one fixed grouping.
    const float tl = (1 - fx) * (1 - fy), tr = (1 - fy) * fx, bl = (1 - fx) * fy, br = fx * fy;
    const Q14 q = q14Weights(fx, fy);
    // Half of the last place shifted out, so the shift rounds to nearest: 8192 for a shift of 14.
    const int32_t add = shift >= 1 ? 1 << (shift - 1) : 0;  // float variants pass no shift
    auto S_ = [&](int x, int y) { return s.at(x, y); };
    std::vector<double> out(std::size_t(W) * H);
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j) {
            // Above is tested before below, and left before right, because on a small source lo
            // can exceed hi. One source column under a 3-wide window centred at 0 gives lo = 1 and
            // hi = 0, so element 0 is left and elements 1 and 2 are right.
            const bool above = i < py.lo, below = !above && i > py.hi, edge = above || below;
            const bool left = j < px.lo, right = !left && j > px.hi, band = left || right;
            // For rows that are not edge rows, r + 1 is a valid source row because i <= py.hi; the
            // same holds for col + 1 outside the bands. The guard pages would catch the model too
            // if it read further.
            const int r = edge ? (above ? 0 : Hs - 1) : py.i + i;
            const int col = band ? (left ? 0 : Ws - 1) : px.i + j;
            double v;
            if (a == Arith::kQ14) {
                uint32_t sum;
                // Inside, the four corrected weights add to 16384. The two-tap cases use 16384 - q
                // and q, which add to 16384 without correction, and a corner takes one element at
                // full weight, so a constant source stays constant in all four regions.
                if (!edge && !band)
                    sum = S_(col, r) * q.w[0] + S_(col + 1, r) * q.w[1] + S_(col, r + 1) * q.w[2] +
                          S_(col + 1, r + 1) * q.w[3];
                else if (!edge)
                    sum = S_(col, r) * (16384 - q.qy) + S_(col, r + 1) * q.qy;
                else if (!band)
                    sum = S_(col, r) * (16384 - q.qx) + S_(col + 1, r) * q.qx;
                else
                    sum = 16384u * S_(col, r);
                // The largest 8-bit sum is 255 * 16384 = 4177920, so the cast to a signed value
                // loses nothing.
                v = double((int32_t(sum) + add) >> shift);
            } else {
                float f;
                // A corner multiplies by fx + (1 - fx) and not by a literal 1, so any rounding in
                // that sum is part of the expected value.
                if (!edge && !band)
                    f = (tl * float(S_(col, r)) + tr * float(S_(col + 1, r))) +
                        (bl * float(S_(col, r + 1)) + br * float(S_(col + 1, r + 1)));
                else if (!edge)
                    f = float(S_(col, r)) * (1 - fy) + float(S_(col, r + 1)) * fy;
                else if (!band)
                    f = (1 - fx) * float(S_(col, r)) + fx * float(S_(col + 1, r));
                else
                    f = float(S_(col, r)) * (fx + (1 - fx));
                // Rows above and below the source truncate, whereas rows between them round to
                // nearest after a clamp to 65535. The same 0.75 therefore becomes 0 in an edge row
                // and 1 in a middle row.
                if (a == Arith::k16u)
                    v = edge ? double(int32_t(f)) : double(std::nearbyint(std::min(f, 65535.0f)));
                else
                    v = f;
            }
            out[std::size_t(i) * W + j] = v;
        }
    return out;
}

struct Size {
    int w, h;
};
// Sources one element wide or high have no neighbour pair on that axis, so each of their elements
// falls in a band or an edge row.
const Size kSources[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {10, 10}, {37, 23}};
const Size kWindows[] = {{1, 1}, {3, 3}, {5, 5}, {8, 6}, {21, 21}, {23, 9}};

template <class S, class D, class Call>
void sweep(Arith a, int shift, Guard side, Call call) {
    // The fixed seed makes each run see the same data, so a reported centre and pixel can be
    // reproduced.
    std::mt19937 rng(11);
    for (Size src : kSources)
        for (Size win : kWindows) {
            // The centres go from far left to far right of the source, with some near its ends, so
            // windows fall wholly outside, across one or both borders, and inside.
            const float xs[] = {-30.0f, -3.3f, -0.5f, 0.0f, 0.25f, 2.5f, 4.5f, src.w * 0.5f + 0.37f,
                                float(src.w - 1), src.w - 0.6f, src.w + 2.2f, 40.0f};
            const float ys[] = {-25.0f, -1.7f, 0.0f, 0.6f, src.h * 0.5f - 0.11f, float(src.h - 1), src.h + 1.5f, 33.0f};
            // Odd source widths get one padding element per row, so a row advance computed from
            // the width instead of the step reads wrong pixels.
            GuardedPlane<S> s(src.w, src.h, src.w * int(sizeof(S)) + (src.w % 2) * int(sizeof(S)), side);
            s.fill([&](int, int) { return randomValue<S>(rng); });
            for (float x : xs)
                for (float y : ys) {
                    SCOPED_TRACE(::testing::Message() << "src " << src.w << "x" << src.h << " win " << win.w << "x"
                                                      << win.h << " centre " << x << "," << y);
                    GuardedPlane<D> d(win.w, win.h, win.w * int(sizeof(D)) + 2 * int(sizeof(D)), Guard::After);
                    // -99 lies outside what place() can return, where lo is at least 0 and hi at
                    // least -1, so a successful call that leaves a bound unwritten fails below.
                    OzkPixelPos mn{-99, -99}, mx{-99, -99}, emn, emx;
                    ASSERT_EQ(ozkResultNoError, call(s, d, win, OzkSubpixelPos{x, y}, &mn, &mx));
                    const auto expect = model(s, win.w, win.h, {x, y}, a, shift, emn, emx);
                    ASSERT_EQ(emn.x, mn.x);
                    ASSERT_EQ(emn.y, mn.y);
                    ASSERT_EQ(emx.x, mx.x);
                    ASSERT_EQ(emx.y, mx.y);
                    // The double from the model converts back to D without loss, which lets the
                    // comparison be exact, floats included.
                    for (int i = 0; i < win.h; ++i)
                        for (int j = 0; j < win.w; ++j)
                            ASSERT_EQ(D(expect[std::size_t(i) * win.w + j]), d.at(j, i)) << "pixel " << j << "," << i;
                }
        }
}

// The parameter is the side of the source that touches the no-access page: After stops reads past
// the last element, Before stops reads ahead of the first.
class IntersectSweep : public ::testing::TestWithParam<Guard> {};

TEST_P(IntersectSweep, EightBit) {
    sweep<uint8_t, uint8_t>(Arith::kQ14, 14, GetParam(), [](auto& s, auto& d, Size w, OzkSubpixelPos c, auto* a, auto* b) {
        return ozkiCopySubpixIntersect_8u_C1R(s.data(), s.step, {s.width, s.height}, d.data(), d.step, {w.w, w.h}, c,
                                              a, b);
    });
}
TEST_P(IntersectSweep, EightBitToSixteenWithScaleFactors) {
    // Shifts of 7, 14 and 19: a sum of 255 * 16384 becomes 32640, 255 and 8.
    for (int sf : {-7, 0, 5}) {
        SCOPED_TRACE(sf);
        sweep<uint8_t, uint16_t>(Arith::kQ14, sf + 14, GetParam(),
                                 [sf](auto& s, auto& d, Size w, OzkSubpixelPos c, auto* a, auto* b) {
                                     return ozkiCopySubpixIntersect_8u16u_C1R_Sfs(s.data(), s.step, {s.width, s.height},
                                                                                  d.data(), d.step, {w.w, w.h}, c, a, b,
                                                                                  sf);
                                 });
    }
}
TEST_P(IntersectSweep, SixteenBit) {
    // The shift argument is used by the kQ14 branch alone, so 0 is a placeholder here and in the
    // float sweeps.
    sweep<uint16_t, uint16_t>(Arith::k16u, 0, GetParam(), [](auto& s, auto& d, Size w, OzkSubpixelPos c, auto* a, auto* b) {
        return ozkiCopySubpixIntersect_16u_C1R(s.data(), s.step, {s.width, s.height}, d.data(), d.step, {w.w, w.h}, c,
                                               a, b);
    });
}
TEST_P(IntersectSweep, SixteenBitToFloat) {
    sweep<uint16_t, float>(Arith::kFloat, 0, GetParam(), [](auto& s, auto& d, Size w, OzkSubpixelPos c, auto* a, auto* b) {
        return ozkiCopySubpixIntersect_16u32f_C1R(s.data(), s.step, {s.width, s.height}, d.data(), d.step, {w.w, w.h},
                                                  c, a, b);
    });
}
TEST_P(IntersectSweep, EightBitToFloat) {
    sweep<uint8_t, float>(Arith::kFloat, 0, GetParam(), [](auto& s, auto& d, Size w, OzkSubpixelPos c, auto* a, auto* b) {
        return ozkiCopySubpixIntersect_8u32f_C1R(s.data(), s.step, {s.width, s.height}, d.data(), d.step, {w.w, w.h},
                                                 c, a, b);
    });
}
TEST_P(IntersectSweep, Float) {
    sweep<float, float>(Arith::kFloat, 0, GetParam(), [](auto& s, auto& d, Size w, OzkSubpixelPos c, auto* a, auto* b) {
        return ozkiCopySubpixIntersect_32f_C1R(s.data(), s.step, {s.width, s.height}, d.data(), d.step, {w.w, w.h}, c,
                                               a, b);
    });
}

INSTANTIATE_TEST_SUITE_P(GuardSides, IntersectSweep, ::testing::Values(Guard::After, Guard::Before),
                         [](const auto& i) { return i.param == Guard::After ? "After" : "Before"; });

// The worked placements of a 5x5 window over a 10x10 source whose pixel (x, y) is 10 y + x.
TEST(CopySubpixIntersect, WorkedPlacements) {
    std::vector<float> src(100);
    for (int i = 0; i < 100; ++i) src[i] = float(i);
    struct Case {
        OzkSubpixelPos c;
        OzkPixelPos mn, mx;
        float first, last;  // window pixels (0, 0) and (4, 4)
    };
    // The bounds follow from place(): centre 9 gives i = 7 and hi = 10 - 7 - 2 = 1. In the first
    // row the window starts at (2.5, 2.5), hence 10 * 2.5 + 2.5 = 27.5, and ends at (6.5, 6.5),
    // hence 71.5.
    const Case cases[] = {
        {{4.5f, 4.5f}, {0, 0}, {4, 4}, 27.5f, 71.5f},
        {{0.0f, 0.0f}, {2, 2}, {4, 4}, 0.0f, 22.0f},    // columns and rows 0, 1 repeat source column and row 0
        {{9.0f, 9.0f}, {0, 0}, {1, 1}, 77.0f, 99.0f},   // columns and rows 2..4 take source column and row 9
        {{20.0f, 4.5f}, {0, 0}, {-1, 4}, 34.0f, 74.0f}, // every column from source column 9
        {{-20.0f, 4.5f}, {5, 0}, {4, 4}, 25.0f, 65.0f}, // every column from source column 0
        // Centres past the 32-bit range stay on their side of the source.
        {{3e9f, 4.5f}, {0, 0}, {-1, 4}, 34.0f, 74.0f},
        {{-3e9f, 4.5f}, {5, 0}, {4, 4}, 25.0f, 65.0f},
        {{4.5f, 1e30f}, {0, 0}, {4, -1}, 92.5f, 96.5f},
        {{4.5f, -1e30f}, {0, 5}, {4, 4}, 2.5f, 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.c.x << "," << c.c.y);
        float win[25];
        OzkPixelPos mn, mx;
        // Steps are in bytes: 40 is ten floats and 20 is five.
        ASSERT_EQ(ozkResultNoError, ozkiCopySubpixIntersect_32f_C1R(src.data(), 40, {10, 10}, win, 20, {5, 5}, c.c, &mn, &mx));
        EXPECT_EQ(c.mn.x, mn.x);
        EXPECT_EQ(c.mn.y, mn.y);
        EXPECT_EQ(c.mx.x, mx.x);
        EXPECT_EQ(c.mx.y, mx.y);
        EXPECT_FLOAT_EQ(c.first, win[0]);
        EXPECT_FLOAT_EQ(c.last, win[24]);
    }
}

TEST(CopySubpixIntersect, IntegerCentreCopiesExactlyAndSixteenBitEdgesTruncate) {
    std::vector<uint8_t> src(10 * 10);
    for (int i = 0; i < 100; ++i) src[i] = uint8_t(i * 13 + 5);
    uint8_t win[25];
    OzkPixelPos mn, mx;
    // The window starts at source (2, 3) with zero fractions. The corrected weights are 16381, 1,
    // 1, 1, so neighbours move the sum by at most 3 * 255 = 765, below the 8192 needed to change
    // the rounded pixel.
    ASSERT_EQ(ozkResultNoError, ozkiCopySubpixIntersect_8u_C1R(src.data(), 10, {10, 10}, win, 5, {5, 5}, {4, 5}, &mn, &mx));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(src[(3 + i) * 10 + 2 + j], win[i * 5 + j]);

    // Column 1 holds ones, the rest zeros; fx = 0.75, fy = 0, one row above the source.
    std::vector<uint16_t> s16(16, 0);
    for (int y = 0; y < 4; ++y) s16[y * 4 + 1] = 1;
    uint16_t w16[9];
    // The window starts at (0.75, -1), so window row 0 lies above the source and row 1 is source
    // row 0. Both compute 0.25 * 0 + 0.75 * 1 in their first pixel.
    ASSERT_EQ(ozkResultNoError, ozkiCopySubpixIntersect_16u_C1R(s16.data(), 8, {4, 4}, w16, 6, {3, 3}, {1.75f, 0.0f}, &mn, &mx));
    EXPECT_EQ(1, mn.y);
    EXPECT_EQ(0, w16[0]);  // 0.75 truncated in the row above
    EXPECT_EQ(1, w16[3]);  // 0.75 rounded in a middle row

    std::vector<uint8_t> white(6 * 4, 255);
    uint16_t w8[7 * 9];
    // This window starts at (-2.7, -0.3) and covers the left band, rows above and below, and
    // interpolated pixels. Each has total weight 16384, so all give (255 * 16384 + 64) >> 7 =
    // 32640.
    ASSERT_EQ(ozkResultNoError,
              ozkiCopySubpixIntersect_8u16u_C1R_Sfs(white.data(), 6, {6, 4}, w8, 14, {7, 9}, {0.3f, 3.7f}, &mn, &mx, -7));
    for (uint16_t v : w8) ASSERT_EQ(32640, v);
}

TEST(CopySubpixIntersect, ChecksInOrder) {
    uint8_t b[64] = {};
    OzkPixelPos mn, mx;
    auto* s16 = reinterpret_cast<uint16_t*>(b);
    auto* f = reinterpret_cast<float*>(b);
    const OzkSubpixelPos c{1, 1};
    // Several cases break two rules at once to fix the order: a null pointer wins over a zero
    // size, a zero size over a zero step, and a step of 3 that is both too short and odd reports
    // the short step.
    std::vector<CheckCase> cases = {
        {"null pMin", [&] { return ozkiCopySubpixIntersect_8u_C1R(b, 2, {0, 0}, b, 2, {2, 2}, c, nullptr, &mx); },
         ozkResultNullPointer},
        {"null pMax", [&] { return ozkiCopySubpixIntersect_32f_C1R(f, 8, {2, 2}, f, 8, {2, 2}, c, &mn, nullptr); },
         ozkResultNullPointer},
        {"source height", [&] { return ozkiCopySubpixIntersect_8u_C1R(b, 0, {2, 0}, b, 0, {2, 2}, c, &mn, &mx); },
         ozkResultBadSize},
        {"window width", [&] { return ozkiCopySubpixIntersect_8u_C1R(b, 0, {2, 2}, b, 0, {0, 2}, c, &mn, &mx); },
         ozkResultBadSize},
        {"source step", [&] { return ozkiCopySubpixIntersect_16u_C1R(s16, 2, {2, 2}, s16, 4, {2, 2}, c, &mn, &mx); },
         ozkResultBadStep},
        {"window step", [&] { return ozkiCopySubpixIntersect_8u16u_C1R_Sfs(b, 2, {2, 2}, s16, 3, {2, 2}, c, &mn, &mx, 0); },
         ozkResultBadStep},
        {"8u16u odd window step",
         [&] { return ozkiCopySubpixIntersect_8u16u_C1R_Sfs(b, 3, {2, 2}, s16, 5, {2, 2}, c, &mn, &mx, 0); },
         ozkResultStepNotMultiple},
        {"16u odd source step", [&] { return ozkiCopySubpixIntersect_16u_C1R(s16, 5, {2, 2}, s16, 4, {2, 2}, c, &mn, &mx); },
         ozkResultStepNotMultiple},
        {"16u32f window step", [&] { return ozkiCopySubpixIntersect_16u32f_C1R(s16, 4, {2, 2}, f, 10, {2, 2}, c, &mn, &mx); },
         ozkResultStepNotMultiple},
        {"8u32f window step", [&] { return ozkiCopySubpixIntersect_8u32f_C1R(b, 3, {2, 2}, f, 10, {2, 2}, c, &mn, &mx); },
         ozkResultStepNotMultiple},
        {"32f source step", [&] { return ozkiCopySubpixIntersect_32f_C1R(f, 10, {2, 2}, f, 8, {2, 2}, c, &mn, &mx); },
         ozkResultStepNotMultiple},
    };
    OzkPixelPos keep{7, 7};
    mn = keep;
    expectChecks(cases);
    EXPECT_EQ(7, mn.x);  // records untouched by a refused call
}

TEST(CopySubpixIntersect, ExtremeScaleFactorsShiftEverythingOut) {
    std::vector<uint8_t> src(8 * 8, 255);
    // The fill of 7 shows that the zeros are really written.
    std::vector<uint16_t> dst(3 * 3, 7);
    OzkPixelPos mn, mx;
    // Adding 14 to INT32_MAX does not fit in 32 bits, and INT32_MAX - 14 is the last factor for
    // which it does. A full-white sum already rounds to 0 from a shift of 23 on.
    for (int32_t sf : {40, INT32_MAX - 14, INT32_MAX}) {
        ASSERT_EQ(ozkResultNoError, ozkiCopySubpixIntersect_8u16u_C1R_Sfs(src.data(), 8, {8, 8}, dst.data(), 6, {3, 3},
                                                                          {3.3f, 4.6f}, &mn, &mx, sf));
        for (uint16_t v : dst) EXPECT_EQ(0, v) << sf;
    }
}

}  // namespace

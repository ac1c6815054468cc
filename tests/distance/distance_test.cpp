// Distance transforms: the mask table, every chamfer form against a Dijkstra oracle with the same
// weights (3x3 cross and full, cheap diagonals, regular and irregular 5x5, small ROIs by rows and
// columns), the worked examples, in-place equal to out-of-place, the exact Euclidean transform
// against brute force, the check order, and cross-checks with the peer's distance transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::GuardedImage;

// Value the 32f chamfer tests expect where no zero pixel can be reached; their comparisons map the
// oracle's infinity to it.
constexpr float kFmax = std::numeric_limits<float>::max();

// Cheapest path costs in double over the steps (±1, 0), (0, ±1) at a, (±1, ±1) at b and, when
// knight is set, (±1, ±2), (±2, ±1) at c, inside a w x h ROI; infinity where unreachable.
std::vector<double> dijkstra(const std::vector<uint8_t>& src, int w, int h, double a, double b, double c, bool knight) {
    // Without a zero pixel in src the queue starts empty and this array comes back all infinite,
    // so a caller must map infinity to the saturated value of its output type before comparing.
    std::vector<double> d(std::size_t(w) * h, std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    // std::greater turns the queue into a min-heap. Pairs order by cost first and pixel index
    // second, so the cheapest open pixel is taken next.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
    for (int i = 0; i < w * h; ++i)
        if (src[i] == 0) {
            d[i] = 0;
            q.push({0.0, i});
        }
    struct Step {
        int dx, dy;
        double w;
    };
    // A diagonal dearer than two edges needs no special case: with a = 4 and b = 9 the search
    // finds cost 8 through two edge steps by itself. The 3x3 weight sets pass c = 0, which must
    // stay out of this table, as a free step would pull distances down; knight = false sees to
    // that.
    std::vector<Step> steps = {{1, 0, a}, {-1, 0, a}, {0, 1, a}, {0, -1, a}, {1, 1, b}, {1, -1, b}, {-1, 1, b}, {-1, -1, b}};
    if (knight)
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                // Four sign pairs times two shapes give the eight knight moves.
                steps.push_back({sx, 2 * sy, c});
                steps.push_back({2 * sx, sy, c});
            }
    while (!q.empty()) {
        const auto [dist, i] = q.top();
        q.pop();
        // A queued cost is not lowered in place; a better path pushes a second entry for the same
        // pixel. An entry dearer than the stored cost is such a leftover and is dropped.
        if (dist > d[i]) continue;
        const int x = i % w, y = i / w;
        for (const Step& s : steps) {
            const int nx = x + s.dx, ny = y + s.dy;
            // Both coordinates are tested before the flat index is formed. Otherwise nx = w would
            // land on column 0 of the next row and paths could wrap around the ROI edge.
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const double nd = dist + s.w;
            // The strict comparison keeps paths of equal cost from queueing a pixel again.
            if (nd < d[ny * w + nx]) {
                d[ny * w + nx] = nd;
                q.push({nd, ny * w + nx});
            }
        }
    }
    return d;
}

// Random source in which a pixel is zero with a chance of permille / 1000: 0 gives no zero at all,
// 1000 gives nothing but zeros. The other pixels take values from 1 to 255, so a transform that
// told nonzero values apart would differ from the oracle. The seed is derived from the case, so a
// failing image can be made again.
std::vector<uint8_t> sparseZeros(int w, int h, int permille, uint32_t seed) {
    ozktest::Rng rng(seed);
    std::vector<uint8_t> v(std::size_t(w) * h);
    for (auto& p : v) p = rng.uniformInt(0, 999) < permille ? 0 : uint8_t(rng.uniformInt(1, 255));
    return v;
}

template <class T>
GuardedImage<uint8_t> sourceImage(const std::vector<uint8_t>& v, int w, int h) {
    GuardedImage<uint8_t> s(w, h, 1, 3, 1, 5);
    s.fillRoi([&](int x, int y, int) { return v[std::size_t(y) * w + x]; });
    return s;
}

struct Geometry {
    int w, h, permille;
};
// The sizes include single pixels, rows and columns and ROIs smaller than the 5x5 window. {1, 1,
// 0} has no zero, so it tests the unreached value. 40 x 40 at 1 per mille expects 1.6 zeros, which
// gives long paths.
const Geometry kGeometries[] = {{1, 1, 0},   {1, 9, 100}, {9, 1, 100}, {2, 2, 250}, {3, 10, 40}, {10, 3, 40},
                                {10, 4, 30}, {4, 4, 60},  {5, 7, 30},  {17, 12, 8}, {33, 21, 4}, {40, 40, 1}};

// five selects the 5x5 entry points and the knight steps of the oracle; in the 3x3 sets m[2] is a
// filler.
struct IntWeights {
    int32_t m[3];
    bool five;
};
// The sets cover different orders of the weights. With {5, 1} two diagonals move two columns for 2
// instead of 10, while one column still costs 5. With {4, 9} two edges beat the diagonal. In {1,
// 1, 2} and {1, 2, 3} the knight costs exactly an edge plus a diagonal, and in {10, 15, 6} it is
// the cheapest step.
const IntWeights kIntWeights[] = {{{1, 1, 0}, false}, {{1, 2, 0}, false}, {{2, 3, 0}, false}, {{3, 2, 0}, false},
                                  {{5, 1, 0}, false}, {{4, 9, 0}, false}, {{5, 7, 11}, true}, {{10, 15, 6}, true},
                                  {{1, 1, 2}, true},  {{1, 2, 3}, true},  {{3, 5, 4}, true},  {{2, 2, 3}, true},
                                  {{7, 20, 9}, true}};

// Runs the 8u, 16u and in-place 8u forms on one image and checks them against one oracle array, so
// the outputs can differ from each other only by saturation.
TEST(Chamfer, IntegerFormsEqualTheCheapestPaths) {
    for (const Geometry& g : kGeometries)
        for (const IntWeights& wt : kIntWeights) {
            SCOPED_TRACE(testing::Message() << g.w << "x" << g.h << " weights " << wt.m[0] << "," << wt.m[1] << ","
                                            << wt.m[2] << (wt.five ? " 5x5" : " 3x3"));
            // The seed mixes the size with the edge weight, so weight sets with different edge
            // weights see different images of the same size.
            const auto v = sparseZeros(g.w, g.h, g.permille, uint32_t(g.w * 7 + g.h + wt.m[0]));
            const auto want = dijkstra(v, g.w, g.h, wt.m[0], wt.m[1], wt.m[2], wt.five);
            auto src = sourceImage<uint8_t>(v, g.w, g.h);
            GuardedImage<uint8_t> d8(g.w, g.h, 1, 2, 1, 3);
            GuardedImage<uint16_t> d16(g.w, g.h, 1, 2, 1, 2);
            const OzkRoiSize roi{g.w, g.h};
            ASSERT_EQ(0, (wt.five ? ozkiDistanceTransform_5x5_8u_C1R : ozkiDistanceTransform_3x3_8u_C1R)(
                             src.roi(), src.step(), d8.roi(), d8.step(), roi, wt.m));
            ASSERT_EQ(0, (wt.five ? ozkiDistanceTransform_5x5_8u16u_C1R : ozkiDistanceTransform_3x3_8u16u_C1R)(
                             src.roi(), src.step(), d16.roi(), d16.step(), roi, wt.m));
            // In place on a copy of the source.
            GuardedImage<uint8_t> ip(g.w, g.h, 1, 1, 1);
            // The in-place form overwrites its source, so it gets its own copy and src stays
            // intact for the other calls.
            ip.fillRoi([&](int x, int y, int) { return v[std::size_t(y) * g.w + x]; });
            ASSERT_EQ(0, (wt.five ? ozkiDistanceTransform_5x5_8u_C1IR : ozkiDistanceTransform_3x3_8u_C1IR)(
                             ip.roi(), ip.step(), roi, wt.m));
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    const double e = want[std::size_t(y) * g.w + x];
                    // The test against 255 comes before the conversion because the oracle may hold
                    // infinity, and converting that to int is undefined. A cost of 254 stays 254,
                    // while 255, 300 and infinity all give 255; the 16u line works the same way at
                    // 65535.
                    ASSERT_EQ(e < 255 ? int(e) : 255, d8.at(x, y)) << x << ", " << y;
                    ASSERT_EQ(e < 65535 ? int(e) : 65535, d16.at(x, y)) << x << ", " << y;
                    // d8 has just been checked against the oracle, so equality with it is enough
                    // for the in-place result.
                    ASSERT_EQ(d8.at(x, y), ip.at(x, y)) << x << ", " << y;
                }
            EXPECT_TRUE(d8.outsideUnchanged());
            EXPECT_TRUE(d16.outsideUnchanged());
            EXPECT_TRUE(ip.outsideUnchanged());
        }
}

// Irregular 5x5 metrics on ROIs of 4 to 13 pixels a side, zero pixels at the corners and in the
// last rows, where the folded weights, the corner diagonals and the relaxed bottom rows decide.
TEST(Chamfer, IrregularFiveByFiveEqualsTheCheapestPaths) {
    ozktest::Rng rng(99);
    int tried = 0;
    // Rejected weight triples do not count, so the loop runs until 300 irregular metrics have been
    // compared.
    while (tried < 300) {
        const int32_t m[3] = {rng.uniformInt(1, 20), rng.uniformInt(1, 30), rng.uniformInt(1, 30)};
        // b5 is the real price of a diagonal move: the diagonal itself or two edges, whichever is
        // cheaper. For a = 4 and b = 9 it is 8.
        const int32_t a = m[0], b5 = std::min(m[1], 2 * m[0]), c = m[2];
        // At c >= a + b5 an edge plus a diagonal reaches the knight's target for no more, so the
        // knight step cannot improve a path. For {5, 7} that holds from c = 12 on.
        if (c >= a + b5) continue;                                 // runs the 3x3 transform
        // A metric is irregular when a detour ties or beats the direct steps: two diagonals
        // against two edges (a >= b5), two knights against four edges (2a >= c), or two knights
        // against three diagonals (3 * b5 >= 2c). {5, 7, 11} fails all three (5 < 7, 10 < 11, 21 <
        // 22) and is regular; {10, 15, 6} meets the second with 20 >= 6.
        if (!(a >= b5 || 2 * a >= c || 3 * b5 >= 2 * c)) continue;  // regular
        ++tried;
        const int w = rng.uniformInt(4, 13), h = rng.uniformInt(4, 13);
        std::vector<uint8_t> v(std::size_t(w) * h, 1);
        // The 300 accepted metrics spread evenly over the four layouts, 75 each. Each layout
        // places at least one zero, so no distance below is infinite.
        const int kind = tried % 4;
        if (kind == 0) v[0] = 0;
        // Nothing follows the last pixel in scan order, so its distances can spread only through
        // the backward pass.
        if (kind == 1) v[std::size_t(h - 1) * w + w - 1] = 0;
        if (kind == 2) v[std::size_t(h - 1) * w] = 0, v[w - 1] = 0;
        if (kind == 3) v[std::size_t(rng.uniformInt(0, h - 1)) * w + rng.uniformInt(0, w - 1)] = 0;
        // The oracle gets the raw diagonal weight rather than b5, so the folding done by the
        // transform is checked and not assumed.
        const auto want = dijkstra(v, w, h, a, m[1], c, true);
        std::vector<uint8_t> d8(v.size());
        std::vector<float> d32(v.size());
        const float mf[3] = {float(m[0]), float(m[1]), float(m[2])};
        ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u_C1R(v.data(), w, d8.data(), w, {w, h}, m));
        // Steps are in bytes: a packed float row takes 4 * w, while the 8u row takes w.
        ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(v.data(), w, d32.data(), 4 * w, {w, h}, mf));
        for (std::size_t i = 0; i < v.size(); ++i) {
            ASSERT_EQ(std::min(want[i], 255.0), double(d8[i])) << w << "x" << h << " " << m[0] << "," << m[1] << ","
                                                              << m[2] << " at " << i;
            // Exact equality is justified because small integer weights and their sums are
            // represented exactly in a float. The 8u result above is compared after clamping at
            // 255.
            ASSERT_EQ(want[i], double(d32[i])) << w << "x" << h << " at " << i;
        }
    }
}

// The 32f irregular 5x5 row kernels inside the transform: widths 4 to 40 and heights 4 to 9
// (the forward kernel from width 5, the backward kernel from height 6, rows of the relaxed band
// and row 0 around them), zero pixels at the corners, in the bottom band, in row 0 or in the
// middle, ROIs inside padded planes; integer weights give exact sums.
TEST(Chamfer, IrregularFloatRowKernelsInTheTransform) {
    const float sets[][3] = {{10, 15, 6}, {1, 1, 1}, {3, 5, 4}, {7, 20, 9}, {2, 3, 2}};
    for (int w = 4; w <= 40; ++w)
        for (int h = 4; h <= 9; ++h)
            for (int kind = 0; kind < 4; ++kind) {
                // For one size the four layouts get four different weight sets, and along the
                // widths a given height and layout goes through all five.
                const float* m = sets[(w + h + kind) % 5];
                std::vector<uint8_t> v(std::size_t(w) * h, 7);
                // Marks one feature pixel in an image that is otherwise 7.
                auto zero = [&](int x, int y) { v[std::size_t(y) * w + x] = 0; };
                if (kind == 0) zero(0, 0), zero(w - 1, h - 1);
                if (kind == 1) zero(w - 1, 0), zero(0, h - 1);
                // Row h - 2 belongs to the bottom band, and the second zero puts a feature into
                // row 0, so both special row ranges hold a source of distances.
                if (kind == 2) zero(w / 2, h - 2), zero(w / 3, 0);
                if (kind == 3) zero(w / 2, h / 2);
                const auto want = dijkstra(v, w, h, m[0], m[1], m[2], true);
                auto src = sourceImage<uint8_t>(v, w, h);
                GuardedImage<float> d(w, h, 1, 1 + w % 3, 1, 4 * (h % 2));
                ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(src.roi(), src.step(), d.roi(), d.step(), {w, h}, m));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(want[std::size_t(y) * w + x], double(d.at(x, y)))
                            << w << "x" << h << " kind " << kind << " weights " << m[0] << "," << m[1] << "," << m[2]
                            << " at " << x << ", " << y;
                EXPECT_TRUE(d.outsideUnchanged());
            }
    // Weights whose sums overflow: every pixel stays finite, unreached ones at the largest float.
    std::vector<uint8_t> one(23 * 9, 1), none(23 * 9, 1);
    // The single feature lies in the middle, at column 11 of row 4, so distances have to spread in
    // all directions.
    one[4 * 23 + 11] = 0;
    std::vector<float> out(one.size());
    // Two steps such as 3e38 + 2e38 exceed the largest float, about 3.4e38, so a sum that is not
    // clamped becomes infinity.
    const float huge[][3] = {{3e38f, 3e38f, 2e38f}, {3e38f, 1e38f, 3e38f}, {1e38f, 3e38f, 1e38f}};
    for (const auto& m : huge) {
        ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(one.data(), 23, out.data(), 92, {23, 9}, m));
        // The true costs of the farther pixels do not fit in a float, so the oracle is of no use
        // here. What must hold is that the feature is 0 and that the other pixels are positive and
        // finite.
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_TRUE(i == 4 * 23 + 11 ? out[i] == 0 : out[i] > 0 && std::isfinite(out[i])) << i;
        ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(none.data(), 23, out.data(), 92, {23, 9}, m));
        // Adding 3e38 to an unreached pixel overflows as well, so the clamp has to bring each
        // candidate back to the largest float.
        for (float f : out) ASSERT_EQ(kFmax, f);
    }
}

// The 8u forward and backward row kernels against the 16u transform, which runs scalar code
// only: widths 15 to 64, every 16-byte alignment of the rows, sparse zeros and a single zero in
// the middle, out of place and in place.
TEST(Chamfer, EightBitRowKernelsEqualTheScalarPasses) {
    // {40, 50, 70} reaches the 8u ceiling within a few steps (four knights already make 280), so
    // saturation occurs in the middle of the rows and not just at far pixels.
    const IntWeights sets[] = {{{1, 1, 0}, false},  {{1, 2, 0}, false},   {{2, 3, 0}, false}, {{3, 2, 0}, false},
                               {{5, 7, 11}, true},  {{10, 15, 6}, true},  {{3, 5, 4}, true},  {{40, 50, 70}, true}};
    const int h = 23;
    for (int w = 15; w <= 64; ++w)
        for (const IntWeights& wt : sets) {
            // The offset is at most 15 and the step at least w + 16, so a shifted row ends before
            // the next one begins, and the 32 spare bytes hold the shift of the last row.
            const int offset = (w * 7 + wt.m[0]) % 16;  // a different alignment for each width
            const int step = w + 16 + (w % 5);           // and rows that drift against 16 bytes
            // Widths divisible by 3 get no random zeros and then one in the middle, so each
            // distance there comes from a single source; the other widths use about 6 zeros in
            // 1000 pixels.
            std::vector<uint8_t> v = sparseZeros(w, h, w % 3 == 0 ? 0 : 6, uint32_t(w * 31 + wt.m[1]));
            if (w % 3 == 0) v[std::size_t(h / 2) * w + w / 2] = 0;
            // The destination is prefilled with 0xC7 so that a write outside the ROI shows up in
            // the scan at the end.
            std::vector<uint8_t> src(std::size_t(step) * h + 32, 9), dst(std::size_t(step) * h + 32, 0xC7);
            std::vector<uint16_t> ref(std::size_t(w) * h);
            for (int y = 0; y < h; ++y) std::memcpy(&src[offset + std::size_t(y) * step], &v[std::size_t(y) * w], w);
            const OzkRoiSize roi{w, h};
            auto dt8 = wt.five ? ozkiDistanceTransform_5x5_8u_C1R : ozkiDistanceTransform_3x3_8u_C1R;
            auto dt16 = wt.five ? ozkiDistanceTransform_5x5_8u16u_C1R : ozkiDistanceTransform_3x3_8u16u_C1R;
            ASSERT_EQ(0, dt8(&src[offset], step, &dst[offset], step, roi, wt.m));
            // The reference is packed, with a step of 2 * w bytes, and is therefore indexed by y *
            // w + x without the offset.
            ASSERT_EQ(0, dt16(&src[offset], step, ref.data(), 2 * w, roi, wt.m));
            // Copied whole, so the in-place run has the same alignment and padding as the
            // out-of-place one.
            std::vector<uint8_t> ip = src;
            ASSERT_EQ(0, (wt.five ? ozkiDistanceTransform_5x5_8u_C1IR : ozkiDistanceTransform_3x3_8u_C1IR)(
                             &ip[offset], step, roi, wt.m));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::size_t at = offset + std::size_t(y) * step + x;
                    // Clamping the 16u result is a valid model of the 8u one: weights are
                    // positive, so a path that has reached 255 cannot fall below it again, and
                    // saturating at every step or once at the end gives the same value.
                    const int want = std::min<int>(ref[std::size_t(y) * w + x], 255);
                    ASSERT_EQ(want, dst[at]) << "width " << w << " weights " << wt.m[0] << "," << wt.m[1] << ","
                                             << wt.m[2] << " at " << x << ", " << y;
                    ASSERT_EQ(want, ip[at]) << "in place, width " << w << " at " << x << ", " << y;
                }
            for (std::size_t i = 0; i < dst.size(); ++i) {
                // The first condition has to come first: i - offset is unsigned and would wrap for
                // bytes ahead of the ROI. After it, the remainder by step is the column and the
                // quotient is the row.
                const bool inRoi = i >= std::size_t(offset) && (i - offset) % step < std::size_t(w) &&
                                   (i - offset) / step < std::size_t(h);
                if (!inRoi) {
                    ASSERT_EQ(0xC7, dst[i]) << "written outside the ROI at byte " << i;
                }
            }
        }
}

struct FloatWeights {
    float m[3];
    bool five;
};
// Several sets have real weights that a float holds only approximately. {2, 1} and {10, 15, 6}
// again make a detour cheaper than the direct steps, and {1, 3} and {0.7, 1.9, 1.2} have a
// diagonal dearer than two edges.
const FloatWeights kFloatWeights[] = {
    {{1, 1, 0}, false},           {{1, 1.5f, 0}, false},       {{1, 2, 0}, false},         {{0.955f, 1.3693f, 0}, false},
    {{2, 1, 0}, false},           {{1, 3, 0}, false},          {{1, 1.4f, 2.1969f}, true}, {{1, 1, 1}, true},
    {{10, 15, 6}, true},          {{1, 2, 3}, true},           {{1, 1, 2}, true},          {{0.7f, 1.9f, 1.2f}, true}};

TEST(Chamfer, FloatFormsEqualTheCheapestPaths) {
    for (const Geometry& g : kGeometries)
        for (const FloatWeights& wt : kFloatWeights) {
            SCOPED_TRACE(testing::Message() << g.w << "x" << g.h << " weights " << wt.m[0] << "," << wt.m[1] << ","
                                            << wt.m[2]);
            // The seed leaves out the weights, so for one geometry all weight sets run on the same
            // image.
            const auto v = sparseZeros(g.w, g.h, g.permille, uint32_t(g.w * 3 + g.h));
            // The float weights widen to double without change, so the oracle adds the very values
            // the transform receives and differs only by the rounding of the sums.
            const auto want = dijkstra(v, g.w, g.h, wt.m[0], wt.m[1], wt.m[2], wt.five);
            auto src = sourceImage<uint8_t>(v, g.w, g.h);
            GuardedImage<float> d(g.w, g.h, 1, 2, 1, 4);
            ASSERT_EQ(0, (wt.five ? ozkiDistanceTransform_5x5_8u32f_C1R : ozkiDistanceTransform_3x3_8u32f_C1R)(
                             src.roi(), src.step(), d.roi(), d.step(), {g.w, g.h}, wt.m));
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    const double e = want[std::size_t(y) * g.w + x];
                    const float got = d.at(x, y);
                    if (std::isinf(e)) {
                        ASSERT_EQ(kFmax, got) << x << ", " << y;
                    } else if (e == 0) {
                        // Compared as bits because -0.0 == 0.0 would pass an ordinary comparison.
                        ASSERT_EQ(0u, ozktest::bitsOf(got)) << x << ", " << y;  // +0.0 at features
                    } else {
                        // The tolerance is relative. One float addition errs by about 6e-8 of the
                        // value, so the some forty steps of the longest paths stay well below
                        // 1e-5.
                        ASSERT_NEAR(e, got, 1e-5 * e) << x << ", " << y;
                    }
                }
            EXPECT_TRUE(d.outsideUnchanged());
        }
}

// Fixed values that can be checked by hand, independent of the oracle. The feature is the top left
// pixel of a 10 x 10 image.
TEST(Chamfer, WorkedExamples) {
    const int n = 10;
    std::vector<uint8_t> src(n * n, 1);
    src[0] = 0;
    std::vector<uint8_t> d(n * n);
    const int32_t regular[3] = {5, 7, 11}, irregular[3] = {10, 15, 6};
    ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u_C1R(src.data(), n, d.data(), n, {n, n}, regular));
    EXPECT_EQ(7, d[1 * n + 1]);
    EXPECT_EQ(11, d[1 * n + 2]);
    // Column 3 of row 1 is one knight and one edge, 11 + 5 = 16; a diagonal with two edges would
    // cost 17.
    EXPECT_EQ(16, d[1 * n + 3]);
    EXPECT_EQ(14, d[2 * n + 2]);
    EXPECT_EQ(22, d[2 * n + 4]);
    // Nine diagonals cost 63. Two knights cover three diagonals for 22 instead of 21, so they do
    // not help.
    EXPECT_EQ(63, d[9 * n + 9]);
    ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u_C1R(src.data(), n, d.data(), n, {n, n}, irregular));
    EXPECT_EQ(10, d[1]);
    EXPECT_EQ(15, d[1 * n + 1]);  // no two-knight path fits at the corner
    // Two knights make a diagonal for 12, but from the corner the pixel between them would lie at
    // row or column -1.
    EXPECT_EQ(6, d[1 * n + 2]);
    // Knight to column 2 of row 1, then an edge or a knight onward from there. Column 4 of row 0
    // is two knights, 12, by way of that pixel.
    EXPECT_EQ(12, d[4]);
    // Column 3 of row 0 takes three knights through (2, 1) and (4, 2), so the path first runs past
    // its target and comes back; a knight plus a diagonal would cost 21.
    EXPECT_EQ(18, d[3]);
    // One knight and one edge, 6 + 10 = 16.
    EXPECT_EQ(16, d[2 * n + 2]);
    // Six knights advance 18 columns and rows in total, which is exactly 9 + 9, for 6 * 6 = 36.
    EXPECT_EQ(36, d[9 * n + 9]);

    // A cheap diagonal along the last row of a two-row ROI: two zig-zags at 2b.
    std::vector<uint8_t> two(2 * 6, 1);
    // The feature is the first pixel of row 1. Four diagonals that alternate between the two rows
    // reach column 4 of that row for 4 * 2 = 8, against 12 along the edges.
    two[6] = 0;
    std::vector<uint8_t> out(12);
    const int32_t cheap[2] = {3, 2};
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u_C1R(two.data(), 6, out.data(), 6, {6, 2}, cheap));
    EXPECT_EQ(8, out[6 + 4]);

    // 32f: weights (2, 1) on 3 x 2 with the bottom-left pixel the only zero.
    const uint8_t s32[6] = {1, 1, 1, 0, 1, 1};
    float f[6];
    const float w21[2] = {2, 1};
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(s32, 3, f, 12, {3, 2}, w21));
    // The last pixel of row 1 costs 2 through two diagonals over row 0 instead of 4 along the row.
    // The last pixel of row 0 takes a diagonal and an edge, 1 + 2 = 3.
    const float wantF[6] = {2, 1, 3, 0, 2, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wantF[i], f[i]) << i;

    // Weights of 300 act as 255 in the 8u output.
    const int32_t heavy[2] = {300, 300};
    // The feature at index 50 is column 10 of row 1. A single step already exceeds the 8u range,
    // so all other pixels must be 255 and no sum may wrap around.
    std::vector<uint8_t> wide(40 * 3, 1);
    wide[50] = 0;
    std::vector<uint8_t> wo(40 * 3);
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u_C1R(wide.data(), 40, wo.data(), 40, {40, 3}, heavy));
    for (int i = 0; i < 120; ++i) EXPECT_EQ(i == 50 ? 0 : 255, wo[i]);
}

// Row 0 of the 32f 3x3 transform takes the one-pixel chain along the row: features are +0.0 and
// each following pixel adds a to its left neighbour.
TEST(Chamfer, FloatFirstRowIsTheChainRuleWithPositiveZeros) {
    // The zeros are at indices 1, 5 and 6. With one row the diagonal weight cannot take part, and
    // pixel 0 gets its value from the right neighbour.
    const uint8_t src[9] = {5, 0, 5, 5, 5, 0, 0, 5, 5};
    float d[9];
    const float w[2] = {0.1f, 0.3f};
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(src, 9, d, 36, {9, 1}, w));
    EXPECT_EQ(ozktest::bitsOf(0.1f), ozktest::bitsOf(d[2]));
    EXPECT_EQ(ozktest::bitsOf(0.1f + 0.1f), ozktest::bitsOf(d[3]));  // (0 + a) + a, one rounding per step
    EXPECT_EQ(ozktest::bitsOf(0.1f), ozktest::bitsOf(d[4]));
    // All bits zero means +0.0; a negative zero would have the sign bit set.
    EXPECT_EQ(0u, ozktest::bitsOf(d[1]));
    EXPECT_EQ(0u, ozktest::bitsOf(d[5]));
    EXPECT_EQ(0u, ozktest::bitsOf(d[6]));
    EXPECT_EQ(ozktest::bitsOf(0.1f), ozktest::bitsOf(d[0]));
    EXPECT_EQ(ozktest::bitsOf(0.1f + 0.1f), ozktest::bitsOf(d[8]));
}

// The 32f group kernels over widths 2 to 41 (3x3, every form) and 4 to 41 (regular 5x5), row
// offsets that move the groups against 16 bytes, against the cheapest paths; weights near the
// float range never give infinity.
TEST(Chamfer, FloatGroupKernelsOverWidths) {
    const float sets[][2] = {{1, 1}, {1, 1.5f}, {0.955f, 1.3693f}, {2, 1}, {1, 3}, {0.3f, 0.5f}};
    for (int w = 2; w <= 41; ++w)
        for (const auto& m : sets) {
            const int h = 2 + w % 7;
            // Width and height alone form the seed, so the weight sets of one width share an
            // image.
            const auto v = sparseZeros(w, h, 40, uint32_t(w * 13 + h));
            const auto want = dijkstra(v, w, h, m[0], m[1], 0, false);
            GuardedImage<uint8_t> src(w, h, 1, 1 + w % 3, 1, 1);
            src.fillRoi([&](int x, int y, int) { return v[std::size_t(y) * w + x]; });
            // Padding and offset change with the width, so the rows begin at different positions
            // relative to 16 bytes.
            GuardedImage<float> d(w, h, 1, 1 + w % 4, 1, 4 * (w % 2));
            ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(src.roi(), src.step(), d.roi(), d.step(), {w, h}, m));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double e = want[std::size_t(y) * w + x];
                    if (std::isinf(e)) ASSERT_EQ(kFmax, d.at(x, y)) << w << ": " << x << "," << y;
                    else ASSERT_NEAR(e, d.at(x, y), 1e-5 * e) << w << " " << m[0] << "," << m[1] << ": " << x << "," << y;
                }
            EXPECT_TRUE(d.outsideUnchanged());
        }
    // The regular 5x5 group and pass kernels (widths from 5, the eight-wide block from 13).
    const float regular[][3] = {{1, 1.4f, 2.1969f}, {1, 1.5f, 2.2f}, {0.9f, 1.3f, 2.0f}};
    // Width 4 lies below the first width of the kernels, and the heights run from 4 to 9.
    for (int w = 4; w <= 41; ++w)
        for (const auto& m : regular) {
            const int h = 4 + w % 6;
            const auto v = sparseZeros(w, h, 30, uint32_t(w * 17 + h));
            const auto want = dijkstra(v, w, h, m[0], m[1], m[2], true);
            GuardedImage<uint8_t> src(w, h, 1, 1 + w % 3, 1, 1);
            src.fillRoi([&](int x, int y, int) { return v[std::size_t(y) * w + x]; });
            GuardedImage<float> d(w, h, 1, 1 + w % 4, 1, 4 * (w % 2));
            ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(src.roi(), src.step(), d.roi(), d.step(), {w, h}, m));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double e = want[std::size_t(y) * w + x];
                    if (std::isinf(e)) ASSERT_EQ(kFmax, d.at(x, y)) << w << ": " << x << "," << y;
                    else ASSERT_NEAR(e, d.at(x, y), 1e-5 * e) << w << " 5x5: " << x << "," << y;
                }
            EXPECT_TRUE(d.outsideUnchanged());
        }
    std::vector<uint8_t> one(23 * 5, 1);
    // The feature is the centre, column 11 of row 2.
    one[2 * 23 + 11] = 0;
    std::vector<float> out(one.size());
    const float huge[][2] = {{3e38f, 3e38f}, {3e38f, 2e38f}, {1e38f, 3e38f}};
    for (const auto& m : huge) {
        ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(one.data(), 23, out.data(), 92, {23, 5}, m));
        // Finiteness alone is asked for, as the true path costs go beyond the float range.
        for (float f : out) ASSERT_TRUE(std::isfinite(f));
    }
}

// Images without a feature must come out at the largest value of the output type, and images made
// of features alone at zero, whatever the weights are.
TEST(Chamfer, UnreachedAndFlatImages) {
    std::vector<uint8_t> ones(7 * 5, 3), zeros(7 * 5, 0);
    std::vector<float> f(35);
    std::vector<uint16_t> u(35);
    // 1e30 is less than half the spacing of floats near the largest one, so adding it to the
    // unreached value rounds back to that value and does not overflow, unlike the 3e38 weights
    // used elsewhere.
    const float w3[3] = {1, 1.4f, 2.1969f}, huge[3] = {1e30f, 1e30f, 1e30f};
    const int32_t i3[3] = {5, 7, 11};
    for (const float* w : {w3, huge}) {
        ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(ones.data(), 7, f.data(), 28, {7, 5}, w));
        for (float v : f) EXPECT_EQ(kFmax, v);
        // The same array serves the 3x3 form, which takes the first two weights.
        ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(ones.data(), 7, f.data(), 28, {7, 5}, w));
        for (float v : f) EXPECT_EQ(kFmax, v);
    }
    ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u16u_C1R(ones.data(), 7, u.data(), 14, {7, 5}, i3));
    for (uint16_t v : u) EXPECT_EQ(65535, v);
    ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u16u_C1R(zeros.data(), 7, u.data(), 14, {7, 5}, i3));
    for (uint16_t v : u) EXPECT_EQ(0, v);
    // The 16u output passes 255 where the 8u output stops.
    std::vector<uint8_t> line(400 * 10, 1);
    line[0] = 0;
    std::vector<uint16_t> lu(400 * 10);
    const int32_t city[2] = {1, 2};
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u16u_C1R(line.data(), 400, lu.data(), 800, {400, 10}, city));
    // With b = 2a a diagonal saves nothing, so the last pixel costs its columns plus its rows, 399
    // + 9 = 408.
    EXPECT_EQ(408, lu.back());
}

// Each refusal has its own result code, and the null metrics case breaks two rules at once to show
// that pointers are checked before the size.
TEST(Chamfer, CheckOrder) {
    std::vector<uint8_t> s(256, 1), d(1024);
    // The 16u and 32f cases write through views of the same byte buffer, so one scan at the end
    // covers all of them.
    auto* d16 = reinterpret_cast<uint16_t*>(d.data());
    auto* d32 = reinterpret_cast<float*>(d.data());
    const int32_t ok[3] = {1, 1, 1}, zero[3] = {1, 0, 1}, knight0[3] = {1, 1, 0};
    const float fok[3] = {1, 1, 1}, fzero[3] = {0, 1, 1}, fneg[3] = {1, -1, 1};
    const float fnan[3] = {1, std::numeric_limits<float>::quiet_NaN(), 1};
    const OzkRoiSize roi{4, 3};
    using ozktest::CheckCase;
    // For width 4 a 16u row needs 8 bytes and a 32f row 16. Steps of 4 and 12 are too short; 9 and
    // 18 are long enough but not multiples of the element size, which gives the other code.
    ozktest::expectChecks({
        {"null metrics before size",
         [&] { return ozkiDistanceTransform_3x3_8u_C1R(s.data(), 4, d.data(), 4, {0, 0}, nullptr); }, ozkResultNullPointer},
        {"null source", [&] { return ozkiDistanceTransform_5x5_8u_C1R(nullptr, 4, d.data(), 4, roi, ok); },
         ozkResultNullPointer},
        {"width 0", [&] { return ozkiDistanceTransform_3x3_8u_C1IR(d.data(), 4, {0, 3}, ok); }, ozkResultBadSize},
        {"source step", [&] { return ozkiDistanceTransform_3x3_8u_C1R(s.data(), 3, d.data(), 4, roi, ok); },
         ozkResultBadStep},
        {"16u step = width", [&] { return ozkiDistanceTransform_3x3_8u16u_C1R(s.data(), 4, d16, 4, roi, ok); },
         ozkResultBadStep},
        {"16u step odd", [&] { return ozkiDistanceTransform_5x5_8u16u_C1R(s.data(), 4, d16, 9, roi, ok); },
         ozkResultStepNotMultiple},
        {"32f step 4w + 2", [&] { return ozkiDistanceTransform_3x3_8u32f_C1R(s.data(), 4, d32, 18, roi, fok); },
         ozkResultStepNotMultiple},
        {"32f step 4w - 4", [&] { return ozkiDistanceTransform_3x3_8u32f_C1R(s.data(), 4, d32, 12, roi, fok); },
         ozkResultBadStep},
        {"weight 0", [&] { return ozkiDistanceTransform_3x3_8u_C1R(s.data(), 4, d.data(), 4, roi, zero); },
         ozkResultBadMetric},
        {"knight 0", [&] { return ozkiDistanceTransform_5x5_8u_C1R(s.data(), 4, d.data(), 4, roi, knight0); },
         ozkResultBadMetric},
        {"float weight 0", [&] { return ozkiDistanceTransform_3x3_8u32f_C1R(s.data(), 4, d32, 16, roi, fzero); },
         ozkResultBadMetric},
        {"float weight negative", [&] { return ozkiDistanceTransform_5x5_8u32f_C1R(s.data(), 4, d32, 16, roi, fneg); },
         ozkResultBadMetric},
        {"float weight NaN", [&] { return ozkiDistanceTransform_5x5_8u32f_C1R(s.data(), 4, d32, 16, roi, fnan); },
         ozkResultBadMetric},
    });
    // The buffer starts at zero and the source has no zero pixel, so a transform that ran in spite
    // of the bad argument would leave nonzero values here.
    for (uint8_t b : d) EXPECT_EQ(0, b);  // refusals write nothing
}

TEST(DistanceMask, Table) {
    int32_t m[3] = {-1, -1, -1};
    ASSERT_EQ(0, ozkiGetDistanceTransformMask_32s(5, 2, m));
    EXPECT_EQ(5, m[0]);
    EXPECT_EQ(7, m[1]);
    EXPECT_EQ(11, m[2]);
    float f[3] = {-1, -1, -1};
    // The one-number form joins the mask size and the norm as decimal digits: 32 stands for size 3
    // with norm 2, and 52 for size 5 with norm 2.
    ASSERT_EQ(0, ozkiGetDistanceTransformMask(32, f));
    EXPECT_EQ(0x3F747AE1u, ozktest::bitsOf(f[0]));
    EXPECT_EQ(0x3FAF4539u, ozktest::bitsOf(f[1]));
    // A 3x3 mask has two weights, so the third element keeps the -1 it was given.
    EXPECT_EQ(-1.0f, f[2]);
    ASSERT_EQ(0, ozkiGetDistanceTransformMask(52, f));
    EXPECT_EQ(1.0f, f[0]);
    EXPECT_EQ(0x3FB33333u, ozktest::bitsOf(f[1]));
    EXPECT_EQ(0x400C9A02u, ozktest::bitsOf(f[2]));
    const float expect[6][3] = {{1, 1, 0}, {1, 2, 0}, {0.955f, 1.3693f, 0}, {1, 1, 2}, {1, 2, 3}, {1, 1.4f, 2.1969f}};
    for (int k = 0; k < 6; ++k) {
        float g[3] = {0, 0, 0};
        // k runs through norms 0 to 2 for size 3 and then for size 5. g is cleared each time, so
        // the zeros in the 3x3 rows again stand for an element left alone.
        ASSERT_EQ(0, ozkiGetDistanceTransformMask_32f(k < 3 ? 3 : 5, k % 3, g));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(expect[k][i], g[i]) << k << " " << i;
    }
    // The cases fix the order norm, pointer, size: 33 with a null pointer reports the norm, 40
    // with a null pointer reports the pointer, and 40 with a valid one reports the size.
    EXPECT_EQ(ozkResultBadArgument, ozkiGetDistanceTransformMask(33, nullptr));
    EXPECT_EQ(ozkResultBadArgument, ozkiGetDistanceTransformMask(39, nullptr));
    // C++ division truncates toward zero, so -31 leaves a last digit of -1, a bad norm, while -30
    // leaves norm 0 and a bad size of -3.
    EXPECT_EQ(ozkResultBadArgument, ozkiGetDistanceTransformMask(-31, f));
    EXPECT_EQ(ozkResultBadSize, ozkiGetDistanceTransformMask(40, f));
    EXPECT_EQ(ozkResultNullPointer, ozkiGetDistanceTransformMask(40, nullptr));
    EXPECT_EQ(ozkResultBadSize, ozkiGetDistanceTransformMask(42, f));
    EXPECT_EQ(ozkResultBadSize, ozkiGetDistanceTransformMask(-30, f));
    EXPECT_EQ(ozkResultBadArgument, ozkiGetDistanceTransformMask_32s(5, 3, m));
    EXPECT_EQ(ozkResultBadArgument, ozkiGetDistanceTransformMask_32s(3, -1, m));
    EXPECT_EQ(ozkResultNullPointer, ozkiGetDistanceTransformMask_32f(3, 0, nullptr));
}

// ---- exact Euclidean ---------------------------------------------------------------------------

std::vector<float> trueDistance(const std::vector<uint8_t>& v, int w, int h) {
    int32_t size = 0;
    // EXPECT is used in this helper because the fatal ASSERT macros need a function that returns
    // void.
    EXPECT_EQ(0, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({w, h}, &size));
    // The work buffer has exactly the size the query reported, so the transform has to manage with
    // that amount.
    ozktest::GuardedBuffer buf{std::size_t(size)};
    GuardedImage<uint8_t> src(w, h, 1, 2, 1, 1);
    src.fillRoi([&](int x, int y, int) { return v[std::size_t(y) * w + x]; });
    GuardedImage<float> dst(w, h, 1, 1, 1, 4);
    EXPECT_EQ(0, ozkiTrueDistanceTransform_8u32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, buf.data()));
    EXPECT_TRUE(dst.outsideUnchanged());
    return dst.roiCopy();
}

::testing::AssertionResult closeToBruteForce(const std::vector<uint8_t>& v, int w, int h, const std::vector<float>& got) {
    // Collecting the zeros first keeps the search to pixels times zeros.
    std::vector<std::pair<int, int>> zeros;
    for (int i = 0; i < w * h; ++i)
        if (v[i] == 0) zeros.push_back({i % w, i / w});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double best = std::numeric_limits<double>::infinity();
            // The squared distance is a small integer and exact in double, so the expected value
            // is rounded only by the root.
            for (auto [zx, zy] : zeros) best = std::fmin(best, double(x - zx) * (x - zx) + double(y - zy) * (y - zy));
            // Without a feature the exact transform yields the root of the largest float, about
            // 1.8e19, and not the largest float itself as the chamfer forms do.
            const double want = zeros.empty() ? double(std::sqrt(kFmax)) : std::sqrt(best);
            const double g = got[std::size_t(y) * w + x];
            // The bound is about four float epsilons relative to the distance. At a zero pixel
            // want is 0 and so is the bound, so the result there must be exactly 0.
            if (std::fabs(g - want) > 4 * 1.2e-7 * want)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << "): got " << g << ", want " << want;
        }
    return ::testing::AssertionSuccess();
}

TEST(TrueDistance, EqualsBruteForce) {
    // The two 1 x 1 entries are opposites, one without a feature and one that is a feature; {50,
    // 50, 0} repeats the featureless case on a larger plane.
    const Geometry geos[] = {{1, 1, 0}, {1, 1, 1000}, {1, 23, 80}, {23, 1, 80}, {7, 5, 60},
                             {31, 17, 10}, {64, 48, 3}, {50, 50, 0}};
    for (const Geometry& g : geos) {
        const auto v = sparseZeros(g.w, g.h, g.permille, uint32_t(g.w + 100 * g.h));
        EXPECT_TRUE(closeToBruteForce(v, g.w, g.h, trueDistance(v, g.w, g.h))) << g.w << "x" << g.h;
    }
    // One zero pixel: every distance is the rounded root of an integer.
    std::vector<uint8_t> one(40 * 30, 1);
    // The feature is at column 31 of row 12. The checks below take its left neighbour, at distance
    // 1, and a diagonal neighbour, at the root of 2.
    one[12 * 40 + 31] = 0;
    const auto d = trueDistance(one, 40, 30);
    EXPECT_EQ(1.0f, d[12 * 40 + 30]);
    EXPECT_NEAR(1.4142135f, d[13 * 40 + 32], 2e-7f);
    EXPECT_TRUE(closeToBruteForce(one, 40, 30, d));
}

TEST(TrueDistance, RealImage) {
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(img.pixels.empty());
    // Zero where the image is dark; a window keeps the brute force short.
    const int w = 64, h = 48;
    std::vector<uint8_t> v(std::size_t(w) * h);
    // The window starts at column 150 of row 100, so the image has to be at least 214 pixels wide
    // and 148 high.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v[std::size_t(y) * w + x] = img.pixels[std::size_t(y + 100) * img.width + x + 150] < 100 ? 0 : 1;
    EXPECT_TRUE(closeToBruteForce(v, w, h, trueDistance(v, w, h)));
}

TEST(TrueDistance, SizesAndChecks) {
    int32_t size = -1;
    EXPECT_EQ(0, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({5, 9}, &size));
    // Pins the exact size, 344 bytes for a 5 x 9 ROI, so a change in the buffer layout is noticed
    // here.
    EXPECT_EQ(24 * 12 + 56, size);
    EXPECT_EQ(ozkResultNullPointer, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({0, 9}, nullptr));
    EXPECT_EQ(ozkResultBadSize, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({0, 9}, &size));
    // A known value goes in so that the check after the refusal can show that size was not
    // written.
    size = 7;
    EXPECT_EQ(ozkResultBadSize, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({INT32_MAX, 1}, &size));
    EXPECT_EQ(7, size);
    std::vector<uint8_t> s(64, 1), b(1024);
    std::vector<float> d(64);
    using ozktest::CheckCase;
    // A packed float row of width 4 takes 16 bytes: a step of 12 is too short, and 18 is long
    // enough but not a multiple of 4.
    ozktest::expectChecks({
        {"null buffer", [&] { return ozkiTrueDistanceTransform_8u32f_C1R(s.data(), 4, d.data(), 16, {4, 4}, nullptr); },
         ozkResultNullPointer},
        {"bad roi", [&] { return ozkiTrueDistanceTransform_8u32f_C1R(s.data(), 4, d.data(), 16, {4, 0}, b.data()); },
         ozkResultBadSize},
        {"dst step", [&] { return ozkiTrueDistanceTransform_8u32f_C1R(s.data(), 4, d.data(), 12, {4, 4}, b.data()); },
         ozkResultBadStep},
        {"dst step multiple", [&] { return ozkiTrueDistanceTransform_8u32f_C1R(s.data(), 4, d.data(), 18, {4, 3}, b.data()); },
         ozkResultStepNotMultiple},
    });
}

#ifdef OZK_HAVE_PEER
TEST(DistancePeer, MatchesTheDistanceTransformsOfThePeer) {
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(img.pixels.empty());
    const int w = img.width, h = img.height;
    cv::Mat bin(h, w, CV_8UC1);
    // A newly allocated cv::Mat is continuous, so one running index covers all rows. The binary
    // image has 0 for features, as both libraries expect.
    for (int i = 0; i < w * h; ++i) bin.data[i] = img.pixels[i] > 110 ? 255 : 0;
    cv::Mat ref;
    cv::Mat out(h, w, CV_32FC1);
    // Captures ref and out by reference, so each call compares whatever the two latest transforms
    // left there and checks the largest absolute difference against tol.
    auto compare = [&](double tol) {
        double worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                worst = std::fmax(worst, std::fabs(double(out.at<float>(y, x)) - ref.at<float>(y, x)));
        return worst <= tol;
    };
    // The weights are given explicitly to match the masks the peer uses for each of its distance
    // types.
    const float l2m3[2] = {0.955f, 1.3693f}, l2m5[3] = {1.0f, 1.4f, 2.1969f}, l1[2] = {1, 2}, lc[2] = {1, 1};
    cv::distanceTransform(bin, ref, cv::DIST_L2, cv::DIST_MASK_3);
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(bin.data, int(bin.step), out.ptr<float>(), int(out.step), {w, h}, l2m3));
    EXPECT_TRUE(compare(1e-3));
    cv::distanceTransform(bin, ref, cv::DIST_L2, cv::DIST_MASK_5);
    ASSERT_EQ(0, ozkiDistanceTransform_5x5_8u32f_C1R(bin.data, int(bin.step), out.ptr<float>(), int(out.step), {w, h}, l2m5));
    EXPECT_TRUE(compare(1e-3));
    cv::distanceTransform(bin, ref, cv::DIST_L1, 3);
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(bin.data, int(bin.step), out.ptr<float>(), int(out.step), {w, h}, l1));
    // The city-block and chessboard weights are integers, whose float sums are exact at these
    // sizes, so the results must agree without tolerance; the Euclidean masks have real weights
    // that may round differently.
    EXPECT_TRUE(compare(0));
    cv::distanceTransform(bin, ref, cv::DIST_C, 3);
    ASSERT_EQ(0, ozkiDistanceTransform_3x3_8u32f_C1R(bin.data, int(bin.step), out.ptr<float>(), int(out.step), {w, h}, lc));
    EXPECT_TRUE(compare(0));
    cv::distanceTransform(bin, ref, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    int32_t size = 0;
    ASSERT_EQ(0, ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R({w, h}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    ASSERT_EQ(0, ozkiTrueDistanceTransform_8u32f_C1R(bin.data, int(bin.step), out.ptr<float>(), int(out.step), {w, h},
                                                     buf.data()));
    EXPECT_TRUE(compare(1e-3));
}
#endif

}  // namespace

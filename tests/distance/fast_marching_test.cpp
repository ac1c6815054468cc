// Fast-marching distance: bit-exact against a plain model of the sweeps (pending bits per pass,
// row flags, the carry) in plain and band modes on random and real regions, the fixed values
// near a single zero pixel and around a region, degenerate shapes, the buffer size and the
// check order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

namespace {

using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

// The sweeps over plain arrays: d and src are w x h, pend has a margin row above and below,
// flag has a margin entry at both ends.
struct Model {
    int w, h;
    // In band mode zero pixels outside the region get negative distances. limit is the lowest
    // value they may take, so radius 3 ends at about -3.00001.
    bool band;
    float limit;
    std::vector<uint8_t> src;
    std::vector<float> d;
    // The bits of pend name the passes that still have to visit a pixel: 1 and 2 for the
    // left-to-right and right-to-left pass of a down sweep, 4 and 8 for those of an up sweep. So 3
    // asks for a full look by the next down sweep and 12 by the next up sweep.
    std::vector<uint8_t> pend, flag;

    // Larger solution t of (t - a)^2 + (t - b)^2 = 1, the distance given by two neighbours at
    // right angles. Once they differ by 1 or more, the smaller one decides alone. F(1, 1) is (2 +
    // sqrt 2) / 2 = 1.7071, F(1, 3) is 2.
    static float F(float a, float b) {
        const float t = a - b;
        return std::fabs(t) >= 1.0f ? 1.0f + std::min(a, b) : 0.5f * ((a + b) + std::sqrt(2.0f - t * t));
    }
    // Mirror of F for negative distances, where the nearer neighbour is the larger one. A 0 means
    // a pixel not reached yet, and the minimum then picks the other, negative value: G(0, -1) is
    // -2, while G(-1, -1) is -1.7071.
    static float G(float a, float b) {
        if (a == 0.0f || b == 0.0f) return std::min(a, b) - 1.0f;
        const float t = a - b;
        return std::fabs(t) >= 1.0f ? std::max(a, b) - 1.0f : 0.5f * ((a + b) - std::sqrt(2.0f - t * t));
    }
    float& D(int x, int y) { return d[std::size_t(y) * w + x]; }
    uint8_t S(int x, int y) const { return src[std::size_t(y) * w + x]; }
    // Shifted by one row, so marks set from row 0 or row h - 1 land in the margins and need no
    // bounds test.
    uint8_t& P(int x, int y) { return pend[std::size_t(y + 1) * w + x]; }
    uint8_t& Fl(int y) { return flag[std::size_t(y + 1)]; }

    // 0 nothing, 1 new distance, 2 boundary value written.
    int pixel(int x, int y, int py, int nx) {
        float& v = D(x, y);
        const float p = D(x, py);
        // nx is -1 in column 0 of the left-to-right pass. The 0 put into n is then a filler and
        // must stay out of the formulas.
        const bool hasN = nx >= 0;
        const float n = hasN ? D(nx, y) : 0.0f;
        if (S(x, y) != 0) {
            // For a region pixel, negative values across the boundary count as 0, so the band
            // outside does not shorten distances inside.
            const float pa = band ? std::max(p, 0.0f) : p, na = band ? std::max(n, 0.0f) : n;
            const float c = hasN ? F(pa, na) : 1.0f + pa;
            // Region distances can only fall here, and an equal value is no change, so a settled
            // pixel stops waking its neighbours.
            if (c < v) return v = c, 1;
            return 0;
        }
        if (!band) return 0;
        // A zero pixel beside the region gets a tiny negative value instead of 0: outside, 0 means
        // not reached, and the band could not grow past it. The value is rewritten at each visit,
        // hence the separate result 2.
        if (p > 0 || (hasN && n > 0)) return v = -1e-10f, 2;
        if (p < 0 || (hasN && n < 0)) {
            const float c = hasN ? G(p, n) : p - 1.0f;
            // Outside, the better value is the one closer to zero, and 0 stands for no value yet.
            // A candidate below limit is dropped, so pixels beyond the radius stay 0 and pass
            // nothing on.
            if ((v == 0 || c > v) && c >= limit) return v = c, 1;
        }
        return 0;
    }
    void rowEnd(int y, bool ch) {
        // The own flag is assigned, which clears it after a visit without change. The neighbours'
        // flags are only added to, since another row may have set them.
        Fl(y) = ch;
        Fl(y - 1) |= ch;
        Fl(y + 1) |= ch;
    }
    void fresh(int x, int y, int py, int nx, bool compare) {  // the first row and first sweep
        // With compare false the pixel is written whatever it held, as there is no earlier
        // distance to respect; with compare true the return pass may only improve it. Where the
        // row above or the column before is absent, the one-sided formula is used.
        const bool hasP = py >= 0, hasN = nx >= 0;
        const float p = hasP ? D(x, py) : 0.0f, n = hasN ? D(nx, y) : 0.0f;
        float& v = D(x, y);
        if (S(x, y) != 0) {
            const float pa = band ? std::max(p, 0.0f) : p, na = band ? std::max(n, 0.0f) : n;
            const float c = hasP && hasN ? F(pa, na) : 1.0f + (hasP ? pa : na);
            if (!compare || c < v) v = c;
            return;
        }
        if (!band) {
            if (!compare) v = 0;
            return;
        }
        if ((hasP && p > 0) || (hasN && n > 0)) {
            v = -1e-10f;
            return;
        }
        if ((hasP && p < 0) || (hasN && n < 0)) {
            const float c = hasP && hasN ? G(p, n) : (hasP ? p : n) - 1.0f;
            // With no earlier value to keep, a candidate past the limit becomes 0, the mark for
            // not reached.
            if (!compare) v = c >= limit ? c : 0.0f;
            else if ((v == 0 || c > v) && c >= limit) v = c;
            return;
        }
        if (!compare) v = 0;
    }
    // Visits the pixels of rows h - 2 to 0 without asking pend, which is still empty at this
    // point. It sets no bits for the row above, which it reaches next anyway, and leaves bits 1
    // and 2 for the down sweep that follows.
    bool firstUp() {
        bool any = false;
        for (int y = h - 2; y >= 0; --y) {
            if (!Fl(y)) continue;
            bool ch = false;
            auto mark = [&](int x) {
                if (x + 1 < w) P(x + 1, y) |= 1;
                if (x > 0) P(x - 1, y) |= 2;
                P(x, y + 1) |= 3;
                ch = true;
            };
            // A boundary value (result 2) counts as a change here, unlike in sweep(), where only a
            // new distance does.
            if (pixel(0, y, y + 1, -1)) mark(0);
            for (int x = 1; x < w; ++x)
                if (pixel(x, y, y + 1, x - 1)) mark(x);
            for (int x = w - 2; x >= 0; --x)
                if (pixel(x, y, y + 1, x + 1)) mark(x);
            rowEnd(y, ch);
            any |= ch;
        }
        return any;
    }
    bool sweep(bool down) {
        // The carry replaces a pending bit for the pixel visited next: after a new distance that
        // pixel is tried even if unmarked. It is not reset between the two passes or between rows,
        // so it can run from the end of one into the start of the next.
        bool carry = false, any = false;
        const int dir = down ? 1 : -1;
        for (int y = down ? 1 : h - 2; y >= 0 && y < h; y += dir) {
            if (!Fl(y)) continue;
            bool ch = false;
            auto visit = [&](int x, int bit, int nx) {
                if (!(P(x, y) & bit) && !carry) return;
                P(x, y) &= uint8_t(~bit);
                if (pixel(x, y, y - dir, nx) != 1) return void(carry = false);
                // Side neighbours are marked for the opposite sweep, as the carry already serves
                // the current pass. The row behind gets both bits of the opposite sweep and the
                // row ahead both of this one: a down sweep sets 12 above and 3 below.
                if (x + 1 < w) P(x + 1, y) |= down ? 4 : 1;
                if (x > 0) P(x - 1, y) |= down ? 8 : 2;
                P(x, y - dir) |= down ? 12 : 3;
                P(x, y + dir) |= down ? 3 : 12;
                ch = carry = true;
            };
            for (int x = 0; x < w; ++x) visit(x, down ? 1 : 4, x - 1);
            for (int x = w - 2; x >= 0; --x) visit(x, down ? 2 : 8, x + 1);
            rowEnd(y, ch);
            any |= ch;
        }
        return any;
    }
    // Fills the rows downwards with fresh(), goes up once with firstUp(), then alternates down and
    // up sweeps until one finds no new distance.
    void run() {
        pend.assign(std::size_t(h + 2) * w, 0);
        flag.assign(std::size_t(h + 2), 0);
        d.assign(std::size_t(w) * h, 0.0f);
        // The top left pixel has no earlier neighbour, so a region pixel starts from a large value
        // that later passes can lower.
        D(0, 0) = S(0, 0) ? 999999.0f : 0.0f;
        for (int x = 1; x < w; ++x) fresh(x, 0, -1, x - 1, false);
        for (int x = w - 2; x >= 0; --x) fresh(x, 0, -1, x + 1, true);
        Fl(0) = Fl(1) = 1;
        for (int y = 1; y < h; ++y) {
            fresh(0, y, y - 1, -1, false);
            for (int x = 1; x < w; ++x) fresh(x, y, y - 1, x - 1, false);
            for (int x = w - 2; x >= 0; --x) fresh(x, y, y - 1, x + 1, true);
            Fl(y - 1) = Fl(y) = Fl(y + 1) = 1;
        }
        // An up sweep starts at row h - 2, so the flag of the last row is cleared before it; row 0
        // is treated the same way before a down sweep, which starts at row 1. With h = 1 no row is
        // left and firstUp() ends the run.
        Fl(h - 1) = 0;
        if (!firstUp()) return;
        for (;;) {
            Fl(0) = 0;
            if (!sweep(true)) return;
            Fl(h - 1) = 0;
            if (!sweep(false)) return;
        }
    }
};

std::vector<float> model(const std::vector<uint8_t>& src, int w, int h, float radius) {
    // Radius 0 turns band mode off. The extra 1e-5 lets a value pass that rounding has put just
    // beyond the radius.
    Model m{w, h, radius > 0, -(radius + 1e-5f), src, {}, {}, {}};
    m.run();
    return m.d;
}

// Runs the export with a guarded work buffer of exactly the queried size at an odd offset.
std::vector<float> march(const std::vector<uint8_t>& src, int w, int h, float radius) {
    GuardedImage<uint8_t> s(w, h, 1, 2, 1, 3);
    s.fillRoi([&](int x, int y, int) { return src[std::size_t(y) * w + x]; });
    GuardedImage<float> d(w, h, 1, 1, 1, 8);
    int32_t size = 0;
    EXPECT_EQ(ozkiFastMarchingGetBufferSize_8u32f_C1R({w, h}, &size), 0);
    // The 3 extra bytes are those skipped by data() + 3, so the queried size ends exactly where
    // the buffer does.
    GuardedBuffer buf(std::size_t(size) + 3, ozktest::Guard::After);
    EXPECT_EQ(ozkiFastMarching_8u32f_C1R(s.roi(), s.step(), d.roi(), d.step(), {w, h}, radius, buf.data() + 3), 0);
    EXPECT_TRUE(d.outsideUnchanged());
    std::vector<float> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[std::size_t(y) * w + x] = d.at(x, y);
    return out;
}

// Random discs of nonzero pixels on zero ground (regions with holes and touching edges).
std::vector<uint8_t> discs(int w, int h, int count, uint32_t seed) {
    ozktest::Rng rng(seed);
    std::vector<uint8_t> v(std::size_t(w) * h, 0);
    // Discs may overlap and are cut off at the image border. A count of 0 gives an image without a
    // region.
    for (int k = 0; k < count; ++k) {
        const int cx = rng.uniformInt(0, w - 1), cy = rng.uniformInt(0, h - 1), r = rng.uniformInt(1, 9);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) v[std::size_t(y) * w + x] = 200;
    }
    return v;
}

void expectBitEqual(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size());
    // Comparing bytes also tells 0 from -0, which == does not. The check ends at the first
    // difference, so a wrong image gives one message.
    for (std::size_t i = 0; i < got.size(); ++i)
        if (std::memcmp(&got[i], &want[i], 4) != 0) {
            ADD_FAILURE() << what << " differs at " << i << ": " << got[i] << " vs " << want[i];
            return;
        }
}

TEST(FastMarching, EqualsTheModelBitForBit) {
    struct Case {
        int w, h, count;
        float radius;
    };
    const Case cases[] = {{1, 1, 1, 0}, {1, 17, 3, 0}, {23, 1, 3, 2}, {2, 2, 1, 1}, {31, 29, 6, 0}, {31, 29, 6, 3},
                          {64, 40, 12, 0}, {64, 40, 12, 2.5f}, {77, 53, 5, 0}, {77, 53, 5, 6}, {40, 40, 0, 4},
                          {50, 30, 60, 0}, {50, 30, 60, 1}};
    uint32_t seed = 7;
    for (const Case& c : cases) {
        // The seed moves on with each case, so two cases of equal size still get different
        // regions.
        const auto src = discs(c.w, c.h, c.count, seed++);
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " radius " << c.radius);
        expectBitEqual(march(src, c.w, c.h, c.radius), model(src, c.w, c.h, c.radius), "random discs");
    }
    // A region without zero pixels and a region full of holes.
    for (float radius : {0.0f, 2.0f}) {
        expectBitEqual(march(std::vector<uint8_t>(19 * 13, 9), 19, 13, radius),
                       model(std::vector<uint8_t>(19 * 13, 9), 19, 13, radius), "no zeros");
        // Created anew for each radius, so both modes see the same holes.
        ozktest::Rng rng(3);
        std::vector<uint8_t> holes(37 * 21);
        for (auto& p : holes) p = rng.uniformInt(0, 9) == 0 ? 0 : 1;
        expectBitEqual(march(holes, 37, 21, radius), model(holes, 37, 21, radius), "holes");
    }
}

TEST(FastMarching, RealImageEqualsTheModel) {
    const auto img = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(img.pixels.empty());
    std::vector<uint8_t> src(img.pixels.size());
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = img.pixels[i] > 110 ? 255 : 0;
    for (float radius : {0.0f, 5.0f})
        expectBitEqual(march(src, img.width, img.height, radius), model(src, img.width, img.height, radius),
                       "thresholded coins");
}

TEST(FastMarching, FixedValues) {
    // One zero pixel in a large region: 1 at the edge neighbours, (2 + sqrt 2) / 2 at the corners.
    const int w = 21, h = 21;
    std::vector<uint8_t> one(w * h, 1);
    one[10 * w + 10] = 0;
    const auto d = march(one, w, h, 0);
    EXPECT_EQ(d[10 * w + 10], 0.0f);
    for (int k : {9 * w + 10, 11 * w + 10, 10 * w + 9, 10 * w + 11}) EXPECT_EQ(d[k], 1.0f);
    for (int k : {9 * w + 9, 9 * w + 11, 11 * w + 9, 11 * w + 11}) EXPECT_FLOAT_EQ(d[k], 1.7071068f);

    // No zero pixel: row 0 counts up from the start value.
    const auto full = march(std::vector<uint8_t>(9 * 4, 1), 9, 4, 0);
    // Whole numbers up to 2^24 are exact in a float, so these sums can be compared for equality.
    for (int x = 0; x < 9; ++x) EXPECT_EQ(full[x], 999999.0f + float(x));
    for (float v : full) EXPECT_GE(v, 999999.0f);

    // Zeros only: zero in both modes.
    for (float radius : {0.0f, 3.0f})
        for (float v : march(std::vector<uint8_t>(12 * 7, 0), 12, 7, radius)) EXPECT_EQ(v, 0.0f);

    // The band around a square region: -1e-10 next to the region, the corner value off the
    // diagonal, -1 on the second ring of a straight edge, 0 beyond the radius, nothing above
    // -1e-10 outside the region.
    const int bw = 30, bh = 30;
    std::vector<uint8_t> sq(bw * bh, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) sq[y * bw + x] = 1;
    // Pixel (9, 9) has two neighbours at -1e-10, from which G gives -sqrt 2 / 2. Column 2 lies 8
    // columns from the region, beyond radius 3.
    const auto b = march(sq, bw, bh, 3.0f);
    EXPECT_EQ(b[9 * bw + 15], -1e-10f);
    EXPECT_EQ(b[15 * bw + 20], -1e-10f);
    EXPECT_FLOAT_EQ(b[9 * bw + 9], -0.70710677f);
    EXPECT_FLOAT_EQ(b[8 * bw + 15], -1.0f);
    EXPECT_EQ(b[15 * bw + 2], 0.0f);
    for (int i = 0; i < bw * bh; ++i) {
        if (sq[i] != 0) EXPECT_GT(b[i], 0.0f);
        else {
            EXPECT_LE(b[i], 0.0f);
            EXPECT_TRUE(b[i] == 0.0f || b[i] <= -1e-10f) << i;
            EXPECT_GE(b[i], -(3.0f + 1e-5f)) << i;
        }
    }
}

TEST(FastMarching, BufferSizeAndChecks) {
    int32_t size = 0;
    EXPECT_EQ(ozkiFastMarchingGetBufferSize_8u32f_C1R({33, 10}, &size), 0);
    // Both expected sizes fit (h + 34) * (w rounded up to a multiple of 32, plus 5) + 40: width 33
    // counts as 64, giving 44 * 69 + 40 = 3076, and width 1 as 32, giving 1335.
    EXPECT_EQ(size, (10 + 34) * (64 + 5) + 40);
    EXPECT_EQ(ozkiFastMarchingGetBufferSize_8u32f_C1R({1, 1}, &size), 0);
    EXPECT_EQ(size, 35 * 37 + 40);
    // The width is bad as well, so this fixes that the pointer is checked first.
    EXPECT_EQ(ozkiFastMarchingGetBufferSize_8u32f_C1R({0, 1}, nullptr), ozkResultNullPointer);
    EXPECT_EQ(ozkiFastMarchingGetBufferSize_8u32f_C1R({1, 0}, &size), ozkResultBadSize);
    // 2^40 pixels do not fit a 32-bit size. The call must fail and leave size as it was.
    size = 7;
    EXPECT_EQ(ozkiFastMarchingGetBufferSize_8u32f_C1R({1 << 20, 1 << 20}, &size), ozkResultBadSize);
    EXPECT_EQ(size, 7);

    std::vector<uint8_t> src(64, 1), buf(8192);
    std::vector<float> dst(64, 5.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        const uint8_t* s;
        int ss;
        float* d;
        int ds;
        OzkRoiSize roi;
        float r;
        uint8_t* b;
        OzkResult want;
    };
    // Several rows hold two faults to pin the order: pointers before the size, size and steps
    // before the radius. Step 28 is shorter than a row of 8 floats (32 bytes); 34 is long enough
    // but no multiple of 4.
    const Bad bad[] = {
        {nullptr, 8, dst.data(), 32, {8, 8}, 0, buf.data(), ozkResultNullPointer},
        {src.data(), 8, nullptr, 32, {0, 8}, 0, buf.data(), ozkResultNullPointer},
        {src.data(), 8, dst.data(), 32, {8, 8}, 0, nullptr, ozkResultNullPointer},
        {src.data(), 8, dst.data(), 32, {0, 8}, -1, buf.data(), ozkResultBadSize},
        {src.data(), 8, dst.data(), 32, {8, 0}, -1, buf.data(), ozkResultBadSize},
        {src.data(), 7, dst.data(), 32, {8, 8}, -1, buf.data(), ozkResultBadStep},
        {src.data(), 8, dst.data(), 28, {8, 8}, -1, buf.data(), ozkResultBadStep},
        {src.data(), 8, dst.data(), 34, {8, 1}, -1, buf.data(), ozkResultStepNotMultiple},
        {src.data(), 8, dst.data(), 32, {8, 8}, -0.5f, buf.data(), ozkResultBadArgument},
        {src.data(), 8, dst.data(), 32, {8, 8}, nan, buf.data(), ozkResultBadArgument},
    };
    for (const Bad& c : bad) {
        EXPECT_EQ(ozkiFastMarching_8u32f_C1R(c.s, c.ss, c.d, c.ds, c.roi, c.r, c.b), c.want);
        // A refused call must leave the destination untouched.
        for (float v : dst) ASSERT_EQ(v, 5.0f);
    }
}

}  // namespace

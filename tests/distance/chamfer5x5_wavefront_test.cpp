// The regular 5x5 float pass kernels, which run bands of rows in a wavefront, against scalar
// models that take the rows one after the other with the operations of the kernels' row rules:
// bit for bit, on random and thresholded real images, row counts from 1 to 20 (bands cut short,
// rows shorter than the lag between rows), ROIs inside wider planes with larger steps, and every
// byte outside the ROI compared afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "distance/chamfer_rows_32f.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

namespace {

using ozktest::GuardedImage;

constexpr float kFmax = std::numeric_limits<float>::max();

float lesser(float x, float y) { return x < y ? x : y; }
uint32_t bits(float f) { return ozktest::bitsOf(f); }

struct Weights {
    float a, b5, c;
};
// Regular sets (a < b5, 2a < c, 1.5 b5 < c): integral, real-valued, and sums past the largest float.
const Weights kSets[] = {{1, 1.4f, 2.1969f}, {3, 4, 7}, {0.955f, 1.3693f, 2.1969f}, {1e38f, 1.5e38f, 3e38f}};

// A row-major plane of the model.
struct Plane {
    int w, h;
    std::vector<float> v;
    float& at(int x, int y) { return v[std::size_t(y) * w + x]; }
};

// The forward rows 2 .. h - 1 one after the other: the first min(4, w - 2) pixels one by one,
// groups of four while they end at least two pixels before the row end, then the rest one by one.
void forwardModel(Plane& d, const std::vector<uint8_t>& src, const Weights& wt, const float* table) {
    const int w = d.w;
    for (int y = 2; y < d.h; ++y) {
        auto up1 = [&](int x) { return d.at(x, y - 1); };
        auto up2 = [&](int x) { return d.at(x, y - 2); };
        auto s = [&](int x) { return src[std::size_t(y) * w + x]; };
        auto pixel = [&](int x) {
            if (s(x) == 0) {
                d.at(x, y) = 0.0f;
                return;
            }
            float v = kFmax;
            v = lesser(v, wt.a + (x >= 1 ? lesser(d.at(x - 1, y), up1(x)) : up1(x)));
            const struct {
                int dx, dy;
                float w;
            } cells[] = {{-1, 1, wt.b5}, {1, 1, wt.b5}, {-2, 1, wt.c}, {2, 1, wt.c}, {-1, 2, wt.c}, {1, 2, wt.c}};
            for (const auto& c : cells)
                if (x + c.dx >= 0 && x + c.dx < w) v = lesser(v, c.w + d.at(x + c.dx, y - c.dy));
            d.at(x, y) = v < kFmax ? v : kFmax;
        };
        const int end = w - 2;
        int x = 0;
        for (; x < 4 && x < end; ++x) pixel(x);
        for (; x + 4 <= end; x += 4) {
            int p = 0;
            for (int j = 0; j < 4; ++j) p |= s(x + j) == 0 ? 1 << j : 0;
            const float carry = d.at(x - 1, y);
            for (int j = 0; j < 4; ++j) {
                const int q = x + j;
                float r = lesser(carry + table[4 * ozk::chamferStepRow + j], table[4 * p + j]);
                r = lesser(up1(q) + wt.a, r);
                r = lesser(lesser(up1(q - 1), up1(q + 1)) + wt.b5, r);
                const float k = lesser(lesser(up1(q - 2), up1(q + 2)), lesser(up2(q - 1), up2(q + 1)));
                r = lesser(lesser(k + wt.c, r), kFmax);
                d.at(q, y) = s(q) == 0 ? 0.0f : r;
            }
        }
        for (; x < w; ++x) pixel(x);
    }
}

// The backward rows h - 3 up to 0 one after the other: each pixel the least of itself and its
// candidates in the two rows below, then the right neighbour from the right end.
void backwardModel(Plane& d, const Weights& wt) {
    const int w = d.w;
    for (int y = d.h - 3; y >= 0; --y) {
        auto dn1 = [&](int x) { return d.at(x, y + 1); };
        auto dn2 = [&](int x) { return d.at(x, y + 2); };
        for (int x = 0; x < w; ++x) {
            float v = lesser(d.at(x, y), wt.a + dn1(x));
            if (x >= 1) v = lesser(v, lesser(wt.b5 + dn1(x - 1), wt.c + dn2(x - 1)));
            if (x + 1 < w) v = lesser(v, lesser(wt.b5 + dn1(x + 1), wt.c + dn2(x + 1)));
            if (x >= 2) v = lesser(v, wt.c + dn1(x - 2));
            if (x + 2 < w) v = lesser(v, wt.c + dn1(x + 2));
            d.at(x, y) = v;
        }
        float right = d.at(w - 1, y);
        for (int x = w - 2; x >= 0; --x) d.at(x, y) = right = lesser(d.at(x, y), wt.a + right);
    }
}

// The first two rows as the transform leaves them: +0.0 at features, else the chain along row 0
// and, in row 1, an arbitrary distance-like value (the kernels take them as given).
void firstRows(Plane& d, const std::vector<uint8_t>& src, const Weights& wt, ozktest::Rng& rng) {
    for (int x = 0; x < d.w; ++x) {
        d.at(x, 0) = src[x] == 0 ? 0.0f : x == 0 ? kFmax : std::min(kFmax, d.at(x - 1, 0) + wt.a);
        d.at(x, 1) = src[std::size_t(d.w) + x] == 0 ? 0.0f
                     : rng.uniformInt(0, 3) == 0   ? kFmax
                                                   : float(rng.uniformReal(0.0, 30.0)) * wt.a;
    }
}

// Both passes over ROIs of widths 5 .. 74 and some wider ones, and 3 .. 22 rows (1 .. 20 rows through each kernel),
// the source random (sparse or dense features) or a thresholded crop of a photograph or a page.
TEST(ChamferWavefront, RegularPassesEqualTheRowByRowModels) {
    const auto coins = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    const auto page = ozktest::readNetpbm(ozktest::testDataPath("page.pgm"));
    ASSERT_GT(coins.width, 80);
    ASSERT_GT(page.width, 80);
    ozktest::Rng rng(42);
    int cases = 0;
    // Widths from 124 also run full bands of the backward pass through its steps of whole blocks.
    std::vector<int> widths;
    for (int w = 5; w <= 74; ++w) widths.push_back(w);
    for (int w : {123, 124, 125, 132, 141, 250, 333}) widths.push_back(w);
    for (int w : widths)
        for (int rows = 1; rows <= 20; ++rows, ++cases) {
            const int h = rows + 2;
            const Weights& wt = kSets[cases % std::size(kSets)];
            const int kind = cases % 4;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " weights " << wt.a << "," << wt.b5 << "," << wt.c
                                            << " source " << kind);
            // The source, with a zero border so a fault reading past the ROI shows.
            const int pad = 1 + cases % 3;
            GuardedImage<uint8_t> s(w, h, 1, pad, 1, cases % 5);
            std::vector<uint8_t> src(std::size_t(w) * h);
            const auto& img = kind == 2 ? coins : page;
            const int ox = rng.uniformInt(0, img.width - w), oy = rng.uniformInt(0, img.height - h);
            const uint8_t level = kind == 2 ? 100 : 128;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t v;
                    if (kind == 0) v = rng.uniformInt(0, 30) != 0;       // sparse features
                    else if (kind == 1) v = rng.uniformInt(0, 2) != 0;  // dense features
                    else v = img.pixels[std::size_t(oy + y) * img.width + ox + x] > level;
                    src[std::size_t(y) * w + x] = v ? uint8_t(1 + y % 200) : 0;
                    s.at(x, y) = src[std::size_t(y) * w + x];
                }
            Plane want{w, h, std::vector<float>(std::size_t(w) * h)};
            firstRows(want, src, wt, rng);
            GuardedImage<float> d(w, h, 1, pad, 1, 4 * (cases % 7));
            // Rows the forward kernel writes start as NaN: a read before the write shows.
            d.fillRoi([&](int x, int y, int) {
                return y < 2 ? want.at(x, y) : std::numeric_limits<float>::quiet_NaN();
            });

            alignas(16) float table[ozk::kChamferPatternRows5x5 * 4];
            ozk::buildChamferPatternTable_32f(table, wt.a, wt.b5);
            for (int j = 0; j < 4; ++j) table[4 * ozk::chamferKnightRow + j] = wt.c;
            forwardModel(want, src, wt, table);
            ozk::chamfer5x5FwdRowKernel1_8u32f(&s.at(0, 2), &d.at(0, 2), table, s.step(), d.step(), w - 4, rows);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(bits(want.at(x, y)), bits(d.at(x, y))) << "forward " << x << ", " << y;
            ASSERT_TRUE(d.outsideUnchanged());

            backwardModel(want, wt);
            const ozk::Chamfer5x5WeightRecord r{wt.c, wt.b5, wt.a, wt.a};
            ozk::chamfer5x5PassKernel_32f(d.roi(), &r, d.step() / 4, w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(bits(want.at(x, y)), bits(d.at(x, y))) << "backward " << x << ", " << y;
            ASSERT_TRUE(d.outsideUnchanged());
        }
}

}  // namespace

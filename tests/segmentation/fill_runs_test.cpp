// The run-growth helpers of the flood fills: the first-bit scans against a bit loop over every
// 16-bit mask they accept, and the seed-run growth (32f plain, 8u range) against a scalar model
// on rows of short value runs, seeds everywhere, the row's ends and the bytes around it untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "segmentation/scan_fill.h"
#include "support/scalar.h"

namespace {

using namespace ozk;

TEST(FillRuns, FirstBitScans) {
    for (unsigned m = 1; m <= 0xFFFFu; ++m) {
        int set = 0;
        while (!((m >> set) & 1)) ++set;
        ASSERT_EQ(scanFirstSetBit(m), set) << m;
    }
    for (unsigned m = 0; m < 0xFFFFu; ++m) {
        int clear = 0;
        while ((m >> clear) & 1) ++clear;
        ASSERT_EQ(scanFirstClearBit(m), clear) << m;
    }
    // Bits above the 16-bit block do not count as clear bits.
    EXPECT_EQ(scanFirstClearBit(0xFFFF7FFFu), 15);
}

// The model of the seed run: the seed written untested, then left, then right, with `match`.
template <class T, class Match>
void modelRun(std::vector<T>& row, int x, Match match, T fill, int& left, int& right) {
    row[std::size_t(x)] = fill;
    left = x;
    while (left > 0 && match(row[std::size_t(left - 1)])) row[std::size_t(--left)] = fill;
    right = x;
    while (right + 1 < int(row.size()) && match(row[std::size_t(right + 1)])) row[std::size_t(++right)] = fill;
}

TEST(FillRuns, SeedRunsMatchTheModel) {
    ozktest::Rng rng(54);
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (int width : {1, 2, 3, 7, 16, 17, 40}) {
        for (int rep = 0; rep < 20; ++rep) {
            const int seed = rng.uniformInt(0, width - 1);
            // 32f: values from a small set, so runs of equal values form; signed zeros and NaN.
            const float pool[] = {1.0f, 2.0f, 0.0f, -0.0f, kNaN};
            std::vector<float> f(std::size_t(width) + 2);
            for (float& v : f) v = pool[rng.uniformInt(0, rep % 3 == 0 ? 1 : 4)];
            const float seedValue = f[std::size_t(seed) + 1];
            // The pixels just outside the row match: a run that overran would take them.
            f.front() = f.back() = seedValue;
            std::vector<float> model(f.begin() + 1, f.end() - 1);
            int ml, mr, l = -1, r = -1;
            modelRun(model, seed, [&](float v) { return v == seedValue; }, 7.0f, ml, mr);
            fillRun_32f_C1(f.data() + 1, width, seed, seedValue, 7.0f, &l, &r);
            EXPECT_EQ(l, ml) << width << " " << seed;
            EXPECT_EQ(r, mr) << width << " " << seed;
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(std::memcmp(&f[std::size_t(x) + 1], &model[std::size_t(x)], 4), 0) << x;
            EXPECT_EQ(std::memcmp(&f.front(), &seedValue, 4), 0);
            EXPECT_EQ(std::memcmp(&f.back(), &seedValue, 4), 0);

            // 8u range: an interval around the seed value, fill value outside it.
            std::vector<uint8_t> b(std::size_t(width) + 2);
            for (uint8_t& v : b) v = uint8_t(rng.uniformInt(10, 20));
            const uint8_t sv = b[std::size_t(seed) + 1];
            b.front() = b.back() = sv;
            const uint8_t lo = uint8_t(sv - rng.uniformInt(0, 3)), hi = uint8_t(sv + rng.uniformInt(0, 3));
            std::vector<uint8_t> bm(b.begin() + 1, b.end() - 1);
            modelRun(bm, seed, [&](uint8_t v) { return lo <= v && v <= hi; }, uint8_t(200), ml, mr);
            fillRangeRun_8u_C1(b.data() + 1, width, seed, lo, hi, 200, &l, &r);
            EXPECT_EQ(l, ml);
            EXPECT_EQ(r, mr);
            EXPECT_EQ(std::vector<uint8_t>(b.begin() + 1, b.end() - 1), bm);
            EXPECT_EQ(b.front(), sv);
            EXPECT_EQ(b.back(), sv);
        }
    }
    // A NaN seed value: only the seed pixel is written.
    float row[5] = {kNaN, kNaN, kNaN, kNaN, kNaN};
    int l = -1, r = -1;
    fillRun_32f_C1(row, 5, 2, kNaN, 3.0f, &l, &r);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(row[2], 3.0f);
    EXPECT_TRUE(std::isnan(row[1]) && std::isnan(row[3]));
}

}  // namespace

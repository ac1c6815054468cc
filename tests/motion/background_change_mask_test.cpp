// Change masks: the worked threshold cases (floor of 10, single-valued tails, the strict
// comparison), channels judged by their own thresholds, and random images against a direct
// evaluation of the tail deviations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "motion/background_change_mask.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

// The threshold straight from the definition: every tail summed afresh.
double directThreshold(const std::vector<int>& diffs) {
    double bins[256] = {};
    for (int d : diffs) bins[d] += 1;
    double t = 10.0;
    for (int start = 254; start >= 0; --start) {
        int32_t n = 0;
        double s1 = 0, s2 = 0;
        for (int v = start; v <= 255; ++v) {
            n += int32_t(bins[v]);
            s1 += v * bins[v];
            s2 += double(v) * v * bins[v];
        }
        if (n == 0) n = 1;
        const double mean = s1 / n, sd = std::sqrt(s2 / n - mean * mean);
        if (sd > t) t = sd;
    }
    return t;
}

// Runs the one- or three-channel mask over a w x h image pair given as per-pixel differences
// (b = a + d per channel, a chosen so that b stays in range), inside padded guarded planes.
std::vector<uint8_t> maskOf(int ch, int w, int h, const std::vector<int>& diff, ozktest::Rng& rng) {
    ozktest::GuardedImage<uint8_t> a(w, h, ch, 2, 1), b(w, h, ch, 5, 2), m(w, h, 1, 3, 1);
    std::vector<int> base(diff.size());
    for (std::size_t i = 0; i < diff.size(); ++i) base[i] = rng.uniformInt(0, 255 - std::abs(diff[i]));
    a.fillRoi([&](int x, int y, int c) { return uint8_t(base[(y * w + x) * ch + c] + (diff[(y * w + x) * ch + c] < 0 ? -diff[(y * w + x) * ch + c] : 0)); });
    b.fillRoi([&](int x, int y, int c) {
        const int i = (y * w + x) * ch + c;
        return uint8_t(base[i] + (diff[i] > 0 ? diff[i] : 0));
    });
    m.fillRoi([](int, int, int) { return uint8_t(0x77); });
    if (ch == 1) ozk::changeMask_8u_C1(a.roi(), a.step(), b.roi(), b.step(), m.roi(), m.step(), w, h);
    else ozk::changeMask_8u_C3(a.roi(), a.step(), b.roi(), b.step(), m.roi(), m.step(), w, h);
    EXPECT_TRUE(m.outsideUnchanged());
    return m.roiCopy();
}

TEST(ChangeMask, WorkedThresholds) {
    ozktest::Rng rng(3);
    struct Case {
        const char* what;
        std::vector<int> diffs;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"equal images: T = 10", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"every pixel differs by 20: every tail single-valued, T = 10", {20, -20, 20, -20, 20, 20},
         {255, 255, 255, 255, 255, 255}},
        {"differences within the floor of 10", {10, -10, 3, 0, 7, 10}, {0, 0, 0, 0, 0, 0}},
        {"half 0, half 100: T = 50", {0, 100, 0, -100, 0, 100}, {0, 255, 0, 255, 0, 255}},
        {"a difference equal to T (20) is not marked", {20, 22, -62}, {0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = int(c.diffs.size());
        EXPECT_EQ(c.expected, maskOf(1, w, 1, c.diffs, rng));
    }
    std::vector<int> abs20 = {20, 22, 62};
    EXPECT_EQ(20.0, directThreshold(abs20));
}

TEST(ChangeMask, ThreeChannelsHaveThresholdsOfTheirOwn) {
    ozktest::Rng rng(4);
    // Channel 2 differs by 40 at pixel 0 and by 0..3 elsewhere (threshold 10); channels 0 and 1
    // differ by 0 and 100 in halves (threshold 50), except at pixel 0 where they do not change.
    const int w = 9, h = 2;
    std::vector<int> d(3 * w * h);
    std::vector<uint8_t> want(w * h);
    for (int i = 0; i < w * h; ++i) {
        const bool far = i % 2 == 1;
        d[3 * i] = far ? 100 : 0;
        d[3 * i + 1] = far ? -100 : 0;
        d[3 * i + 2] = i == 0 ? 40 : i % 4;
        want[i] = far || i == 0 ? 255 : 0;
    }
    EXPECT_EQ(want, maskOf(3, w, h, d, rng));
}

TEST(ChangeMask, RandomImagesFollowTheTailDeviations) {
    ozktest::Rng rng(11);
    for (int ch : {1, 3})
        for (int trial = 0; trial < 12; ++trial) {
            const int w = rng.uniformInt(1, 23), h = rng.uniformInt(1, 9);
            const int spread = rng.uniformInt(1, 255);
            std::vector<int> d(ch * w * h);
            for (int& v : d) v = rng.uniformInt(0, 3) == 0 ? rng.uniformInt(-spread, spread) : rng.uniformInt(-4, 4);
            std::vector<uint8_t> want(w * h, 0);
            for (int c = 0; c < ch; ++c) {
                std::vector<int> channel;
                for (int i = 0; i < w * h; ++i) channel.push_back(std::abs(d[ch * i + c]));
                const double t = directThreshold(channel);
                for (int i = 0; i < w * h; ++i)
                    if (channel[i] > t) want[i] = 255;
            }
            SCOPED_TRACE(testing::Message() << ch << " channels, " << w << "x" << h << ", spread " << spread);
            EXPECT_EQ(want, maskOf(ch, w, h, d, rng));
        }
}

}  // namespace

// 64f running maximum and minimum rows against the cut-window definition, with rows against guard
// pages on both sides.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "morphology_advanced/recon_kernels.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using Kernel = void (*)(const double*, double*, int32_t, int32_t, int32_t);

// The window of x covers x - anchor to x - anchor + window - 1, cut to the row. With window 3 and
// anchor 1, element 0 looks at elements 0 and 1 only. The anchor must lie in 0 to window - 1: then
// the window contains x and is never empty after the cut.
std::vector<double> reference(bool isMax, const std::vector<double>& s, int window, int anchor) {
    const int len = int(s.size());
    std::vector<double> d(s.size());
    for (int x = 0; x < len; ++x) {
        const int lo = x - anchor > 0 ? x - anchor : 0;
        const int hi = x - anchor + window - 1 < len - 1 ? x - anchor + window - 1 : len - 1;
        double r = s[std::size_t(lo)];
        for (int i = lo + 1; i <= hi; ++i) r = isMax ? (s[std::size_t(i)] > r ? s[std::size_t(i)] : r)
                                                     : (s[std::size_t(i)] < r ? s[std::size_t(i)] : r);
        d[std::size_t(x)] = r;
    }
    return d;
}

void check(Kernel k, bool isMax, int len, int window, int anchor, ozktest::Rng& rng) {
    SCOPED_TRACE(::testing::Message() << "len " << len << " window " << window << " anchor " << anchor);
    std::vector<double> s(static_cast<std::size_t>(len));
    // Small whole numbers give many ties and are exact in a double, so the results can be compared
    // with ==.
    for (double& v : s) v = double(rng.uniformInt(-50, 50));
    // Each row is tried against a guard page on either side, source and destination on opposite
    // sides, so an access one element past either end of either row is caught in one of the two
    // rounds.
    for (bool srcAtEnd : {false, true}) {
        ozktest::GuardedBuffer src(std::size_t(len) * 8, srcAtEnd ? ozktest::Guard::After : ozktest::Guard::Before);
        ozktest::GuardedBuffer dst(std::size_t(len) * 8, srcAtEnd ? ozktest::Guard::Before : ozktest::Guard::After);
        std::memcpy(src.data(), s.data(), s.size() * 8);
        k(src.as<double>(), dst.as<double>(), len, window, anchor);
        std::vector<double> got(s.size());
        std::memcpy(got.data(), dst.data(), s.size() * 8);
        ASSERT_EQ(reference(isMax, s, window, anchor), got);
        ASSERT_TRUE(dst.slackIntact());
    }
}

TEST(ReconRowMax64f, ThreeWideKernels) {
    ozktest::Rng rng(3);
    // Lengths 1 and 2 are shorter than the window, so both of its ends can be cut at once.
    for (int len = 1; len <= 40; ++len)
        for (int anchor = 0; anchor < 3; ++anchor) {
            check(ozk::rowMax3Kernel_64f_C1, true, len, 3, anchor, rng);
            check(ozk::rowMin3Kernel_64f_C1, false, len, 3, anchor, rng);
        }
}

// Windows that fit one pass, need a left pass, a right pass or both, and windows longer than the
// row.
TEST(ReconRowMax64f, GenericKernels) {
    ozktest::Rng rng(4);
    struct Case {
        int window, anchor;
    };
    // Anchor window - 1 looks only left, so {64, 63} covers x - 63 to x. Anchor 0 looks only
    // right, and {100, 50} reaches 50 to the left and 49 to the right.
    const Case cases[] = {{2, 0}, {2, 1}, {3, 1}, {5, 4}, {17, 8}, {63, 62}, {63, 0}, {64, 63},
                          {64, 0}, {100, 50}, {130, 20}, {200, 150}, {200, 199}, {127, 126}};
    for (int len : {1, 2, 3, 4, 7, 10, 64, 65, 129, 300})
        for (const Case& c : cases) {
            check(ozk::rowMaxKernel_64f_C1, true, len, c.window, c.anchor, rng);
            check(ozk::rowMinKernel_64f_C1, false, len, c.window, c.anchor, rng);
        }
}

}  // namespace

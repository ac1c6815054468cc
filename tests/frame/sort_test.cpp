// The double sort against std::sort on bit patterns: short and long arrays of many shapes, the
// pending-stack bound on the shapes that stress it, and arrays with NaN values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "frame/sort.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;

// Sorted by value, and the same multiset of bit patterns as the input.
::testing::AssertionResult sortedPermutation(const std::vector<double>& in, const std::vector<double>& out) {
    if (in.size() != out.size()) return ::testing::AssertionFailure() << "size changed";
    // NaN values must fill the places from this count to the end, so the order check stops there
    // and compares no NaN. 0.0 and -0.0 compare equal and may stand in either order.
    std::size_t numbers = 0;
    for (double v : in) numbers += !std::isnan(v);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < numbers && std::isnan(out[i])) return ::testing::AssertionFailure() << "NaN before a number at " << i;
        if (i >= numbers && !std::isnan(out[i])) return ::testing::AssertionFailure() << "number after the NaNs at " << i;
        if (i > 0 && i < numbers && out[i - 1] > out[i]) return ::testing::AssertionFailure() << "out of order at " << i;
    }
    // Comparing as integers gives NaN a total order and lets it equal itself. It also tells -0.0
    // from 0.0, so a sort that lost a sign or replaced one NaN by another fails.
    std::vector<uint64_t> a, b;
    for (double v : in) a.push_back(bitsOf(v));
    for (double v : out) b.push_back(bitsOf(v));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return ::testing::AssertionFailure() << "not a permutation of the input";
    return ::testing::AssertionSuccess();
}

// Sorts a copy of in inside a guarded buffer; returns the most segments that waited at once.
int32_t sortGuarded(const std::vector<double>& in, std::vector<double>& out) {
    // The buffer is exactly as long as the data, so an access past either end leaves it.
    ozktest::GuardedBuffer buf(in.size() * sizeof(double));
    std::copy(in.begin(), in.end(), buf.as<double>());
    // -1 is no possible count, so the tests that expect 0 fail if the kernel does not write it.
    int32_t pending = -1;
    ozk::sortIncreasingKernel_64f(buf.as<double>(), int32_t(in.size()), &pending);
    out.assign(buf.as<double>(), buf.as<double>() + in.size());
    return pending;
}

TEST(SortIncreasing, Checks) {
    double v[3] = {3, 1, 2};
    // The null pointer is reported although the length is bad too.
    EXPECT_EQ(ozkResultNullPointer, ozk::vecSortIncreasing_64f(nullptr, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSortIncreasing_64f(v, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSortIncreasing_64f(v, -2));
    // Length 1 is valid and must leave the elements after it alone: v still begins 3, 1.
    EXPECT_EQ(ozkResultNoError, ozk::vecSortIncreasing_64f(v, 1));
    EXPECT_EQ(3.0, v[0]);
    EXPECT_EQ(1.0, v[1]);
    EXPECT_EQ(ozkResultNoError, ozk::vecSortIncreasing_64f(v, 3));
    EXPECT_EQ(1.0, v[0]);
    EXPECT_EQ(3.0, v[2]);
}

// Shapes that tend to upset a partition: ordered and reversed runs, many duplicates, and values
// that rise and then fall.
enum class Shape { Random, Sorted, Reversed, Equal, FewValues, OrganPipe, Sawtooth, SignedZeros };

// Some shapes draw from rng, so their contents depend on the calls made before; with a fixed seed
// and loop order a failure repeats.
std::vector<double> makeArray(Shape shape, int n, ozktest::Rng& rng) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        switch (shape) {
            case Shape::Random: v[i] = rng.uniformReal(-1e6, 1e6); break;
            case Shape::Sorted: v[i] = i * 0.5; break;
            case Shape::Reversed: v[i] = double(n - i); break;
            case Shape::Equal: v[i] = 2.25; break;
            case Shape::FewValues: v[i] = double(rng.uniformInt(0, 3)); break;
            // Rises and falls again: n = 6 gives 0, 1, 2, 2, 1, 0.
            case Shape::OrganPipe: v[i] = double(std::min(i, n - 1 - i)); break;
            case Shape::Sawtooth: v[i] = double(i % 17); break;
            case Shape::SignedZeros: v[i] = rng.uniformInt(0, 2) == 0 ? -0.0 : rng.uniformInt(0, 1) ? 0.0 : -1.0; break;
        }
    }
    return v;
}

TEST(SortIncreasing, ShortArraysOfEveryShape) {
    // 2..9 take the selection sort alone; 10 and up partition first.
    ozktest::Rng rng(11);
    for (Shape shape : {Shape::Random, Shape::Sorted, Shape::Reversed, Shape::Equal, Shape::FewValues,
                        Shape::OrganPipe, Shape::Sawtooth, Shape::SignedZeros})
        for (int n = 1; n <= 64; ++n)
            for (int rep = 0; rep < 4; ++rep) {
                const std::vector<double> in = makeArray(shape, n, rng);
                std::vector<double> out;
                const int32_t pending = sortGuarded(in, out);
                ASSERT_TRUE(sortedPermutation(in, out)) << "shape " << int(shape) << " n " << n;
                // Arrays up to this length are never partitioned, so no segment can be waiting.
                if (n <= ozk::kSortSelectionMax) {
                    EXPECT_EQ(0, pending);
                }
            }
}

TEST(SortIncreasing, MillionElementsStayWithinTheStack) {
    ozktest::Rng rng(5);
    for (Shape shape : {Shape::Random, Shape::Sorted, Shape::Reversed, Shape::Equal, Shape::FewValues,
                        Shape::OrganPipe, Shape::Sawtooth}) {
        SCOPED_TRACE(int(shape));
        const std::vector<double> in = makeArray(shape, 1000000, rng);
        std::vector<double> out;
        const int32_t pending = sortGuarded(in, out);
        // 2^20 is 1048576, the first power of two above 10^6. Such a bound holds when the larger
        // part of each split waits and the smaller is sorted first, because the part in hand then
        // at least halves each time.
        EXPECT_LE(pending, 20);  // log2(10^6)
        std::vector<double> expect = in;
        std::sort(expect.begin(), expect.end());
        // Plain value comparison works here because none of these shapes contains NaN, which would
        // never equal itself.
        ASSERT_EQ(expect, out);
        if (shape == Shape::Equal) {
            EXPECT_EQ(0, pending);
        }
    }
}

TEST(SortIncreasing, NanValuesGoLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Negation flips only the sign bit, so the two NaN values can be told apart by their bits.
    const double negNan = -nan;
    // The first four cases are longer than the selection sort's limit and so go through the
    // partition, with NaN last, first, everywhere and scattered; the three-element case covers the
    // selection sort.
    std::vector<std::vector<double>> cases = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, nan},
        {nan, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan},
        {3, nan, 2, negNan, 1, nan, 0, -1, nan, 5, 4, nan, 7},
        {nan, 2, 1},
    };
    ozktest::Rng rng(2);
    // Sizes run from 50 to 50 + 97 * 19 = 1893.
    for (int k = 0; k < 20; ++k) {
        std::vector<double> v = makeArray(k % 2 ? Shape::FewValues : Shape::Random, 50 + 97 * k, rng);
        for (double& x : v)
            if (rng.uniformInt(0, 9) == 0) x = rng.uniformInt(0, 1) ? nan : negNan;
        cases.push_back(v);
    }
    for (const std::vector<double>& in : cases) {
        std::vector<double> out = in;
        ASSERT_EQ(ozkResultNoError, ozk::vecSortIncreasing_64f(out.data(), int32_t(out.size())));
        // std::sort cannot supply the expected array, because NaN breaks the strict ordering it
        // requires.
        ASSERT_TRUE(sortedPermutation(in, out)) << "size " << in.size();
    }
}

}  // namespace

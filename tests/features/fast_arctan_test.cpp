// Fast arctangent: constants, documented values per quadrant, negative zero, padded lengths, the
// accuracy bound against the exact angle, and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "features/feature_kernels.h"
#include "ozkcv.h"
#include "support/guarded.h"
#include "support/scalar.h"

using namespace ozktest;

namespace {

float atanOne(float y, float x) {
    float out = -1.0f;
    EXPECT_EQ(ozkResultNoError, ozkibFastArctan_32f(&y, &x, &out, 1));
    return out;
}

TEST(FastArctan, ConstantsAndDocumentedValues) {
    EXPECT_EQ(0xC17D02D3u, bitsOf(ozk::kAtanC2));
    EXPECT_EQ(0x42746075u, bitsOf(ozk::kAtanC1));
    EXPECT_EQ(0xBE0FDF57u, bitsOf(-ozk::kAtanC0));
    EXPECT_EQ(0x322BCC77u, bitsOf(ozk::kAtanFloor));
    struct V {
        float y, x, want;
    };
    for (const V& v : {V{0, 1, -0.14050041f}, V{0, 0, -0.14050041f}, V{1, 0, 90.1405029f}, V{0, -1, 180.1405029f},
                       V{-1, 0, 269.8594971f}, V{1, 1, 45.1405f}, V{-0.0f, 1, -0.14050041f}}) {
        const float got = atanOne(v.y, v.x);
        EXPECT_NEAR(v.want, got, 2e-4f) << "(" << v.x << ", " << v.y << ")";
    }
    EXPECT_EQ(bitsOf(atanOne(0.0f, 1.0f)), bitsOf(atanOne(-0.0f, 1.0f)));  // -0 is not below zero
    EXPECT_EQ(bitsOf(atanOne(0.0f, 1.0f)), bitsOf(atanOne(0.0f, 3.5f)));
    EXPECT_EQ(bitsOf(atanOne(5.0f, -0.0f)), bitsOf(atanOne(5.0f, 0.0f)));
}

// The largest error against the exact angle is about 0.1405 degrees, reached at t = 0 and t = 1.
TEST(FastArctan, AccuracyBoundOverEveryQuadrant) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-100.0f, 100.0f);
    const int n = 100003;
    std::vector<float> y(n), x(n), a(n);
    for (int i = 0; i < n; ++i) {
        y[i] = d(rng);
        x[i] = d(rng);
    }
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(y.data(), x.data(), a.data(), n));
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        double exact = std::atan2(double(y[i]), double(x[i])) * 180.0 / M_PI;
        if (exact < 0) exact += 360.0;
        double e = std::fabs(double(a[i]) - exact);
        e = std::min(e, std::fabs(e - 360.0));  // 0 and 360 are the same direction
        worst = std::max(worst, e);
        ASSERT_GE(a[i], -0.141f);
        ASSERT_LT(a[i], 360.141f);
    }
    EXPECT_LT(worst, 0.1406);
    EXPECT_GT(worst, 0.13);  // the bound is reached, not an exact arctangent
}

// Lengths that end in a padded group give the same results as full groups, and nothing past len
// is written or read.
TEST(FastArctan, PaddedLengths) {
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> d(-5.0f, 5.0f);
    std::vector<float> y(40), x(40), ref(40);
    for (int i = 0; i < 40; ++i) y[i] = d(rng), x[i] = d(rng);
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(y.data(), x.data(), ref.data(), 40));
    for (int len : {1, 2, 3, 5, 7, 9, 13, 17}) {
        for (int start : {0, 3}) {
            GuardedBuffer by(std::size_t(len) * 4), bx(std::size_t(len) * 4), bd(std::size_t(len) * 4);
            std::memcpy(by.data(), &y[start], std::size_t(len) * 4);
            std::memcpy(bx.data(), &x[start], std::size_t(len) * 4);
            ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(by.as<float>(), bx.as<float>(), bd.as<float>(), len));
            for (int i = 0; i < len; ++i) EXPECT_EQ(bitsOf(ref[start + i]), bitsOf(bd.as<float>()[i])) << len << " " << i;
        }
    }
    float one = 1.0f, out = 7.0f;
    EXPECT_EQ(ozkResultNullPointer, ozkibFastArctan_32f(nullptr, &one, &out, 1));
    EXPECT_EQ(ozkResultNullPointer, ozkibFastArctan_32f(&one, &one, nullptr, 0));
    EXPECT_EQ(ozkResultBadSize, ozkibFastArctan_32f(&one, &one, &out, 0));
    EXPECT_EQ(7.0f, out);
}

}  // namespace

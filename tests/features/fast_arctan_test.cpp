// Fast arctangent: constants, documented values per quadrant, negative zero, padded lengths, the
// accuracy bound against the exact angle over the whole float range (zeros, subnormals and
// infinities included), the unchanged bits of pairs that need no scaling, long arrays against one
// call per element (pairs that need scaling scattered among those that do not, results written
// over a source), and the checks.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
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

// The error of a result in degrees against atan2 in double precision (0 and 360 are one direction).
double angleError(float y, float x, float got) {
    double exact = std::atan2(double(y), double(x)) * 180.0 / M_PI;
    if (exact < 0) exact += 360.0;
    const double e = std::fabs(double(got) - exact);
    return std::min(e, std::fabs(e - 360.0));
}

// The documented arithmetic of one pair, with the same hardware reciprocal estimate: the result of
// every pair whose larger magnitude lies in [1e-8, 2^62], where no scaling takes place.
float quadraticModel(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float lo = ax < ay ? ax : ay;
    float d = ax < ay ? ay : ax;
    d = d > ozk::kAtanFloor ? d : ozk::kAtanFloor;
    const float r = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d)));
    const float t = lo * ((r + r) - d * (r * r));
    float a = t * (t * ozk::kAtanC2 + ozk::kAtanC1) - ozk::kAtanC0;
    if (ax < ay) a = 90.0f - a;
    if (x < 0) a = 180.0f - a;
    if (y < 0) a = 360.0f - a;
    return a;
}

// Random pairs whose larger magnitude spans the whole unscaled range, the smaller one anything
// from equal down to subnormal, in every quadrant: the results are those of the plain arithmetic.
TEST(FastArctan, PairsInsideTheRangeKeepTheirBits) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> big(std::log(1e-8), std::log(0x1p62)), ratio(std::log(1e-50), 0.0);
    const int n = 200003;
    std::vector<float> y(n), x(n), a(n);
    for (int i = 0; i < n; ++i) {
        float m = float(std::exp(big(rng)));
        m = m < ozk::kAtanFloor ? ozk::kAtanFloor : m > 0x1p62f ? 0x1p62f : m;
        const float o = float(double(m) * std::exp(ratio(rng)));
        const bool swap = rng() & 1;
        y[i] = (swap ? m : o) * (rng() & 1 ? -1.0f : 1.0f);
        x[i] = (swap ? o : m) * (rng() & 1 ? -1.0f : 1.0f);
    }
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(y.data(), x.data(), a.data(), n));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(bitsOf(quadraticModel(y[i], x[i])), bitsOf(a[i])) << "(" << x[i] << ", " << y[i] << ")";
}

// Magnitudes from 1e-38 to 3e38 (and the subnormals below): independent random magnitudes, random
// directions at random magnitudes, and every power of two with fixed ratios. Both operands large or
// both small used to lose the reciprocal's square ((5e24, 1e25) gave 45.14 degrees).
TEST(FastArctan, AccuracyOverTheWholeFloatRange) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> mag(std::log(1e-38), std::log(3e38)), turn(0.0, 2.0 * M_PI);
    std::vector<float> y, x;
    for (int i = 0; i < 400000; ++i) {
        y.push_back(float(std::exp(mag(rng))) * (rng() & 1 ? -1.0f : 1.0f));
        x.push_back(float(std::exp(mag(rng))) * (rng() & 1 ? -1.0f : 1.0f));
    }
    for (int i = 0; i < 400000; ++i) {
        const double m = std::exp(mag(rng)), phi = turn(rng);
        y.push_back(float(m * std::sin(phi)));
        x.push_back(float(m * std::cos(phi)));
    }
    const float ratios[] = {1.0f, 0.5f, 0.75f, 0.41421357f, 0.57735026f, 0.999999f, 1e-3f, 1e-20f, 0.0f};
    for (int e = -149; e <= 127; ++e)
        for (float top : {std::ldexp(1.0f, e), std::ldexp(1.9999999f, e)})
            for (float q : ratios)
                for (int s = 0; s < 4; ++s) {
                    const float sy = s & 1 ? -1.0f : 1.0f, sx = s & 2 ? -1.0f : 1.0f;
                    y.push_back(sy * top * q), x.push_back(sx * top);
                    y.push_back(sy * top), x.push_back(sx * top * q);
                }
    const float inf = std::numeric_limits<float>::infinity();
    for (float a : {inf, -inf})
        for (float b : {inf, -inf, 3e38f, -1e-45f, 0.0f, -0.0f, 1.0f}) {
            y.push_back(a), x.push_back(b);
            y.push_back(b), x.push_back(a);
        }
    std::vector<float> got(y.size());
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(y.data(), x.data(), got.data(), int32_t(y.size())));
    double worst = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (y[i] == 0 && x[i] == 0) continue;  // no direction
        const double e = angleError(y[i], x[i], got[i]);
        if (!(e <= worst)) worst = e, at = i;
    }
    std::printf("largest error %.7f degrees at (x, y) = (%g, %g)\n", worst, double(x[at]), double(y[at]));
    EXPECT_LT(worst, 0.1406) << "at (" << x[at] << ", " << y[at] << ") -> " << got[at];
    struct V {
        float y, x;
    };
    for (const V& v : {V{5e24f, 1e25f}, V{0.5e-10f, 1e-10f}, V{1e-45f, 1e-45f}, V{-3e-45f, 1e-45f}, V{3e38f, -3e38f}})
        EXPECT_LT(angleError(v.y, v.x, atanOne(v.y, v.x)), 0.1406) << "(" << v.x << ", " << v.y << ")";
}

// Zeros keep the polynomial's value at t = 0; an infinity beside a finite value takes the bits of
// its axis, two infinities those of (+-1, +-1).
TEST(FastArctan, ZerosAndInfinities) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float zy : {0.0f, -0.0f})
        for (float zx : {0.0f, -0.0f}) EXPECT_EQ(bitsOf(-ozk::kAtanC0), bitsOf(atanOne(zy, zx))) << zy << " " << zx;
    struct Same {
        float y, x, likeY, likeX;
    };
    for (const Same& c : {Same{inf, 5.0f, 1.0f, 0.0f}, Same{inf, 0.0f, 1.0f, 0.0f}, Same{7e-45f, inf, 0.0f, 1.0f},
                          Same{-2.0f, inf, -1e-30f, 1.0f}, Same{inf, inf, 1.0f, 1.0f}, Same{-inf, inf, -1.0f, 1.0f},
                          Same{inf, -inf, 1.0f, -1.0f}, Same{-inf, -inf, -1.0f, -1.0f}, Same{-inf, 3e38f, -1.0f, 0.0f}})
        EXPECT_EQ(bitsOf(atanOne(c.likeY, c.likeX)), bitsOf(atanOne(c.y, c.x))) << "(" << c.x << ", " << c.y << ")";
}

// A long array gives every element the bits of a call for that element alone: pairs that need
// scaling (tiny, huge, infinite) dropped one at a time into runs of ordinary pairs, at every
// position of a run of 64, a few of them together, and none; also with the result written over
// either source.
TEST(FastArctan, LongArraysAgreeWithSingleElements) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> d(-50.0f, 50.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float odd[][2] = {{3e-9f, -2e-9f}, {1e-40f, 5e-41f}, {-7e21f, 3e22f}, {inf, 2.0f}, {0.0f, 0.0f},
                            {-0.0f, 4.0f}, {1e-8f, 0.5f}, {0x1p62f, 1.0f}};
    const int n = 64 * 40 + 37;
    std::vector<float> y(n), x(n);
    for (int i = 0; i < n; ++i) y[i] = d(rng), x[i] = d(rng);
    for (int b = 0; b < 36; ++b) {  // block b: odd pairs at b mod 64 and, from block 20 on, two more
        const int at = 64 * b + (b * 7) % 64;
        const float* o = odd[b % 8];
        y[at] = o[0], x[at] = o[1];
        if (b >= 20) y[at / 64 * 64 + 63] = o[1], x[at / 64 * 64 + 5] = o[0];
    }
    std::vector<float> want(n);
    for (int i = 0; i < n; ++i) want[i] = atanOne(y[i], x[i]);
    std::vector<float> got(n);
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(y.data(), x.data(), got.data(), n));
    for (int i = 0; i < n; ++i) ASSERT_EQ(bitsOf(want[i]), bitsOf(got[i])) << i;
    for (bool overY : {true, false}) {
        std::vector<float> a = y, b = x;
        float* dst = overY ? a.data() : b.data();
        ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(a.data(), b.data(), dst, n));
        for (int i = 0; i < n; ++i) ASSERT_EQ(bitsOf(want[i]), bitsOf(dst[i])) << overY << " " << i;
    }
}

}  // namespace

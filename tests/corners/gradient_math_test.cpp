// Magnitude and arctangent primitives: the worked values, an exact integer model of the scaled
// 16-bit magnitude, the correctly rounded float magnitude, the arctangent against the C library
// and its special operands, and the caller's MXCSR.
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "corners/gradient_math.h"
#include "support/guarded.h"
#include "support/scalar.h"

using ozktest::GuardedBuffer;

namespace {

// min(32767, round-half-even(sqrt(a^2 + b^2) * 2^-sf)) by exact integer comparisons.
int16_t magnitudeModel(int a, int b, int sf) {
    // The sum needs 64 bits: for a = b = -32768 it is 2^31, one more than a 32-bit int holds.
    const uint64_t s = uint64_t(int64_t(a) * a + int64_t(b) * b);
    // Zero must leave before the next test, because a zero magnitude stays 0 at any scale while
    // the next line saturates everything.
    if (s == 0) return 0;
    // Any nonzero s has a root of at least 1, so scaling by 2^16 or more gives at least 65536 and
    // always saturates.
    if (sf <= -16) return 32767;
    if (sf >= 17) return 0;  // v * 2^-sf <= 46341 / 131072 < 0.5
    // Sign of v - q / 2 through squares: 4 s 4^-sf against q^2, in 64 bits for -15 <= sf <= 16.
    auto cmp = [&](uint64_t q) {
        // s is at most 2^31, so 4 * s is at most 2^33, and the largest shift here, 30 at sf = -15,
        // reaches 2^63 and still fits. Widening the sf range past the early returns would
        // overflow.
        const uint64_t lhs = (4 * s) << (sf < 0 ? -2 * sf : 0);
        // For positive sf the callers keep q near 2v, so q * 2^sf stays small enough to square in
        // 64 bits even with a shift of 32.
        const uint64_t rhs = (q * q) << (sf > 0 ? 2 * sf : 0);
        return lhs < rhs ? -1 : lhs > rhs ? 1 : 0;
    };
    // The floating-point root only supplies a starting point. The two loops below move m until m
    // <= v < m + 1 holds by the integer comparison, so rounding in sqrt cannot reach the result.
    double guess = std::floor(std::ldexp(std::sqrt(double(s)), -sf));
    uint64_t m = guess > 40000 ? 40000 : uint64_t(guess);  // floor(v), or 40000 when v is larger
    while (m > 0 && cmp(2 * m) < 0) --m;
    while (m < 40000 && cmp(2 * (m + 1)) >= 0) ++m;
    // Compares v with m + 1/2; an exact tie goes to the even neighbour. For a = 3, b = 0, sf = 1,
    // v is 1.5 and m is 1: both sides are 36, m is odd, and the result is 2. For a = 5, v is 2.5
    // and m is 2, which is even and stays 2.
    const int half = cmp(2 * m + 1);
    const uint64_t r = half > 0 || (half == 0 && (m & 1)) ? m + 1 : m;
    // Saturation comes after rounding. The cap of 40000 on m lies above 32767, so capping the
    // search cannot change the answer.
    return int16_t(r > 32767 ? 32767 : r);
}

}  // namespace

TEST(VecMagnitude16s, WorkedValues) {
    struct Case {
        int a, b, sf, want;
    };
    // Several rows sit on a rounding or saturation edge. With sf = 16, (-32768, 0) is exactly 0.5
    // and rounds to the even 0, while (-32768, 1) is just above and gives 1. With sf = -1, 16384
    // becomes 32768 and is clamped to 32767.
    const Case cases[] = {
        {3, 4, 0, 5},           {-3, -4, 0, 5},         {1, 1, 0, 1},           {0, 0, 0, 0},
        {23170, 23170, 0, 32767}, {32767, 32767, 0, 32767}, {-32768, -32768, 0, 32767}, {1, 0, 1, 0},
        {3, 0, 1, 2},           {5, 0, 1, 2},           {7, 0, 1, 4},           {-32768, -32768, 1, 23170},
        {1, 1, -1, 3},          {16383, 1, -1, 32766},  {16384, 0, -1, 32767},  {1, 0, -14, 16384},
        {1, 1, -14, 23170},     {2, 0, -14, 32767},     {0, -1, -15, 32767},    {0, 0, -15, 0},
        {-32768, 0, 15, 1},     {16384, 0, 15, 0},      {16385, 0, 15, 1},      {-32768, -32768, 15, 1},
        {-32768, 0, 16, 0},     {-32768, 1, 16, 1},     {-32768, -32768, 16, 1}, {32767, 32767, 16, 1},
        {-32768, -32768, 17, 0}, {5, 5, 40, 0},
    };
    for (const Case& c : cases) {
        // Each case at every position of a 19-element group, so heads and tails take it too.
        for (int pos : {0, 7, 8, 18}) {
            // The output starts at -1, which no magnitude can equal, so an element left unwritten
            // fails the comparison.
            std::vector<int16_t> a(19, 0), b(19, 0), d(19, -1);
            a[pos] = int16_t(c.a);
            b[pos] = int16_t(c.b);
            ASSERT_EQ(ozkResultNoError, ozk::vecMagnitude_16s_Sfs(a.data(), b.data(), d.data(), 19, c.sf));
            EXPECT_EQ(c.want, d[pos]) << c.a << "," << c.b << " sf " << c.sf << " at " << pos;
            // Checks the model against the same hand-worked values, which is what lets the
            // randomized test below rely on it.
            EXPECT_EQ(magnitudeModel(c.a, c.b, c.sf), d[pos]);
        }
    }
}

TEST(VecMagnitude16s, MatchesExactModel) {
    ozktest::Rng rng(4);
    // The range takes in both early returns of the model, -16 and 17, and every scale between
    // them.
    for (int sf = -16; sf <= 17; ++sf) {
        const int n = 37;
        GuardedBuffer ba(n * 2), bb(n * 2), bd(n * 2);
        auto* a = ba.as<int16_t>();
        auto* b = bb.as<int16_t>();
        auto* d = bd.as<int16_t>();
        for (int rep = 0; rep < 40; ++rep) {
            // Small ranges make ties and results near zero frequent at positive scales; the full
            // range exercises saturation and large sums.
            const int range = rep % 3 == 0 ? 32767 : rep % 3 == 1 ? 300 : 20;
            for (int i = 0; i < n; ++i) {
                // The comparison adds one to the lower bound at full range only, so a can also be
                // -32768, whose magnitude has no positive 16-bit counterpart.
                a[i] = int16_t(rng.uniformInt(-range - (range == 32767), range));
                b[i] = int16_t(rng.uniformInt(-range, range));
            }
            // Forty repetitions run through every length from 1 to 37, so each possible remainder
            // after a vector-sized group occurs.
            const int len = 1 + rep % n;
            ASSERT_EQ(ozkResultNoError, ozk::vecMagnitude_16s_Sfs(a, b, d, len, sf));
            for (int i = 0; i < len; ++i) ASSERT_EQ(magnitudeModel(a[i], b[i], sf), d[i]) << a[i] << "," << b[i] << " sf " << sf;
        }
    }
    int16_t x = 0;
    // Both arguments are wrong here, which fixes the order of the checks: the null pointer is
    // reported before the zero length.
    EXPECT_EQ(ozkResultNullPointer, ozk::vecMagnitude_16s_Sfs(nullptr, &x, &x, 0, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecMagnitude_16s_Sfs(&x, &x, &x, 0, 0));
}

TEST(VecMagnitude32f, Values) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The squares are formed in float. 1e20f squared exceeds the float range and gives infinity
    // although the true magnitude would fit, and 1e-30f squared underflows to 0.
    const float a[] = {3, 1e20f, 1e-30f, nan, 1, 0.1f};
    const float b[] = {4, 1e20f, 1e-30f, 1, nan, 0.7f};
    float d[6];
    ASSERT_EQ(ozkResultNoError, ozk::vecMagnitude_32f(a, b, d, 6));
    EXPECT_EQ(5.0f, d[0]);
    EXPECT_EQ(inf, d[1]);
    EXPECT_EQ(0.0f, d[2]);
    EXPECT_TRUE(std::isnan(d[3]));
    EXPECT_TRUE(std::isnan(d[4]));
    EXPECT_EQ(float(std::sqrt(double(0.1f * 0.1f + 0.7f * 0.7f))), d[5]);
    EXPECT_EQ(ozkResultNullPointer, ozk::vecMagnitude_32f(a, nullptr, d, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecMagnitude_32f(a, b, d, -1));
}

TEST(VecAtan2, WorkedValuesAndSpecialOperands) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.1415927410125732f, halfPi = 1.5707963705062866f;
    struct Case {
        float y, x, want;
    };
    // The rows with 1e-40f use a subnormal, so flushing it to zero would lose the first result. In
    // (1, 1e-40f) and (1e30f, 1e-10f) the quotient y / x is about 1e40, beyond float, yet the
    // angle must still be pi/2.
    const Case cases[] = {
        {1, 1, 0.7853981256484985f}, {3, 4, 0.6435011029243469f}, {1, -1, 2.356194496154785f},
        {-1, -1, -2.356194496154785f}, {0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, pi},
        {-0.0f, -0.0f, -pi}, {1, 0, halfPi}, {-1, 0, -halfPi}, {0, -1, pi}, {1, inf, 0.0f}, {1, -inf, pi},
        {inf, inf, 0.785398185253143311f}, {-inf, -inf, -2.35619449615478516f}, {inf, 5, halfPi},
        {1e-40f, 1, 1e-40f}, {1, 1e-40f, halfPi}, {1e30f, 1e-10f, halfPi}, {-1e-30f, -1e10f, -pi},
    };
    for (const Case& c : cases) {
        for (int pos : {0, 3, 8, 16}) {
            alignas(32) float y[17], x[17], d[17];
            for (int i = 0; i < 17; ++i) y[i] = x[i] = 0.5f;
            y[pos] = c.y;
            x[pos] = c.x;
            ASSERT_EQ(ozkResultNoError, ozk::vecAtan2_32f(y, x, d, 17));
            // Compares bits rather than values, because 0.0f == -0.0f would hide a lost sign.
            EXPECT_EQ(0, std::memcmp(&c.want, &d[pos], 4)) << c.y << "," << c.x << ": " << d[pos] << " want " << c.want;
            EXPECT_EQ(0.7853981256484985f, d[pos == 0 ? 1 : 0]);  // the neighbours keep their own result
        }
    }
    float y = nan, x = 1, d;
    ozk::vecAtan2_32f(&y, &x, &d, 1);
    EXPECT_TRUE(std::isnan(d));
    // The order is the reverse of the magnitude functions: with null pointers and a zero length,
    // the size error wins.
    EXPECT_EQ(ozkResultBadSize, ozk::vecAtan2_32f(nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(ozkResultNullPointer, ozk::vecAtan2_32f(&y, nullptr, &d, 1));
}

// Against the C library's double atan2 rounded to float: within 2 units in the last place and
// 4e-7 absolute, for ordinary and extreme operands, every length and start offset.
TEST(VecAtan2, CloseToTheLibraryAtEveryOffset) {
    ozktest::Rng rng(8);
    GuardedBuffer by(64 * 4), bx(64 * 4), bd(64 * 4);
    for (int rep = 0; rep < 400; ++rep) {
        // 8 and 17 share no factor, so any 136 consecutive repetitions pair every offset with
        // every length. The highest index touched is 7 + 17 = 24, the marker after the output,
        // well inside the 64 floats.
        const int off = rep % 8, len = 1 + rep % 17;
        float* y = by.as<float>() + off;
        float* x = bx.as<float>() + off;
        float* d = bd.as<float>() + off;
        for (int i = 0; i < len; ++i) {
            const double ey = rng.uniformReal(-40, 40), ex = rng.uniformReal(-40, 40);
            // Every fifth repetition spreads the exponents to about +-140, past both ends of the
            // normal float range; the others stay within +-5, where ordinary quotients dominate.
            y[i] = float(rng.uniformReal(-1, 1) * std::pow(2.0, rep % 5 == 0 ? ey * 3.5 : ey / 8));
            x[i] = float(rng.uniformReal(-1, 1) * std::pow(2.0, rep % 5 == 0 ? ex * 3.5 : ex / 8));
        }
        d[len] = 12345.0f;
        ASSERT_EQ(ozkResultNoError, ozk::vecAtan2_32f(y, x, d, len));
        EXPECT_EQ(12345.0f, d[len]);
        for (int i = 0; i < len; ++i) {
            const float want = float(std::atan2(double(y[i]), double(x[i])));
            // Stepping towards 4 always gives a nonzero spacing, since no angle exceeds pi. The
            // relative term takes over only for angles beyond 2 in size, where 2.5 * 2.4e-7 is
            // about 6e-7; below that the 4e-7 floor decides.
            EXPECT_NEAR(want, d[i], std::max(4e-7, 2.5 * std::fabs(std::nextafter(want, 4.0f) - want)))
                << y[i] << "," << x[i];
        }
    }
}

// The extreme-operand routine rounds correctly (compared where the double result is far from a
// float half-way point).
TEST(VecAtan2, SpecialRoutineIsCorrectlyRounded) {
    ozktest::Rng rng(12);
    for (int i = 0; i < 20000; ++i) {
        const float y = float(rng.uniformReal(-1, 1) * std::pow(2.0, rng.uniformReal(-149, 127)));
        const float x = float(rng.uniformReal(-1, 1) * std::pow(2.0, rng.uniformReal(-149, 127)));
        float r;
        ozk::vecAtan2SpecialKernel_32f(&y, &x, &r);
        const double e = std::atan2(double(y), double(x));
        EXPECT_EQ(float(e), r) << y << "," << x;
    }
}

TEST(VecAtan2, LeavesTheCallersControlWord) {
    // Divide-by-zero and invalid unmasked, the overflow flag already set: no trap, word unchanged.
    const unsigned caller = (0x1F80u & ~0x0280u) | 0x0008u;
    unsigned after = 0;
    float d[3];
    // The quotients are 1/0, 0/0 and inf/inf, so a plain division would raise exactly the two
    // exceptions that are unmasked.
    const float y[3] = {1, 0, std::numeric_limits<float>::infinity()};
    const float x[3] = {0, 0, std::numeric_limits<float>::infinity()};
    {
        ozktest::MxcsrScope scope(caller);
        ozk::vecAtan2_32f(y, x, d, 3);
        // The word is read while the scope is still open, so it shows what the call left behind.
        // The expectations wait until the scope has closed and do not run with exceptions
        // unmasked.
        after = _mm_getcsr();
    }
    EXPECT_EQ(caller, after);
    EXPECT_EQ(1.5707963705062866f, d[0]);
    EXPECT_EQ(0.0f, d[1]);
}

// The variant table: slot 0 is the kernel the entry uses; the high- and low-accuracy kernels keep
// its checks, special operands, exception handling and lanes, with their own error bounds against
// the C library (high: 2 units in the last place or 4e-7; low: 1.8e-4 radians).
TEST(VecAtan2, VariantTable) {
    EXPECT_EQ(&ozk::vecAtan2Kernel_32f, ozk::vecAtan2VariantTable[0]);
    EXPECT_EQ(&ozk::vecAtan2HighAccuracyKernel_32f, ozk::vecAtan2VariantTable[1]);
    EXPECT_EQ(&ozk::vecAtan2LowAccuracyKernel_32f, ozk::vecAtan2VariantTable[2]);
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = 3.1415927410125732f, halfPi = 1.5707963705062866f;
    struct Variant {
        const char* name;
        ozk::Atan2Kernel kernel;
        double absTol, ulps;
    };
    // A ulps factor of 0 leaves the low-accuracy kernel with its absolute bound alone.
    const Variant variants[] = {{"high", ozk::vecAtan2VariantTable[1], 4e-7, 2.5},
                                {"low", ozk::vecAtan2VariantTable[2], 1.8e-4, 0}};
    ozktest::Rng rng(31);
    GuardedBuffer by(64 * 4), bx(64 * 4), bd(64 * 4);
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        for (int rep = 0; rep < 600; ++rep) {
            const int off = rep % 8, len = 1 + rep % 17;
            float* y = by.as<float>() + off;
            float* x = bx.as<float>() + off;
            float* d = bd.as<float>() + off;
            for (int i = 0; i < len; ++i) {
                const double ey = rng.uniformReal(-30, 30), ex = rng.uniformReal(-30, 30);
                y[i] = float(rng.uniformReal(-1, 1) * std::pow(2.0, rep % 5 == 0 ? ey * 4 : ey / 8));
                x[i] = float(rng.uniformReal(-1, 1) * std::pow(2.0, rep % 5 == 0 ? ex * 4 : ex / 8));
            }
            // Ratios next to every breakpoint of the reductions.
            if (rep % 3 == 1)
                for (int i = 0; i < len; ++i)
                    y[i] = x[i] * float(std::array<double, 6>{0.375, 0.72, 1.75, 2.6875, 0.5, 2.0}[i % 6] *
                                        (1.0 + rng.uniformReal(-1e-3, 1e-3)));
            d[len] = 12345.0f;
            ASSERT_EQ(ozkResultNoError, v.kernel(y, x, d, len));
            EXPECT_EQ(12345.0f, d[len]);
            for (int i = 0; i < len; ++i) {
                const float want = float(std::atan2(double(y[i]), double(x[i])));
                EXPECT_NEAR(want, d[i], std::max(v.absTol, v.ulps * std::fabs(std::nextafter(want, 4.0f) - want)))
                    << y[i] << "," << x[i];
            }
        }
        // Special operands go through the shared routine; the neighbours keep their own result.
        alignas(32) float y[9] = {1, 0.0f, -0.0f, 1, inf, 1e-40f, 3, 1, -1}, x[9] = {0, -0.0f, -1, -inf, 5, 1, 0, inf, -1};
        float d[9];
        ASSERT_EQ(ozkResultNoError, v.kernel(y, x, d, 9));
        // Covers only the first eight operands, whose results must match bit for bit in both
        // variants. The ninth, (-1, -1), is an ordinary operand and gets the variant's own
        // tolerance.
        const float want[8] = {halfPi, pi, -pi, pi, halfPi, 1e-40f, halfPi, 0.0f};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(0, std::memcmp(&want[i], &d[i], 4)) << i << ": " << d[i];
        EXPECT_NEAR(-2.356194496154785, d[8], v.absTol);
        EXPECT_EQ(ozkResultBadSize, v.kernel(nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(ozkResultNullPointer, v.kernel(y, nullptr, d, 1));
        // No trap and the caller's word back, flags included.
        const unsigned caller = (0x1F80u & ~0x0280u) | 0x0008u;
        unsigned after = 0;
        {
            ozktest::MxcsrScope scope(caller);
            // The first two elements divide 1 by 0 and 0 by -0, which covers both unmasked
            // exceptions.
            v.kernel(y, x, d, 3);
            after = _mm_getcsr();
        }
        EXPECT_EQ(caller, after);
    }
}

TEST(AngleRow16s, ConvertsInBlocks) {
    std::vector<int16_t> gy(150), gx(150);
    std::vector<float> a(150);
    for (int i = 0; i < 150; ++i) {
        // The multipliers scatter the signs over all four quadrants, with gy in -100..99 and gx in
        // -150..149. At i = 100 gy is 0 and gx is 50, so a zero angle occurs too.
        gy[i] = int16_t(i * 37 % 200 - 100);
        gx[i] = int16_t(i * 53 % 300 - 150);
    }
    ozk::angleRowKernel_16s(gy.data(), gx.data(), a.data(), 150);
    for (int i = 0; i < 150; ++i) {
        float yy = gy[i], xx = gx[i], want;
        // Each reference angle comes from a call of length 1, so exact equality requires that a
        // result not depend on its position in the row or on how the row is split.
        ozk::vecAtan2_32f(&yy, &xx, &want, 1);
        EXPECT_EQ(want, a[i]);
    }
}

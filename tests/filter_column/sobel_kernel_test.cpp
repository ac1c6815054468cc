/*
 * Checks the Sobel kernel generators for 16s and 32f against a fixed table, against Pascal's
 * triangle for long smoothing kernels, and for argument errors. Both generators get the same
 * length, order and sign, so that they are held to the same taps and result codes. They part only
 * where 16 bits overflow or where a float zero can carry a sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/check_table.h"
#include "support/guarded.h"
#include "ozkcv.h"

namespace {

using ozktest::CheckCase;
using ozktest::expectChecks;
using ozktest::GuardedBuffer;

struct SobelCase {
    int k, d;
    std::vector<int> taps;
};

// A row of length k and order d is (1, 1) convolved k - 1 - d times with d factors of (-1, 1). For
// k = 5, d = 1, the row 1 3 3 1 combined with (-1, 1) gives -1 -2 0 2 1.
const std::vector<SobelCase> kTable = {
    {1, 0, {1}},
    {3, 0, {1, 2, 1}},
    {3, 1, {-1, 0, 1}},
    {3, 2, {1, -2, 1}},
    {5, 0, {1, 4, 6, 4, 1}},
    {5, 1, {-1, -2, 0, 2, 1}},
    {5, 2, {1, 0, -2, 0, 1}},
    {5, 3, {-1, 2, 0, -2, 1}},
    {5, 4, {1, -4, 6, -4, 1}},
    {7, 1, {-1, -4, -5, 0, 5, 4, 1}},
    {7, 2, {1, 2, -1, -4, -1, 2, 1}},
    {7, 3, {-1, 0, 3, 0, -3, 0, 1}},
};

// Every kernel is written into a buffer that ends at a no-access page, with the sign both ways.
TEST(GenSobelKernel, TableBothTypesAndSigns) {
    for (const SobelCase& c : kTable) {
        // Just the sign of this argument counts: 0 acts like 1, and -7 negates without scaling.
        for (int sign : {1, 0, -1, -7}) {
            SCOPED_TRACE(::testing::Message() << "k=" << c.k << " d=" << c.d << " sign=" << sign);
            const int s = sign < 0 ? -1 : 1;
            // Sized to exactly k elements, so a write past the last tap hits the guard page.
            GuardedBuffer b16(sizeof(int16_t) * c.k), b32(sizeof(float) * c.k);
            ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_16s(b16.as<int16_t>(), c.k, c.d, sign));
            ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_32f(b32.as<float>(), c.k, c.d, sign));
            for (int i = 0; i < c.k; ++i) {
                EXPECT_EQ(s * c.taps[i], b16.as<int16_t>()[i]) << "tap " << i;
                EXPECT_EQ(float(s * c.taps[i]), b32.as<float>()[i]) << "tap " << i;
                // Zero taps of a negated kernel carry the sign bit.
                if (c.taps[i] == 0) {
                    // Needed because -0.0f compares equal to 0.0f, so the value check above cannot
                    // see the difference.
                    EXPECT_EQ(sign < 0, std::signbit(b32.as<float>()[i])) << "tap " << i;
                }
            }
        }
    }
}

// C(18, 9) = 48620 does not fit 16 bits: the 16s kernel wraps, the 32f one is exact; the
// binomial rows of every length up to 25 match Pascal's triangle in 32f.
TEST(GenSobelKernel, LongKernelsWrapIn16sAndStayExactIn32f) {
    std::vector<int16_t> t16(19);
    std::vector<float> t32(19);
    ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_16s(t16.data(), 19, 0, 1));
    ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_32f(t32.data(), 19, 0, 1));
    // 48620 - 65536 = -16916.
    EXPECT_EQ(-16916, t16[9]);
    EXPECT_EQ(48620.0f, t32[9]);
    EXPECT_EQ(43758 - 65536, t16[8]);

    for (int k = 1; k <= 25; k += 2) {
        std::vector<float> t(k);
        ASSERT_EQ(ozkResultNoError, ozkiGenSobelKernel_32f(t.data(), k, 0, 1));
        double c = 1.0;
        // Steps along the row by C(n, i + 1) = C(n, i) * (n - i) / (i + 1) with n = k - 1.
        // Multiplying first keeps each division exact, as in 4 * 3 / 2 = 6. The largest value,
        // C(24, 12) = 2704156, is below 2^24 and so exact in a float.
        for (int i = 0; i < k; ++i) {
            EXPECT_EQ(float(c), t[i]) << "k=" << k << " tap " << i;
            c = c * (k - 1 - i) / (i + 1);
        }
    }
}

TEST(GenSobelKernel, ChecksInOrderAndNothingWrittenOnFailure) {
    int16_t d16[8];
    float d32[8];
    // Refills both arrays, runs both generators and confirms that neither array changed. If the
    // two result codes differ it returns 12345, which matches no expected code and fails the row.
    auto both = [&](int16_t* p16, float* p32, int k, int d) {
        std::memset(d16, 0x5A, sizeof(d16));
        std::memset(d32, 0x5A, sizeof(d32));
        const OzkResult r16 = ozkiGenSobelKernel_16s(p16, k, d, 1);
        const OzkResult r32 = ozkiGenSobelKernel_32f(p32, k, d, 1);
        uint8_t untouched[sizeof(d32)];
        std::memset(untouched, 0x5A, sizeof(untouched));
        EXPECT_EQ(0, std::memcmp(d16, untouched, sizeof(d16)));
        EXPECT_EQ(0, std::memcmp(d32, untouched, sizeof(d32)));
        return r16 == r32 ? r16 : OzkResult(12345);
    };
    // Orders run from 0 to k - 1: 5 is refused for length 5, while the table above accepts 4.
    expectChecks({
        {"null destination before an even length", [&] { return both(nullptr, nullptr, 4, 0); }, ozkResultNullPointer},
        {"even length", [&] { return both(d16, d32, 4, 0); }, ozkResultBadSize},
        {"zero length", [&] { return both(d16, d32, 0, 0); }, ozkResultBadSize},
        {"negative length", [&] { return both(d16, d32, -3, 0); }, ozkResultBadSize},
        {"order equal to the length", [&] { return both(d16, d32, 5, 5); }, ozkResultBadSize},
        {"negative order", [&] { return both(d16, d32, 5, -1); }, ozkResultBadSize},
    });
}

}  // namespace

// Vector square root against a model that splits the array as the kernel does (head to the
// destination's 16-byte boundary, blocks of 16, tail) and refines the same processor estimate;
// special values in every part, the warning, aliasing and the caller's MXCSR.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/vector_math.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;
using ozktest::floatFromBits;
using ozktest::MxcsrScope;

constexpr uint32_t kDefaultNan = 0xFFC00000u;

float exactRoot(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }

// The estimate path of one element, with the 128-bit form of the same estimate instruction.
// Returns false when the element needs the exact root.
bool newtonRoot(float x, float& y) {
    const float r = _mm_cvtss_f32(_mm_rsqrt_ps(_mm_set1_ps(x)));
    volatile float a = x * r;
    volatile float b = r * a;
    b = b - 3.0f;
    a = a * -0.5f;
    y = b * a;
    return (bitsOf(float(a)) & 0x7F800000u) != 0x7F800000u;
}

// Model of the whole kernel for a destination at dstAddress.
std::vector<float> sqrtModel(const std::vector<float>& in, uintptr_t dstAddress, bool& negative) {
    std::vector<float> out(in.size());
    negative = false;
    std::size_t i = 0, n = in.size();
    auto exact = [&](std::size_t k) {
        out[k] = exactRoot(in[k]);
        negative |= in[k] < 0.0f;
    };
    while (i < n && ((dstAddress + 4 * i) & 12)) exact(i++);
    for (; n - i >= 16; i += 16) {
        bool ok = true;
        for (std::size_t k = i; k < i + 16; ++k) ok &= newtonRoot(in[k], out[k]);
        if (!ok)
            for (std::size_t k = i; k < i + 16; ++k) exact(k);
    }
    for (; i < n; ++i) exact(i);
    return out;
}

// Runs the entry on a guarded copy whose destination starts offset floats past a 16-byte
// boundary; in place when inPlace. Returns the status; out receives the results.
OzkResult runSqrt(const std::vector<float>& in, int offset, bool inPlace, std::vector<float>& out, uintptr_t& dstAddress) {
    const std::size_t bytes = in.size() * 4;
    ozktest::GuardedBuffer dst(bytes + 64, ozktest::Guard::Before, 4 * std::size_t(offset));
    ozktest::GuardedBuffer src(bytes);
    float* d = dst.as<float>();
    float* s = inPlace ? d : src.as<float>();
    std::copy(in.begin(), in.end(), s);
    const float guard = -12345.0f;
    std::fill(d + in.size(), d + in.size() + 16, guard);
    dstAddress = ozk::addressOf(d);
    const OzkResult r = ozk::vecSqrt_32f(s, d, int32_t(in.size()));
    out.assign(d, d + in.size());
    for (int k = 0; k < 16; ++k) EXPECT_EQ(guard, d[in.size() + std::size_t(k)]) << "written past the end";
    return r;
}

void expectModel(const std::vector<float>& in, int offset, bool inPlace) {
    std::vector<float> out;
    uintptr_t address = 0;
    const OzkResult r = runSqrt(in, offset, inPlace, out, address);
    bool negative = false;
    const std::vector<float> expect = sqrtModel(in, address, negative);
    EXPECT_EQ(negative ? ozkResultNegativeSqrtArgument : ozkResultNoError, r);
    for (std::size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ(bitsOf(expect[i]), bitsOf(out[i])) << "element " << i << " of " << in.size() << " input " << in[i];
}

TEST(VecSqrt, Checks) {
    float v[4] = {4, 9, 16, 25};
    EXPECT_EQ(ozkResultNullPointer, ozk::vecSqrt_32f(nullptr, v, 4));
    EXPECT_EQ(ozkResultNullPointer, ozk::vecSqrt_32f(v, nullptr, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSqrt_32f(v, v, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSqrt_32f(v, v, -1));
    EXPECT_EQ(4.0f, v[0]);
}

TEST(VecSqrt, OrdinaryValuesAtEveryLengthAndAlignment) {
    ozktest::Rng rng(21);
    for (int n = 1; n <= 70; ++n)
        for (int offset = 0; offset < 4; ++offset)
            for (int inPlace = 0; inPlace < 2; ++inPlace) {
                SCOPED_TRACE(testing::Message() << "n " << n << " offset " << offset << " in place " << inPlace);
                std::vector<float> in(static_cast<std::size_t>(n));
                for (float& x : in) x = float(std::ldexp(rng.uniformReal(1.0, 2.0), rng.uniformInt(-120, 120)));
                expectModel(in, offset, inPlace);
            }
}

TEST(VecSqrt, EstimatedBlocksStayWithinAFewUlps) {
    ozktest::Rng rng(4);
    std::vector<float> in(4096);
    for (float& x : in) x = float(std::ldexp(rng.uniformReal(1.0, 4.0), rng.uniformInt(-126, 126)));
    std::vector<float> out;
    uintptr_t address = 0;
    ASSERT_EQ(ozkResultNoError, runSqrt(in, 0, false, out, address));
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float e = exactRoot(in[i]);
        EXPECT_LE(std::abs(int64_t(bitsOf(e)) - int64_t(bitsOf(out[i]))), 4) << in[i];
    }
}

TEST(VecSqrt, SpecialValuesInHeadBlockAndTail) {
    const float inf = std::numeric_limits<float>::infinity();
    const float qnan = std::numeric_limits<float>::quiet_NaN();
    const float negNan = floatFromBits(0xFFC12345u), snan = floatFromBits(0x7F800001u);
    struct Special {
        float in;
        uint32_t out;  // 0xFFFFFFFF: any quiet NaN
        bool negative;
    };
    const Special specials[] = {
        {4.0f, bitsOf(2.0f), false}, {0.0f, 0, false}, {-0.0f, 0x80000000u, false}, {inf, bitsOf(inf), false},
        {-1.0f, kDefaultNan, true}, {-inf, kDefaultNan, true}, {-1e-40f, kDefaultNan, true},
        {qnan, 0xFFFFFFFFu, false}, {negNan, 0xFFFFFFFFu, false}, {snan, 0xFFFFFFFFu, false},
        {1e-40f, bitsOf(exactRoot(1e-40f)), false},
    };
    // 40 elements at offset 1: head 0..2, blocks 3..18 and 19..34, tail 35..39.
    for (const Special& sp : specials)
        for (int pos : {0, 2, 3, 10, 18, 19, 34, 35, 39}) {
            SCOPED_TRACE(testing::Message() << "input " << sp.in << " at " << pos);
            std::vector<float> in(40, 9.0f);
            in[std::size_t(pos)] = sp.in;
            std::vector<float> out;
            uintptr_t address = 0;
            const OzkResult r = runSqrt(in, 1, pos % 2 == 0, out, address);
            EXPECT_EQ(sp.negative ? ozkResultNegativeSqrtArgument : ozkResultNoError, r);
            if (sp.out == 0xFFFFFFFFu) {
                EXPECT_TRUE(std::isnan(out[std::size_t(pos)]));
                EXPECT_NE(0u, bitsOf(out[std::size_t(pos)]) & 0x00400000u) << "quiet";
            } else {
                EXPECT_EQ(sp.out, bitsOf(out[std::size_t(pos)]));
            }
            for (int k = 0; k < 40; ++k)
                EXPECT_TRUE(k == pos || out[std::size_t(k)] == 3.0f) << k;
            expectModel(in, 1, false);
        }
}

TEST(VecSqrt, CallersStatusWordIsKept) {
    std::vector<float> in(64, 2.0f);
    in[20] = 0.0f;
    in[40] = -0.0f;
    in[50] = std::numeric_limits<float>::infinity();
    std::vector<float> out(64);
    {
        // Zeros and infinities on the estimate path raise no visible invalid flag.
        MxcsrScope scope(ozktest::kMxcsrNearest);
        EXPECT_EQ(ozkResultNoError, ozk::vecSqrt_32f(in.data(), out.data(), 64));
        EXPECT_EQ(0u, _mm_getcsr() & 0x05u);
        EXPECT_EQ(0x1F80u, _mm_getcsr() & ~0x3Fu);
    }
    {
        // Flags the caller had stay set; a negative input adds no invalid flag.
        in[7] = -4.0f;
        for (unsigned flags : {0x02u, 0x08u, 0x10u, 0x20u, 0x3Eu, 0x01u, 0x04u}) {
            MxcsrScope scope(ozktest::kMxcsrTowardZero | flags);
            EXPECT_EQ(ozkResultNegativeSqrtArgument, ozk::vecSqrt_32f(in.data(), out.data(), 64));
            const unsigned after = _mm_getcsr();
            EXPECT_EQ(ozktest::kMxcsrTowardZero, after & ~0x3Fu) << "control bits";
            EXPECT_EQ(flags, after & flags) << "caller's flags " << flags;
            EXPECT_EQ(flags & 0x05u, after & 0x05u) << "invalid and divide-by-zero are the caller's";
        }
    }
    unsigned after = 0;
    OzkResult r = ozkResultNoError;
    {
        // Unmasked exceptions do not fire inside the call and stay unmasked afterwards.
        MxcsrScope scope(0x1F80u & ~0x0380u);  // invalid, denormal and divide-by-zero unmasked
        r = ozk::vecSqrt_32f(in.data(), out.data(), 64);
        after = _mm_getcsr();
    }
    EXPECT_EQ(ozkResultNegativeSqrtArgument, r);
    EXPECT_EQ(0x1F80u & ~0x0380u, after & ~0x3Fu);
    EXPECT_EQ(0u, after & 0x05u);
    EXPECT_EQ(kDefaultNan, bitsOf(out[7]));
    EXPECT_EQ(0u, bitsOf(out[20]));
}

}  // namespace

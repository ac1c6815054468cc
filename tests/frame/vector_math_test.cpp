// Vector square root against a model that splits the array as the kernel does (head to the
// destination's 16-byte boundary, blocks of 16, tail) and refines the same processor estimate;
// special values in every part, the warning, aliasing and the caller's MXCSR.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "frame/vector_math.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;
using ozktest::floatFromBits;
using ozktest::MxcsrScope;

// This is the quiet NaN that SSE produces itself for an invalid operation such as the root of a
// negative number: sign bit set, quiet bit set, rest of the payload zero.
constexpr uint32_t kDefaultNan = 0xFFC00000u;

// The scalar SSE root is correctly rounded in the current MXCSR mode. It returns -0 for -0 and the
// default NaN for a negative input, so the special cases need no branches here.
float exactRoot(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }

// The estimate path of one element, with the 128-bit form of the same estimate instruction.
// Returns false when the element needs the exact root.
bool newtonRoot(float x, float& y) {
    const float r = _mm_cvtss_f32(_mm_rsqrt_ps(_mm_set1_ps(x)));
    // With r close to 1/sqrt(x), the steps compute (r * a - 3) * (a * -0.5), one Newton refinement
    // of x * r. For x = 4 and r = 0.5: a = 2, b = 1, then b = -2, a = -1 and y = 2. The volatile
    // variables make each step round to float, in this order; a fused or regrouped form could
    // change the last bits, which are compared exactly.
    volatile float a = x * r;
    volatile float b = r * a;
    b = b - 3.0f;
    a = a * -0.5f;
    y = b * a;
    // An exponent field of all ones means a is infinite or NaN. Zero gives 0 * inf, infinity gives
    // inf * 0, and a negative number has a NaN estimate, so all three are refused. y has been
    // written by then, so the caller must replace it when the result is false.
    return (bitsOf(float(a)) & 0x7F800000u) != 0x7F800000u;
}

// Model of the whole kernel for a destination at dstAddress.
std::vector<float> sqrtModel(const std::vector<float>& in, uintptr_t dstAddress, bool& negative) {
    std::vector<float> out(in.size());
    negative = false;
    std::size_t i = 0, n = in.size();
    // The comparison is false for -0 and for NaN, so neither one counts as a negative argument.
    auto exact = [&](std::size_t k) {
        out[k] = exactRoot(in[k]);
        negative |= in[k] < 0.0f;
    };
    while (i < n && ((dstAddress + 4 * i) & 12)) exact(i++);
    // i never exceeds n, so the unsigned difference can't wrap. The head loop above looks at
    // address bits 2 and 3: a destination 4 bytes past a boundary takes 3 exact elements, and 40
    // inputs then split into 3, two blocks of 16 and 5.
    for (; n - i >= 16; i += 16) {
        bool ok = true;
        for (std::size_t k = i; k < i + 16; ++k) ok &= newtonRoot(in[k], out[k]);
        // One refused element sends its whole block to the exact root, so its 15 neighbours change
        // path as well. This is also how a negative input inside a block gets reported, because
        // the estimate refuses it and only exact() sets the flag.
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
    // The extra 64 bytes hold the 16 guard floats written after the results. That is one full
    // block, so a kernel that runs one block too far is caught by the checks below.
    ozktest::GuardedBuffer dst(bytes + 64, ozktest::Guard::Before, 4 * std::size_t(offset));
    ozktest::GuardedBuffer src(bytes);
    float* d = dst.as<float>();
    float* s = inPlace ? d : src.as<float>();
    std::copy(in.begin(), in.end(), s);
    const float guard = -12345.0f;
    std::fill(d + in.size(), d + in.size() + 16, guard);
    // The address is passed back because the buffer is gone once this function returns, and the
    // model needs the real alignment to place its head, blocks and tail where the kernel did.
    dstAddress = ozk::addressOf(d);
    const OzkResult r = ozk::vecSqrt_32f(s, d, int32_t(in.size()));
    out.assign(d, d + in.size());
    for (int k = 0; k < 16; ++k) EXPECT_EQ(guard, d[in.size() + std::size_t(k)]) << "written past the end";
    return r;
}

void expectModel(const std::vector<float>& in, int offset, bool inPlace) {
    std::vector<float> out;
    uintptr_t address = 0;
    // The kernel has to run first: it supplies the destination address from which the model works
    // out its split. The results are then compared as bits, so the sign of a zero and the payload
    // of a NaN count too.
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
    // A null pointer combined with length 0 reports the pointer, so that check precedes the size
    // check. Length 0 on valid pointers is an error, not an empty success.
    EXPECT_EQ(ozkResultNullPointer, ozk::vecSqrt_32f(v, nullptr, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSqrt_32f(v, v, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSqrt_32f(v, v, -1));
    // The failed calls must leave the data alone; an in-place root would have turned this 4 into
    // 2.
    EXPECT_EQ(4.0f, v[0]);
}

TEST(VecSqrt, OrdinaryValuesAtEveryLengthAndAlignment) {
    ozktest::Rng rng(21);
    for (int n = 1; n <= 70; ++n)
        for (int offset = 0; offset < 4; ++offset)
            for (int inPlace = 0; inPlace < 2; ++inPlace) {
                SCOPED_TRACE(testing::Message() << "n " << n << " offset " << offset << " in place " << inPlace);
                std::vector<float> in(static_cast<std::size_t>(n));
                // Mantissas from 1 to 2 and exponents from -120 to 120 stay clear of zero,
                // denormals and infinity. Full blocks therefore keep to the estimate path, and no
                // warning is expected.
                for (float& x : in) x = float(std::ldexp(rng.uniformReal(1.0, 2.0), rng.uniformInt(-120, 120)));
                expectModel(in, offset, inPlace);
            }
}

TEST(VecSqrt, EstimatedBlocksStayWithinAFewUlps) {
    ozktest::Rng rng(4);
    // 4096 elements from offset 0 are exactly 256 blocks, with no head or tail, so each result
    // comes from a block.
    std::vector<float> in(4096);
    for (float& x : in) x = float(std::ldexp(rng.uniformReal(1.0, 4.0), rng.uniformInt(-126, 126)));
    std::vector<float> out;
    uintptr_t address = 0;
    ASSERT_EQ(ozkResultNoError, runSqrt(in, 0, false, out, address));
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float e = exactRoot(in[i]);
        // For positive floats, neighbouring values have neighbouring bit patterns, so the
        // difference of the bits is the distance in units in the last place.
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
    // -1e-40f checks that a negative denormal counts as negative, while -0.0f must return -0
    // without a warning. The signalling NaN has to come back quiet, which the test of bit
    // 0x00400000 below confirms.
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
            // Even positions run in place and odd ones out of place. Position 0 and 2 are the ends
            // of the head, 3 and 18 those of the first block, 19 and 34 those of the second, and
            // 35 and 39 those of the tail.
            const OzkResult r = runSqrt(in, 1, pos % 2 == 0, out, address);
            EXPECT_EQ(sp.negative ? ozkResultNegativeSqrtArgument : ozkResultNoError, r);
            if (sp.out == 0xFFFFFFFFu) {
                EXPECT_TRUE(std::isnan(out[std::size_t(pos)]));
                EXPECT_NE(0u, bitsOf(out[std::size_t(pos)]) & 0x00400000u) << "quiet";
            } else if (sp.in == 4.0f) {
                // An ordinary value: in a block of 16 it takes the refined estimate.
                EXPECT_LE(std::abs(int64_t(bitsOf(out[std::size_t(pos)])) - int64_t(sp.out)), 4);
            } else {
                EXPECT_EQ(sp.out, bitsOf(out[std::size_t(pos)]));
            }
            // The other roots of 9: exact in the head, the tail and a block that falls back to
            // the exact root; a block of ordinary values keeps the refined estimate, whose last
            // bits are the processor's (the model above checks them bit for bit).
            for (int k = 0; k < 40; ++k) {
                // The neighbours must still be close to 3: a NaN or infinity in one lane must not
                // spread to the others.
                if (k == pos) continue;
                EXPECT_LE(std::abs(int64_t(bitsOf(out[std::size_t(k)])) - int64_t(bitsOf(3.0f))), 4) << k;
            }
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
        // 0x01 is the invalid flag and 0x04 divide-by-zero. The estimate multiplies 0 by infinity,
        // which raises invalid, so the kernel has to keep that out of the caller's word. The
        // inexact flag is left out of the check because ordinary roots may set it.
        EXPECT_EQ(0u, _mm_getcsr() & 0x05u);
        EXPECT_EQ(0x1F80u, _mm_getcsr() & ~0x3Fu);
    }
    {
        // Flags the caller had stay set; a negative input adds no invalid flag.
        in[7] = -4.0f;
        // The list sets the flags singly and also as 0x3E, which is everything but invalid. The
        // last check in the loop works in both directions: a preset 0x01 or 0x04 must survive, and
        // one that was clear must stay clear despite the -4 in the input.
        for (unsigned flags : {0x02u, 0x08u, 0x10u, 0x20u, 0x3Eu, 0x01u, 0x04u}) {
            MxcsrScope scope(ozktest::kMxcsrTowardZero | flags);
            EXPECT_EQ(ozkResultNegativeSqrtArgument, ozk::vecSqrt_32f(in.data(), out.data(), 64));
            const unsigned after = _mm_getcsr();
            EXPECT_EQ(ozktest::kMxcsrTowardZero, after & ~0x3Fu) << "control bits";
            EXPECT_EQ(flags, after & flags) << "caller's flags " << flags;
            EXPECT_EQ(flags & 0x05u, after & 0x05u) << "invalid and divide-by-zero are the caller's";
        }
    }
    // The status and the control word are saved inside the scope and checked after it, so the
    // GoogleTest macros don't run with exceptions unmasked. Clearing 0x0380 from 0x1F80 leaves
    // 0x1C00 as the expected control bits.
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

// ---- Further root and magnitude kernels ----

TEST(VecSqrt64f, PairsAndSpecials) {
    ozktest::Rng rng(8);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Besides zeros, infinities, NaN and negatives, the list has the smallest denormal, the
    // smallest normal and the largest finite double. It holds twelve entries, and the index drawn
    // below stops at 11, so the two must change together.
    const double specials[] = {0.0, -0.0, inf, nan, -1.0, -inf, 4.9e-324, 2.2250738585072014e-308,
                               1.7976931348623157e308, 4.0, 2.0, 0.25};
    for (int n = 1; n <= 33; ++n)
        for (int withSpecial = 0; withSpecial < 2; ++withSpecial) {
            std::vector<double> in(static_cast<std::size_t>(n)), out(in.size());
            for (double& x : in) x = std::ldexp(rng.uniformReal(1.0, 2.0), rng.uniformInt(-1020, 1020));
            if (withSpecial) in[std::size_t(rng.uniformInt(0, n - 1))] = specials[rng.uniformInt(0, 11)];
            bool negative = false;
            for (double x : in) negative |= x < 0;
            EXPECT_EQ(negative, ozk::vecSqrtKernel_64f(in.data(), out.data(), n) != 0);
            for (int i = 0; i < n; ++i) {
                const double x = in[std::size_t(i)], e = std::sqrt(x), y = out[std::size_t(i)];
                // NaN, zero and infinity need their own branches. inf - inf is NaN and would fail
                // the tolerance check, and a difference of zeros would hide a wrong sign. Other
                // roots may differ by a 2^-40 part of the expected value.
                if (std::isnan(e))
                    EXPECT_TRUE(std::isnan(y)) << x;
                else if (x == 0 || std::isinf(x))
                    EXPECT_EQ(bitsOf(e), bitsOf(y)) << x;
                else
                    EXPECT_LE(std::abs(y - e), std::ldexp(e, -40)) << x;
            }
        }
    // Denormal inputs are read as they are, and the caller's setting comes back.
    MxcsrScope daz(ozktest::kMxcsrNearest | 0x40u);
    const double tiny[3] = {4.9e-324, 1e-310, 9.0};
    double root[3];
    EXPECT_EQ(0, ozk::vecSqrtKernel_64f(tiny, root, 3));
    EXPECT_EQ(ozktest::kMxcsrNearest | 0x40u, _mm_getcsr() & ~0x3Fu);
    EXPECT_EQ(std::sqrt(4.9e-324), root[0]);
    EXPECT_EQ(std::sqrt(1e-310), root[1]);
    EXPECT_EQ(3.0, root[2]);
}

template <class F>
void complexRootCases(void (*kernel)(const F*, F*, int32_t), double tolerance) {
    ozktest::Rng rng(13);
    std::vector<std::complex<F>> values = {{0, 0}, {-0.0f, 0}, {4, 0}, {-4, 0}, {0, 2}, {0, -2}, {-3, 4},
                                          {3, -4}, {-1, -0.0f}, {1e-30f, 1e-30f}, {-1e-30f, 3e-31f},
                                          {3e37f, 3e37f}, {-3e37f, -1e-3f}, {F(1e-42), 0}, {0, F(-1e-42)}};
    for (int k = 0; k < 60; ++k)
        values.push_back({F(rng.uniformReal(-1, 1) * std::ldexp(1.0, rng.uniformInt(-60, 60))),
                          F(rng.uniformReal(-1, 1) * std::ldexp(1.0, rng.uniformInt(-60, 60)))});
    // The lengths are 1 to 20, then 33, 46, 59 and 72, which cover short leftovers as well as
    // longer runs. Data is interleaved, real part at 2 * i and imaginary part at 2 * i + 1.
    for (std::size_t n = 1; n <= values.size(); n += (n < 20 ? 1 : 13)) {
        std::vector<F> in(2 * n), out(2 * n);
        for (std::size_t i = 0; i < n; ++i) in[2 * i] = values[i].real(), in[2 * i + 1] = values[i].imag();
        kernel(in.data(), out.data(), int32_t(n));
        for (std::size_t i = 0; i < n; ++i) {
            // A zero imaginary part counts as +0 on the negative real axis: the root is +i sqrt(|re|).
            const double im = values[i].imag() == 0 ? 0.0 : double(values[i].imag());
            const std::complex<double> e = std::sqrt(std::complex<double>(values[i].real(), im));
            // The error is measured against the size of the whole root, not of each part. For
            // -3e37 - 1e-3i the real part is tiny beside the imaginary one, and a relative limit
            // on it alone would be far stricter. For input 0 the scale is 0, so both parts must be
            // exactly zero.
            const double scale = std::abs(e);
            EXPECT_LE(std::abs(double(out[2 * i]) - e.real()), tolerance * scale) << values[i];
            EXPECT_LE(std::abs(double(out[2 * i + 1]) - e.imag()), tolerance * scale) << values[i];
            // The principal root: real part never negative, imaginary part with the input's sign.
            EXPECT_FALSE(out[2 * i] < 0) << values[i];
            EXPECT_TRUE(values[i].imag() == 0 || (values[i].imag() < 0) == (out[2 * i + 1] < 0)) << values[i];
        }
    }
}

TEST(VecSqrtComplex, PrincipalRoots) {
    complexRootCases<float>(ozk::vecSqrtKernel_32fc, 2e-6);
    complexRootCases<double>(ozk::vecSqrtKernel_64fc, 1e-15);
}

TEST(VecSqrtComplex, SixteenBitIntegers) {
    ozktest::Rng rng(6);
    std::vector<int16_t> in = {0, 0, 4, 0, -4, 0, 0, 2, -3, 4, 3, -4, -32768, 0, -32768, -32768, 32767, 32767, -1, 0, 0, -1};
    for (int k = 0; k < 400; ++k) in.push_back(rng.value<int16_t>());
    std::vector<int16_t> out(in.size());
    ozk::vecSqrtKernel_16sc(in.data(), out.data(), int32_t(in.size() / 2));
    for (std::size_t i = 0; i < in.size(); i += 2) {
        const std::complex<double> e = std::sqrt(std::complex<double>(in[i], in[i + 1]));
        // A distance of at most one half means the result is a nearest integer; the 1e-9 absorbs
        // error in the reference. Even -32768 - 32768i has a root of magnitude about 215, so
        // saturation never plays a part here.
        EXPECT_LE(std::abs(out[i] - e.real()), 0.5 + 1e-9) << in[i] << "," << in[i + 1];
        EXPECT_LE(std::abs(out[i + 1] - std::copysign(std::abs(e.imag()), in[i + 1] < 0 ? -1.0 : 1.0)), 0.5 + 1e-9)
            << in[i] << "," << in[i + 1];
    }
    // Rounding follows the caller's mode: sqrt(2) rounds up only when asked to.
    const int16_t two[2] = {0, 4};  // sqrt(4i) = sqrt(2) + sqrt(2) i
    int16_t r[2];
    ozk::vecSqrtKernel_16sc(two, r, 1);
    EXPECT_EQ(1, r[0]);
    MxcsrScope up(ozktest::kMxcsrUp);
    ozk::vecSqrtKernel_16sc(two, r, 1);
    EXPECT_EQ(2, r[0]);
    EXPECT_EQ(2, r[1]);
}

// sqrt(x) * 2^-s rounded half to even and saturated, in long double.
template <class D>
D scaledRootModel(long double x, int s) {
    if (x < 0) return 0;
    // Clamping keeps -s from overflowing for INT32_MIN and doesn't alter results. A root of a
    // 64-bit input is at most about 3.04e9, which scaled by 2^-60 rounds to 0, while any non-zero
    // integer's root is at least 1 and at 2^60 saturates.
    s = std::max(-60, std::min(60, s));
    const long double v = std::sqrt(x) * std::ldexp(1.0L, -s);
    const long double f = std::floor(v), d = v - f;
    // Only an exact half reaches the parity test: 2.5 has floor 2, which is even, and gives 2,
    // while 1.5 has floor 1 and gives 2.
    long double r = d > 0.5L ? f + 1 : d < 0.5L ? f : (std::fmod(f, 2.0L) == 0 ? f : f + 1);
    // The limit is applied before the cast because converting an out-of-range floating-point value
    // to an integer is undefined. No lower limit is needed, since r is never negative.
    return D(std::min<long double>(r, std::numeric_limits<D>::max()));
}

TEST(VecSqrtScaled, SixteenBitInputsExhaustively) {
    std::vector<int16_t> s16(65536), d16(65536);
    std::vector<uint16_t> u16(65536), e16(65536);
    for (int i = 0; i < 65536; ++i) s16[std::size_t(i)] = int16_t(i - 32768), u16[std::size_t(i)] = uint16_t(i);
    // The factors surround the points where results change character. The largest 16s root, about
    // 181.02, gives 0.71 at scale 8 and rounds to 1, but 0.35 at scale 9 and rounds to 0. At scale
    // -8 it becomes about 46340 and saturates to 32767. The INT32 limits check that extreme
    // factors don't overflow.
    for (int sf : {0, 1, 2, 3, 7, 8, 9, 17, 100, INT32_MAX, -1, -3, -4, -8, -9, -20, INT32_MIN}) {
        SCOPED_TRACE(sf);
        EXPECT_EQ(1, ozk::vecSqrtKernel_16s_Sfs(s16.data(), d16.data(), 65536, sf));
        ozk::vecSqrtKernel_16u_Sfs(u16.data(), e16.data(), 65535, sf);
        for (int i = 0; i < 65536; ++i) {
            ASSERT_EQ(scaledRootModel<int16_t>(s16[std::size_t(i)], sf), d16[std::size_t(i)]) << s16[std::size_t(i)];
            if (i < 65535) {
                ASSERT_EQ(scaledRootModel<uint16_t>(u16[std::size_t(i)], sf), e16[std::size_t(i)]) << i;
            }
        }
    }
    // Only the inputs below zero set the flag; ties such as sqrt(9) / 2 = 1.5 go to even.
    const int16_t ties[5] = {9, 25, 0, 1, 32767};
    int16_t r[5];
    EXPECT_EQ(0, ozk::vecSqrtKernel_16s_Sfs(ties, r, 5, 1));
    EXPECT_EQ(2, r[0]);
    EXPECT_EQ(2, r[1]);
    EXPECT_EQ(0, r[2]);
    EXPECT_EQ(0, r[3]);
    // sqrt(32767) / 2 is about 90.51, so this one rounds up without being a tie.
    EXPECT_EQ(91, r[4]);
}

TEST(VecSqrtScaled, WideInputs) {
    ozktest::Rng rng(10);
    // 1073741824 is 2^30, whose root 32768 is one too large for int16_t: it saturates at scale 0
    // and gives 16384 at scale 1. 2147395600 is 46340 squared, and the next entry lies one above
    // that perfect square.
    std::vector<int32_t> in32 = {0, 1, -1, INT32_MAX, INT32_MIN, 1073741824, 2147395600, 2147395601};
    std::vector<int64_t> in64 = {0, 1, -1, INT64_MIN, INT64_MAX, int64_t(1) << 40, (int64_t(1) << 31) - 1,
                                 int64_t(1) << 31, int64_t(1) << 52};
    for (int k = 0; k < 300; ++k) {
        in32.push_back(int32_t(rng.engine()()));
        in64.push_back(int64_t(rng.engine()()) * (k % 3 == 0 ? 1 : int64_t(rng.engine()() & 0xFFFF)));
    }
    std::vector<int16_t> out32(in32.size()), out64(in64.size());
    for (int sf : {0, 1, 5, 10, 16, 30, -1, -5, -16}) {
        SCOPED_TRACE(sf);
        EXPECT_EQ(1, ozk::vecSqrtKernel_32s16s_Sfs(in32.data(), out32.data(), int32_t(in32.size()), sf));
        EXPECT_EQ(1, ozk::vecSqrtKernel_64s16s_Sfs(in64.data(), out64.data(), int32_t(in64.size()), sf));
        for (std::size_t i = 0; i < in32.size(); ++i) ASSERT_EQ(scaledRootModel<int16_t>(in32[i], sf), out32[i]) << in32[i];
        for (std::size_t i = 0; i < in64.size(); ++i) {
            // Above 2^53 the input itself rounds on its way to double: allow one unit.
            const int16_t e = scaledRootModel<int16_t>((long double)in64[i], sf);
            if (in64[i] > -(int64_t(1) << 53) && in64[i] < (int64_t(1) << 53))
                ASSERT_EQ(e, out64[i]) << in64[i];
            else
                ASSERT_LE(std::abs(e - out64[i]), 1) << in64[i];
        }
    }
    // 2^40 at scale 10 is 2^10: the full input counts, not one clamped to 32 bits.
    const int64_t big = int64_t(1) << 40;
    int16_t r = 0;
    EXPECT_EQ(0, ozk::vecSqrtKernel_64s16s_Sfs(&big, &r, 1, 10));
    EXPECT_EQ(1024, r);
}

TEST(VecMagnitude, EstimateAndExactParts) {
    ozktest::Rng rng(12);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Some pairs have a representable magnitude but squares that are not. 2e19 squared is 4e38,
    // beyond float, yet the result is about 2.83e19; 1e-30 squared underflows to 0, yet the result
    // is about 1.41e-30. A kernel working purely in float squares would return infinity and 0. For
    // 3e38 twice, infinity is the right answer.
    const std::pair<float, float> specials[] = {{0, 0}, {-0.0f, 0}, {inf, 1}, {1, -inf}, {nan, 1}, {1e-30f, 1e-30f},
                                                {3e38f, 3e38f}, {2e19f, -2e19f}, {1e-45f, 0}, {3, 4}};
    for (int n = 1; n <= 40; ++n)
        for (int withSpecial = 0; withSpecial < 2; ++withSpecial) {
            std::vector<float> in(2 * static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
            for (float& v : in) v = float(rng.uniformReal(-1, 1) * std::ldexp(1.0, rng.uniformInt(-50, 50)));
            const int at = rng.uniformInt(0, n - 1);
            if (withSpecial) {
                const auto& sp = specials[rng.uniformInt(0, 9)];
                in[2 * std::size_t(at)] = sp.first, in[2 * std::size_t(at) + 1] = sp.second;
            }
            ozk::vecMagnitudeKernel_32fc(in.data(), out.data(), n);
            for (int i = 0; i < n; ++i) {
                // The reference is computed in double, where none of these squares overflow.
                // Anything above the largest float, including a true infinity, must come out as
                // +inf; that branch precedes the tolerance check because inf - inf would be NaN
                // there.
                const double e = std::hypot(double(in[2 * std::size_t(i)]), double(in[2 * std::size_t(i) + 1]));
                const float y = out[std::size_t(i)];
                if (std::isnan(e))
                    EXPECT_TRUE(std::isnan(y));
                else if (e > 3.4028234663852886e38)
                    EXPECT_EQ(inf, y);
                else
                    EXPECT_LE(std::abs(double(y) - e), e * 4e-7) << in[2 * std::size_t(i)] << "," << in[2 * std::size_t(i) + 1];
            }
        }
}

}  // namespace

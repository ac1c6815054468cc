// Element-wise vector maximum and minimum against the scalar rule "the first source only if
// strictly greater (smaller), else the second", bit for bit, on every length class and alignment,
// with the destination separate from or equal to either source.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "frame/vector_maxmin.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::Guard;
using ozktest::GuardedBuffer;

template <class T>
using MaxMinFn = OzkResult (*)(const T*, const T*, T*, uint32_t);

template <class T>
struct Op {
    const char* name;
    MaxMinFn<T> fn;
    bool max;
};

template <class T>
std::vector<Op<T>> opsOf();
template <>
std::vector<Op<uint8_t>> opsOf() { return {{"max 8u", ozk::vecMax_8u, true}, {"min 8u", ozk::vecMin_8u, false}}; }
template <>
std::vector<Op<uint16_t>> opsOf() { return {{"max 16u", ozk::vecMax_16u, true}, {"min 16u", ozk::vecMin_16u, false}}; }
template <>
std::vector<Op<float>> opsOf() { return {{"max 32f", ozk::vecMax_32f, true}, {"min 32f", ozk::vecMin_32f, false}}; }
template <>
std::vector<Op<double>> opsOf() { return {{"max 64f", ozk::vecMax_64f, true}, {"min 64f", ozk::vecMin_64f, false}}; }

// The reference, written without the library's helpers.
template <class T>
T model(bool max, T a, T b) {
    if (max) return a > b ? a : b;
    return a < b ? a : b;
}

template <class T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Random data in which equal pairs, signed zeros and NaNs in either source are frequent.
template <class T>
void fillPair(ozktest::Rng& rng, T* a, T* b, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        a[i] = rng.value<T>();
        b[i] = rng.value<T>();
        if constexpr (std::is_floating_point_v<T>) {
            const T nan = std::numeric_limits<T>::quiet_NaN();
            switch (rng.uniformInt(0, 9)) {
                case 0: a[i] = nan; break;
                case 1: b[i] = nan; break;
                case 2: a[i] = T(-0.0); b[i] = T(0.0); break;
                case 3: a[i] = T(0.0); b[i] = T(-0.0); break;
                case 4: b[i] = a[i]; break;
                case 5: a[i] = -nan; b[i] = nan; break;
                default: break;
            }
        } else if (rng.uniformInt(0, 4) == 0) {
            b[i] = a[i];
        }
    }
}

const uint32_t kLengths[] = {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 15, 16, 17, 22, 23, 24, 31, 32, 33,
                             46, 47, 48, 63, 64, 65, 95, 96, 97, 130, 1000, 4099};

enum class Alias { None, Src1, Src2 };

// Runs every length at the given byte offsets (dst, src1, src2) from a 64-byte boundary and
// checks the result bit for bit, and that nothing around the destination changed.
template <class T>
void checkAll(std::size_t dstOff, std::size_t s1Off, std::size_t s2Off, Alias alias) {
    ozktest::Rng rng(uint32_t(dstOff * 131 + s1Off * 7 + s2Off));
    for (const Op<T>& op : opsOf<T>()) {
        for (uint32_t n : kLengths) {
            const std::size_t bytes = std::size_t(n) * sizeof(T);
            GuardedBuffer b1(bytes, Guard::Before, s1Off), b2(bytes, Guard::Before, s2Off);
            GuardedBuffer bd(bytes, Guard::Before, dstOff);
            // The arrays may lie off their element grid: elements go in and out as bytes.
            std::vector<T> a(n), b(n), expect(n), got(n);
            fillPair(rng, a.data(), b.data(), n);
            for (uint32_t i = 0; i < n; ++i) expect[i] = model(op.max, a[i], b[i]);
            std::memcpy(b1.data(), a.data(), bytes);
            std::memcpy(b2.data(), b.data(), bytes);
            T* s1 = b1.as<T>();
            T* s2 = b2.as<T>();
            T* d = bd.as<T>();
            if (alias == Alias::Src1) d = s1;
            if (alias == Alias::Src2) d = s2;
            ASSERT_EQ(ozkResultNoError, op.fn(s1, s2, d, n));
            std::memcpy(got.data(), d, bytes);
            for (uint32_t i = 0; i < n; ++i)
                ASSERT_TRUE(sameBits(expect[i], got[i]))
                    << op.name << " n " << n << " element " << i << " offsets " << dstOff << "/" << s1Off << "/"
                    << s2Off << " alias " << int(alias);
            ASSERT_TRUE(b1.slackIntact() && b2.slackIntact() && bd.slackIntact()) << op.name << " n " << n;
        }
    }
}

template <class T>
void checkEveryAlignment() {
    for (std::size_t d = 0; d < 64; d += sizeof(T)) {
        for (Alias alias : {Alias::None, Alias::Src1, Alias::Src2}) checkAll<T>(d, d, (d * 3) % 64, alias);
        checkAll<T>(d, (d + 16) % 64, 0, Alias::None);
    }
    // Destinations (and sources) off the element grid take the unaligned main loop.
    if (sizeof(T) > 1)
        for (std::size_t off : {1, 3, 6, 35})
            for (Alias alias : {Alias::None, Alias::Src2}) checkAll<T>(off, off + 1, 5, alias);
    else
        for (std::size_t off : {1, 15, 33}) checkAll<T>(off, 2, off, Alias::None);
}

TEST(VecMaxMin, Unsigned8AtEveryAlignment) { checkEveryAlignment<uint8_t>(); }
TEST(VecMaxMin, Unsigned16AtEveryAlignment) { checkEveryAlignment<uint16_t>(); }
TEST(VecMaxMin, Float32AtEveryAlignment) { checkEveryAlignment<float>(); }
TEST(VecMaxMin, Float64AtEveryAlignment) { checkEveryAlignment<double>(); }

// Sources that end at a guard page are not read past their end.
TEST(VecMaxMin, NoReadPastTheEnd) {
    ozktest::Rng rng(3);
    for (uint32_t n : kLengths) {
        GuardedBuffer a(n * 8), b(n * 8), d(n * 8);
        fillPair(rng, a.as<double>(), b.as<double>(), n);
        EXPECT_EQ(ozkResultNoError, ozk::vecMax_64f(a.as<double>(), b.as<double>(), d.as<double>(), n));
        EXPECT_EQ(ozkResultNoError, ozk::vecMin_32f(a.as<float>(), b.as<float>(), d.as<float>(), 2 * n));
        EXPECT_EQ(ozkResultNoError, ozk::vecMax_16u(a.as<uint16_t>(), b.as<uint16_t>(), d.as<uint16_t>(), 4 * n));
        EXPECT_EQ(ozkResultNoError, ozk::vecMin_8u(a.data(), b.data(), d.data(), 8 * n));
        EXPECT_EQ(ozkResultNoError, ozk::vecMax_8u(a.data() + 1, b.data() + 3, d.data() + 7, 8 * n - 7));
    }
}

// The cases that fix the rule: unsigned order, and NaN and signed zero by operand position.
TEST(VecMaxMin, OperandOrderDecidesNanAndSignedZero) {
    const uint8_t a8[2] = {200, 3}, b8[2] = {100, 250};
    uint8_t d8[2];
    ozk::vecMax_8u(a8, b8, d8, 2);
    EXPECT_EQ(200, d8[0]);
    EXPECT_EQ(250, d8[1]);
    ozk::vecMin_8u(a8, b8, d8, 2);
    EXPECT_EQ(100, d8[0]);
    EXPECT_EQ(3, d8[1]);
    const uint16_t a16[2] = {0x8000, 1}, b16[2] = {0x7FFF, 0xFFFF};
    uint16_t d16[2];
    ozk::vecMax_16u(a16, b16, d16, 2);
    EXPECT_EQ(0x8000, d16[0]);
    EXPECT_EQ(0xFFFF, d16[1]);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        bool max;
        float expect;
    };
    const Case cases[] = {
        {nan, 1.0f, true, 1.0f},   {1.0f, nan, true, nan},   {-0.0f, 0.0f, true, 0.0f},
        {0.0f, -0.0f, true, -0.0f}, {0.0f, -0.0f, false, -0.0f}, {-0.0f, 0.0f, false, 0.0f},
        {nan, 1.0f, false, 1.0f},  {1.0f, nan, false, nan},  {2.0f, 1.0f, true, 2.0f},
    };
    // Each case at every position of a 40-element vector, so that vector and scalar paths see it.
    for (const Case& c : cases) {
        for (uint32_t pos = 0; pos < 40; ++pos) {
            std::vector<float> a(40, 5.0f), b(40, 5.0f), d(40);
            std::vector<double> ad(40, 5.0), bd(40, 5.0), dd(40);
            a[pos] = c.a;
            b[pos] = c.b;
            ad[pos] = c.a;
            bd[pos] = c.b;
            (c.max ? ozk::vecMax_32f : ozk::vecMin_32f)(a.data(), b.data(), d.data(), 40);
            (c.max ? ozk::vecMax_64f : ozk::vecMin_64f)(ad.data(), bd.data(), dd.data(), 40);
            ASSERT_EQ(ozktest::bitsOf(c.expect), ozktest::bitsOf(d[pos])) << c.a << " " << c.b << " at " << pos;
            ASSERT_EQ(ozktest::bitsOf(double(c.expect)), ozktest::bitsOf(dd[pos])) << c.a << " " << c.b;
        }
    }
}

TEST(VecMaxMin, ArgumentChecks) {
    uint8_t a[4] = {1, 2, 3, 4}, b[4] = {4, 3, 2, 1}, d[4] = {9, 9, 9, 9};
    float f[4] = {};
    using ozktest::CheckCase;
    ozktest::expectChecks({
        {"null first source", [&] { return ozk::vecMax_8u(nullptr, b, d, 4); }, ozkResultNullPointer},
        {"null second source", [&] { return ozk::vecMin_8u(a, nullptr, d, 4); }, ozkResultNullPointer},
        {"null destination", [&] { return ozk::vecMax_32f(f, f, nullptr, 4); }, ozkResultNullPointer},
        {"null before zero length", [&] { return ozk::vecMin_16u(nullptr, nullptr, nullptr, 0); },
         ozkResultNullPointer},
        {"zero length", [&] { return ozk::vecMax_8u(a, b, d, 0); }, ozkResultBadSize},
        {"zero length 64f", [&] { return ozk::vecMin_64f(reinterpret_cast<double*>(f), reinterpret_cast<double*>(f),
                                                         reinterpret_cast<double*>(f), 0); },
         ozkResultBadSize},
    });
    for (uint8_t v : d) EXPECT_EQ(9, v);
}

}  // namespace

// Absolute differences: every member against a scalar reference over a sweep of widths and ROI
// offsets, the constants clamped to the type, the 32f sign handling, the check order and the
// peer's absdiff.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#endif

namespace {

using ozktest::bitsOf;
using ozktest::GuardedImage;

// Both integer operands are widened to int first, so the difference cannot wrap: 3 and 250 give
// -247, then 247. The float branch clears the sign in the bit pattern, which also turns -0 into +0
// and strips the sign from a NaN.
template <class T>
T refAbsDiff(T a, T b) {
    if constexpr (std::is_same_v<T, float>) {
        return ozktest::floatFromBits(bitsOf(a - b) & 0x7FFFFFFFu);
    } else {
        const int d = int(a) - int(b);
        return T(d < 0 ? -d : d);
    }
}

// Floats are compared by bits because == fails in both directions here: it rejects a NaN against
// an identical NaN and accepts -0 against +0. A wrongly signed zero or NaN therefore counts as a
// mismatch.
template <class T>
bool same(T a, T b) {
    if constexpr (std::is_same_v<T, float>) return bitsOf(a) == bitsOf(b);
    else return a == b;
}

// Integers take their values from the generator's own value<T>(). Floats stay within 1000 of zero,
// so ordinary differences are finite, with an occasional special value mixed in.
template <class T>
T randomValue(ozktest::Rng& rng) {
    if constexpr (std::is_same_v<T, float>) {
        const float special[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(), -0.0f, 0.0f};
        // The index range 0 to 4 matches the five entries of special; adding an entry means
        // changing both.
        if (rng.uniformInt(0, 15) == 0) return special[rng.uniformInt(0, 4)];
        return float(rng.uniformReal(-1000.0, 1000.0));
    } else {
        return rng.value<T>();
    }
}

// The widths sit on, just below and just above 8, 16, 32 and 64, so a loop working in blocks meets
// an empty tail, a tail of one and the longest possible tail. 47 and 100 leave remainders after
// whole blocks: 47 is 32 + 15.
const int kWidths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 100};

// Two images, or one image and the constant c (two == false), through the member f.
template <class T, class F>
void sweep(int channels, bool two, T c, F f) {
    // The fixed seed makes a failure repeatable. The generator is created once per sweep, so
    // successive sizes get different data.
    ozktest::Rng rng(21);
    for (int w : kWidths)
        for (int pad : {0, 1, 5}) {
            SCOPED_TRACE(::testing::Message() << "width " << w << " pad " << pad);
            const int h = 3;
            // pad 0: rows without gaps in all three images
            GuardedImage<T> a(w, h, channels, pad * channels, pad > 0),
                b(w, h, channels, 0, 0, pad > 0 ? 2 * sizeof(T) : 0), d(w, h, channels, pad * channels, pad > 0);
            a.fillRoi([&](int, int, int) { return randomValue<T>(rng); });
            // b is filled even in the constant form, where the callers' lambdas leave it unnamed
            // and the reference uses c in its place.
            b.fillRoi([&](int, int, int) { return randomValue<T>(rng); });
            // An element the member fails to write keeps the value 7 and fails the comparison
            // below, unless 7 happens to be the right answer.
            d.fillRoi([](int, int, int) { return T(7); });
            // A fatal assertion returns from this helper only; the calling test then carries on
            // with its next sweep.
            ASSERT_EQ(ozkResultNoError, f(a, b, d, OzkRoiSize{w, h}));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int k = 0; k < channels; ++k) {
                        // For constants, c has to be the value after clamping, since refAbsDiff
                        // takes it in the element type and does no clamping itself.
                        const T want = refAbsDiff(a.at(x, y, k), two ? b.at(x, y, k) : c);
                        ASSERT_TRUE(same(want, d.at(x, y, k))) << "at " << x << ", " << y << ", " << k;
                    }
            // This is reached only once all elements of the ROI have matched, and it catches
            // writes that land outside the ROI.
            EXPECT_TRUE(d.outsideUnchanged());
        }
}

TEST(AbsDiff, ImagesMatchTheReference) {
    // With two set to true the constant is never read, so the 0 passed here has no effect on the
    // expected values.
    sweep<uint8_t>(1, true, 0, [](auto& a, auto& b, auto& d, OzkRoiSize r) {
        return ozkiAbsDiff_8u_C1R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), r);
    });
    // The ROI width counts pixels, not bytes: w pixels of this format take 3 * w bytes in each
    // row, and the sweep checks every channel.
    sweep<uint8_t>(3, true, 0, [](auto& a, auto& b, auto& d, OzkRoiSize r) {
        return ozkiAbsDiff_8u_C3R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), r);
    });
    sweep<uint16_t>(1, true, 0, [](auto& a, auto& b, auto& d, OzkRoiSize r) {
        return ozkiAbsDiff_16u_C1R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), r);
    });
    sweep<float>(1, true, 0, [](auto& a, auto& b, auto& d, OzkRoiSize r) {
        return ozkiAbsDiff_32f_C1R(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), r);
    });
}

// The integer constant counts as the nearest value of the type.
TEST(AbsDiff, ConstantsAreClampedToTheType) {
    // value goes to the member and used goes to the reference. For 300 the reference works with
    // 255, so a source of 10 must give 245; keeping only the low byte would use 44 and give 34.
    struct Case8 {
        int32_t value;
        uint8_t used;
    };
    for (Case8 c : {Case8{-5, 0}, {0, 0}, {17, 17}, {255, 255}, {300, 255}, {INT32_MIN, 0}, {INT32_MAX, 255}}) {
        SCOPED_TRACE(c.value);
        sweep<uint8_t>(1, false, c.used, [&](auto& a, auto&, auto& d, OzkRoiSize r) {
            return ozkiAbsDiffC_8u_C1R(a.roi(), a.step(), d.roi(), d.step(), r, c.value);
        });
    }
    struct Case16 {
        int32_t value;
        uint16_t used;
    };
    // 70000 cut to 16 bits would be 4464, which the expected 65535 rules out. INT32_MIN covers the
    // far negative end, where it must act as 0.
    for (Case16 c : {Case16{-1, 0}, {123, 123}, {65535, 65535}, {70000, 65535}, {INT32_MIN, 0}}) {
        SCOPED_TRACE(c.value);
        sweep<uint16_t>(1, false, c.used, [&](auto& a, auto&, auto& d, OzkRoiSize r) {
            return ozkiAbsDiffC_16u_C1R(a.roi(), a.step(), d.roi(), d.step(), r, c.value);
        });
    }
    // Float constants reach the reference unchanged. Against 1.0e30 the finite sources vanish in
    // rounding, and against infinity a source of +inf gives NaN while the finite ones give +inf.
    for (float c : {0.0f, -2.5f, 1.0e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(c);
        sweep<float>(1, false, c, [&](auto& a, auto&, auto& d, OzkRoiSize r) {
            return ozkiAbsDiffC_32f_C1R(a.roi(), a.step(), d.roi(), d.step(), r, c);
        });
    }
}

// The sign bit of the 32f difference is cleared, NaN included; on the vector and scalar paths.
TEST(AbsDiff, FloatSignIsCleared) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pair by pair, a - b is inf - inf = NaN, 1 - NaN = NaN, -0 - +0 = -0 and -inf - 3 = -inf.
    // Each result can carry a set sign bit, so each one tests the clearing.
    const float a[4] = {inf, 1.0f, -0.0f, -inf};
    const float b[4] = {inf, nan, 0.0f, 3.0f};
    for (int n : {1, 19}) {  // 19: the cases land in the vector middle too
        std::vector<float> va(n), vb(n), vd(n, 5.0f);
        for (int i = 0; i < n; ++i) va[i] = a[i % 4], vb[i] = b[i % 4];
        // The step of 4 * n bytes is exactly one row of floats, the smallest step allowed.
        ASSERT_EQ(ozkResultNoError, ozkiAbsDiff_32f_C1R(va.data(), 4 * n, vb.data(), 4 * n, vd.data(), 4 * n, {n, 1}));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(0u, bitsOf(vd[i]) >> 31) << i;
            if (i % 4 < 2) {
                EXPECT_TRUE(std::isnan(vd[i])) << i;
            }
        }
        // With n equal to 1 the output holds one element, so indices 2 and 3 exist only in the
        // longer run.
        if (n > 3) {
            EXPECT_EQ(0u, bitsOf(vd[2]));   // -0 - +0 gives +0
            EXPECT_EQ(inf, vd[3]);
        }
    }
    // A negative NaN constant comes out as a positive NaN.
    const float src = 1.0f;
    float dst = 0.0f;
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiffC_32f_C1R(&src, 4, &dst, 4, {1, 1}, -nan));
    EXPECT_TRUE(std::isnan(dst));
    EXPECT_EQ(0u, bitsOf(dst) >> 31);
}

// 16u and 32f rows starting at odd addresses (steps still multiples of the element size).
TEST(AbsDiff, OddAddressesMatchAlignedRows) {
    const int w = 41, h = 2;
    // zero is passed only to carry the element type into the lambda; its value is not used.
    auto check = [&](auto zero, auto call) {
        using T = decltype(zero);
        // Each row has three elements of gap after the 41 in the ROI: the step is 88 bytes for
        // uint16_t and 176 for float.
        const int step = int(sizeof(T)) * (w + 3);
        std::vector<uint8_t> a(std::size_t(step) * h + 8), b(a.size()), d0(a.size(), 0), d1(a.size(), 0);
        ozktest::Rng rng(2);
        for (std::size_t i = 0; i + sizeof(T) <= a.size(); i += sizeof(T)) {
            // The values are whole numbers up to 60000, which both types hold exactly, so the
            // float rows contain no NaN and a byte comparison is meaningful.
            const T x = T(rng.uniformInt(0, 60000)), y = T(rng.uniformInt(0, 60000));
            std::memcpy(&a[i], &x, sizeof(T));
            std::memcpy(&b[i], &y, sizeof(T));
        }
        std::vector<uint8_t> oa(a.size() + 1), ob(a.size() + 1);
        std::memcpy(oa.data() + 1, a.data(), a.size());
        std::memcpy(ob.data() + 1, b.data(), b.size());
        ASSERT_EQ(ozkResultNoError, call(a.data(), b.data(), d0.data(), step));
        // The extra byte makes room for the destination shifted by one; resize keeps the existing
        // zeros and adds another.
        d1.resize(a.size() + 1);
        ASSERT_EQ(ozkResultNoError, call(oa.data() + 1, ob.data() + 1, d1.data() + 1, step));
        // The gaps between rows are compared as well. Both destinations started as zeros, so the
        // gap bytes match as long as neither call writes there.
        EXPECT_EQ(0, std::memcmp(d0.data(), d1.data() + 1, std::size_t(step) * h));
    };
    const OzkRoiSize r{w, h};
    check(uint16_t(), [&](uint8_t* a, uint8_t* b, uint8_t* d, int st) {
        return ozkiAbsDiff_16u_C1R(reinterpret_cast<uint16_t*>(a), st, reinterpret_cast<uint16_t*>(b), st,
                                   reinterpret_cast<uint16_t*>(d), st, r);
    });
    check(uint16_t(), [&](uint8_t* a, uint8_t*, uint8_t* d, int st) {
        return ozkiAbsDiffC_16u_C1R(reinterpret_cast<uint16_t*>(a), st, reinterpret_cast<uint16_t*>(d), st, r, 999);
    });
    check(float(), [&](uint8_t* a, uint8_t* b, uint8_t* d, int st) {
        return ozkiAbsDiff_32f_C1R(reinterpret_cast<float*>(a), st, reinterpret_cast<float*>(b), st,
                                   reinterpret_cast<float*>(d), st, r);
    });
    check(float(), [&](uint8_t* a, uint8_t*, uint8_t* d, int st) {
        return ozkiAbsDiffC_32f_C1R(reinterpret_cast<float*>(a), st, reinterpret_cast<float*>(d), st, r, 3.5f);
    });
}

TEST(AbsDiff, CheckOrder) {
    // One buffer serves as every source and destination because only the returned status is
    // compared. The accepted calls touch at most 48 bytes of it; the cases with steps of INT32_MAX
    // rely on being refused before any pixel is accessed.
    alignas(16) static uint8_t buf[4096];
    uint8_t* u8 = buf;
    uint16_t* u16 = reinterpret_cast<uint16_t*>(buf);
    float* f32 = reinterpret_cast<float*>(buf);
    const OzkRoiSize r{8, 2};
    // For a width of 8 the smallest steps are 8 bytes for 8u, 16 for 16u, 32 for 32f and 24 for
    // C3. Cases with two errors fix which one is reported: null before size, size before step,
    // short step before uneven step. In the overflow case, 3 * 0x55555556 is 0x100000002, whose
    // low 32 bits are just 2.
    ozktest::expectChecks({
        {"null first source, zero width", [&] { return ozkiAbsDiff_8u_C1R(nullptr, 8, u8, 8, u8, 8, {0, 1}); }, ozkResultNullPointer},
        {"null second source", [&] { return ozkiAbsDiff_16u_C1R(u16, 16, nullptr, 16, u16, 16, r); }, ozkResultNullPointer},
        {"null destination", [&] { return ozkiAbsDiffC_32f_C1R(f32, 32, nullptr, 32, r, 1.0f); }, ozkResultNullPointer},
        {"C3 null, zero width", [&] { return ozkiAbsDiff_8u_C3R(u8, 24, u8, 24, nullptr, 24, {0, 1}); }, ozkResultNullPointer},
        {"zero width, short step", [&] { return ozkiAbsDiffC_8u_C1R(u8, 0, u8, 0, {0, 2}, 3); }, ozkResultBadSize},
        {"C3 zero width", [&] { return ozkiAbsDiff_8u_C3R(u8, 24, u8, 24, u8, 24, {0, 2}); }, ozkResultBadSize},
        {"C3 source step one short", [&] { return ozkiAbsDiff_8u_C3R(u8, 23, u8, 24, u8, 24, r); }, ozkResultBadStep},
        {"C3 destination step one short", [&] { return ozkiAbsDiff_8u_C3R(u8, 24, u8, 24, u8, 23, r); }, ozkResultBadStep},
        {"C3 exact steps", [&] { return ozkiAbsDiff_8u_C3R(u8, 24, u8, 24, u8, 24, r); }, ozkResultNoError},
        {"8u odd steps", [&] { return ozkiAbsDiff_8u_C1R(u8, 9, u8, 11, u8, 13, r); }, ozkResultNoError},
        {"16u odd step, later step short", [&] { return ozkiAbsDiff_16u_C1R(u16, 17, u16, 16, u16, 14, r); }, ozkResultBadStep},
        {"16u odd destination step", [&] { return ozkiAbsDiff_16u_C1R(u16, 16, u16, 16, u16, 17, r); }, ozkResultStepNotMultiple},
        {"16u constant, odd source step", [&] { return ozkiAbsDiffC_16u_C1R(u16, 17, u16, 16, r, 1); }, ozkResultStepNotMultiple},
        {"32f step not a multiple of 4", [&] { return ozkiAbsDiff_32f_C1R(f32, 32, f32, 34, f32, 32, r); }, ozkResultStepNotMultiple},
        {"32f constant, short destination", [&] { return ozkiAbsDiffC_32f_C1R(f32, 34, f32, 31, r, 1.0f); }, ozkResultBadStep},
        // Three bytes per pixel of a width near 2^31 / 3 do not fit 32 bits: no step can hold
        // the row, so it is refused instead of wrapping to a small count.
        {"C3 row beyond 32 bits", [&] { return ozkiAbsDiff_8u_C3R(u8, INT32_MAX, u8, INT32_MAX, u8, INT32_MAX, {0x55555556, 1}); }, ozkResultBadStep},
        {"C3 largest width", [&] { return ozkiAbsDiff_8u_C3R(u8, INT32_MAX, u8, INT32_MAX, u8, INT32_MAX, {INT32_MAX, 1}); }, ozkResultBadStep},
    });
}

#ifdef OZK_HAVE_PEER
TEST(AbsDiff, AgreesWithPeer) {
    ozktest::Rng rng(9);
    auto check = [&](int type, auto call) {
        // ours is allocated up front because the call writes through its raw pointer, while
        // cv::absdiff allocates peer by itself.
        cv::Mat a(13, 77, type), b(13, 77, type), peer, ours(13, 77, type);
        cv::randu(a, 0, 65535);
        cv::randu(b, 0, 65535);
        cv::absdiff(a, b, peer);
        ASSERT_EQ(ozkResultNoError, call(a, b, ours));
        // The infinity norm is the largest absolute difference, so 0 requires equal values in
        // every element and channel.
        EXPECT_EQ(0.0, cv::norm(peer, ours, cv::NORM_INF));
    };
    // cv::Mat takes rows before columns, while the ROI takes width before height: 13 by 77 becomes
    // {77, 13}.
    const OzkRoiSize r{77, 13};
    check(CV_8UC1, [&](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
        return ozkiAbsDiff_8u_C1R(a.data, int(a.step), b.data, int(b.step), d.data, int(d.step), r);
    });
    check(CV_8UC3, [&](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
        return ozkiAbsDiff_8u_C3R(a.data, int(a.step), b.data, int(b.step), d.data, int(d.step), r);
    });
    check(CV_16UC1, [&](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
        return ozkiAbsDiff_16u_C1R(a.ptr<uint16_t>(), int(a.step), b.ptr<uint16_t>(), int(b.step), d.ptr<uint16_t>(),
                                   int(d.step), r);
    });
    check(CV_32FC1, [&](cv::Mat& a, cv::Mat& b, cv::Mat& d) {
        return ozkiAbsDiff_32f_C1R(a.ptr<float>(), int(a.step), b.ptr<float>(), int(b.step), d.ptr<float>(),
                                   int(d.step), r);
    });
}
#endif

}  // namespace

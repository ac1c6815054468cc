// Scaled subtraction against the integer model (exact difference, round half to even by the
// scale factor, saturation) for every scale-factor branch, with the destination separate or equal
// to either source, row starts at every alignment and the zero-fill limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/subtract.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#endif

namespace {

using ozktest::CheckCase;
using ozktest::GuardedImage;

// second - first scaled by 2^-s, in double: the rounding is exact for these magnitudes.
template <class T>
T subModel(T first, T second, int s) {
    // The first source is the one subtracted, so the operands look swapped.
    const double d = double(second) - double(first);
    // A positive s divides and can leave a fraction: a difference of 10 at s = 2 gives 2.5, which
    // rounds to 2, and 14 gives 3.5, which rounds to 4. A negative s multiplies whole numbers, so
    // nothing needs rounding.
    const double v = s >= 0 ? ozktest::roundHalfEven(d / std::ldexp(1.0, s)) : d * std::ldexp(1.0, -s);
    // The limit of 1e12 keeps the conversion to long long defined for large negative s. It lies
    // far outside the range of each T, so it does not change the saturated result.
    return ozktest::saturateTo<T>((long long)std::max(-1e12, std::min(1e12, v)));
}

template <class T>
OzkResult subCall(const T* a, int as, const T* b, int bs, T* d, int ds, int w, int h, int s) {
    // The branches that do not match T are discarded at compile time, so the pointer types need no
    // cast. T must be one of the three types listed.
    if constexpr (std::is_same_v<T, uint8_t>) return ozk::subPlane_8u_C1Sfs(a, as, b, bs, d, ds, w, h, s);
    if constexpr (std::is_same_v<T, int16_t>) return ozk::subPlane_16s_C1Sfs(a, as, b, bs, d, ds, w, h, s);
    if constexpr (std::is_same_v<T, uint16_t>) return ozk::subPlane_16u_C1Sfs(a, as, b, bs, d, ds, w, h, s);
}

// The order follows the call: expected is (second - first) * 2^-scale, rounded and saturated.
struct Example {
    int first, second, scale, expected;
};

template <class T>
void checkExamples(const std::vector<Example>& table) {
    for (const Example& e : table) {
        // 17 copies so that the vector body and the single-pixel tail both see the example.
        std::vector<T> a(17, T(e.first)), b(17, T(e.second)), d(17, T(99));
        // A single row has no next row to reach, so steps of 0 will do.
        ASSERT_EQ(ozkResultNoError, subCall<T>(a.data(), 0, b.data(), 0, d.data(), 0, 17, 1, e.scale));
        for (T v : d) EXPECT_EQ(e.expected, int(v)) << e.second << " - " << e.first << " scale " << e.scale;
    }
}

TEST(SubPlane, WorkedExamples8u) {
    // At scale 8 a difference of 128 is exactly one half and rounds to the even 0, while 129 gives
    // 1. At scale 9 even 255 / 512 stays below one half, so from there on every 8-bit result is 0.
    // To the left, 1 at scale -7 gives 128 and still fits, but at -8 it gives 256 and saturates; a
    // zero difference stays 0 at any scale.
    checkExamples<uint8_t>({
        {50, 200, 0, 150}, {20, 10, 0, 0},
        {0, 6, 2, 2}, {0, 10, 2, 2}, {0, 14, 2, 4}, {0, 9, 2, 2}, {0, 11, 2, 3},
        {0, 255, 8, 1}, {0, 128, 8, 0}, {0, 129, 8, 1}, {0, 255, 9, 0}, {3, 1, 1, 0}, {0, 3, 1, 2}, {0, 5, 1, 2},
        {0, 100, -1, 200}, {0, 128, -1, 255}, {0, 1, -8, 255}, {5, 5, -8, 0}, {5, 0, -8, 0}, {0, 1, -100, 255},
        {0, 2, -7, 255}, {0, 1, -7, 128},
    });
}

TEST(SubPlane, WorkedExamples16s) {
    // The difference of two 16-bit values needs 17 bits: 32767 - (-32768) is 65535, which at scale
    // 1 becomes 32767.5, rounds to 32768 and only then saturates to 32767. The negative twin
    // rounds to -32768 and fits. At scale 16 the same 65535 still rounds to 1, and at 17 it gives
    // 0.
    checkExamples<int16_t>({
        {-1, 32767, 0, 32767}, {1, -32768, 0, -32768},
        {-32768, 32767, 1, 32767}, {32767, -32768, 1, -32768}, {0, 3, 1, 2}, {0, -3, 1, -2}, {0, 1, 1, 0}, {0, -1, 1, 0},
        {0, -6, 2, -2}, {0, -10, 2, -2},
        {-32768, 32767, 16, 1}, {-32768, 0, 16, 0}, {-32768, 1, 16, 1}, {0, -32768, 16, 0}, {1, -32768, 16, -1},
        {-32768, 32767, 17, 0}, {0, 1, -16, 32767}, {1, 0, -16, -32768}, {4, 4, -16, 0}, {0, -1, -15, -32768},
        {0, 1, -15, 32767}, {0, -1, -14, -16384},
    });
}

TEST(SubPlane, WorkedExamples16u) {
    // 65535 / 2 is 32767.5 and goes to the even 32768. At scale -15 a difference of 1 fits as
    // 32768, while 2 gives 65536 and saturates; a negative difference ends at 0 however far it is
    // scaled up.
    checkExamples<uint16_t>({
        {0, 65535, 1, 32768}, {1, 0, 1, 0}, {0, 65535, 0, 65535}, {9, 3, 0, 0}, {0, 65535, 16, 1}, {0, 32768, 16, 0},
        {0, 32769, 16, 1}, {0, 1, -16, 65535}, {0, 1, -15, 32768}, {0, 2, -15, 65535}, {3, 1, -20, 0},
    });
}

// Random planes through every scale factor from -20 to 20, widths 1..40 and rows that reach the
// paired 32-byte blocks after an alignment head, several offsets; the destination separate, equal
// to the first source and equal to the second.
template <class T>
void sweepScales() {
    ozktest::Rng rng(3);
    const int h = 2;
    std::vector<int> widths;
    // The step changes at 20, so the widths are 1 to 20, then 27 and 34; the longer rows follow
    // from the next list.
    for (int w = 1; w <= 40; w += (w < 20 ? 1 : 7)) widths.push_back(w);
    for (int w : {63, 64, 65, 95, 129}) widths.push_back(w);
    // The range passes both ends of each type's useful scales: right shifts give only 0 from 9 up
    // for 8 bits and from 17 up for 16 bits.
    for (int s = -20; s <= 20; ++s)
        for (int w : widths)
            for (int alias = 0; alias < 3; ++alias) {
                SCOPED_TRACE(testing::Message() << "scale " << s << " width " << w << " alias " << alias);
                // Adding 40 keeps the dividend positive at s = -20. The pads 0 to 3 of a and 3 -
                // pad of b are never equal, since their sum is odd, so the two sources are laid
                // out differently.
                const int pad = (w + s + 40) % 4;
                GuardedImage<T> a(w, h, 1, pad, 1), b(w, h, 1, 3 - pad, 0, 2 * sizeof(T)), d(w, h, 1, 1, 1);
                a.fillAll([&](int, int, int) { return rng.value<T>(); });
                b.fillAll([&](int, int, int) { return rng.value<T>(); });
                d.fillAll([](int, int, int) { return T(0x33); });
                // The sources are copied before the call, because with alias 1 or 2 the call
                // overwrites one of them and the model needs the old values.
                const std::vector<T> va = a.roiCopy(), vb = b.roiCopy();
                GuardedImage<T>& out = alias == 1 ? a : alias == 2 ? b : d;
                ASSERT_EQ(ozkResultNoError, subCall<T>(a.roi(), a.step(), b.roi(), b.step(), out.roi(), out.step(), w, h, s));
                const std::vector<T> vd = out.roiCopy();
                for (std::size_t i = 0; i < vd.size(); ++i)
                    ASSERT_EQ(int(subModel<T>(va[i], vb[i], s)), int(vd[i])) << "element " << i << ": " << int(vb[i]) << " - " << int(va[i]);
                EXPECT_TRUE(out.outsideUnchanged());
            }
}

TEST(SubPlane, EveryScaleFactor8u) { sweepScales<uint8_t>(); }
TEST(SubPlane, EveryScaleFactor16s) { sweepScales<int16_t>(); }
TEST(SubPlane, EveryScaleFactor16u) { sweepScales<uint16_t>(); }

TEST(SubPlane, ChecksAndUntestedSteps) {
    // The valid cases below really run on these arrays, so their rows must stay inside: a
    // destination at element 32 with step -16 puts its second row at 16.
    uint8_t b8[64] = {};
    uint16_t b16[64] = {};
    int16_t s16[64] = {};
    float bf[64] = {};
    // The two fill cases at scale 20 show that the pointers and the size are checked before the
    // branch that ignores the sources. Steps are not checked at all, so zero, negative, odd and
    // overlapping ones succeed. INT32_MIN is included because it has no positive counterpart in 32
    // bits, so a plain negation of the scale would overflow.
    const std::vector<CheckCase> cases = {
        {"8u null first", [&] { return ozk::subPlane_8u_C1Sfs(nullptr, 8, b8, 8, b8, 8, 0, 1, 0); }, ozkResultNullPointer},
        {"16s null second", [&] { return ozk::subPlane_16s_C1Sfs(s16, 8, nullptr, 8, s16, 8, 4, 1, 0); }, ozkResultNullPointer},
        {"16u null destination, fill branch", [&] { return ozk::subPlane_16u_C1Sfs(b16, 8, b16, 8, nullptr, 8, 4, 1, 20); }, ozkResultNullPointer},
        {"16u zero width, fill branch", [&] { return ozk::subPlane_16u_C1Sfs(b16, 8, b16, 8, b16, 8, 0, 1, 20); }, ozkResultBadSize},
        {"8u zero height", [&] { return ozk::subPlane_8u_C1Sfs(b8, 8, b8, 8, b8, 8, 4, 0, 9); }, ozkResultBadSize},
        {"32f null destination", [&] { return ozk::subPlane_32f_C1(bf, 8, bf, 8, nullptr, 8, 4, 1); }, ozkResultNullPointer},
        {"32f negative width", [&] { return ozk::subPlane_32f_C1(bf, 8, bf, 8, bf, 8, -1, 1); }, ozkResultBadSize},
        {"steps of 0 and negative are used", [&] { return ozk::subPlane_8u_C1Sfs(b8 + 32, 0, b8 + 32, -8, b8 + 32, -16, 4, 2, 0); }, ozkResultNoError},
        {"odd steps of 16-bit planes", [&] { return ozk::subPlane_16s_C1Sfs(s16, 13, s16, 11, s16, 9, 9, 3, 1); }, ozkResultNoError},
        {"32f steps off the element size", [&] { return ozk::subPlane_32f_C1(bf, 5, bf, 6, bf, 7, 9, 3); }, ozkResultNoError},
        {"any scale factor", [&] { return ozk::subPlane_16s_C1Sfs(s16, 0, s16, 0, s16, 0, 4, 2, INT32_MIN); }, ozkResultNoError},
        {"any large scale factor", [&] { return ozk::subPlane_16u_C1Sfs(b16, 0, b16, 0, b16, 0, 4, 2, INT32_MAX); }, ozkResultNoError},
    };
    ozktest::expectChecks(cases);
}

TEST(SubPlane, ZeroFillTouchesOnlyTheDestination) {
    // Beyond the right-shift range the destination ROI becomes 0 whatever the sources hold.
    GuardedImage<uint8_t> a(13, 3, 1, 2, 1), b(13, 3, 1, 2, 1), d(13, 3, 1, 2, 1);
    // 0 and 255 give the largest 8-bit difference, and 255 / 512 still rounds to 0, so the fill
    // agrees with the arithmetic at the first scale that uses it.
    a.fillAll([](int, int, int) { return uint8_t(0); });
    b.fillAll([](int, int, int) { return uint8_t(255); });
    d.fillAll([](int, int, int) { return uint8_t(7); });
    ASSERT_EQ(ozkResultNoError, ozk::subPlane_8u_C1Sfs(a.roi(), a.step(), b.roi(), b.step(), d.roi(), d.step(), 13, 3, 9));
    for (uint8_t v : d.roiCopy()) EXPECT_EQ(0, v);
    EXPECT_TRUE(d.outsideUnchanged());
    GuardedImage<int16_t> e(5, 2, 1, 1, 1);
    e.fillAll([](int, int, int) { return int16_t(-3); });
    // With source steps of 0 both destination rows read the same five elements. The difference of
    // 65535 is just under half of 2^17.
    std::vector<int16_t> lo(5, -32768), hi(5, 32767);
    ASSERT_EQ(ozkResultNoError, ozk::subPlane_16s_C1Sfs(lo.data(), 0, hi.data(), 0, e.roi(), e.step(), 5, 2, 17));
    for (int16_t v : e.roiCopy()) EXPECT_EQ(0, v);
    EXPECT_TRUE(e.outsideUnchanged());
}

TEST(SubPlane, Float32) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    ozktest::Rng rng(9);
    for (int w = 1; w <= 40; ++w)
        for (int alias = 0; alias < 3; ++alias) {
            SCOPED_TRACE(testing::Message() << "width " << w << " alias " << alias);
            const int pad = w % 3;
            GuardedImage<float> a(w, 2, 1, pad, 1), b(w, 2, 1, 2 - pad, 1, 4), d(w, 2, 1, 1, 0);
            const float specials[] = {nan, inf, -inf, 0.0f, -0.0f, 1e-38f};
            // Special values stand in every seventh column from 3, so they first appear at width 4
            // and fall into different vector lanes. The other source stays finite, so a NaN result
            // can only come from a NaN in a.
            a.fillAll([&](int x, int, int) { return x % 7 == 3 ? specials[rng.uniformInt(0, 5)] : float(rng.uniformReal(-100, 100)); });
            b.fillAll([&](int, int, int) { return float(rng.uniformReal(-100, 100)); });
            d.fillAll([](int, int, int) { return 5.0f; });
            const std::vector<float> va = a.roiCopy(), vb = b.roiCopy();
            GuardedImage<float>& out = alias == 1 ? a : alias == 2 ? b : d;
            ASSERT_EQ(ozkResultNoError, ozk::subPlane_32f_C1(a.roi(), a.step(), b.roi(), b.step(), out.roi(), out.step(), w, 2));
            const std::vector<float> vd = out.roiCopy();
            for (std::size_t i = 0; i < vd.size(); ++i) {
                const volatile float expect = vb[i] - va[i];
                // Bits are compared, because a NaN would never equal itself and 0.0 would pass for
                // -0.0.
                ASSERT_EQ(ozktest::bitsOf(float(expect)), ozktest::bitsOf(vd[i])) << i;
            }
            EXPECT_TRUE(out.outsideUnchanged());
        }
    // Rounding follows the caller's mode; a source step of 0 reads the same row every time.
    ozktest::MxcsrScope up(ozktest::kMxcsrUp);
    // 1 - 1e-10 lies between 1 and the float just below it, so rounding up gives 1 and rounding
    // down gives its neighbour. Nine elements cover a full vector of eight and a single one after
    // it.
    const float one[9] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    const float tiny[9] = {1e-10f, 1e-10f, 1e-10f, 1e-10f, 1e-10f, 1e-10f, 1e-10f, 1e-10f, 1e-10f};
    float out[18];
    // The destination step is in bytes: 36 is nine floats, so the two rows fill out without a gap.
    ASSERT_EQ(ozkResultNoError, ozk::subPlane_32f_C1(tiny, 0, one, 0, out, 36, 9, 2));
    for (float v : out) EXPECT_EQ(1.0f, v);
    ozktest::MxcsrScope down(ozktest::kMxcsrDown);
    ASSERT_EQ(ozkResultNoError, ozk::subPlane_32f_C1(tiny, 0, one, 0, out, 36, 9, 2));
    for (float v : out) EXPECT_EQ(std::nextafter(1.0f, 0.0f), v);
}

}  // namespace

#ifdef OZK_HAVE_PEER
namespace {

// The unscaled saturating difference and the 32f difference agree with the peer's subtract.
TEST(SubPlane, AgreesWithThePeer) {
    auto run = [](int type, auto call) {
        cv::Mat a(37, 203, type), b(37, 203, type), mine, theirs;
        cv::randu(a, -40000, 40000);
        cv::randu(b, -40000, 40000);
        // The call writes over its second source, so mine starts as a copy of b and ends as the
        // result. b itself stays intact for the reference, which takes b first because the
        // difference is second minus first.
        mine = b.clone();
        cv::subtract(b, a, theirs);
        // A failed ASSERT leaves only this lambda, so the remaining types still run.
        ASSERT_EQ(ozkResultNoError, call(a, mine));
        // The infinity norm is the largest absolute difference, so 0 means that all elements
        // agree.
        EXPECT_EQ(0, cv::norm(mine, theirs, cv::NORM_INF)) << type;
    };
    // cv::Mat counts its step in bytes, as these functions do, so it is passed on without scaling.
    // The width of 203 is no multiple of 16 and leaves a tail in each row.
    run(CV_8U, [](cv::Mat& a, cv::Mat& b) {
        return ozk::subPlane_8u_C1Sfs(a.ptr<uint8_t>(), int(a.step), b.ptr<uint8_t>(), int(b.step), b.ptr<uint8_t>(), int(b.step), a.cols, a.rows, 0);
    });
    run(CV_16S, [](cv::Mat& a, cv::Mat& b) {
        return ozk::subPlane_16s_C1Sfs(a.ptr<int16_t>(), int(a.step), b.ptr<int16_t>(), int(b.step), b.ptr<int16_t>(), int(b.step), a.cols, a.rows, 0);
    });
    run(CV_16U, [](cv::Mat& a, cv::Mat& b) {
        return ozk::subPlane_16u_C1Sfs(a.ptr<uint16_t>(), int(a.step), b.ptr<uint16_t>(), int(b.step), b.ptr<uint16_t>(), int(b.step), a.cols, a.rows, 0);
    });
    run(CV_32F, [](cv::Mat& a, cv::Mat& b) {
        return ozk::subPlane_32f_C1(a.ptr<float>(), int(a.step), b.ptr<float>(), int(b.step), b.ptr<float>(), int(b.step), a.cols, a.rows);
    });
}

}  // namespace
#endif

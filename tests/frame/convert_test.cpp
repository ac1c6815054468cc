// Conversion kernels against per-element models at every length and alignment inside guarded
// buffers: exact widening, clamping with NaN to the upper bound, rounding in the caller's mode,
// and the four-element-pixel forms leaving every fourth destination element alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "frame/convert.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#endif

namespace {

using ozktest::GuardedBuffer;

template <class I>
I narrowModel(float v) {
    const double lo = std::numeric_limits<I>::min(), hi = std::numeric_limits<I>::max();
    if (std::isnan(v)) return std::numeric_limits<I>::max();
    const double c = std::min(hi, std::max(lo, double(v)));
    return I(ozktest::roundCurrentMode(float(c)));
}

template <class S>
std::vector<S> samples(int n, ozktest::Rng& rng) {
    std::vector<S> v(static_cast<std::size_t>(n));
    if constexpr (std::is_floating_point_v<S>) {
        const float specials[] = {std::numeric_limits<float>::quiet_NaN(), 2.5f, 3.5f, -2.5f, -0.5f, 0.5f,
                                  300.0f, -5.0f, -129.0f, 127.5f, 40000.0f, -40000.0f, 32767.5f, -32768.5f,
                                  255.5f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 3e9f};
        for (S& x : v)
            x = rng.uniformInt(0, 3) == 0 ? specials[rng.uniformInt(0, 17)] : float(rng.uniformReal(-40000, 40000)) / float(rng.uniformInt(1, 200));
    } else {
        rng.fill(v.data(), v.size());
    }
    return v;
}

// Runs kernel(src, dst, n) for n 1..70 at several source and destination offsets inside guarded
// buffers and compares with model(src element, old destination element, element index).
template <class S, class D, class Kernel, class Model>
void sweep(Kernel kernel, Model model, int multiple = 1) {
    ozktest::Rng rng(17);
    for (int n = multiple; n <= 70; n += multiple)
        for (int so = 0; so < 4; ++so)
            for (int dof = 0; dof < 4; ++dof) {
                SCOPED_TRACE(testing::Message() << "n " << n << " source offset " << so << " destination offset " << dof);
                GuardedBuffer dst(std::size_t(n) * sizeof(D), ozktest::Guard::Before, std::size_t(dof) * sizeof(D));
                // The source ends against its guard page; its start moves across alignments.
                GuardedBuffer srcShifted(std::size_t(n + so) * sizeof(S));
                S* s = srcShifted.as<S>() + so;
                const std::vector<S> in = samples<S>(n, rng);
                std::memcpy(s, in.data(), in.size() * sizeof(S));
                std::vector<D> old(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i) old[std::size_t(i)] = D(0x3C + i);
                std::memcpy(dst.data(), old.data(), old.size() * sizeof(D));
                dst.fillSlack();
                kernel(s, dst.as<D>(), n);
                EXPECT_TRUE(dst.slackIntact());
                for (int i = 0; i < n; ++i) {
                    const D expect = model(in[std::size_t(i)], old[std::size_t(i)], i);
                    const D got = dst.as<D>()[i];
                    ASSERT_EQ(0, std::memcmp(&expect, &got, sizeof(D))) << "element " << i << " input " << double(in[std::size_t(i)]) << " got " << double(got) << " expected " << double(expect);
                }
            }
}

TEST(Convert, WideningOneChannel) {
    for (int nt = 0; nt < 2; ++nt) {
        SCOPED_TRACE(nt ? "non-temporal" : "ordinary");
        sweep<uint8_t, uint16_t>([&](const uint8_t* s, uint16_t* d, int n) { ozk::convertKernel_8u16u_C1(s, d, n, nt); },
                                 [](uint8_t v, uint16_t, int) { return uint16_t(v); });
        sweep<uint8_t, float>([&](const uint8_t* s, float* d, int n) { ozk::convertKernel_8u32f_C1(s, d, n, nt); },
                              [](uint8_t v, float, int) { return float(v); });
        sweep<int8_t, float>([&](const int8_t* s, float* d, int n) { ozk::convertKernel_8s32f_C1(s, d, n, nt); },
                             [](int8_t v, float, int) { return float(v); });
        sweep<int16_t, float>([&](const int16_t* s, float* d, int n) { ozk::convertKernel_16s32f_C1(s, d, n, nt); },
                              [](int16_t v, float, int) { return float(v); });
    }
}

TEST(Convert, NarrowingOneChannel) {
    for (unsigned mode : {ozktest::kMxcsrNearest, ozktest::kMxcsrDown, ozktest::kMxcsrUp, ozktest::kMxcsrTowardZero}) {
        SCOPED_TRACE(mode);
        ozktest::MxcsrScope scope(mode);
        sweep<float, int8_t>([](const float* s, int8_t* d, int n) { ozk::convertKernel_32f8s_C1(s, d, n); },
                             [](float v, int8_t, int) { return narrowModel<int8_t>(v); });
        sweep<float, int16_t>([](const float* s, int16_t* d, int n) { ozk::convertKernel_32f16s_C1(s, d, n); },
                              [](float v, int16_t, int) { return narrowModel<int16_t>(v); });
    }
}

TEST(Convert, FirstThreeOfFour) {
    // The fourth element of every pixel keeps the destination's old value.
    auto keep = [](auto converted, auto old, int i) { return i % 4 == 3 ? old : converted; };
    sweep<uint8_t, float>([](const uint8_t* s, float* d, int n) { ozk::convertFirstThreeKernel_8u32f_C4(s, d, n); },
                          [&](uint8_t v, float o, int i) { return keep(float(v), o, i); }, 4);
    sweep<int8_t, float>([](const int8_t* s, float* d, int n) { ozk::convertFirstThreeKernel_8s32f_C4(s, d, n); },
                         [&](int8_t v, float o, int i) { return keep(float(v), o, i); }, 4);
    sweep<int16_t, float>([](const int16_t* s, float* d, int n) { ozk::convertFirstThreeKernel_16s32f_C4(s, d, n); },
                          [&](int16_t v, float o, int i) { return keep(float(v), o, i); }, 4);
    for (unsigned mode : {ozktest::kMxcsrNearest, ozktest::kMxcsrDown}) {
        ozktest::MxcsrScope scope(mode);
        sweep<float, uint8_t>([](const float* s, uint8_t* d, int n) { ozk::convertFirstThreeKernel_32f8u_C4(s, d, n); },
                              [&](float v, uint8_t o, int i) { return keep(narrowModel<uint8_t>(v), o, i); }, 4);
        sweep<float, int8_t>([](const float* s, int8_t* d, int n) { ozk::convertFirstThreeKernel_32f8s_C4(s, d, n); },
                             [&](float v, int8_t o, int i) { return keep(narrowModel<int8_t>(v), o, i); }, 4);
        sweep<float, int16_t>([](const float* s, int16_t* d, int n) { ozk::convertFirstThreeKernel_32f16s_C4(s, d, n); },
                              [&](float v, int16_t o, int i) { return keep(narrowModel<int16_t>(v), o, i); }, 4);
    }
}

TEST(Convert, WorkedExamples) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pixels (300, -5, NaN, x), (2.5, 3.5, -0.4, x): the fourth element stays 9.
    const float px[8] = {300.0f, -5.0f, nan, 1.0f, 2.5f, 3.5f, -0.4f, 2.0f};
    uint8_t u8[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ozk::convertFirstThreeKernel_32f8u_C4(px, u8, 8);
    const uint8_t expect8u[8] = {255, 0, 255, 9, 2, 4, 0, 9};
    EXPECT_EQ(0, std::memcmp(expect8u, u8, 8));
    const float one[4] = {-129.0f, nan, 2.5f, 3.5f};
    int8_t s8[4];
    ozk::convertKernel_32f8s_C1(one, s8, 4);
    EXPECT_EQ(-128, s8[0]);
    EXPECT_EQ(127, s8[1]);
    EXPECT_EQ(2, s8[2]);
    EXPECT_EQ(4, s8[3]);
    const float big[3] = {40000.0f, -40000.0f, nan};
    int16_t s16[3];
    ozk::convertKernel_32f16s_C1(big, s16, 3);
    EXPECT_EQ(32767, s16[0]);
    EXPECT_EQ(-32768, s16[1]);
    EXPECT_EQ(32767, s16[2]);
    EXPECT_EQ(255.0f, ozk::conversionConstants.max8u);
    EXPECT_EQ(-32768, ozk::conversionConstants.dwordsMin16s[0]);
}

}  // namespace

#ifdef OZK_HAVE_PEER
namespace {

// Finite values convert as the peer's convertTo does (rounding to even, saturation).
TEST(Convert, AgreesWithThePeerOnFiniteValues) {
    cv::Mat f(1, 1001, CV_32F);
    cv::randu(f, -70000.0f, 70000.0f);
    for (int i = 0; i < 40; ++i) f.at<float>(i) = float(i) * 0.5f - 10.0f;  // ties
    cv::Mat s16(1, 1001, CV_16S), s8(1, 1001, CV_8S), p16, p8;
    ozk::convertKernel_32f16s_C1(f.ptr<float>(), s16.ptr<int16_t>(), f.cols);
    ozk::convertKernel_32f8s_C1(f.ptr<float>(), s8.ptr<int8_t>(), f.cols);
    f.convertTo(p16, CV_16S);
    f.convertTo(p8, CV_8S);
    EXPECT_EQ(0, cv::norm(s16, p16, cv::NORM_INF));
    EXPECT_EQ(0, cv::norm(s8, p8, cv::NORM_INF));
    cv::Mat u(1, 999, CV_8U), w(1, 999, CV_32F), pw;
    cv::randu(u, 0, 256);
    ozk::convertKernel_8u32f_C1(u.ptr<uint8_t>(), w.ptr<float>(), u.cols, 1);
    u.convertTo(pw, CV_32F);
    EXPECT_EQ(0, cv::norm(w, pw, cv::NORM_INF));
}

}  // namespace
#endif

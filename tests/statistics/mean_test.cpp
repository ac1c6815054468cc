// Masked means: argument checks, exact integer means on every layout, channel and row length,
// the fixed float summation patterns, and the pixel-count limits of the 8-bit paths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "mean_reference.h"
#include "statistics/mean.h"

namespace {

using namespace ozktest;

// The mean of the four-partial-sum pattern of one-channel float images: in each group of eight,
// sum k takes pixel k, then pixel k + 4; the rest of a row goes to sum 0.
double model32fC1(const GuardedImage<float>& img, const GuardedImage<uint8_t>& mask) {
    float s[4] = {0, 0, 0, 0};
    long long n = 0;
    for (int y = 0; y < img.height(); ++y) {
        auto v = [&](int x) { return mask.at(x, y) ? img.at(x, y) : 0.0f; };
        int x = 0;
        for (; x + 8 <= img.width(); x += 8)
            for (int k = 0; k < 4; ++k) s[k] = (s[k] + v(x + k)) + v(x + k + 4);
        for (; x < img.width(); ++x) s[0] += v(x);
        for (x = 0; x < img.width(); ++x) n += mask.at(x, y) != 0;
    }
    const double sum = (double(s[0]) + double(s[2])) + (double(s[1]) + double(s[3]));
    return n == 0 ? 0.0 : sum / double(n);
}

// The three-channel float mean: each selected value widened to double, added in raster order.
double model32fC3(const GuardedImage<float>& img, const GuardedImage<uint8_t>& mask, int c) {
    double sum = 0.0;
    long long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (mask.at(x, y)) {
                sum += double(img.at(x, y, c));
                ++n;
            }
    return n == 0 ? 0.0 : sum / double(n);
}

template <class T>
double expectedMean(const GuardedImage<T>& img, const GuardedImage<uint8_t>& mask, int coi) {
    if constexpr (std::is_same_v<T, float>)
        return img.channels() == 1 ? model32fC1(img, mask) : model32fC3(img, mask, coi - 1);
    else
        return refMean(refMoments(img, &mask, coi - 1));
}

TEST(Mean, ChecksInOrderForEveryExport) {
    std::vector<CheckCase> cases;
    alignas(16) static uint8_t buf[4096];
    const uint8_t* m = buf;
    forEachType([&]<class T>() {
        for (int ch : {1, 3}) {
            const std::string name = std::string(typeName<T>()) + (ch == 1 ? " C1MR: " : " C3CMR: ");
            const T* s = reinterpret_cast<const T*>(buf);
            const int e = int(sizeof(T));
            const int k = 4 * e * ch;  // row bytes of a width-4 ROI
            // Each call starts from a marked result and must leave it alone on failure.
            auto call = [=](const T* src, int ss, const uint8_t* msk, int ms, int w, int h, int coi,
                            bool nullOut) {
                return [=]() {
                    double out = -7.25;
                    const OzkResult r =
                        Api<T>::mean(src, ss, msk, ms, w, h, ch, coi, nullOut ? nullptr : &out);
                    if (r != ozkResultNoError) {
                        EXPECT_EQ(-7.25, out);
                    }
                    return r;
                };
            };
            auto add = [&](const char* what, std::function<OzkResult()> f, OzkResult want) {
                cases.push_back({name + what, f, want});
            };
            add("valid", call(s, k, m, 4, 4, 2, 2, false), ozkResultNoError);
            add("null source", call(nullptr, k, m, 4, 4, 2, 2, false), ozkResultNullPointer);
            add("null mask", call(s, k, nullptr, 4, 4, 2, 2, false), ozkResultNullPointer);
            add("null result", call(s, k, m, 4, 4, 2, 2, true), ozkResultNullPointer);
            add("null result before bad coi", call(s, k, m, 4, 4, 2, 0, true), ozkResultNullPointer);
            add("null source with zero width", call(nullptr, k, m, 4, 0, 2, 2, false), ozkResultNullPointer);
            add("zero width", call(s, 0, m, 0, 0, 2, 2, false), ozkResultBadSize);
            add("negative height", call(s, k, m, 4, 4, -1, 2, false), ozkResultBadSize);
            add("source step one short", call(s, k - 1, m, 4, 4, 2, 2, false), ozkResultBadStep);
            add("mask step one short", call(s, k, m, 3, 4, 2, 2, false), ozkResultBadStep);
            add("step short before bad coi", call(s, k - 1, m, 4, 4, 2, 0, false), ozkResultBadStep);
            if (e == 2) {
                add("odd step", call(s, k + 1, m, 4, 4, 2, 2, false), ozkResultStepNotMultiple);
                add("odd step before short mask step", call(s, k + 1, m, 3, 4, 2, 2, false),
                    ozkResultStepNotMultiple);
            }
            if (e == 4) {
                add("step not a multiple of 4", call(s, k + 2, m, 4, 4, 2, 2, false),
                    ozkResultStepNotMultiple);
                add("short mask step before step multiple", call(s, k + 2, m, 3, 4, 2, 2, false),
                    ozkResultBadStep);
            }
            if (e == 1) add("odd step is fine", call(s, k + 1, m, 5, 4, 2, 2, false), ozkResultNoError);
            if (ch == 3) {
                add("coi 1", call(s, k, m, 4, 4, 2, 1, false), ozkResultNoError);
                add("coi 3", call(s, k, m, 4, 4, 2, 3, false), ozkResultNoError);
                add("coi 0", call(s, k, m, 4, 4, 2, 0, false), ozkResultBadChannelOfInterest);
                add("coi 4", call(s, k, m, 4, 4, 2, 4, false), ozkResultBadChannelOfInterest);
                add("coi -1", call(s, k, m, 4, 4, 2, -1, false), ozkResultBadChannelOfInterest);
            }
        }
    });
    expectChecks(cases);
}

// Every layout, channel, row length (vector blocks, their rests, chunks) and ROI offset, with
// mask bytes 0, 1, 2, 128 and 255; the ROI ends against a no-access page when unpadded.
TEST(Mean, EveryLayoutMatchesReference) {
    Rng rng(11);
    forEachType([&]<class T>() {
        for (int ch : {1, 3})
            for (int w : {1, 5, 8, 9, 15, 16, 17, 31, 32, 33, 47, 50, 97})
                for (int pad : {0, 3}) {
                    const int h = 3;
                    GuardedImage<T> img(w, h, ch, pad * ch, pad > 0 ? 1 : 0, pad * int(sizeof(T)));
                    GuardedImage<uint8_t> mask(w, h, 1, pad, 0, 2 * pad);
                    fillRandom(img, rng);
                    fillMask(mask, rng);
                    for (int coi = 1; coi <= ch; ++coi) {
                        SCOPED_TRACE(::testing::Message() << typeName<T>() << " ch " << ch << " w " << w
                                                          << " pad " << pad << " coi " << coi);
                        double out = -1;
                        ASSERT_EQ(ozkResultNoError, Api<T>::mean(img.roi(), img.step(), mask.roi(),
                                                                 mask.step(), w, h, ch, coi, &out));
                        EXPECT_EQ(bitsOf(expectedMean(img, mask, coi)), bitsOf(out));
                    }
                }
    });
}

TEST(Mean, EmptySelectionAndSmallExamples) {
    forEachType([&]<class T>() {
        for (int ch : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << typeName<T>() << " ch " << ch);
            GuardedImage<T> img(19, 2, ch);
            img.fillRoi([](int x, int, int) { return T(x + 1); });
            GuardedImage<uint8_t> mask(19, 2);
            mask.fillRoi([](int, int, int) { return uint8_t(0); });
            double out = -1;
            EXPECT_EQ(ozkResultNoError,
                      Api<T>::mean(img.roi(), img.step(), mask.roi(), mask.step(), 19, 2, ch, ch, &out));
            EXPECT_EQ(0u, bitsOf(out));  // +0.0
        }
    });
    // Selected -128 and -127 with the 128-bias of the signed sums.
    int8_t s8[2] = {-128, -127};
    uint8_t m2[2] = {1, 255};
    double out = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMean_8s_C1MR(s8, 2, m2, 2, {2, 1}, &out));
    EXPECT_EQ(-127.5, out);
    // 1e8, 1, -1e8 in one column all meet in the first single-precision sum: the 1 is lost.
    // The three-channel mean sums in double and keeps it.
    const float col[3] = {1e8f, 1.0f, -1e8f};
    const uint8_t ones[3] = {1, 1, 1};
    ASSERT_EQ(ozkResultNoError, ozkiMean_32f_C1MR(col, 4, ones, 1, {1, 3}, &out));
    EXPECT_EQ(0.0, out);
    for (int coi = 1; coi <= 3; ++coi) {
        float px[9] = {7e30f, 7e30f, 7e30f, 7e30f, 7e30f, 7e30f, 7e30f, 7e30f, 7e30f};
        for (int y = 0; y < 3; ++y) px[3 * y + coi - 1] = col[y];
        ASSERT_EQ(ozkResultNoError, ozkiMean_32f_C3CMR(px, 12, ones, 1, {1, 3}, coi, &out));
        EXPECT_EQ(1.0 / 3.0, out) << "coi " << coi;
    }
}

TEST(Mean, FloatNonFiniteValuesOnlyCountWhenSelected) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int ch : {1, 3})
        for (int w : {3, 8, 13}) {  // rest of a row only, one group, group plus rest
            SCOPED_TRACE(::testing::Message() << "ch " << ch << " w " << w);
            GuardedImage<float> img(w, 1, ch);
            img.fillRoi([](int x, int, int) { return float(x); });
            GuardedImage<uint8_t> mask(w, 1);
            mask.fillRoi([](int x, int, int) { return uint8_t(x == 1 ? 0 : 1); });
            img.at(1, 0, ch - 1) = nan;
            double out = -1;
            ASSERT_EQ(ozkResultNoError,
                      Api<float>::mean(img.roi(), img.step(), mask.roi(), mask.step(), w, 1, ch, ch, &out));
            EXPECT_EQ(double(w * (w - 1) / 2 - 1) / (w - 1), out);
            img.at(1, 0, ch - 1) = -inf;
            ASSERT_EQ(ozkResultNoError,
                      Api<float>::mean(img.roi(), img.step(), mask.roi(), mask.step(), w, 1, ch, ch, &out));
            EXPECT_EQ(double(w * (w - 1) / 2 - 1) / (w - 1), out);
            mask.at(1, 0) = 128;
            ASSERT_EQ(ozkResultNoError,
                      Api<float>::mean(img.roi(), img.step(), mask.roi(), mask.step(), w, 1, ch, ch, &out));
            EXPECT_EQ(-double(inf), out);
            img.at(1, 0, ch - 1) = nan;
            ASSERT_EQ(ozkResultNoError,
                      Api<float>::mean(img.roi(), img.step(), mask.roi(), mask.step(), w, 1, ch, ch, &out));
            EXPECT_TRUE(std::isnan(out));
        }
}

// The 8-bit exports change from 32-bit kernels to 64-bit sums at a pixel count; both sides give
// the exact mean. Rows of more than 65536 pixels cross the integer kernels' lane folds.
TEST(Mean, PixelCountLimitsAndLongRows) {
    Rng rng(5);
    auto run = [&]<class T>(int w, int hBig, int ch) {
        GuardedImage<T> img(w, hBig, ch);
        GuardedImage<uint8_t> mask(w, hBig);
        fillRandom(img, rng);
        fillMask(mask, rng, 0.1);
        for (int h : {hBig - 1, hBig}) {
            for (int coi = 1; coi <= ch; coi += 2) {
                SCOPED_TRACE(::testing::Message()
                             << typeName<T>() << " " << w << "x" << h << " ch " << ch << " coi " << coi);
                // The reference sees the shorter ROI through a view of the same rows.
                RefMoments r;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (mask.at(x, y)) {
                            r.si += img.at(x, y, coi - 1);
                            ++r.n;
                        }
                double out = -1;
                ASSERT_EQ(ozkResultNoError,
                          Api<T>::mean(img.roi(), img.step(), mask.roi(), mask.step(), w, h, ch, coi, &out));
                EXPECT_EQ(refMean(r), out);
            }
        }
    };
    run.template operator()<uint8_t>(2048, 4096, 1);  // 2048 x 4095 < 0x800000 = 2048 x 4096
    run.template operator()<uint8_t>(2048, 4096, 3);
    run.template operator()<int8_t>(4096, 4096, 1);  // 0x1000000
    run.template operator()<int8_t>(4096, 4096, 3);
    run.template operator()<uint16_t>(70001, 2, 1);
    run.template operator()<uint16_t>(70001, 2, 3);
    run.template operator()<uint8_t>(70001, 2, 3);

    // All 255 at the 8u limit, and 16u rows of 65535 longer than 65536 pixels.
    GuardedImage<uint8_t> full(2048, 4096);
    full.fillRoi([](int, int, int) { return uint8_t(255); });
    for (int h : {4095, 4096}) {
        double out = -1;
        ASSERT_EQ(ozkResultNoError,
                  ozkiMean_8u_C1MR(full.roi(), full.step(), full.roi(), full.step(), {2048, h}, &out));
        EXPECT_EQ(255.0, out);
    }
    GuardedImage<uint16_t> wide(70000, 2, 3);
    wide.fillRoi([](int, int, int c) { return uint16_t(c == 1 ? 65535 : 7); });
    GuardedImage<uint8_t> sel(70000, 2);
    sel.fillRoi([](int, int, int) { return uint8_t(1); });
    double out = -1;
    ASSERT_EQ(ozkResultNoError,
              ozkiMean_16u_C3CMR(wide.roi(), wide.step(), sel.roi(), sel.step(), {70000, 2}, 2, &out));
    EXPECT_EQ(65535.0, out);
}

// The channel tables take every third byte (16-bit element) of 48 bytes in pixel order.
TEST(Mean, GatherTablesPickOneChannelInPixelOrder) {
    alignas(16) uint8_t bytes[48];
    for (int i = 0; i < 48; ++i) bytes[i] = uint8_t(i);
    alignas(16) uint8_t got[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(got), ozk::stat::gather8<true>(bytes));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(3 * i, got[i]);
    alignas(16) uint16_t words[24];
    for (int i = 0; i < 24; ++i) words[i] = uint16_t(1000 + i);
    alignas(16) uint16_t got16[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(got16), ozk::stat::gather16<true>(words));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(1000 + 3 * i, got16[i]);
    float f;
    std::memcpy(&f, ozk::meanStdDevGatherTable + 48, 4);
    EXPECT_EQ(32768.0f, f);
}

#ifdef OZK_HAVE_PEER
TEST(Mean, AgreesWithPeerOnAFullSizeImage) {
    const PeerImages im(77, 1);
    const int w = im.w, h = im.h;
    const cv::Mat &m8 = im.m8, &f32 = im.f32, &mask = im.mask;
    double out = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMean_8u_C1MR(m8.ptr<uint8_t>(), int(m8.step), mask.ptr<uint8_t>(),
                                                 int(mask.step), {w, h}, &out));
    EXPECT_EQ(cv::mean(m8, mask)[0], out);
    ASSERT_EQ(ozkResultNoError, ozkiMean_32f_C1MR(f32.ptr<float>(), int(f32.step), mask.ptr<uint8_t>(),
                                                  int(mask.step), {w, h}, &out));
    // Single-precision partial sums over two million values of magnitude 100: the peer sums in
    // double; the means agree to about 1e-4 absolute.
    EXPECT_NEAR(cv::mean(f32, mask)[0], out, 1e-3);
}
#endif

}  // namespace

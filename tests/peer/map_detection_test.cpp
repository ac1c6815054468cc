// The "Integral images and Haar detection" rows of docs/from-the-peer.md against the peer on the
// photographs: the upright tables, how the tilted table differs from the peer's, and what the
// rectangle deviations cost in precision.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ozkcv.h"
#include "peer/peer_images.h"

namespace {

// integral(src, sum, sqsum, CV_32S, CV_64F) and the 32f sum: every element equal.
TEST(MapDetection, UprightTablesEqualThePeers) {
    for (const char* name : {"motorcycle_left.pgm", "coins.pgm"}) {
        SCOPED_TRACE(name);
        OZK_PEER_PHOTO(img, name);
        const int w = img.cols, h = img.rows;
        cv::Mat sum, sqsum, sum32f, sqsum2;
        cv::integral(img, sum, sqsum, CV_32S, CV_64F);
        cv::integral(img, sum32f, sqsum2, CV_32F, CV_64F);
        cv::Mat s(h + 1, w + 1, CV_32S), q(h + 1, w + 1, CV_64F), f(h + 1, w + 1, CV_32F), q2(h + 1, w + 1, CV_64F),
            only(h + 1, w + 1, CV_32S);
        ASSERT_EQ(ozkResultNoError, ozkiSqrIntegral_8u32s64f_C1R(img.data, int(img.step), s.ptr<int32_t>(),
                                                                 int(s.step), q.ptr<double>(), int(q.step), {w, h},
                                                                 0, 0.0));
        ASSERT_EQ(ozkResultNoError, ozkiIntegral_8u32s_C1R(img.data, int(img.step), only.ptr<int32_t>(),
                                                           int(only.step), {w, h}, 0));
        ASSERT_EQ(ozkResultNoError, ozkiSqrIntegral_8u32f64f_C1R(img.data, int(img.step), f.ptr<float>(), int(f.step),
                                                                 q2.ptr<double>(), int(q2.step), {w, h}, 0.0f, 0.0));
        EXPECT_EQ(0.0, cv::norm(s, sum, cv::NORM_INF));
        EXPECT_EQ(0.0, cv::norm(only, sum, cv::NORM_INF));
        EXPECT_EQ(0.0, cv::norm(q, sqsum, cv::NORM_INF));
        EXPECT_EQ(0.0, cv::norm(q2, sqsum, cv::NORM_INF));
        EXPECT_EQ(0.0, cv::norm(f, sum32f, cv::NORM_INF));
    }
}

int64_t coneSum(const cv::Mat& img, int x, int Y) {
    int64_t s = 0;
    for (int py = 0; py <= Y - 2; ++py) {
        const int d = Y - 1 - py;
        for (int px = std::max(0, x - d); px <= std::min(img.cols - 1, x + d - 1); ++px) s += img.at<uint8_t>(py, px);
    }
    return s;
}

// The tilted table is neither the peer's layout ((w + 2) x (h + 2) elements against (w + 1) x
// (h + 1)) nor its values: element (x, Y) sums the upward cone whose tip is the two pixels x - 1
// and x of row Y - 2 (the peer's tip is one pixel), and no shift of the peer's table is ours. The
// four-corner sums of tilted rectangles cover other pixels than the peer's at the same corners,
// or at corners moved by up to two pixels: tilted features do not carry over.
TEST(MapDetection, TiltedTableIsItsOwn) {
    OZK_PEER_PHOTO(img, "coins.pgm");
    const int w = img.cols, h = img.rows;
    cv::Mat sum, sqsum, tilted;
    cv::integral(img, sum, sqsum, tilted, CV_32S, CV_64F);
    ASSERT_EQ(h + 1, tilted.rows);
    ASSERT_EQ(w + 1, tilted.cols);
    cv::Mat t(h + 2, w + 2, CV_32S);
    ASSERT_EQ(ozkResultNoError,
              ozkiTiltedIntegral_8u32s_C1R(img.data, int(img.step), t.ptr<int32_t>(), int(t.step), {w, h}, 0));
    // The values: no shift of the peer's table matches ours over the interior.
    for (int sy = -1; sy <= 1; ++sy)
        for (int sx = -1; sx <= 1; ++sx) {
            long same = 0, all = 0;
            for (int y = 4; y < h - 2; y += 3)
                for (int x = 4; x < w - 2; x += 3) {
                    same += t.at<int32_t>(y, x) == tilted.at<int32_t>(y + sy, x + sx);
                    ++all;
                }
            EXPECT_LT(same, all / 100) << "shift " << sx << ", " << sy;
        }
    // Cone sums where the cone stays right of the left border.
    std::mt19937 rng(3);
    for (int k = 0; k < 300; ++k) {
        const int Y = 2 + int(rng() % unsigned(h)), x = std::min(w + 1, Y - 1 + int(rng() % unsigned(w)));
        ASSERT_EQ(coneSum(img, x, Y), t.at<int32_t>(Y, x)) << x << ", " << Y;
    }
    // Tilted rectangles inside the image, the peer's four-corner sum against ours at the same
    // corners moved by up to two columns and rows: they cover other pixel sets.
    for (int sy = -2; sy <= 2; ++sy)
        for (int sx = -2; sx <= 2; ++sx) {
            long agree = 0;
            std::mt19937 r2(4);
            for (int k = 0; k < 3000; ++k) {
                const int rw = 1 + int(r2() % 20), rh = 1 + int(r2() % 20);
                const int x = rh + 3 + int(r2() % unsigned(w - rw - rh - 6));
                const int y = 3 + int(r2() % unsigned(h - rw - rh - 6));
                auto cvAt = [&](int cx, int cy) { return int64_t(tilted.at<int32_t>(cy, cx)); };
                auto ozAt = [&](int cx, int cy) { return int64_t(t.at<int32_t>(cy + sy, cx + sx)); };
                const int64_t peer =
                    cvAt(x, y) - cvAt(x - rh, y + rh) - cvAt(x + rw, y + rw) + cvAt(x + rw - rh, y + rw + rh);
                const int64_t ours =
                    ozAt(x, y) - ozAt(x + rw, y + rw) + ozAt(x + rw - rh, y + rw + rh) - ozAt(x - rh, y + rh);
                agree += peer == ours;
            }
            EXPECT_LT(agree, 60) << "shift " << sx << ", " << sy;
        }
}

// The deviation over 15 x 15 windows of the photographs against a double-precision reference
// from the peer's tables. The 32s32f form rounds each squared corner to single precision before
// it subtracts, so once the squared sums pass 2^24 (after a few hundred pixels of an 8u image) the
// variance loses its low digits; the 32f form stays close while its sum table is exact (the whole
// image sums below 2^24); the 32s Sfs form's integer corner sums stay exact.
TEST(MapDetection, RectStdDevPrecision) {
    for (const char* name : {"coins.pgm", "motorcycle_left.pgm"}) {
        SCOPED_TRACE(name);
        OZK_PEER_PHOTO(img, name);
        const int w = img.cols, h = img.rows, n = 15;
        const int ow = w + 1 - n, oh = h + 1 - n;
        cv::Mat sum, sqsum;
        cv::integral(img, sum, sqsum, CV_64F, CV_64F);
        cv::Mat s(h + 1, w + 1, CV_32S), q(h + 1, w + 1, CV_64F), f(h + 1, w + 1, CV_32F), q2(h + 1, w + 1, CV_64F);
        ASSERT_EQ(ozkResultNoError, ozkiSqrIntegral_8u32s64f_C1R(img.data, int(img.step), s.ptr<int32_t>(),
                                                                 int(s.step), q.ptr<double>(), int(q.step), {w, h},
                                                                 0, 0.0));
        ASSERT_EQ(ozkResultNoError, ozkiSqrIntegral_8u32f64f_C1R(img.data, int(img.step), f.ptr<float>(), int(f.step),
                                                                 q2.ptr<double>(), int(q2.step), {w, h}, 0.0f, 0.0));
        cv::Mat d32s(oh, ow, CV_32F), d32f(oh, ow, CV_32F), dSfs(oh, ow, CV_32S);
        cv::Mat s2(h + 1, w + 1, CV_32S), qs(h + 1, w + 1, CV_32S);
        ASSERT_EQ(ozkResultNoError, ozkiSqrIntegral_8u32s_C1R(img.data, int(img.step), s2.ptr<int32_t>(), int(s2.step),
                                                              qs.ptr<int32_t>(), int(qs.step), {w, h}, 0, 0));
        ASSERT_EQ(ozkResultNoError, ozkiRectStdDev_32s_C1RSfs(s2.ptr<int32_t>(), int(s2.step), qs.ptr<int32_t>(),
                                                              int(qs.step), dSfs.ptr<int32_t>(), int(dSfs.step),
                                                              {ow, oh}, {0, 0, n, n}, -8));
        ASSERT_EQ(ozkResultNoError, ozkiRectStdDev_32s32f_C1R(s.ptr<int32_t>(), int(s.step), q.ptr<double>(),
                                                              int(q.step), d32s.ptr<float>(), int(d32s.step),
                                                              {ow, oh}, {0, 0, n, n}));
        ASSERT_EQ(ozkResultNoError, ozkiRectStdDev_32f_C1R(f.ptr<float>(), int(f.step), q2.ptr<double>(), int(q2.step),
                                                           d32f.ptr<float>(), int(d32f.step), {ow, oh},
                                                           {0, 0, n, n}));
        double worst32s = 0, worst32f = 0, worstSfs = 0, zeroedTrue = 0;
        long off32s = 0, off32s1 = 0;
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) {
                auto box = [&](const cv::Mat& m) {
                    return m.at<double>(y + n, x + n) - m.at<double>(y, x + n) - m.at<double>(y + n, x) +
                           m.at<double>(y, x);
                };
                const double mean = box(sum) / (n * n), var = box(sqsum) / (n * n) - mean * mean;
                const double truth = std::sqrt(std::max(var, 0.0));
                const double e32s = std::fabs(d32s.at<float>(y, x) - truth);
                worst32s = std::max(worst32s, e32s);
                worst32f = std::max(worst32f, std::fabs(d32f.at<float>(y, x) - truth));
                off32s += e32s > 0.01;
                off32s1 += e32s > 0.1;
                worstSfs = std::max(worstSfs, std::fabs(dSfs.at<int32_t>(y, x) / 256.0 - truth));
                if (d32s.at<float>(y, x) == 0) zeroedTrue = std::max(zeroedTrue, truth);
            }
        const double share = double(off32s) / (double(ow) * oh);
        std::printf("RectStdDev %s 15x15: 32s32f off by up to %.3f (%.1f%% of pixels by more than 0.01, %.1f%% by more "
                    "than 0.1, a true %.3f given as 0); 32f within %.3g; 32s Sfs (-8) within %.3g\n",
                    name, worst32s, 100.0 * share, 100.0 * off32s1 / (double(ow) * oh), zeroedTrue, worst32f,
                    worstSfs);
        // The integer form with scale factor -8 (the deviation in 1/256 steps) stays within 0.01.
        EXPECT_LT(worstSfs, 0.01);
        if (std::string(name) == "motorcycle_left.pgm") {
            // Sums past 2^24: the 32s32f form is off by up to about 1.8 at a quarter of the
            // pixels (a true 1.79 comes back as 0), the 32f form's sum table itself rounds.
            EXPECT_GT(worst32s, 1.0);
            EXPECT_LT(worst32s, 2.5);
            EXPECT_GT(zeroedTrue, 1.0);
            EXPECT_GT(share, 0.15);
            EXPECT_LT(share, 0.35);
            EXPECT_GT(worst32f, 1.0);
        } else {
            // The whole image sums below 2^24: the 32f form within 1e-5, the 32s32f form still off
            // by up to 0.1.
            EXPECT_LT(worst32f, 1e-5);
            EXPECT_GT(worst32s, 0.05);
            EXPECT_LT(worst32s, 0.2);
        }
    }
}

}  // namespace
#endif

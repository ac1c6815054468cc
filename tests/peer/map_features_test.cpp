// The "Corners, edges, features and lines" rows of docs/from-the-peer.md, each held against the
// peer on the repository's photographs: what the map says is exact is compared exactly, and each
// share or tolerance it states is asserted with a small margin.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ozkcv.h"
#include "peer/peer_images.h"

namespace {

// The averaged tensor as the map defines it, in double precision: the unscaled derivatives (the
// peer's Sobel or Scharr, replicated border), their products, the 3x3 window mean, times s.
struct Tensors {
    cv::Mat a, b, c;
};

Tensors tensorsOf(const cv::Mat& in, int kind, int ap) {
    cv::Mat dx, dy;
    if (kind == 1) {
        cv::Scharr(in, dx, CV_64F, 1, 0, 1, 0, cv::BORDER_REPLICATE);
        cv::Scharr(in, dy, CV_64F, 0, 1, 1, 0, cv::BORDER_REPLICATE);
    } else {
        cv::Sobel(in, dx, CV_64F, 1, 0, ap, 1, 0, cv::BORDER_REPLICATE);
        cv::Sobel(in, dy, CV_64F, 0, 1, ap, 1, 0, cv::BORDER_REPLICATE);
    }
    const double s = (kind == 1 ? 0.6125 : 1.0) / (double(1 << (2 * ap - 2)) * 255.0);
    Tensors t;
    cv::boxFilter(dx.mul(dx), t.a, CV_64F, {3, 3}, {-1, -1}, true, cv::BORDER_REPLICATE);
    cv::boxFilter(dy.mul(dy), t.b, CV_64F, {3, 3}, {-1, -1}, true, cv::BORDER_REPLICATE);
    cv::boxFilter(dx.mul(dy), t.c, CV_64F, {3, 3}, {-1, -1}, true, cv::BORDER_REPLICATE);
    t.a *= s;
    t.b *= s;
    t.c *= s;
    return t;
}

// Eigenvalues and eigenvectors on a photograph, Sobel 3 and 5 and Scharr on the 8u source, Sobel 3
// on the 32f one. The factor between ours and the peer's numbers comes from the two scalings (ours
// s times the window mean of the products, the peer's squared derivative scale times the window
// sum): 255 for Sobel bytes, 624.75 for Scharr bytes, 1 / 255 and 2.45 / 255 for floats. Where our
// pixel is six zeros the peer's tensor meets the degenerate rule; where it holds the axes, the
// off-diagonal term is below 1 % of the larger diagonal one.
TEST(MapFeatures, EigenValsVecsOnAPhotograph) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    const int w = img.cols, h = img.rows;
    cv::Mat img32;
    img.convertTo(img32, CV_32F);
    struct Case {
        int kind, ap;
        bool bytes;
        double ratio, zerosLow, zerosHigh;  // the share of degenerate pixels
    };
    for (const Case& k : {Case{0, 3, true, 255.0, 0.30, 0.40}, Case{0, 5, true, 255.0, 0.10, 0.20},
                          Case{1, 3, true, 624.75, 0.06, 0.14}, Case{0, 3, false, 1.0 / 255.0, 0.30, 0.40},
                          Case{1, 3, false, 2.45 / 255.0, 0.06, 0.14}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " aperture " << k.ap << (k.bytes ? " 8u" : " 32f"));
        cv::Mat peerVV, peerMin;
        const cv::Mat& in = k.bytes ? img : img32;
        cv::cornerEigenValsAndVecs(in, peerVV, 3, k.kind == 1 ? -1 : k.ap, cv::BORDER_REPLICATE);
        cv::cornerMinEigenVal(in, peerMin, 3, k.kind == 1 ? -1 : k.ap, cv::BORDER_REPLICATE);
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, (k.bytes ? ozkiEigenValsVecsGetBufferSize_8u32f_C1R
                                             : ozkiEigenValsVecsGetBufferSize_32f_C1R)({w, h}, k.ap, 3, &size));
        std::vector<uint8_t> buf(static_cast<std::size_t>(size));
        std::vector<float> vv(std::size_t(w) * h * 6), mn(std::size_t(w) * h);
        const OzkDerivKind kind = k.kind == 1 ? ozkDerivScharr : ozkDerivSobel;
        if (k.bytes) {
            ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecs_8u32f_C1R(img.data, int(img.step), vv.data(), 24 * w, {w, h},
                                                                    kind, k.ap, 3, buf.data()));
            ASSERT_EQ(ozkResultNoError, ozkiMinEigenVal_8u32f_C1R(img.data, int(img.step), mn.data(), 4 * w, {w, h},
                                                                  kind, k.ap, 3, buf.data()));
        } else {
            ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecs_32f_C1R(img32.ptr<float>(), int(img32.step), vv.data(),
                                                                  24 * w, {w, h}, kind, k.ap, 3, buf.data()));
            ASSERT_EQ(ozkResultNoError, ozkiMinEigenVal_32f_C1R(img32.ptr<float>(), int(img32.step), mn.data(), 4 * w,
                                                                {w, h}, kind, k.ap, 3, buf.data()));
        }
        const Tensors t = tensorsOf(in, k.kind, k.ap);
        double peak = 0;
        for (int i = 0; i < w * h; ++i) peak = std::max(peak, k.ratio * std::fabs(peerVV.ptr<float>()[6 * i]));
        ASSERT_GT(peak, 0.0);
        const double tol = 1e-4 * peak;
        long zeros = 0, axes = 0, badZero = 0, missedZero = 0, badAxis = 0, badValue = 0, badVector = 0, badMin = 0;
        for (int i = 0; i < w * h; ++i) {
            const float* o = &vv[6 * std::size_t(i)];
            const float* p = peerVV.ptr<float>() + 6 * i;
            if (std::fabs(peerMin.ptr<float>()[i] * k.ratio - mn[std::size_t(i)]) > tol) ++badMin;
            const double a = t.a.ptr<double>()[i], b = t.b.ptr<double>()[i], c = t.c.ptr<double>()[i];
            const double big = std::max(a, b), det = a * b - c * c;
            // The rules, with a margin for the single-precision rounding of ours.
            const double slack = 1e-4 * big + 1e-7 * peak;
            const bool surely = 0.01 * big > std::min(a, b) + slack || 0.01 * big > det + slack * (big + 1);
            const bool maybe = 0.01 * big + slack > std::min(a, b) || 0.01 * big + slack * (big + 1) > det;
            const bool zero = o[0] == 0 && o[1] == 0 && o[2] == 0 && o[3] == 0 && o[4] == 0 && o[5] == 0;
            if (zero) {
                ++zeros;
                badZero += !maybe;
                continue;
            }
            missedZero += surely;
            if (std::fabs(p[0] * k.ratio - o[0]) > tol || std::fabs(p[1] * k.ratio - o[1]) > tol) ++badValue;
            if (o[2] == 1 && o[3] == 0 && o[4] == 0 && o[5] == 1) {
                ++axes;
                badAxis += std::fabs(c) > 0.01 * big + slack;
                continue;
            }
            badAxis += std::fabs(c) + slack < 0.01 * big;
            const double dot = double(o[2]) * p[2] + double(o[3]) * p[3];
            if (std::hypot(o[2], o[3]) > 0.5 && std::fabs(std::fabs(dot) - 1) > 1e-3) ++badVector;
        }
        std::printf("eigen kind %d ap %d %s: %.1f%% six zeros, %.1f%% axis vectors; %ld values, %ld vectors, %ld "
                    "minimum values off\n",
                    k.kind, k.ap, k.bytes ? "8u" : "32f", 100.0 * zeros / (w * h), 100.0 * axes / (w * h), badValue,
                    badVector, badMin);
        EXPECT_EQ(0, badMin);
        EXPECT_EQ(0, badValue);
        EXPECT_EQ(0, badZero) << "six zeros where the peer's tensor is not degenerate";
        EXPECT_EQ(0, missedZero) << "values where the peer's tensor is plainly degenerate";
        EXPECT_EQ(0, badAxis);
        EXPECT_EQ(0, badVector);
        // The rule is not scale-free (a x b - c^2 against a multiple of max(a, b)): on this
        // photograph it clears about a third of the pixels with Sobel 3, clean edges included.
        EXPECT_GT(zeros, k.zerosLow * w * h);
        EXPECT_LT(zeros, k.zerosHigh * w * h);
    }
}

// cornerHarris (block 3, Sobel 3, replicated border) on photographs: with scale (1 / (4 x 3 x
// 255))^4 for bytes and (1 / (4 x 3))^4 for floats the responses agree within 1e-6 of the largest.
TEST(MapFeatures, HarrisOnPhotographs) {
    for (const char* name : {"motorcycle_left.pgm", "coins.pgm"}) {
        SCOPED_TRACE(name);
        OZK_PEER_PHOTO(img, name);
        const int w = img.cols, h = img.rows;
        cv::Mat peer;
        cv::cornerHarris(img, peer, 3, 3, 0.04, cv::BORDER_REPLICATE);
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiHarrisCornerGetBufferSize({w, h}, ozkFixedMask3x3, 3, ozkElem8u, 1, &size));
        std::vector<uint8_t> buf(static_cast<std::size_t>(size));
        std::vector<float> ours(std::size_t(w) * h);
        const double sigma = 1.0 / (4.0 * 3.0 * 255.0);
        ASSERT_EQ(ozkResultNoError,
                  ozkiHarrisCorner_8u32f_C1R(img.data, int(img.step), ours.data(), 4 * w, {w, h}, ozkDerivFilterSobel,
                                             ozkFixedMask3x3, 3, 0.04f, float(std::pow(sigma, 4)), ozkEdgeReplicate, 0,
                                             buf.data()));
        double peak = 0, worst = 0;
        for (int i = 0; i < w * h; ++i) peak = std::max(peak, std::fabs(double(peer.ptr<float>()[i])));
        for (int i = 0; i < w * h; ++i)
            worst = std::max(worst, std::fabs(double(peer.ptr<float>()[i]) - ours[std::size_t(i)]));
        // A float source: the peer's derivative scale lacks the 255.
        cv::Mat img32, peer32;
        img.convertTo(img32, CV_32F);
        cv::cornerHarris(img32, peer32, 3, 3, 0.04, cv::BORDER_REPLICATE);
        ASSERT_EQ(ozkResultNoError, ozkiHarrisCornerGetBufferSize({w, h}, ozkFixedMask3x3, 3, ozkElem32f, 1, &size));
        std::vector<uint8_t> buf32(static_cast<std::size_t>(size));
        std::vector<float> ours32(std::size_t(w) * h);
        ASSERT_EQ(ozkResultNoError,
                  ozkiHarrisCorner_32f_C1R(img32.ptr<float>(), int(img32.step), ours32.data(), 4 * w, {w, h},
                                           ozkDerivFilterSobel, ozkFixedMask3x3, 3, 0.04f,
                                           float(std::pow(1.0 / 12.0, 4)), ozkEdgeReplicate, 0.0f, buf32.data()));
        double peak32 = 0, worst32 = 0;
        for (int i = 0; i < w * h; ++i) peak32 = std::max(peak32, std::fabs(double(peer32.ptr<float>()[i])));
        for (int i = 0; i < w * h; ++i)
            worst32 = std::max(worst32, std::fabs(double(peer32.ptr<float>()[i]) - ours32[std::size_t(i)]));
        std::printf("Harris %s: largest difference %.3g (8u), %.3g (32f) of the largest response\n", name,
                    worst / peak, worst32 / peak32);
        EXPECT_LT(worst, 1e-6 * peak);
        EXPECT_LT(worst32, 1e-6 * peak32);
    }
}

// Canny (aperture 3, replicated border) on the photographs at several threshold pairs, with the
// L1 and the L2 magnitude: the same edge images.
TEST(MapFeatures, CannyOnPhotographs) {
    for (const char* name : {"motorcycle_left.pgm", "coins.pgm", "page.pgm"}) {
        OZK_PEER_PHOTO(img, name);
        const int w = img.cols, h = img.rows;
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiCannyBorderGetSize({w, h}, ozkDerivFilterSobel, ozkFixedMask3x3, ozkElem8u, &size));
        std::vector<uint8_t> buf(static_cast<std::size_t>(size)), ours(std::size_t(w) * h);
        for (const auto& t : {std::pair{20.0f, 60.0f}, std::pair{50.0f, 150.0f}, std::pair{100.0f, 250.0f}})
            for (bool l2 : {false, true}) {
                SCOPED_TRACE(::testing::Message() << name << " " << t.first << "/" << t.second << (l2 ? " L2" : " L1"));
                cv::Mat peer;
                cv::Canny(img, peer, t.first, t.second, 3, l2);
                ASSERT_EQ(ozkResultNoError,
                          ozkiCannyBorder_8u_C1R(img.data, int(img.step), ours.data(), w, {w, h}, ozkDerivFilterSobel,
                                                 ozkFixedMask3x3, ozkEdgeReplicate, 0, t.first, t.second,
                                                 l2 ? ozkMagnitudeEuclid : ozkMagnitudeAbsSum, buf.data()));
                long differ = 0, edges = 0;
                for (int i = 0; i < w * h; ++i) {
                    differ += ours[std::size_t(i)] != peer.data[i];
                    edges += peer.data[i] != 0;
                }
                EXPECT_GT(edges, 500);
                EXPECT_EQ(0, differ) << "of " << edges << " edge pixels";
            }
    }
}

// The derivative form of Canny: the peer's 3x3 Sobel derivatives (16s) through both with the L1
// magnitude give the same edges.
TEST(MapFeatures, CannyFromDerivatives) {
    for (const char* name : {"motorcycle_left.pgm", "coins.pgm", "page.pgm"}) {
        SCOPED_TRACE(name);
        OZK_PEER_PHOTO(img, name);
        const int w = img.cols, h = img.rows;
        cv::Mat dx, dy, peer;
        cv::Sobel(img, dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
        cv::Sobel(img, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
        cv::Canny(dx, dy, peer, 50.0, 150.0, false);
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiCannyGetSize({w, h}, &size));
        std::vector<uint8_t> buf(static_cast<std::size_t>(size)), ours(std::size_t(w) * h);
        ASSERT_EQ(ozkResultNoError, ozkiCanny_16s8u_C1R(dx.ptr<int16_t>(), int(dx.step), dy.ptr<int16_t>(),
                                                        int(dy.step), ours.data(), w, {w, h}, 50.0f, 150.0f,
                                                        buf.data()));
        long differ = 0, edges = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                differ += ours[std::size_t(y) * w + x] != peer.at<uint8_t>(y, x);
                edges += peer.at<uint8_t>(y, x) != 0;
            }
        std::printf("Canny from derivatives %s: %ld of %ld edge pixels differ\n", name, differ, edges);
        EXPECT_GT(edges, 1000);
        EXPECT_EQ(0, differ);
    }
}

// FAST 9 of 16 at threshold 20: the score of every corner the peer keeps is its response plus one.
TEST(MapFeatures, FastScoreIsThePeersPlusOne) {
    for (const char* name : {"motorcycle_left.pgm", "coins.pgm"}) {
        SCOPED_TRACE(name);
        OZK_PEER_PHOTO(img, name);
        const int w = img.cols, h = img.rows;
        const int options = ozkFastNCornerMap | ozkFastNScore | ozkFastNSuppression;
        int32_t specSize = 0, bufSize = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFastNGetSize({w, h}, 3, 9, 1, options, ozkElem8u, 1, &specSize));
        std::vector<uint8_t> spec(static_cast<std::size_t>(specSize));
        ASSERT_EQ(ozkResultNoError, ozkiFastNInit({w, h}, 3, 9, 1, options, 20.0f, ozkElem8u, 1, spec.data()));
        ASSERT_EQ(ozkResultNoError, ozkiFastNGetBufferSize(spec.data(), {w, h}, &bufSize));
        std::vector<uint8_t> buf(static_cast<std::size_t>(bufSize)), map(std::size_t(w) * h), score(map.size());
        int32_t n = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFastN_8u_C1R(img.data, int(img.step), map.data(), w, score.data(), w, &n,
                                                     {0, 0}, {w, h}, spec.data(), buf.data()));
        std::vector<cv::KeyPoint> kp;
        cv::FAST(img, kp, 20, true, cv::FastFeatureDetector::TYPE_9_16);
        ASSERT_GT(kp.size(), 100u);
        long other = 0;
        for (const cv::KeyPoint& k : kp) {
            const std::size_t i = std::size_t(int(k.pt.y)) * w + std::size_t(int(k.pt.x));
            other += map[i] == 0 || int(score[i]) != int(k.response) + 1;
        }
        EXPECT_EQ(0, other);
    }
}

std::vector<OzkPolarLine> ozkLines(const cv::Mat& edges, int threshold) {
    const int w = edges.cols, h = edges.rows, maxLines = 100000;
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiHoughLineGetSize_8u_C1R({w, h}, 1.0f, float(CV_PI / 180), maxLines, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    std::vector<OzkPolarLine> lines(maxLines);
    int32_t count = 0;
    EXPECT_EQ(ozkResultNoError, ozkiHoughLine_8u32f_C1R(edges.data, int(edges.step), {w, h}, 1.0f, float(CV_PI / 180),
                                                        threshold, lines.data(), maxLines, &count, buf.data()));
    lines.resize(std::size_t(std::max(count, 0)));
    return lines;
}

bool withinOneBin(float rho1, float theta1, float rho2, float theta2) {
    const double step = CV_PI / 180;
    return std::labs(std::lround(rho1) - std::lround(rho2)) <= 1 &&
           std::labs(std::lround(theta1 / step) - std::lround(theta2 / step)) <= 1;
}

// HoughLines on the Canny edges of photographs: most lines are shared within one bin, but the
// vote counts differ by one in places, so the two rankings differ and a strongest-N cut takes
// other lines: the peer's strongest line lies far down our list.
TEST(MapFeatures, HoughLinesShareLinesNotRanks) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    cv::Mat edges;
    cv::Canny(img, edges, 80.0, 200.0);
    std::vector<cv::Vec2f> peer;
    cv::HoughLines(edges, peer, 1.0, CV_PI / 180, 120);
    const std::vector<OzkPolarLine> ours = ozkLines(edges, 120);
    ASSERT_GT(peer.size(), 50u);
    ASSERT_FALSE(ours.empty());
    auto findInOurs = [&](const cv::Vec2f& l) {
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (withinOneBin(ours[i].rho, ours[i].theta, l[0], l[1])) return long(i);
        return -1L;
    };
    long shared = 0;
    for (const OzkPolarLine& l : ours)
        for (const cv::Vec2f& q : peer)
            if (withinOneBin(l.rho, l.theta, q[0], q[1])) {
                ++shared;
                break;
            }
    const long firstRank = findInOurs(peer[0]) + 1;
    long topShared = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        const long r = findInOurs(peer[i]);
        topShared += r >= 0 && r < 10;
    }
    std::printf("HoughLines: peer %zu lines, ours %zu, %.1f%% of ours within one bin of a peer line; the peer's "
                "strongest is our number %ld; %ld of its strongest 10 among our strongest 10\n",
                peer.size(), ours.size(), 100.0 * shared / double(ours.size()), firstRank, topShared);
    EXPECT_GE(double(shared), 0.9 * double(ours.size()));
    EXPECT_NEAR(double(peer.size()), double(ours.size()), 0.02 * double(peer.size()));
    EXPECT_GE(firstRank, 20) << "the rankings agree better now: the map says the peer's strongest is 33rd";
    EXPECT_LE(firstRank, 50);
    EXPECT_LT(topShared, 10);
}

// HoughLinesP on the same edges: only a small share of the peer's segments (about one in seven) has
// one of ours with both end points within 3 pixels, and the counts differ by about a quarter.
TEST(MapFeatures, HoughLinesPFewSegmentsMatch) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    const int w = img.cols, h = img.rows;
    cv::Mat edges;
    cv::Canny(img, edges, 80.0, 200.0);
    std::vector<cv::Vec4i> peer;
    cv::HoughLinesP(edges, peer, 1.0, CV_PI / 180, 40, 30.0, 3.0);
    int32_t specSize = 0, bufSize = 0;
    ASSERT_EQ(ozkResultNoError,
              ozkiHoughProbLineGetSize_8u_C1R({w, h}, 1.0f, float(CV_PI / 180), &specSize, &bufSize));
    std::vector<uint8_t> spec(static_cast<std::size_t>(specSize)), buf(static_cast<std::size_t>(bufSize));
    auto* s = reinterpret_cast<OzkHoughProbLineSpec*>(spec.data());
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLineInit_8u32f_C1R({w, h}, 1.0f, float(CV_PI / 180), 0, s));
    std::vector<OzkLineSegment> ours(100000);
    int32_t count = 0;
    ASSERT_EQ(ozkResultNoError, ozkiHoughProbLine_8u32f_C1R(edges.data, int(edges.step), {w, h}, 40, 30, 3,
                                                            ours.data(), int32_t(ours.size()), &count, buf.data(), s));
    ours.resize(std::size_t(count));
    ASSERT_GT(peer.size(), 50u);
    auto close = [](int a, int b, int c, int d) { return std::abs(a - c) <= 3 && std::abs(b - d) <= 3; };
    long matched = 0;
    for (const cv::Vec4i& q : peer)
        for (const OzkLineSegment& l : ours)
            if ((close(q[0], q[1], l.x0, l.y0) && close(q[2], q[3], l.x1, l.y1)) ||
                (close(q[0], q[1], l.x1, l.y1) && close(q[2], q[3], l.x0, l.y0))) {
                ++matched;
                break;
            }
    const double share = double(matched) / double(peer.size());
    std::printf("HoughLinesP: peer %zu segments, ours %zu; %.1f%% of the peer's have one of ours within 3 px\n",
                peer.size(), ours.size(), 100.0 * share);
    EXPECT_GT(share, 0.08);
    EXPECT_LT(share, 0.20);
    EXPECT_NEAR(double(peer.size()), double(ours.size()), 0.35 * double(peer.size()));
}

// fastAtan2 over the gradients of a photograph: degrees, ours within 0.1405 of the exact angle, so
// from -0.1405 up to 360.1405 (the peer keeps to [0, 360)).
TEST(MapFeatures, FastArctanOnGradients) {
    OZK_PEER_PHOTO(img, "motorcycle_left.pgm");
    cv::Mat dx, dy;
    cv::Sobel(img, dx, CV_32F, 1, 0, 3);
    cv::Sobel(img, dy, CV_32F, 0, 1, 3);
    const int n = int(dx.total());
    std::vector<float> ours(static_cast<std::size_t>(n));
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(dy.ptr<float>(), dx.ptr<float>(), ours.data(), n));
    double worstExact = 0, worstPeer = 0;
    long used = 0;
    for (int i = 0; i < n; ++i) {
        const float x = dx.ptr<float>()[i], y = dy.ptr<float>()[i];
        if (x == 0 && y == 0) continue;
        ++used;
        double exact = std::atan2(double(y), double(x)) * 180.0 / CV_PI;
        if (exact < 0) exact += 360.0;
        auto wrap = [](double d) { return std::fabs(std::remainder(d, 360.0)); };
        EXPECT_GE(ours[std::size_t(i)], -0.1406f);
        EXPECT_LE(ours[std::size_t(i)], 360.1406f);
        worstExact = std::max(worstExact, wrap(ours[std::size_t(i)] - exact));
        worstPeer = std::max(worstPeer, wrap(double(ours[std::size_t(i)]) - cv::fastAtan2(y, x)));
    }
    std::printf("fastAtan2 over %ld gradients: ours within %.4f degrees of exact, %.4f of the peer\n", used,
                worstExact, worstPeer);
    EXPECT_LT(worstExact, 0.1406);
    EXPECT_LT(worstPeer, 0.2);
    const float zero = 0.0f;
    float atZero = 0;
    ASSERT_EQ(ozkResultNoError, ozkibFastArctan_32f(&zero, &zero, &atZero, 1));
    EXPECT_NEAR(-0.1405, atZero, 1e-6);
    EXPECT_EQ(0.0f, cv::fastAtan2(0.0f, 0.0f));
}

}  // namespace
#endif
